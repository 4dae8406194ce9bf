/*
 * Tests how a building in a report is read into fields, attributes and effects, and how its type
 * text and upkeep come about. Each test passes report text to the fixture's readRegion and looks
 * at the buildings in the region it gives back. Tags without a field stay readable as attributes,
 * and unknown ones add a warning. The upkeep comes from the rules active while reading, but the
 * castle stage is worked out when the type text is asked for.
 */
#include "report/bauwerk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "report/entity_test_support.h"

namespace tavelin {
namespace {

using BauwerkTest = testing::EntityTest;

TEST_F(BauwerkTest, TagsBecomeFields) {
    CRegion& r = readRegion(
        "REGION 0 0\nBURG 12\n\"Burg\";Typ\n\"Falkenhorst\";Name\n\"alt\";Beschr\n300;Groesse\n"
        "42;Besitzer\n7;Partei\n9;Belagerer\n\"Festung\";wahrerTyp\n\"1\";Unterhalt\n"
        "5;neu\nEFFECTS\n\"magisch\"\nEINHEIT 1\n");
    const CBauwerk& b = *r.buildingList.at(0);
    EXPECT_EQ(b.number, 12);
    EXPECT_EQ(b.type, "Burg");
    EXPECT_EQ(b.name, "Falkenhorst");
    EXPECT_EQ(b.description, "alt");
    EXPECT_EQ(b.size, 300);
    EXPECT_EQ(b.owner, 42);
    EXPECT_EQ(b.faction, 7);
    EXPECT_EQ(b.besieger, 9);
    EXPECT_EQ(b.upkeep, 0);
    EXPECT_EQ(b.attribute("wahrerTyp").text(), "Festung");
    EXPECT_EQ(b.attribute("neu").intPart(), 5);
    EXPECT_EQ(b.effects, (std::vector<std::string>{"magisch"}));
    // wahrerTyp and neu are both kept as attributes, but only neu, on the twelfth line, is
    // reported as unknown.
    EXPECT_EQ(newDiagnostics(), "Line 12, Warnung: Unbekannte Feldkennung: neu\n");
    EXPECT_EQ(r.unitList.size(), 1u);
}

// The turn mark comes first; the building's own records, read after it,
// win, and of a repeated tag the last one.
TEST_F(BauwerkTest, OwnRecordsWinOverTheTurnAndTheLastOfATagWins) {
    CRegion& r = readRegion(
        "REGION 0 0\nBURG 1\n\"Burg\";Typ\n1;neu\n\"zwei\";neu\n5;runde\n"
        "BURG 2\n\"Turm\";Typ\n");
    const CBauwerk& first = *r.buildingList.at(0);
    EXPECT_EQ(first.attribute("neu").text(), "zwei");
    EXPECT_EQ(first.attribute("runde").intPart(), 5);
    // The second building has no runde record and keeps the turn mark 100; the 5 of the first one
    // does not carry over.
    EXPECT_EQ(r.buildingList.at(1)->attribute("runde").intPart(), 100);
    EXPECT_EQ(r.buildingList.at(1)->attribute("neu").isNone(), true);
    EXPECT_EQ(newDiagnostics(),
              "Line 4, Warnung: Unbekannte Feldkennung: neu\n"
              "Line 5, Warnung: Unbekannte Feldkennung: neu\n"
              "Line 6, Warnung: Unbekannte Feldkennung: runde\n");
}

TEST_F(BauwerkTest, OldReportsShowCastleStageBySize) {
    CRegion& r = readRegion(
        "REGION 0 0\nBURG 1\n\"Burg\";Typ\n300;Groesse\n"
        "BURG 2\n\"Leuchtturm\";Typ\n300;Groesse\n");
    EXPECT_EQ(r.buildingList[0]->typeText(), "Burg");
    setCastleStageFromSize(true);
    EXPECT_EQ(r.buildingList[0]->typeText(), "Burg");  // the stage for size 300 in the rules
    // Changing the size is enough, since typeText works the stage out on each call.
    r.buildingList[0]->size = 1300;
    EXPECT_EQ(r.buildingList[0]->typeText(), "Festung");
    EXPECT_EQ(r.buildingList[1]->typeText(), "Leuchtturm");
}

// The upkeep of a rule is remembered per rule record: a building read under
// other rules takes theirs, even for a type the first rules knew.
TEST_F(BauwerkTest, UpkeepFromTheRulesInForceWhenRead) {
    const std::string region = "REGION 0 0\nBURG 1\n\"Steinkreis\";Typ\n5;Groesse\n"
                               "BURG 2\n\"Leuchtturm\";Typ\n";
    std::vector<int32_t> upkeep;
    for (const auto& b : readRegion(region).buildingList) upkeep.push_back(b->upkeep);
    // Steinkreis has the rule value -2 and size 5, which gives 10: a negative value counts per
    // point of size. Below, 7 is charged as it stands.
    EXPECT_EQ(upkeep, (std::vector<int32_t>{10, 100}));

    std::stringstream rules;
    rules << std::ifstream(testing::entitiesFixture()).rdbuf();
    std::string text = rules.str();
    const std::string old = "\"Steinkreis\", \"unterhalt\", -2, \"silber\"";
    // Without this check a changed fixture would hand npos to replace, which throws.
    ASSERT_NE(text.find(old), std::string::npos);
    text.replace(text.find(old), old.size(), "\"Steinkreis\", \"unterhalt\", 7, \"silber\"");
    const std::string other = path("andere.cfg").string();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // becomes the active one.
    std::ofstream(other, std::ios::binary) << text;
    setActiveRulesPath(other);
    upkeep.clear();
    for (const auto& b : readRegion("REGION 1 0\nBURG 3\n\"Steinkreis\";Typ\n5;Groesse\n"
                                    "BURG 4\n\"Leuchtturm\";Typ\n")
                             .buildingList)
        upkeep.push_back(b->upkeep);
    EXPECT_EQ(upkeep, (std::vector<int32_t>{7, 100}));
}

}  // namespace
}  // namespace tavelin
