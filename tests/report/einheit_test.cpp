/*
 * Checks how the lines of an EINHEIT block end up in a CEinheit and in the values worked out from
 * it, such as silver, weight and information score. A test hands a text to the fixture, which
 * reads it as part of a region into the report of EntityTest, and then looks at the unit in that
 * region's unitList. Expected line numbers count from the REGION line of the text just read.
 * Several tests read many units into one report, so each text gets coordinates of its own, and
 * newDiagnostics() is called before a read when older output must not count.
 */
#include "report/einheit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/entity_test_support.h"
#include "report/kampfzauber.h"

namespace tavelin {
namespace {

// Wraps bare unit lines in a region, so that a test states just the lines it is about. Faction 7
// and turn 100, which the ownership and score checks rely on, come from EntityTest.
class EinheitTest : public testing::EntityTest {
  protected:
    // The unit of a new plain region; the unit's lines start at line 4.
    CEinheit& readUnit(const std::string& unitLines) {
        CRegion& region = readRegion("REGION " + std::to_string(nextX_++) +
                                     " 0\n\"Ebene\";Terrain\nEINHEIT 42\n" + unitLines);
        return *region.unitList.at(0);
    }
    // Next x to use at y = 0. A test that also calls readRegion() must pick coordinates this count
    // does not reach, as "99 0" does below.
    int nextX_ = 0;
};

TEST_F(EinheitTest, TagsBecomeFields) {
    CEinheit& u = readUnit(
        "\"Hans\";Name\n\"Ein Held\";Beschr\n7;Partei\n3;Anzahl\n\"Menschen\";Typ\n"
        "\"Goblins\";wahrerTyp\n12;Burg\n13;Schiff\n3;temp\n4;Alias\n9;Verkleidung\n2;Gruppe\n"
        "1;Kampfstatus\n1;bewacht\n5;belagert\n1;Parteitarnung\n2;Tarnung\n30;Aura\n40;Auramax\n"
        "1;Hunger\n1;Verr\xE4ter\n\"geheim\";privat\n\"20/20\";hp\n250;Silber\n");
    EXPECT_EQ(u.number, 42);
    EXPECT_EQ(u.name, "Hans");
    EXPECT_EQ(u.description, "Ein Held");
    EXPECT_EQ(u.faction, 7);
    EXPECT_EQ(u.persons, 3);
    EXPECT_EQ(u.race, "Menschen");
    EXPECT_EQ(u.trueRace, "Goblins");
    // Both Typ and wahrerTyp are given; the true race wins over the displayed "Menschen".
    EXPECT_EQ(u.effectiveRace(), "Goblins");
    EXPECT_EQ(u.building, 12);
    EXPECT_EQ(u.ship, 13);
    EXPECT_EQ(u.tempNumber, 3);
    EXPECT_EQ(u.alias, 4);
    EXPECT_EQ(u.otherFaction, 9);
    EXPECT_EQ(u.group, 2);
    EXPECT_EQ(u.combatStatus, 1);
    EXPECT_EQ(u.guarding, 1);
    EXPECT_EQ(u.besieging, 5);
    EXPECT_EQ(u.factionHidden, 1);
    EXPECT_EQ(u.stealth, 2);
    EXPECT_EQ(u.aura, 30);
    EXPECT_EQ(u.maxAura, 40);
    EXPECT_EQ(u.hunger, 1);
    EXPECT_EQ(u.traitor, 1);
    EXPECT_EQ(u.privateDescription, "geheim");
    EXPECT_EQ(u.hitPoints, "20/20");
    EXPECT_EQ(u.silver, 250);
    // No generic attribute is left over, so each tag above was taken by the unit itself.
    EXPECT_EQ(u.attributeCount(), 0u);
    // Partei 7 equals the factionNumber that EntityTest gives the report, which makes the unit an
    // own one.
    EXPECT_TRUE(u.region->hasOwnUnits);
    EXPECT_EQ(newDiagnostics(), "");
}

TEST_F(EinheitTest, DefaultsOfAnEmptyUnit) {
    CEinheit& u = readUnit("");
    // -1 marks an unknown faction; 0 is a value a report can give, and informationScore() tells
    // the two apart.
    EXPECT_EQ(u.faction, -1);
    EXPECT_EQ(u.persons, 1);
    EXPECT_EQ(u.stealth, -1);
    EXPECT_EQ(u.aura, -1);
    EXPECT_EQ(u.maxAura, -1);
    EXPECT_EQ(u.silver, 0);
    EXPECT_FALSE(u.region->hasOwnUnits);
}

TEST_F(EinheitTest, UntypedAndUnknownTags) {
    struct Case {
        const char* line;
        bool ws;
        const char* warning;
        const char* attribute;  // stored generic attribute, or nullptr
    };
    // A tag the unit handles is never stored as an attribute, even when its value has the wrong
    // kind. Other tags are stored, with a warning unless they are listed for EINHEIT or the switch
    // is on. A line without a tag gives the warning but has nothing to store.
    const Case cases[] = {
        {"\"drei\";Anzahl", false, "", nullptr},  // wrong kind: ignored silently
        {"5;Name", false, "", nullptr},
        {"5;Kueste", false, "Line 5, Warnung: Unbekannte Feldkennung: Kueste\n", "Kueste"},
        {"5;familiarmage", false, "", "familiarmage"},  // listed for EINHEIT
        {"5;Adamantium", false, "Line 5, Warnung: Unbekannte Feldkennung: Adamantium\n",
         "Adamantium"},  // listed for REGION only
        {"5;neu", false, "Line 5, Warnung: Unbekannte Feldkennung: neu\n", "neu"},
        {"5;neu", true, "", "neu"},
        {"1;hero", false, "", "hero"},
        {"\"x\";typprefix", false, "", "typprefix"},
        {"100;Kapazitaet", false, "", nullptr},
        {"\"Bund\";Parteiname", false, "", nullptr},
        {"kaputt", false, "Line 5, Warnung: Unbekannte Feldkennung: \n", nullptr},
        {"kaputt", true, "", nullptr},
    };
    for (const Case& c : cases) {
        // Set the switch both ways, since the case before may have left it on.
        if (c.ws)
            settings().switches.add(Switch::NoUnknownTagWarnings);
        else
            settings().switches.remove(Switch::NoUnknownTagWarnings);
        newDiagnostics();
        CEinheit& u = readUnit(std::string("\"Hans\";Name\n") + c.line + "\n");
        EXPECT_EQ(newDiagnostics(), c.warning) << c.line;
        // Stays at the default 1 even for "drei";Anzahl, as a text does not become a number.
        EXPECT_EQ(u.persons, 1) << c.line;
        EXPECT_EQ(u.name, "Hans") << c.line;
        EXPECT_EQ(u.attributeCount(), c.attribute ? 1u : 0u) << c.line;
        if (c.attribute) EXPECT_EQ(u.attributeAt(0).first, c.attribute) << c.line;
    }
}

TEST_F(EinheitTest, DefaultOrderStandsInForMissingCommands) {
    // Without a COMMANDS block the Default text becomes the only order.
    CEinheit& idle = readUnit("\"ARBEITE\";Default\n");
    ASSERT_EQ(idle.orders.get().items().size(), 1u);
    EXPECT_EQ(idle.orders.get().items()[0].text(), "ARBEITE");

    settings().switches.add(Switch::PersistentComments);
    CRegion& region = readRegion(
        "REGION 99 0\nEINHEIT 43\n\"ARBEITE\";Default\nCOMMANDS\n\"LERNE Taktik\"\n"
        "\"// merken\"\n\"/ 2 Runden\"\n\"\"\n");
    CEinheit& busy = *region.unitList.at(0);
    std::vector<std::string> orders;
    for (const CValue& v : busy.orders.get().items()) orders.push_back(v.text());
    EXPECT_EQ(orders, (std::vector<std::string>{"LERNE Taktik", "// merken", "/ 2 Runden", ""}));
    EXPECT_EQ(busy.orderLines, (CompactVector<int32_t>{5, 6, 7, 8}));
    // With PersistentComments on, lines starting with "//" or "/ " are also copied to comments;
    // they remain in orders, as does the empty line.
    ASSERT_EQ(busy.comments.get().items().size(), 2u);
    EXPECT_EQ(busy.comments.get().items()[1].text(), "/ 2 Runden");
}

TEST_F(EinheitTest, ContainerLimitWarnsOnceWhenTheOrdersReachIt) {
    struct Case {
        int orders;
        int warnings;
    };
    // With the limit at 3, two orders stay below it, the third triggers the warning, and three
    // more do not repeat it. The limit only warns: all orders are kept.
    const Case cases[] = {{2, 0}, {3, 1}, {6, 1}};
    const std::string warning = "Warnung: Ueberschreiten des Behaelterlimits!";
    const int32_t saved = settings().containerLimit;
    settings().containerLimit = 3;
    for (const Case& c : cases) {
        std::string lines = "COMMANDS\n";
        for (int i = 0; i < c.orders; ++i) lines += "\"ARBEITE " + std::to_string(i) + "\"\n";
        newDiagnostics();
        CEinheit& u = readUnit(lines);
        EXPECT_EQ(u.orders.get().items().size(), static_cast<size_t>(c.orders));
        EXPECT_EQ(u.orders.get().items().back().text(), "ARBEITE " + std::to_string(c.orders - 1));
        EXPECT_EQ(u.orderLines.size(), static_cast<size_t>(c.orders));
        const std::string diagnostics = newDiagnostics();
        int found = 0;
        for (size_t at = diagnostics.find(warning); at != std::string::npos;
             at = diagnostics.find(warning, at + 1))
            ++found;
        EXPECT_EQ(found, c.warnings) << c.orders << " orders: " << diagnostics;
    }
    // Put the limit back by hand; the checks above are EXPECTs, so a failed one still reaches this
    // line.
    settings().containerLimit = saved;
}

TEST_F(EinheitTest, SilverFromTagOrFirstSilverItem) {
    struct Case {
        const char* lines;
        int32_t silver;
    };
    // A Silber tag other than 0 beats the items; with 0 or no tag the first silver item counts, in
    // either spelling of its first letter. Later silver items are not added: 30 and 40 give 30,
    // not 70.
    const Case cases[] = {
        {"50;Silber\nGEGENSTAENDE\n20;Silber\n", 50},
        {"GEGENSTAENDE\n20;Silber\n", 20},
        {"0;Silber\nGEGENSTAENDE\n20;silber\n", 20},
        {"GEGENST\xC4NDE\n20;Pferd\n30;Silber\n40;Silber\n", 30},
        {"GEGENSTAENDE\n20;Pferd\n", 0},
    };
    int x = 0;
    for (const Case& c : cases) {
        CRegion& region = readRegion("REGION " + std::to_string(x++) + " 5\nEINHEIT 1\n" + c.lines);
        EXPECT_EQ(region.unitList.at(0)->silver, c.silver) << c.lines;
    }
}

TEST_F(EinheitTest, SkillsBestFirstKeepingReportOrderOnTies) {
    // The numbers before the name are points, level and an optional third one. Sorting goes by
    // level alone: Bergbau and Magie, both 7, keep their order although their points differ. A
    // single number is points, leaving Segeln at level 0 and last.
    CEinheit& u = readUnit(
        "TALENTE\n30 5;Alchemie\n100 7;Bergbau\n20 5;Ausdauer\n10 1;Handeln\n"
        "50 7;Magie\n10 2 99;Reiten\n5;Segeln\n");
    std::vector<std::string> names;
    for (const CTalent& t : u.skills) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bergbau", "Magie", "Alchemie", "Ausdauer", "Reiten",
                                               "Handeln", "Segeln"}));
    const CTalent& riding = u.skills[4];
    EXPECT_EQ(riding.points, 10);
    EXPECT_EQ(riding.level, 2);
    EXPECT_EQ(riding.third, 99);
    EXPECT_EQ(u.skills[6].points, 5);
    EXPECT_EQ(u.skills[6].level, 0);
}

TEST_F(EinheitTest, ManySkillsSortAsStablyAsFew) {
    // Long skill lists take another sorting path than the usual handful.
    for (int count : {3, 40}) {
        std::string lines = "TALENTE\n";
        for (int i = 0; i < count; ++i)
            lines += std::to_string(i) + " " + std::to_string(i * 7 % 5) + ";T" + std::to_string(i) + "\n";
        // Points hold the position in the report and levels repeat every five skills: T0, T5 and
        // T10 all have level 0. Rising points within a level therefore prove that ties kept their
        // order.
        CEinheit& u = readUnit(lines);
        ASSERT_EQ(u.skills.size(), static_cast<size_t>(count));
        for (size_t i = 1; i < u.skills.size(); ++i) {
            const CTalent& a = u.skills[i - 1];
            const CTalent& b = u.skills[i];
            ASSERT_TRUE(a.level > b.level || (a.level == b.level && a.points < b.points))
                << count << " skills, at " << i;
        }
    }
}

TEST_F(EinheitTest, RepeatedListBlocksAppend) {
    CEinheit& u = readUnit(
        "COMMANDS\n\"LERNE Taktik\"\nGEGENSTAENDE\n3;Schwert\nTALENTE\n10 1;Reiten\n"
        "COMMANDS\n\"ARBEITE\"\nGEGENSTAENDE\n5;Silber\nTALENTE\n30 3;Taktik\n");
    std::vector<std::string> orders;
    for (const CValue& v : u.orders.get().items()) orders.push_back(v.text());
    EXPECT_EQ(orders, (std::vector<std::string>{"LERNE Taktik", "ARBEITE"}));
    EXPECT_EQ(u.orderLines, (CompactVector<int32_t>{5, 11}));
    ASSERT_EQ(u.items.size(), 2u);
    EXPECT_EQ(u.items[1], (CEinheit::Item{"Silber", 5}));
    EXPECT_EQ(u.silver, 5);
    ASSERT_EQ(u.skills.size(), 2u);
    // The order spans both blocks: Taktik, level 3, comes from the second one yet moves ahead of
    // Reiten, level 1.
    EXPECT_EQ(u.skills[0].name, "Taktik");
    EXPECT_EQ(u.skills[1].name, "Reiten");
}

TEST_F(EinheitTest, ListBlocksAndCombatSpells) {
    CRegion& region = readRegion(
        "REGION 0 0\nEINHEIT 42\nSPRUECHE\n\"Feuerball\"\n3;Stufe\n\"Blitz\";name\n"
        "EINHEITSBOTSCHAFTEN\n\"Hallo\"\nEFFECTS\n\"verflucht\"\n"
        "KAMPFZAUBER 0\n\"Schild\";name\n2;level\nKAMPFZAUBER 1\n\"Feuer\";name\n"
        "GEGENSTAENDE\n2;Pferd\nEINHEIT 43\n");
    CEinheit& u = *region.unitList.at(0);
    // A line with a number still takes a place in the list, as an empty text, so 3;Stufe gives the
    // middle entry.
    EXPECT_EQ(u.spells, (std::vector<std::string>{"Feuerball", "", "Blitz"}));
    EXPECT_EQ(u.unitMessages, (std::vector<std::string>{"Hallo"}));
    EXPECT_EQ(u.effects, (std::vector<std::string>{"verflucht"}));
    ASSERT_EQ(u.combatSpells.size(), 2u);
    EXPECT_EQ(u.combatSpells[0]->attribute("name").text(), "Schild");
    EXPECT_EQ(u.combatSpells[0]->attribute("level").intPart(), 2);
    // The items after a combat spell belong to the unit.
    ASSERT_EQ(u.items.size(), 1u);
    EXPECT_EQ(u.items[0], (CEinheit::Item{"Pferd", 2}));
    EXPECT_EQ(region.unitList.size(), 2u);
    EXPECT_EQ(newDiagnostics(), "");
}

TEST_F(EinheitTest, ListedChildBlocksAreKeptOthersEndTheUnit) {
    CRegion& region = readRegion(
        "REGION 0 0\nEINHEIT 42\nNEUBLOCK 3\n1;a\nTIEFER\n2;b\nFREMD\n5;x\nEINHEIT 43\n");
    CEinheit& u = *region.unitList.at(0);
    // A numbered block is addressed with its number in brackets, one without a number, such as
    // TIEFER, by name alone.
    EXPECT_EQ(u.lookup(std::string_view("NEUBLOCK[3].a"), CValue()).intPart(), 1);
    EXPECT_EQ(u.lookup(std::string_view("NEUBLOCK[3].TIEFER.b"), CValue()).intPart(), 2);
    // FREMD ends the unit; the region warns and skips it with its lines.
    EXPECT_EQ(newDiagnostics(), "Line 7, Warnung: Unbekannter Block: FREMD\n");
    EXPECT_EQ(u.findAttribute(std::string_view("x")), nullptr);
    EXPECT_EQ(region.findAttribute(std::string_view("x")), nullptr);
    ASSERT_EQ(region.unitList.size(), 2u);
    EXPECT_EQ(region.unitList[1]->number, 43);
}

TEST_F(EinheitTest, WeightFromRaceItemsAndSilver) {
    struct Case {
        const char* lines;
        double weight;
        double capacity;
    };
    // Weight covers all persons, capacity just one: three Menschen weigh 3 * 10 but still have
    // 5.4. The true race decides when given. Silver given as both tag and item weighs once, 150 /
    // 100 = 1.5, and an item without a rule adds nothing. With 0 persons only the items weigh,
    // here 60 for the stone.
    const Case cases[] = {
        {"3;Anzahl\n\"Menschen\";Typ\n", 30, 5.4},
        {"2;Anzahl\n\"Trolle\";Typ\n", 40, 10.8},  // rule gives 0: built-in troll values
        {"2;Anzahl\n\"trolle\";Typ\n", 20, 5.4},   // only the exact text "Trolle"
        {"1;Anzahl\n\"Elfen\";Typ\n", 10, 5.4},    // race without rule
        {"1;Anzahl\n\"Menschen\";Typ\n\"Goblins\";wahrerTyp\n", 6, 4},
        {"1;Anzahl\n\"Menschen\";Typ\n150;Silber\nGEGENSTAENDE\n2;Pferd\n1;Schwert\n150;Silber\n",
         10 + 100 + 1 + 1.5, 5.4},
        {"0;Anzahl\n\"Menschen\";Typ\nGEGENSTAENDE\n1;Stein\n3;Unbekanntes\n", 60, 5.4},
    };
    int x = 0;
    for (const Case& c : cases) {
        CRegion& region = readRegion("REGION " + std::to_string(x++) + " 9\nEINHEIT 1\n" + c.lines);
        const CEinheit& u = *region.unitList.at(0);
        EXPECT_NEAR(u.weight(), c.weight, 1e-9) << c.lines;
        EXPECT_NEAR(u.personCapacity(), c.capacity, 1e-9) << c.lines;
    }
}

TEST_F(EinheitTest, InformationScore) {
    struct Case {
        const char* lines;
        int32_t currentTurn;
        int64_t score;
    };
    // The report is of turn 100, so only the third case looks at an aged unit: two turns later its
    // score is -199. An own unit with skills gets 10, a foreign one 2.
    const Case cases[] = {
        {"7;Partei\nTALENTE\n1 1;Taktik\n", 100, 10},
        {"8;Partei\nTALENTE\n1 1;Taktik\n", 100, 2},
        {"8;Partei\n", 102, -199},
        {"0;Partei\n", 100, 1},
        {"", 100, 0},  // faction unknown (-1)
    };
    int x = 0;
    for (const Case& c : cases) {
        CRegion& region = readRegion("REGION " + std::to_string(x++) + " 3\nEINHEIT 1\n" + c.lines);
        EXPECT_EQ(region.unitList.at(0)->informationScore(c.currentTurn), c.score) << c.lines;
    }
}

TEST_F(EinheitTest, UnitOfUnknownFactionIsNotOwnInUnauthorisedReport) {
    // Now the report's faction equals the -1 of a unit without Partei. Comparing the two numbers
    // alone would make the unit an own one, so -1 must be ruled out first.
    report().factionNumber = -1;
    CRegion& region = readRegion("REGION 0 0\nEINHEIT 1\n");
    EXPECT_EQ(region.unitList.at(0)->faction, -1);
    EXPECT_FALSE(region.hasOwnUnits);
    EXPECT_EQ(region.unitList.at(0)->informationScore(100), 0);
}

}  // namespace
}  // namespace tavelin
