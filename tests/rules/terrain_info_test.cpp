/*
 * Follows a terrain name to its rule. A listed name is found under several spellings, an unlisted
 * one gets a simulated rule with a free map character and one warning, and the empty name has a
 * fixed rule. The fixture makes the small game file active and starts with fresh tables, which the
 * warning counts rely on. The last tests cover the map colour, both as parsed text and in the
 * shipped rule files.
 */
#include "rules/terrain_info.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rules/rules_test_support.h"
#include "text/latin1.h"

namespace tavelin {
namespace {

using TerrainRules = testing::RulesTest;

// Builds the warning expected for one simulated terrain. For "Tundra" and 't' the entry reads
// "Tundra", "T", "t", 0, 1, 1, 1; the numbers match the workplaces, land, flag5 and flag6 checked
// below. A '/' has no upper case and appears twice.
std::string simulated(const std::string& name, char c) {
    return "Warnung: Unbekannter Regionstyp, simuliere Config-Eintrag: \"" + name + "\", \"" +
           std::string(1, latin1::toUpper(c)) + "\", \"" + std::string(1, c) +
           "\",  0,  1,  1,  1\n";
}

TEST_F(TerrainRules, ListedTerrainsUnderEverySpelling) {
    struct Case {
        const char* asked;
        const char* name;
        char own, other;
        int workplaces;
        bool land, iron, laen;
    };
    // Case does not matter, and "ue" finds the same rule as the umlaut. Eisberg allows iron but
    // not laen, so the two answers must be kept apart.
    const Case cases[] = {
        {"Ebene", "Ebene", 'E', 'e', 10000, true, true, true},
        {"EBENE", "Ebene", 'E', 'e', 10000, true, true, true},
        {"Ozean", "Ozean", '~', '.', 100, false, false, false},
        {"Wueste", "W\xFCste", 'D', 'd', 500, true, true, true},
        {"W\x81ste", "W\xFCste", 'D', 'd', 500, true, true, true},  // code page 437
        {"Eisberg", "Eisberg", 'I', 'i', 100, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const auto& terrain = terrainRule(c.asked);
        ASSERT_TRUE(terrain);
        EXPECT_EQ(terrain->name, c.name);
        EXPECT_EQ(terrain->ownUnitsChar, c.own);
        EXPECT_EQ(terrain->otherChar, c.other);
        EXPECT_EQ(terrain->workplaces, c.workplaces);
        EXPECT_EQ(terrain->land, c.land);
        EXPECT_EQ(terrain->canHaveIron(), c.iron);
        EXPECT_EQ(terrain->canHaveLaen(), c.laen);
    }
    EXPECT_EQ(err(), "");
}

TEST_F(TerrainRules, UnlistedTerrainIsSimulatedWithAFreeMapCharacterAndWarnsOnce) {
    // Listed map characters: e ~ . d i s m (compared in lower case).
    struct Case {
        const char* name;
        char chosen;
    };
    // A name gets the first letter of its key if that is free, otherwise the search starts at 'a'
    // and not at the name's next letter: Moor gets 'a' although 'o' is free. Several cases share
    // 'a' because simulated terrains do not reserve their characters.
    const Case cases[] = {
        {"Tundra", 't'},
        {"Dschungel", 'a'},  // d is taken by the desert
        {"eiswueste", 'a'},  // e by the plain, whatever the case
        {"Sand", 'a'},       // s only as the swamp's character with own units
        {"Moor", 'a'},       // m only as its other character
        {"\xD6"
         "dland",
         'o'},             // the key spells the umlaut out
        {"~Nichts", 'n'},  // '~' is not part of the key
    };
    // Grows with each case because err() keeps all earlier output; comparing the whole text shows
    // that each name adds exactly one line.
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& terrain = terrainRule(c.name);
        expected += simulated(c.name, c.chosen);
        EXPECT_EQ(terrain->name, c.name);
        EXPECT_EQ(terrain->ownUnitsChar, latin1::toUpper(c.chosen));
        EXPECT_EQ(terrain->otherChar, c.chosen);
        EXPECT_EQ(terrain->workplaces, 0);
        EXPECT_TRUE(terrain->land);
        EXPECT_EQ(terrain->flag5, 1);
        EXPECT_EQ(terrain->flag6, 1);
        EXPECT_EQ(err(), expected);
    }
    // Asked again, in another spelling: the same rule, no new warning.
    EXPECT_EQ(terrainRule("TUNDRA"), terrainRule("Tundra"));
    // "Oedland" shares its key with the umlaut spelling asked for above, so it finds that rule and
    // adds no warning.
    EXPECT_EQ(terrainRule("Oedland")->otherChar, 'o');
    EXPECT_EQ(err(), expected);
    EXPECT_EQ(warningCount(), 7u);
    // Simulated terrains do not become listed ones.
    EXPECT_EQ(activeRules().terrains().size(), 5u);
}

// Unlike a simulated terrain, the empty name is not land, has both flags at 0 and causes no
// warning.
TEST_F(TerrainRules, EmptyNameHasTheFixedEmptyRule) {
    const auto& terrain = terrainRule("");
    EXPECT_EQ(terrain->name, "");
    EXPECT_EQ(terrain->ownUnitsChar, '/');
    EXPECT_EQ(terrain->otherChar, '/');
    EXPECT_EQ(terrain->workplaces, 0);
    EXPECT_FALSE(terrain->land);
    EXPECT_EQ(terrain->flag5, 0);
    EXPECT_EQ(terrain->flag6, 0);
    EXPECT_EQ(err(), "");
}

TEST_F(TerrainRules, EveryCandidateTakenGivesSlash) {
    std::string file = path("voll.cfg").string();
    std::ofstream cfg(file, std::ios::binary);
    cfg << "[Terrains]\n";
    // Thirteen terrains take two letters each, 'A' with 'b' up to 'Y' with 'z'. As characters are
    // compared in lower case, this uses up the alphabet. The cast is needed because c + 1 is an
    // int and would be written as a number.
    for (char c = 'a'; c <= 'z'; c += 2)
        cfg << "\"T" << c << "\", \"" << latin1::toUpper(c) << "\", \"" << char(c + 1)
            << "\", 0, 1, 0, 0\n";
    // Closing writes out the buffered text before the rules are read from the file.
    cfg.close();
    setActiveRulesPath(file);
    EXPECT_EQ(terrainRule("Zauberwald")->otherChar, '/');
    EXPECT_EQ(err(), simulated("Zauberwald", '/'));
}

TEST(TerrainColour, OnlyHexColoursPassInLowerCase) {
    // Accepted are '#' and three or six hex digits; everything else gives an empty text. Some
    // refused entries have the right length and fail only by a character such as ';' or '}'.
    const std::pair<const char*, const char*> cases[] = {
        {"#a0c060", "#a0c060"}, {"#2E7D32", "#2e7d32"}, {"#36C", "#36c"},  {"", ""},
        {"rot", ""},            {"#12345g", ""},        {"#1234", ""},     {"a0c060", ""},
        {"#a0c0600", ""},       {"#a0c06;", ""},        {"#a0}{}0", ""},
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(CTerrainInfo::colourFrom(text), colour) << text;
}

TEST_F(TerrainRules, EveryShippedTerrainHasAColour) {
    for (const char* game : {"eressea.cfg", "e3.cfg"}) {
        const std::string file = std::string(TAVELIN_SOURCE_DIR) + "/data/" + game;
        // Loads the file without making it the active one, so the lookup of Ebene below still uses
        // the fixture's game. The minimum size keeps the loop from passing on an empty table.
        const auto& terrains = rulesFor(file).terrains();
        EXPECT_GE(terrains.size(), 13u) << game;
        for (const auto& [key, terrain] : terrains)
            EXPECT_EQ(terrain->mapColour.size(), 7u) << game << " " << terrain->name;
    }
    // A file without the field still loads; its terrains have none.
    EXPECT_EQ(terrainRule("Ebene")->mapColour, "");
    EXPECT_EQ(err(), "");
}

}  // namespace
}  // namespace tavelin
