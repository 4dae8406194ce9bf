#include "report/bauwerk.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(newDiagnostics(), "Line 12, Warnung: Unbekannte Feldkennung: neu\n");
    EXPECT_EQ(r.unitList.size(), 1u);
}

TEST_F(BauwerkTest, OldReportsShowCastleStageBySize) {
    CRegion& r = readRegion(
        "REGION 0 0\nBURG 1\n\"Burg\";Typ\n300;Groesse\n"
        "BURG 2\n\"Leuchtturm\";Typ\n300;Groesse\n");
    EXPECT_EQ(r.buildingList[0]->typeText(), "Burg");
    setCastleStageFromSize(true);
    EXPECT_EQ(r.buildingList[0]->typeText(), "Burg");  // the stage for size 300 in the rules
    r.buildingList[0]->size = 1300;
    EXPECT_EQ(r.buildingList[0]->typeText(), "Festung");
    EXPECT_EQ(r.buildingList[1]->typeText(), "Leuchtturm");
}

}  // namespace
}  // namespace tavelin
