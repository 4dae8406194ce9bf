/*
 * Checks the rule tables as a whole rather than one kind of rule. Each configuration file has its
 * own set of tables, and free lookups such as itemRule use the set of the active path. Missing
 * files, missing chapters and malformed entries are reported once, after which lookups go on with
 * fallbacks. The fixture starts each test with fresh tables, without which earlier reports would
 * change what err() holds.
 */
#include "rules/rule_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rules/rules_test_support.h"

namespace tavelin {
namespace {

using RuleTablesTest = testing::RulesTest;

TEST_F(RuleTablesTest, EachConfigurationFileHasItsOwnTables) {
    EXPECT_DOUBLE_EQ(rulesFor(gameFile).item("Pferd").weight(), 50);
    EXPECT_DOUBLE_EQ(rulesFor(otherFile).item("Pferd").weight(), 30);
    EXPECT_EQ(rulesFor(otherFile).terrain("Ebene")->ownUnitsChar, 'P');
    // Asking twice for a file gives the same object, not a second set of tables.
    EXPECT_EQ(&rulesFor(gameFile), &rulesFor(gameFile));

    // The free lookups follow the active path, back and forth.
    EXPECT_DOUBLE_EQ(itemRule("Pferd").capacity(), 20);
    setActiveRulesPath(otherFile);
    EXPECT_DOUBLE_EQ(itemRule("Pferd").capacity(), 10);
    EXPECT_EQ(activeRules().path(), otherFile);
    setActiveRulesPath(gameFile);
    EXPECT_DOUBLE_EQ(itemRule("Pferd").capacity(), 20);
    EXPECT_EQ(err(), "");
}

TEST_F(RuleTablesTest, WithoutActivePathTheRunsConfigurationPathIsRead) {
    // An empty active path means that the run's configuration path is followed. Later changes of
    // that path then take effect without another call of setActiveRulesPath.
    setActiveRulesPath("");
    setConfigurationPath(otherFile);
    EXPECT_EQ(activeRulesPath(), otherFile);
    EXPECT_DOUBLE_EQ(itemRule("Pferd").weight(), 30);
    setConfigurationPath(gameFile);  // a report moved the run to its game
    EXPECT_DOUBLE_EQ(itemRule("Pferd").weight(), 50);
}

TEST_F(RuleTablesTest, MissingChaptersAreReportedOnceAndGiveFallbacks) {
    setActiveRulesPath(otherFile);
    // Later rounds repeat the lookups to show that they add no messages.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&raceRule("Menschen"), &raceFallback());
        EXPECT_EQ(&castleRule("Burg"), &castleFallback());
        // By size there is no fallback: the result is null, unlike that of castleRule.
        EXPECT_EQ(castleRuleForSize(500), nullptr);
        EXPECT_EQ(buildingRule("Turm"), buildingFallback());
        // Even without a [Ships] chapter the capacity is 50, since an unlisted ship type is rated
        // by its first letter.
        EXPECT_EQ(shipCapacity("Boot", 1, 0), 50);
    }
    // The messages come in the order in which the loop first asks for each chapter. The two castle
    // lookups share one.
    EXPECT_EQ(err(), missingChapter("Races", otherFile) + missingChapter("Castles", otherFile) +
                         missingChapter("Buildings", otherFile) +
                         missingChapter("Ships", otherFile));
    EXPECT_EQ(errorCount(), 4u);
}

TEST_F(RuleTablesTest, UnreadableFileIsReportedOnceAndEveryLookupFallsBack) {
    // The file once, then each chapter its tables asked for, once.
    std::string missing = path("fehlt.cfg").string();
    setActiveRulesPath(missing);
    EXPECT_EQ(&itemRule("Pferd"), &itemFallback());
    EXPECT_EQ(&raceRule("Trolle"), &raceFallback());
    EXPECT_EQ(&itemRule("Wagen"), &itemFallback());
    EXPECT_EQ(&raceRule("Trolle"), &raceFallback());
    // Terrains have no shared fallback for unknown names. A rule is made up for the name, which
    // adds the warning at the end of the expected text.
    EXPECT_FALSE(terrainRule("Ebene")->name.empty());  // simulated
    EXPECT_EQ(err(), "FEHLER: Auf die Datei '" + missing + "' kann nicht zugegriffen werden!\n" +
                         missingChapter("Things", missing) + missingChapter("Races", missing) +
                         missingChapter("Terrains", missing) +
                         "Warnung: Unbekannter Regionstyp, simuliere Config-Eintrag: \"Ebene\", "
                         "\"E\", \"e\",  0,  1,  1,  1\n");
}

TEST_F(RuleTablesTest, ResourcesAlwaysHoldUnknown) {
    const CResourceTable& resources = resourceWorkplaces();
    EXPECT_TRUE(resources.fromChapter);
    std::vector<std::pair<std::string, double>> entries;
    for (const auto& [key, resource] : resources.entries)
        entries.emplace_back(resource.name, resource.workplaces);
    // Comparing vectors also checks the order in which the entries are visited.
    const std::vector<std::pair<std::string, double>> expected = {
        {"Baeume", 8.0}, {"Schoesslinge", 4.0}, {"unknown", 0.0}};
    EXPECT_EQ(entries, expected);

    // Without the chapter: only "unknown", and no complaint.
    const CResourceTable& none = rulesFor(otherFile).resources();
    // The entries are never empty, so only fromChapter tells whether the chapter was there.
    EXPECT_FALSE(none.fromChapter);
    ASSERT_EQ(none.entries.size(), 1u);
    EXPECT_EQ(none.entries.begin()->second.name, "unknown");
    EXPECT_EQ(err(), "");
}

TEST_F(RuleTablesTest, AMalformedEntryEndsItsChapter) {
    std::string file = path("kaputt.cfg").string();
    // "Beil" lacks its opening quote on the third line, hence the (3) in the message. "Axt" before
    // it is kept, while "Bogen" after it is lost although its own entry is well formed.
    std::ofstream(file, std::ios::binary) << "[Things]\n\"Axt\", 2\nBeil, 3\n\"Bogen\", 1\n";
    setActiveRulesPath(file);
    EXPECT_DOUBLE_EQ(itemRule("Axt").weight(), 2);
    EXPECT_EQ(&itemRule("Bogen"), &itemFallback());
    EXPECT_EQ(activeRules().items().size(), 1u);
    EXPECT_EQ(err(), file + "(3) : FEHLER: Fehlendes oeffnendes Anfuehrungszeichen!\n");
}

}  // namespace
}  // namespace tavelin
