/*
 * Reads small ship blocks through the region reader and checks what becomes of their lines: known
 * tags turn into fields, some stay reachable by attribute lookup, and unknown ones raise a
 * warning. Each ship is wrapped in a region of its own, and diagnostics are collected as the text
 * is read, so a test reads its ship first and looks at the messages afterwards.
 */
#include "report/schiff.h"

#include <gtest/gtest.h>

#include <string>

#include "report/entity_test_support.h"

namespace tavelin {
namespace {

class SchiffTest : public testing::EntityTest {
  protected:
    // The ship of a new region; the ship's lines start at line 3.
    const CSchiff& readShip(const std::string& lines) {
        // The x coordinate goes up with each call, so several ships read in one test lie in
        // different regions: 0 0, 1 0, 2 0 and so on.
        CRegion& r = readRegion("REGION " + std::to_string(nextX_++) + " 0\nSCHIFF 17\n" + lines);
        return *r.shipList.at(0);
    }
    int nextX_ = 0;
};

TEST_F(SchiffTest, TagsBecomeFields) {
    // The literal is split after \xDF because the e that follows is a hex digit and would be taken
    // into the escape.
    const CSchiff& s = readShip(
        "\"Sturmvogel\";Name\n\"schnell\";Beschr\n\"Karavelle\";Typ\n2;Anzahl\n10;Schaden\n"
        "80;Prozent\n42;Kapit\xE4n\n7;Partei\n3;K\xFCste\n250;Gr\xF6\xDF"
        "e\n\"Kogge\";wahrerTyp\n"
        "EFFECTS\n\"leck\"\n");
    EXPECT_EQ(s.number, 17);
    EXPECT_EQ(s.name, "Sturmvogel");
    EXPECT_EQ(s.description, "schnell");
    EXPECT_EQ(s.type, "Karavelle");
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.damage, 10);
    EXPECT_EQ(s.completion, 80);
    EXPECT_EQ(s.captain, 42);
    EXPECT_EQ(s.faction, 7);
    EXPECT_EQ(s.coast, 3);
    // The text spells this tag with an umlaut and a sharp s; the lookup finds it under the plain
    // spelling.
    EXPECT_EQ(s.attribute("Groesse").intPart(), 250);
    EXPECT_EQ(s.attribute("wahrerTyp").text(), "Kogge");
    EXPECT_EQ(s.effects, (std::vector<std::string>{"leck"}));
    EXPECT_EQ(s.attribute("runde").intPart(), 100);
    EXPECT_EQ(newDiagnostics(), "");
}

TEST_F(SchiffTest, LoadAndCapacity) {
    struct Case {
        const char* lines;
        int32_t load, maxLoad;
        bool cargoKnown;
    };
    // The tags cargo and capacity come in hundredths and are rounded up: 1501 gives 16, 1500 gives
    // 15, 300001 gives 3001, and -150 goes up to -1. Ladung and MaxLadung are taken as they stand.
    // Any one of the four in the right kind makes the cargo known.
    const Case cases[] = {
        {"", 0, 0, false},
        {"1501;cargo\n", 16, 0, true},
        {"1500;cargo\n", 15, 0, true},
        {"300001;capacity\n", 0, 3001, true},
        {"40;Ladung\n", 40, 0, true},
        {"500;MaxLadung\n", 0, 500, true},
        {"\"1501\";cargo\n", 0, 0, false},  // wrong kind: ignored
        {"-150;cargo\n", -1, 0, true},
    };
    for (const Case& c : cases) {
        const CSchiff& s = readShip(c.lines);
        EXPECT_EQ(s.load, c.load) << c.lines;
        EXPECT_EQ(s.maxLoad, c.maxLoad) << c.lines;
        EXPECT_EQ(s.cargoKnown, c.cargoKnown) << c.lines;
    }
}

TEST_F(SchiffTest, DefaultsAndTagRules) {
    const CSchiff& plain = readShip("\"3\";Kueste\n");
    EXPECT_EQ(plain.count, 1);
    EXPECT_EQ(plain.coast, -1);  // a number only
    EXPECT_EQ(newDiagnostics(), "");

    readShip("5;speed\n5;Besitzer\n");
    EXPECT_EQ(newDiagnostics(), "Line 4, Warnung: Unbekannte Feldkennung: Besitzer\n");
}

}  // namespace
}  // namespace tavelin
