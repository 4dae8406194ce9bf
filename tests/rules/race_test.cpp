/*
 * Checks the race rules, which are read from a matrix. The header row of chapter [Races] names the
 * races, and each later row holds one property with a value per race in the same order. The tests
 * look at the type and value of single cells, at the accessors built on them, and at headers that
 * name few races or none.
 */
#include "rules/race.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rules/rules_test_support.h"

namespace tavelin {
namespace {

using RaceRules = testing::RulesTest;

TEST_F(RaceRules, MatrixRowsGiveEachRaceItsValue) {
    // The type expected of a cell. The number is compared only for Int and Float, the text only
    // for Text.
    enum Kind { Int, Float, Text, Absent };
    struct Case {
        const char* race;
        const char* row;
        Kind kind;
        double number;
        const char* text;
    };
    // The type follows from the value of each cell, not from its row: "Kosten" is an integer, a
    // float and a text for three races. Quotes do not turn a number into a text.
    const Case cases[] = {
        {"Menschen", "Bergbau", Int, 0, ""},
        {"D\xE4monen", "Bergbau", Int, -1, ""},
        {"Trolle", "Bergbau", Int, 2, ""},
        {"Menschen", "Tarnung", Float, 1.5, ""},
        {"Daemonen", "Tarnung", Int, 2, ""},
        {"Trolle", "Tarnung", Absent, 0, ""},  // the row is one value short
        {"Menschen", "Magie", Text, 0, "-"},
        {"D\x84monen", "Einzahl", Text, 0, "D\xE4mon"},  // code page 437 spelling
        {"TROLLE", "Einzahl", Text, 0, "Troll"},
        {"Trolle", "Kapazitaet", Float, 10.8, ""},
        {"Trolle", "Gewicht", Int, 20, ""},
        {"Menschen", "Kosten", Int, 75, ""},  // quoted numbers
        {"Daemonen", "Kosten", Float, 1.5, ""},
        {"Trolle", "Kosten", Text, 0, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.race) + "." + c.row);
        const CRasse& race = raceRule(c.race);
        // Without this check a race that was not found could still pass the Absent case.
        ASSERT_NE(&race, &raceFallback());
        EXPECT_STREQ(race.className(), "CRasse");
        AttributeView value = race.findAttribute(c.row);
        if (c.kind == Absent) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->isInteger(), c.kind == Int);
        EXPECT_EQ(value->isFloat(), c.kind == Float);
        if (c.kind == Text) {
            EXPECT_TRUE(value->isString());
            EXPECT_EQ(value->text(), c.text);
        } else {
            EXPECT_DOUBLE_EQ(value->number(), c.number);
        }
    }
    // The label of the name column is no race.
    EXPECT_EQ(activeRules().findRace("Rasse"), nullptr);
    EXPECT_EQ(activeRules().races().size(), 3u);
    EXPECT_EQ(err(), "");
}

TEST_F(RaceRules, AccessorsReadTheRowsUnitsNeed) {
    const CRasse& trolls = raceRule("Trolle");
    EXPECT_DOUBLE_EQ(trolls.weight(), 20);
    EXPECT_DOUBLE_EQ(trolls.capacity(), 10.8);
    EXPECT_EQ(trolls.wagonPullers(), 4);
    EXPECT_EQ(trolls.skillModifier("bergbau"), 2);
    EXPECT_EQ(trolls.singular(), "Troll");
    const CRasse& demons = raceRule("Daemonen");
    EXPECT_EQ(demons.skillModifier("Bergbau"), -1);
    // A skill without a usable number counts as 0, be its row missing, as perhaps here, or a text,
    // as "Magie" is below.
    EXPECT_EQ(demons.skillModifier("Segeln"), 0);
    // Upkeep is 0 although the "Kosten" row holds 1.5 for this race.
    EXPECT_DOUBLE_EQ(demons.upkeep(), 0);
    EXPECT_EQ(raceRule("Menschen").skillModifier("Magie"), 0);  // a text row
}

TEST_F(RaceRules, UnlistedRaceGetsTheFallback) {
    const CRasse& race = raceRule("Zentauren");
    EXPECT_EQ(&race, &raceFallback());
    EXPECT_EQ(race.attributeCount(), 1u);
    EXPECT_EQ(race.singular(), "Unbekannt");
    EXPECT_DOUBLE_EQ(race.weight(), 0);
    EXPECT_DOUBLE_EQ(race.capacity(), 0);
}

TEST_F(RaceRules, RowsWithoutRacesInTheHeaderAreIgnored) {
    std::string file = path("leer.cfg").string();
    // The header holds only the label of the name column, so the 10 belongs to no race. The row's
    // own name must not become a race either.
    std::ofstream(file, std::ios::binary) << "[Races]\n\"Rasse\"\n\"Gewicht\", 10\n";
    setActiveRulesPath(file);
    EXPECT_TRUE(activeRules().races().empty());
    EXPECT_EQ(&raceRule("Gewicht"), &raceFallback());
    EXPECT_EQ(err(), "");
}

TEST_F(RaceRules, HeaderEndsAtTheFirstEmptyName) {
    std::string file = path("r.cfg").string();
    // The empty second name ends the list, so "Orks" is no race although a name and the value 12
    // are there. "Elfen" still gets the first value, 10.
    std::ofstream(file, std::ios::binary)
        << "[Races]\n\"Rasse\", \"Elfen\", \"\", \"Orks\"\n\"Gewicht\", 10, 11, 12\n";
    setActiveRulesPath(file);
    EXPECT_EQ(activeRules().races().size(), 1u);
    EXPECT_DOUBLE_EQ(raceRule("Elfen").weight(), 10);
    EXPECT_EQ(&raceRule("Orks"), &raceFallback());
}

}  // namespace
}  // namespace tavelin
