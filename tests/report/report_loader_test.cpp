// The report loader: the header block and its format flags, factions and
// authorisation, money flow, battles, message attachment, the game
// configuration's options, and files that are no reports at all.
#include <gtest/gtest.h>

#include <random>

#include "report/einheit.h"
#include "report/message.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/loader_test_support.h"
#include "fixture_reports.h"

namespace tavelin::testing {
namespace {

using Loader = LoaderTest;

// The password line is what makes faction 7 an authorised one, so a test that appends blocks to
// this text works in the context of the report's own faction. Text added directly behind it still
// belongs to the PARTEI 7 block until another block line begins.
std::string own7(int turn) { return eresseaHeader(64, turn) + "PARTEI 7\n\"geheim\";Passwort\n"; }

TEST_F(Loader, HeaderBlockSetsFlagsAndBases) {
    struct Case {
        const char* text;
        bool hex, base36, modern, r57, r59;
        int unitBase, factionBase, buildingBase;
    };
    // The rows sit on both sides of the limits. With version 48, turn 208 is modern and 207 is
    // not, while version 58 makes turn 207 modern too. A "Basis" line of 36 moves the unit base
    // alone: faction and building numbers stay at 10. The last row has no VERSION line at all and
    // must still load, with all flags off.
    const Case cases[] = {
        {"VERSION 64\n\"Eressea\";Spiel\n550;Runde\n", true, true, true, true, true, 36, 36, 36},
        // An old version of a modern turn counts as modern.
        {"VERSION 48\n\"Eressea\";Spiel\n208;Runde\n", true, true, true, false, false, 36, 36, 36},
        {"VERSION 48\n\"Eressea\";Spiel\n207;Runde\n", true, true, false, false, false, 36, 10, 10},
        {"VERSION 58\n\"Eressea\";Spiel\n207;Runde\n", true, true, true, true, false, 36, 36, 36},
        {"VERSION 40\n10;Basis\n\"Quadrat\";Koordinaten\n", false, false, false, false, false, 10, 10, 10},
        {"VERSION 40\n36;Basis\n\"hex\";Koordinaten\n", true, true, false, false, false, 36, 10, 10},
        {"VERSION 30\n", true, false, false, false, false, 10, 10, 10},
        {"1;irgendwas\n", false, false, false, false, false, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The flags live in the shared settings and not in the report, so a flag set by one row
        // would still be on in the next and hide a missing assignment there.
        settings().switches.clear();
        resetLoaderState();
        auto report = loadReport(c.text);
        EXPECT_TRUE(report->loaded);
        EXPECT_EQ(on(Switch::HexCoordinates), c.hex);
        EXPECT_EQ(on(Switch::Base36Units), c.base36);
        EXPECT_EQ(on(Switch::ModernReport), c.modern);
        EXPECT_EQ(on(Switch::Report57), c.r57);
        EXPECT_EQ(on(Switch::Report59), c.r59);
        EXPECT_EQ(report->unitBase, c.unitBase);
        EXPECT_EQ(report->factionBase, c.factionBase);
        EXPECT_EQ(report->buildingBase, c.buildingBase);
    }
}

// Version 64 and turn 300 would make an Eressea report modern. Here the other game name takes that
// flag away again and with it base 36 for factions and buildings, whereas units keep base 36 and
// the version flag Report59 stays on.
TEST_F(Loader, OtherGameClearsModernFlagAndMovesConfiguration) {
    auto report = loadReport("VERSION 64\n\"Vinyambar II\";Spiel\n300;Runde\n2;Zeitalter\n\"X\";Konfiguration\n");
    EXPECT_FALSE(on(Switch::ModernReport));
    EXPECT_TRUE(on(Switch::Report59));
    EXPECT_EQ(report->unitBase, 36);
    EXPECT_EQ(report->factionBase, 10);
    EXPECT_EQ(report->buildingBase, 10);
    EXPECT_EQ(report->gameName, "Vinyambar II");
    EXPECT_TRUE(report->gameKnown);
    EXPECT_EQ(report->turn, 300);
    EXPECT_EQ(report->age, 2);
    EXPECT_EQ(report->configurationName, "X");
    // The game has no file of its own: Eressea's rules, with one warning.
    EXPECT_EQ(report->configPath, loaderFixture("eressea.cfg"));
    // The chosen path is kept twice, in the report and as the global configuration path. Both must
    // change together, since the rules in force have to be the ones the report says it was read
    // with.
    EXPECT_EQ(configurationPath(), loaderFixture("eressea.cfg"));
    // The whole error output is compared, so a second warning or any other message fails here too.
    // The file name sought is the game name in lower case without its space: "Vinyambar II" gives
    // "vinyambarii.cfg".
    EXPECT_EQ(err(), "Warnung: Keine Konfigurationsdatei '" + loaderFixture("vinyambarii.cfg") +
                         "' fuer das Spiel 'Vinyambar II', es gelten die Regeln aus '" +
                         loaderFixture("eressea.cfg") + "'.\n");
}

// The game and its age select the file of the rules; a game without a file
// of its own, or a report without a game, is read with Eressea's rules and
// one warning. Only the letters and digits of the name make the file name.
TEST_F(Loader, GameAndAgeSelectTheRules) {
    struct Case {
        const char* header;
        const char* file;
        const char* warning;  // the file named, or "" for no game, or nullptr
    };
    // Rows two and three differ just in the order of game and age, which must not matter. The
    // order address in "mailcmd" can stand in for a missing age. Age 3 leads to e3.cfg for Eressea
    // but not for Vinyambar I. In the path-like names dots and slashes drop out: "../loader/e3"
    // becomes "loadere3", for which there is no file, and the one with backslashes becomes "e3",
    // for which there is one.
    const Case cases[] = {
        {"\"Eressea\";Spiel\n2;Zeitalter\n\"ERESSEA 2 BEFEHLE\";mailcmd\n", "eressea.cfg", nullptr},
        {"\"Eressea\";Spiel\n3;Zeitalter\n", "e3.cfg", nullptr},
        {"3;Zeitalter\n\"Eressea\";Spiel\n", "e3.cfg", nullptr},
        {"\"Eressea\";Spiel\n\"ERESSEA 3 BEFEHLE\";mailcmd\n", "e3.cfg", nullptr},
        {"\"E3\";Spiel\n3;Zeitalter\n\"E3 BEFEHLE\";mailcmd\n", "e3.cfg", nullptr},
        {"\"e3\";Spiel\n", "e3.cfg", nullptr},
        {"\"Vinyambar I\";Spiel\n3;Zeitalter\n", "eressea.cfg", "vinyambari.cfg"},
        {"\"../loader/e3\";Spiel\n", "eressea.cfg", "loadere3.cfg"},
        {"\"..\\\\e3\";Spiel\n", "e3.cfg", nullptr},
        {"2;Zeitalter\n", "eressea.cfg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        fresh();
        settings().switches.clear();
        // Each load replaces the global configuration path with the file it chose, so the path is
        // put back before the next row. Otherwise a row could pass with the rules left over from
        // the row before.
        setConfigurationPath(loaderFixture("tavelin.cfg"));
        // The returned text is dropped on purpose: it takes away what has been reported so far, so
        // that the comparison after the load sees the messages of this row alone.
        newDiagnostics();
        auto report = loadReport("VERSION 69\n" + std::string(c.header) +
                                 "20;Runde\n"
                                 "REGION 0 0\n\"Packeis\";Terrain\n");
        EXPECT_EQ(report->configPath, loaderFixture(c.file));
        EXPECT_EQ(configurationPath(), loaderFixture(c.file));
        std::string expected;
        // The null pointer has to be tested before the first character is read, because rows
        // without a warning hold nullptr. The branches then tell a report without a game from a
        // game without a file.
        if (c.warning && !*c.warning)
            expected = "Warnung: Der Report nennt kein Spiel, es gelten die Regeln aus '" +
                       loaderFixture("eressea.cfg") + "'.\n";
        else if (c.warning)
            expected = "Warnung: Keine Konfigurationsdatei '" + loaderFixture(c.warning) +
                       "' fuer das Spiel '" + report->gameName + "', es gelten die Regeln aus '" +
                       loaderFixture("eressea.cfg") + "'.\n";
        // Packeis is a terrain of E3 only; Eressea's rules simulate it.
        const bool e3 = std::string(c.file) == "e3.cfg";
        // This shows that the rules were really loaded and not just their path set. e3.cfg has its
        // own entry for Packeis, which is no land; under Eressea's rules the terrain is made up
        // from a default entry that counts as land, and this adds a second warning after the one
        // about the file.
        EXPECT_EQ(terrainRule("Packeis")->land, !e3);
        if (!e3)
            expected +=
                "Warnung: Unbekannter Regionstyp, simuliere Config-Eintrag: \"Packeis\", \"P\", "
                "\"p\",  0,  1,  1,  1\n";
        EXPECT_EQ(newDiagnostics(), expected);
        // The expectation is derived from the name the loader stored, so the row without a "Spiel"
        // line is judged by the name the report ended up with. The flag and the faction base must
        // agree: modern goes with 36, otherwise 10.
        const bool eressea = playsEressea(report->gameName);
        EXPECT_EQ(on(Switch::ModernReport), eressea);
        EXPECT_EQ(report->factionBase, eressea ? 36 : 10);
    }
}

// The game name follows from the version alone, as neither report has a "Spiel" line. Version 10
// counts as a known game, while version 11 falls back to "Eressea" with gameKnown false. The
// second load needs the state of the first, so there must be no reset between them.
TEST_F(Loader, VeryOldVersionsAreEmpiriaAndNameCastlesBySize) {
    auto first = loadReport("VERSION 10\n");
    EXPECT_EQ(first->gameName, "Empiria");
    EXPECT_TRUE(first->gameKnown);
    EXPECT_TRUE(castleStageFromSize());
    EXPECT_EQ(highestReportVersion(), 10);
    // One above the highest version seen is no jump.
    auto second = loadReport("VERSION 11\n");
    EXPECT_EQ(second->gameName, "Eressea");
    EXPECT_FALSE(second->gameKnown);
}

// The line in the report sets the switch unless QuantisedSkillPoints was set beforehand. The
// attribute itself is stored in both cases, so the raw value is still there when the switch is
// held back.
TEST_F(Loader, NoSkillPointsFlagUnlessTs) {
    for (bool ts : {false, true}) {
        settings().switches.clear();
        if (ts) settings().switches.add(Switch::QuantisedSkillPoints);
        auto report = loadReport("VERSION 64\n1;noskillpoints\n");
        EXPECT_EQ(on(Switch::NoSkillPoints), !ts);
        EXPECT_EQ(report->attribute("noskillpoints").intPart(), 1);
    }
}

// The same two bytes stand before and after the charset line. Before it they are kept as they are;
// after it they are decoded to the single Latin-1 byte E4. The position of the line therefore
// matters, although the utf8 flag is one value for the whole report.
TEST_F(Loader, CharsetDecodesOnlyTheLinesAfterIt) {
    auto report = loadReport("VERSION 64\n\"\xC3\xA4\";vorher\n\"UTF-8\";charset\n\"\xC3\xA4\";nachher\n");
    EXPECT_TRUE(report->utf8);
    EXPECT_EQ(report->attribute("vorher").str(), "\xC3\xA4");
    EXPECT_EQ(report->attribute("nachher").str(), "\xE4");
}

// DF is also the lead byte of a two-byte UTF-8 sequence, so a decoder that took the next byte
// without checking it would swallow the closing quote and lose the tag behind it. The banner mixes
// a valid sequence with such a byte. Its literal is split after \xDF because the following "e" is
// a hex digit and would be read as part of the escape.
TEST_F(Loader, AStrayLatin1ByteInAUtf8ReportKeepsItsTag) {
    // The faction's name ends in a Latin-1 sharp s: the quote after it
    // closes the text and the tag is read.
    auto report =
        loadReport(eresseaHeader(64, 550) + "\"UTF-8\";charset\n" +
                   "PARTEI 7\n\"geheim\";Passwort\n\"Stra\xDF\";Parteiname\n\"Gr\xC3\xB6\xDF"
                   "e\";banner\n");
    EXPECT_EQ(report->factionNumber, 7);
    EXPECT_EQ(report->factionName, "Stra\xDF");
    EXPECT_EQ(newDiagnostics(), "");
}

// Faction 8 is authorised as well and has two blocks, yet neither may change the report's own
// fields, and the repeated block must not repeat the warning.
TEST_F(Loader, FirstAuthorisedFactionIsTheReportsAndASecondIsWarnedOnce) {
    auto report = loadReport(eresseaHeader(64, 550) +
                             "PARTEI 7\n\"geheim\";Passwort\n\"Sieben\";Parteiname\n"
                             "90;Rekrutierungskosten\n3;Anzahl Personen\n"
                             "PARTEI 8\n\"anders\";Passwort\n\"Acht\";Parteiname\n"
                             "PARTEI 8\n5;Punktedurchschnitt\n");
    EXPECT_EQ(report->factionNumber, 7);
    EXPECT_EQ(report->factionName, "Sieben");
    EXPECT_EQ(report->password, "geheim");
    EXPECT_EQ(report->recruitingCost, 90);
    EXPECT_EQ(report->persons, 3);
    // The value 5 stands in a block of faction 8 and is not taken over, so the field keeps -1, its
    // value for "not given".
    EXPECT_EQ(report->averagePoints, -1);
    // The number in the text is a line of the report, so it shifts when lines are added to the
    // header or to the blocks before faction 8.
    const std::string warning = "Line 10, Warnung: Mehr als eine authorisierte Partei! Ignoriere 8";
    std::string diagnostics = newDiagnostics();
    EXPECT_NE(diagnostics.find(warning), std::string::npos) << diagnostics;
    // The search starts behind the first hit. Finding nothing there proves that the warning came
    // once, which the check above cannot show.
    EXPECT_EQ(diagnostics.find("Mehr als", diagnostics.find(warning) + warning.size()), std::string::npos);
    // The plus sign marks an authorised faction, and faction 8 gets it too although it is ignored
    // as the report's faction.
    EXPECT_EQ(report->factionNames[7], "+Sieben");
    EXPECT_EQ(report->factionNames[8], "+Acht");
}

// Faction 7 has no password here: its "Punkte" line is enough to authorise it. A name, as for
// faction 5, or a "Magiegebiet", as for faction 9, is not, which is why no warning about a second
// authorised faction may appear.
TEST_F(Loader, AuthorisedFactionMayFollowAForeignOne) {
    auto report = loadReport(eresseaHeader(64, 550) +
                             "PARTEI 5\n\"Fremd\";Parteiname\n"
                             "PARTEI 7\n120;Punkte\n\"Eigen\";Parteiname\n"
                             "PARTEI 9\n\"gwyrrd\";Magiegebiet\n");
    EXPECT_EQ(report->factionNumber, 7);
    EXPECT_EQ(report->points, 120);
    EXPECT_EQ(report->factionName, "Eigen");
    EXPECT_EQ(report->factionNames[5], "-Fremd");
    EXPECT_EQ(report->factionNames[7], "+Eigen");
    EXPECT_EQ(newDiagnostics(), "");
}

// Without a faction block that shows private data, "reportowner" names the
// report's faction; an authorised block still decides.
TEST_F(Loader, ReportOwnerNamesTheFactionWhenNoBlockIsAuthorised) {
    struct Case {
        const char* owner;
        const char* factions;
        int32_t faction;
        const char* name;
        int32_t recruitingCost;
    };
    // In the first row the owner's block supplies name and costs. In the second the owner has no
    // block, so the number is known but the name stays empty. In the third the "Punkte" line
    // authorises faction 5, which wins over owner 7. In the last there is neither an owner nor an
    // authorised block, and the number stays -1.
    const Case cases[] = {
        {"7;reportowner\n",
         "PARTEI 5\n\"Fremd\";Parteiname\nPARTEI 7\n\"Eigen\";Parteiname\n"
         "60;Rekrutierungskosten\n",
         7, "Eigen", 60},
        {"7;reportowner\n", "PARTEI 5\n\"Fremd\";Parteiname\n", 7, "", 0},
        {"7;reportowner\n",
         "PARTEI 5\n\"Fremd\";Parteiname\n10;Punkte\nPARTEI 7\n\"Eigen\";Parteiname\n", 5, "Fremd",
         0},
        {"", "PARTEI 7\n\"Eigen\";Parteiname\n", -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + c.factions);
        resetLoaderState();
        auto report = loadReport(eresseaHeader(69, 1200) + c.owner + c.factions +
                                 "REGION 0 0\n\"Ebene\";Terrain\n");
        EXPECT_EQ(report->factionNumber, c.faction);
        EXPECT_EQ(report->factionName, c.name);
        EXPECT_EQ(report->recruitingCost, c.recruitingCost);
        // The guard leaves out the rows without a faction or a name, where the table has no entry
        // of this form to compare.
        if (c.faction > 0 && *c.name)
            EXPECT_EQ(report->factionNames[c.faction], std::string("+") + c.name);
        // The sign of faction 7 depends on the outcome and not on its block: plus when it became
        // the report's faction through the owner line, minus when it did not. The row without a
        // PARTEI 7 block is left out.
        if (std::string_view(c.factions).find("PARTEI 7") != std::string_view::npos)
            EXPECT_EQ(report->factionNames[7].substr(0, 1), c.faction == 7 ? "+" : "-");
    }
}

// A name from ALLIIERTE is entered with plus, and a later address for the same number does not
// replace it, so 12 stays "Freund". Number 13 is first known from the addresses, and there the
// alliance block does replace the name. The entries for 0 and -1 exist without any block naming
// them.
TEST_F(Loader, FactionNameTableKeepsPlusEntries) {
    auto report = loadReport(eresseaHeader(64, 550) +
                             "ALLIIERTE\n12;Partei\n\"Freund\";Parteiname\n\"f@x\";email\n"
                             "ADRESSEN\n12;Partei\n\"Anders\";Parteiname\n13;Partei\n\"Dreizehn\";Parteiname\n"
                             "ALLIANZ 13\n\"Verbuendet\";Parteiname\n");
    EXPECT_EQ(report->factionNames[12], "+Freund");
    EXPECT_EQ(report->factionNames[13], "+Verbuendet");
    EXPECT_EQ(report->factionNames[0], "-Monster");
    EXPECT_EQ(report->factionNames[-1], "-parteigetarnt");
    // Checked with count and an assertion first, because the index operator used below would
    // create an empty entry for a missing number.
    ASSERT_TRUE(report->factions.count(12));
    EXPECT_EQ(report->factions[12]->attribute("Nummer").intPart(), 12);
    EXPECT_EQ(report->factions[12]->attribute("email").str(), "f@x");
}

// An ALLIANZ block belongs to whatever context was opened last. Behind PARTEI 7 the status is
// stored in faction 7; once GRUPPE 3 has begun it goes to the group, and faction 7 must know
// nothing of number 13.
TEST_F(Loader, AllianceStatusGoesToTheFactionOrGroupContext) {
    auto report = loadReport(own7(550) +
                             "ALLIANZ 12\n59;Status\n"
                             "GRUPPE 3\n\"Spalter\";name\n"
                             "ALLIANZ 13\n8;Status\n");
    EXPECT_EQ(report->factions[7]->allianceStatus[12], 59);
    EXPECT_EQ(report->factions[7]->allianceStatus.count(13), 0u);
    EXPECT_EQ(report->factions[12]->attribute("Status").intPart(), 59);
    // Under a group the alliance block's lines are not kept in the faction.
    EXPECT_EQ(report->factions[13]->findAttribute("Status"), nullptr);
    ASSERT_TRUE(globalGroups().count(3));
    const CPartei& group = *globalGroups().at(3);
    EXPECT_EQ(group.allianceStatus.at(13), 8);
    EXPECT_EQ(group.attribute("name").str(), "Spalter");
    // The global table and the report hold the same object, not a copy, so a change made through
    // one is seen through the other.
    EXPECT_EQ(globalFactions().at(7), report->factions[7]);
}

// A later turn replaces the global entry, an equal one does not: of the two reports of turn 301
// the first loaded stays. All three reports are held in variables so that the compared objects are
// alive together.
TEST_F(Loader, GlobalFactionComesFromTheNewestReport) {
    auto older = loadReport(eresseaHeader(64, 300) + "PARTEI 9\n");
    auto newer = loadReport(eresseaHeader(64, 301) + "PARTEI 9\n");
    auto tie = loadReport(eresseaHeader(64, 301) + "PARTEI 9\n");
    EXPECT_EQ(globalFactions().at(9), newer->factions[9]);
    EXPECT_EQ(highestTurnSeen(), 301);
}

TEST_F(Loader, MoneyFlowByTurnAndType) {
    struct Case {
        int turn;
        const char* lines;
        int amount;  // 0: no money flow
    };
    // The sign comes from the message type, and for types with a "from" line from that line: 7 is
    // the report's own faction, so 20 becomes -20, while 9 makes it +20. Some types count just in
    // certain turns: -1376149197 is booked in turn 227 and no longer in 228, and 771334452 the
    // other way round. An amount of zero makes no entry at all.
    const Case cases[] = {
        {226, "364;type\n50;money\n", -50},
        {226, "2097;type\n30;amount\n", 30},
        {226, "9386;type\n20;amount\n7;from\n", -20},
        {226, "9386;type\n20;amount\n9;from\n", 20},
        {226, "24543;type\n15;cost\n", -15},
        {226, "170076;type\n50;money\n", 0},
        {227, "-1376149197;type\n10;amount\n", 10},
        {228, "-1376149197;type\n10;amount\n", 0},
        {227, "771334452;type\n5;amount\n", 0},
        {228, "771334452;type\n5;amount\n", 5},
        {227, "443066738;type\n7;cost\n", -7},
        {230, "170076;type\n0;money\n", 0},
        {230, "1682429624;type\n40;amount\n7;from\n", -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.turn) + " " + c.lines);
        // Each message also names a unit and a building, so that the booked entry can be checked
        // for having taken both over.
        auto report = loadReport(own7(c.turn) + "MESSAGE 1\n" + c.lines + "4;unit\n2;building\n");
        if (c.amount == 0) {
            EXPECT_TRUE(report->moneyFlow.empty());
            continue;
        }
        ASSERT_EQ(report->moneyFlow.size(), 1u);
        EXPECT_EQ(report->moneyFlow[0].amount, c.amount);
        EXPECT_EQ(report->moneyFlow[0].unit, 4);
        EXPECT_EQ(report->moneyFlow[0].building, 2);
        // Both totals are kept as positive sums. An amount of -50 gives expenses of 50 and leaves
        // the income at 0.
        EXPECT_EQ(report->income, c.amount > 0 ? c.amount : 0);
        EXPECT_EQ(report->expenses, c.amount < 0 ? -c.amount : 0);
    }
}

// A place may be given as a number triple or as a quoted text. The text "5,6" has no third part
// and gives level 0. A message without a region is marked by level -1, since 0,0 alone would be a
// valid place. The totals are 50 + 25 = 75 spent and 60 earned.
TEST_F(Loader, MoneyFlowCoordinatesAndTotals) {
    auto report = loadReport(own7(300) +
                             "MESSAGE 1\n170076;type\n50;money\n3 4 1;region\n"
                             "MESSAGE 2\n170076;type\n25;money\n\"5,6\";region\n"
                             "MESSAGE 3\n771334452;type\n60;amount\n");
    ASSERT_EQ(report->moneyFlow.size(), 3u);
    const MoneyFlow& a = report->moneyFlow[0];
    const MoneyFlow& b = report->moneyFlow[1];
    const MoneyFlow& c = report->moneyFlow[2];
    EXPECT_EQ(std::make_tuple(a.x, a.y, a.z), std::make_tuple(3, 4, 1));
    EXPECT_EQ(std::make_tuple(b.x, b.y, b.z), std::make_tuple(5, 6, 0));
    EXPECT_EQ(std::make_tuple(c.x, c.y, c.z), std::make_tuple(0, 0, -1));
    EXPECT_EQ(report->expenses, 75);
    EXPECT_EQ(report->income, 60);
}

TEST_F(Loader, BattleMessagesTakeTheBattlesRegion) {
    auto report = loadReport(own7(550) +
                             "BATTLE 3 4\n\"x\";junk\nBATTLESPEC\n1;rounds\n"
                             "MESSAGE 1\n1;type\n"
                             "MESSAGE 2\n\"9,9\";region\n"
                             "MESSAGE 3\n2;type\n"
                             "OPTIONEN\n"
                             "MESSAGE 4\n3;type\n"
                             "REGION 0 0\n\"Ebene\";Terrain\n");
    const auto& m = report->messages;
    // Four messages stand in the text and the loader adds two: one for the battle, placed before
    // the battle's own messages, and one that closes the global messages when the first region
    // begins.
    ASSERT_EQ(m.size(), 6u);
    // The parts of a number triple are stored under the tag, then with ":1" and ":2" appended.
    auto at = [](const CMessage& msg) {
        return std::make_tuple(msg.attribute("region").intPart(), msg.attribute("region:1").intPart(),
                               msg.attribute("region:2").intPart());
    };
    EXPECT_EQ(m[0]->attribute("type").intPart(), -1);
    EXPECT_EQ(at(*m[0]), std::make_tuple(3, 4, 0));
    EXPECT_EQ(at(*m[1]), std::make_tuple(3, 4, 0));
    // A place given in the message itself wins over the one of the battle and keeps its text form.
    EXPECT_EQ(m[2]->attribute("region").str(), "9,9");
    EXPECT_EQ(at(*m[3]), std::make_tuple(3, 4, 0));
    // The OPTIONEN block ends the battle, so message 4 must not inherit 3,4. Without that end,
    // later global messages would be shown at the battlefield.
    EXPECT_EQ(m[4]->findAttribute("region"), nullptr);
    EXPECT_EQ(m[5]->attribute("type").intPart(), -2);
    // Lines inside the battle blocks are dropped. Were they to reach the report, they would turn
    // up as attributes of its header.
    EXPECT_EQ(report->findAttribute("junk"), nullptr);
    EXPECT_EQ(report->findAttribute("rounds"), nullptr);
    EXPECT_EQ(report->messageTypeTexts[-1], "In {region} fand ein Kampf statt.");
    EXPECT_EQ(report->messageTypeTexts[-2], "Ende der globalen Nachrichten.");
    EXPECT_EQ(report->messageTypeSections[-1], "battle");
    EXPECT_EQ(report->messageTypeSections[-2], "dummy");
}

// The -mr offsets move what the messages name with the regions: number
// triples of any name, the text places, battles and the places of plain
// texts; the money flow follows.
TEST_F(Loader, OffsetsMoveThePlacesMessagesName) {
    settings().offsetX = 4;
    settings().offsetY = -2;
    auto report =
        loadReport(own7(550) +
                   "EREIGNISSE\n\"In (1,2) w\xFCtet ein Sturm.\"\n"
                   "MESSAGE 1\n170076;type\n50;money\n1 2 0;region\n"
                   "MESSAGE 2\n5;type\n1 2 0;from\n0 0 1;to\n\"1,2\";start\n\"0,0,1\";end\n"
                   "BATTLE 0 0\nMESSAGE 3\n7;type\n"
                   "REGION 1 2\n\"Ebene\";Terrain\nMESSAGE 4\n8;type\n0 0 0;to\n"
                   "REGION 0 0\n\"Ebene\";Terrain\n");
    const auto& m = report->messages;
    ASSERT_EQ(m.size(), 6u);  // 1, 2, the battle, 3, the end of the global messages, 4
    auto at = [](const CMessage& msg, const char* name) {
        const std::string key(name);
        return std::make_tuple(msg.attribute(key).intPart(), msg.attribute(key + ":1").intPart(),
                               msg.attribute(key + ":2").intPart());
    };
    // Worked through with offsets 4 and -2: place 1,2 becomes 5,0 and place 0,0 becomes 4,-2. The
    // third number, the level, is left as it is, so 0,0,1 becomes 4,-2,1.
    EXPECT_EQ(at(*m[0], "region"), std::make_tuple(5, 0, 0));
    EXPECT_EQ(at(*m[1], "from"), std::make_tuple(5, 0, 0));
    EXPECT_EQ(at(*m[1], "to"), std::make_tuple(4, -2, 1));
    EXPECT_EQ(m[1]->attribute("start").str(), "5,0");
    EXPECT_EQ(m[1]->attribute("end").str(), "4,-2,1");
    EXPECT_EQ(at(*m[2], "region"), std::make_tuple(4, -2, 0));
    EXPECT_EQ(at(*m[3], "region"), std::make_tuple(4, -2, 0));
    EXPECT_EQ(at(*m[5], "to"), std::make_tuple(4, -2, 0));
    EXPECT_EQ(m[1]->attribute("type").intPart(), 5);  // single numbers stay

    ASSERT_EQ(report->moneyFlow.size(), 1u);
    EXPECT_EQ(std::make_tuple(report->moneyFlow[0].x, report->moneyFlow[0].y),
              std::make_tuple(5, 0));
    // The regions are stored under the moved coordinates as well. Messages find their region by
    // these keys, so moving one without the other would leave the messages without a region.
    CRegion* north = report->regions().at({5, 0, 0});
    CRegion* south = report->regions().at({4, -2, 0});
    ASSERT_TRUE(north && south);
    auto numbers = [](const auto& messages) {
        std::vector<int> out;
        for (const auto& msg : messages) out.push_back(msg->header(0).intPart());
        return out;
    };
    // Message 4 stands in the block of the northern region and stays there although its "to" names
    // the southern one, as the count for the south confirms.
    EXPECT_EQ(numbers(north->messages), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(south->messages.size(), 2u);  // the battle and message 3
    EXPECT_EQ(south->messages[1], m[3]);
    // The wording keeps the old coordinates (1,2); just the search for the region applies the
    // offset.
    EXPECT_EQ(north->textMessages, (std::vector<std::string>{"In (1,2) w\xFC"
                                                             "tet ein Sturm."}));
}

// As soon as the report has a MESSAGETYPE block, the texts of the two added types are stored with
// their quotes and with $region in place of {region}. Compare the plain form in
// BattleMessagesTakeTheBattlesRegion.
TEST_F(Loader, QuotedPseudoMessageTypesAfterMessageTypeBlocks) {
    auto report = loadReport(own7(550) + "REGION 0 0\n\"Ebene\";Terrain\nMESSAGETYPE 5\n\"x\";text\n");
    EXPECT_EQ(report->messageTypeTexts[-1], "\"In $region($region) fand ein Kampf statt.\"");
    EXPECT_EQ(report->messageTypeTexts[-2], "\"Ende der globalen Nachrichten.\"");
}

TEST_F(Loader, MessagesAndTextMessagesGoToOwnUnitsThenRegions) {
    auto report = loadReport(own7(550) +
                             "EREIGNISSE\n\"Hans (a) findet etwas\"\n\"Sch\xF6nes.\"\n"
                             "\"In (1,2) w\xFCtet ein Sturm.\"\n"
                             "HANDEL\n\"Fremd (b) verkauft (1,2).\"\n"
                             "MELDUNGEN\n\"Lehrer (zz) lehrt (a).\"\n"
                             "MESSAGE 1\n10;unit\n"
                             "MESSAGE 2\n11;unit\n\"1,2\";region\n"
                             "MESSAGE 3\n10;teacher\n10;student\n"
                             "MESSAGE 4\n11;unit\n"
                             "REGION 1 2\n\"Ebene\";Terrain\nEINHEIT 10\n7;Partei\nEINHEIT 11\n8;Partei\n");
    // Five text lines make four messages: the first has no full stop and is joined to the next
    // with a space. The category follows the block: 1 for EREIGNISSE, 2 for HANDEL and 0 for
    // MELDUNGEN.
    ASSERT_EQ(report->textMessages.size(), 4u);
    EXPECT_EQ(report->textMessages[0].category, 1);
    EXPECT_EQ(report->textMessages[0].text, "Hans (a) findet etwas Sch\xF6nes.");
    EXPECT_EQ(report->textMessages[2].category, 2);
    EXPECT_EQ(report->textMessages[3].category, 0);

    CEinheit* own = report->units.at(10);
    CRegion* region = report->regions().at({1, 2, 0});
    ASSERT_TRUE(own && region);
    // Unit numbers in texts are in base 36, so (a) is unit 10. Message 3 names that unit as
    // teacher and as student but must be listed once.
    ASSERT_EQ(own->messages.size(), 2u);
    EXPECT_EQ(own->messages[0], report->messages[0]);
    EXPECT_EQ(own->messages[1], report->messages[2]);
    // Message 2 names unit 11, which belongs to faction 8, and therefore falls back to its region.
    ASSERT_EQ(region->messages.size(), 1u);
    EXPECT_EQ(region->messages[0], report->messages[1]);
    // The mark "_used" is set on a message that found a place. Message 4 names just the foreign
    // unit and has no region, so it stays unmarked and is attached nowhere.
    EXPECT_EQ(report->messages[1]->attribute("_used").intPart(), 1);
    EXPECT_EQ(report->messages[3]->findAttribute("_used"), nullptr);
    EXPECT_TRUE(report->units.at(11)->messages.empty());

    // The second group names the own unit when the first does not.
    EXPECT_EQ(own->textMessages,
              (std::vector<std::string>{"Hans (a) findet etwas Sch\xF6nes.", "Lehrer (zz) lehrt (a)."}));
    // Unit (b) is foreign, so the trade text goes to the region it names. It comes second because
    // the texts keep the order in which the report gives them.
    EXPECT_EQ(region->textMessages,
              (std::vector<std::string>{"In (1,2) w\xFC" "tet ein Sturm.", "Fremd (b) verkauft (1,2)."}));
}

// Many messages in a row, naming own units, a foreign unit, a missing one
// and one unit twice, each with a place to fall back on: every message goes
// where the rule sends it, in the order of the sequence.
TEST_F(Loader, LongMessageSequenceGoesToItsUnitsAndRegions) {
    std::string text = own7(550);
    std::vector<std::vector<int>> expected(4);  // message numbers per own unit 1-3, then the region
    for (int n = 1; n <= 60; ++n) {
        // The region line comes first in every message, yet the unit has to win over it: the
        // region is the fallback whatever the order of the lines.
        text += "MESSAGE " + std::to_string(n) + "\n\"0,0\";region\n";
        // Sixty messages spread evenly over the five cases, twelve each. Every own unit thus gets
        // twelve and the region 24, from the foreign and the missing unit. In case 2 the foreign
        // unit 9 must not keep the message from own unit 3.
        switch (n % 5) {
            case 0: text += "1;unit\n"; expected[1].push_back(n); break;
            case 1: text += "2;teacher\n2;student\n"; expected[2].push_back(n); break;
            case 2: text += "3;target\n9;unit\n"; expected[3].push_back(n); break;
            case 3: text += "9;unit\n"; expected[0].push_back(n); break;     // foreign
            default: text += "77;unit\n"; expected[0].push_back(n); break;   // missing
        }
    }
    text += "REGION 0 0\n\"Ebene\";Terrain\nEINHEIT 1\n7;Partei\nEINHEIT 2\n7;Partei\n"
            "EINHEIT 3\n7;Partei\nEINHEIT 9\n8;Partei\n";
    auto report = loadReport(text);
    auto numbers = [](const auto& messages) {
        std::vector<int> out;
        for (const auto& m : messages) out.push_back(m->header(0).intPart());
        return out;
    };
    for (int unit = 1; unit <= 3; ++unit) {
        SCOPED_TRACE(unit);
        ASSERT_TRUE(report->units.at(unit));
        EXPECT_EQ(numbers(report->units.at(unit)->messages), expected[unit]);
    }
    EXPECT_TRUE(report->units.at(9)->messages.empty());
    EXPECT_EQ(numbers(report->regions().at({0, 0, 0})->messages), expected[0]);
}

// The report has no password and no bases, so all of them come from the file chosen by the game
// name. The base for factions given there is out of range and is ignored, which leaves 10.
TEST_F(Loader, OptionsChapterGivesBasesAndPassword) {
    const std::string text = "VERSION 64\n\"Optionsspiel\";Spiel\n300;Runde\nPARTEI 7\n100;Punkte\n";
    auto report = loadReport(text);
    EXPECT_EQ(report->unitBase, 20);
    EXPECT_EQ(report->factionBase, 10);  // 40 lies outside 2-36
    EXPECT_EQ(report->buildingBase, 8);
    EXPECT_EQ(report->password, "geheim");
    EXPECT_EQ(configurationPath(), loaderFixture("optionsspiel.cfg"));

    // A password in the settings takes precedence over the one from the configuration file, shown
    // by loading the same text again.
    settings().password = "pw";
    EXPECT_EQ(loadReport(text)->password, "pw");
}

// The number before the name decides the sign: nonzero gives plus, zero gives minus. A text in its
// place counts as switched off.
TEST_F(Loader, OptionList) {
    auto report = loadReport("VERSION 64\nOPTIONEN\n1;AUSWERTUNG\n0;ZUGVORLAGE\n\"x\";TEXT\n");
    EXPECT_EQ(report->options, (std::vector<std::string>{"+AUSWERTUNG", "-ZUGVORLAGE", "-TEXT"}));
}

TEST_F(Loader, UnknownTopLevelBlocks) {
    // The two unknown blocks are treated differently. GEGENSTAENDE becomes a sub-block that keeps
    // its own lines, while UNBEKANNT 5 opens no block, so its line "3;Wert" ends up as an
    // attribute of the report itself.
    auto report = loadReport("VERSION 64\nGEGENSTAENDE\n1;Torte\nUNBEKANNT 5\n3;Wert\n");
    auto found = report->findSubBlock("GEGENSTAENDE");
    ASSERT_TRUE(found.block);
    EXPECT_EQ(found.block->attribute("Torte").intPart(), 1);
    EXPECT_FALSE(report->findSubBlock("UNBEKANNT").typeExists);
    EXPECT_EQ(report->attribute("Wert").intPart(), 3);
    EXPECT_EQ(report->findAttribute("Torte"), nullptr);
    // The missing game is the one thing reported: unknown blocks pass without a message.
    EXPECT_EQ(newDiagnostics(), "Warnung: Der Report nennt kein Spiel, es gelten die Regeln aus '" +
                                    loaderFixture("eressea.cfg") + "'.\n");
}

TEST_F(Loader, FilesThatAreNoReports) {
    CReport missing("");
    load(missing, path("fehlt.cr").string());
    EXPECT_FALSE(missing.loaded);

    CReport empty("");
    load(empty, writeReport("leer.cr", ""));
    EXPECT_FALSE(empty.loaded);
    CReport blank("");
    // Line ends and a tab alone do not make a report, so a file that is not empty can still count
    // as not loaded.
    load(blank, writeReport("leer2.cr", "\n\r\n\t\n"));
    EXPECT_FALSE(blank.loaded);

    // The fixed seed yields the same bytes in every run, so a failure here can be repeated.
    std::mt19937 random(4711);
    std::string noise(300000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    CReport bytes("");
    load(bytes, writeReport("zufall.cr", noise));
    // For random bytes nothing is expected of the loaded flag. What counts is that the loader
    // comes back and has found no faction.
    EXPECT_EQ(bytes.factionNumber, -1);

    // A single line of 6 MiB has to arrive whole, with its tag still recognised behind it; a line
    // buffer of fixed size would cut the name short.
    const std::string longName(6 * 1024 * 1024, 'x');
    CReport longLine("");
    load(longLine, writeReport("lang.cr", own7(550) + "REGION 0 0\n\"Ebene\";Terrain\n\"" + longName + "\";Name\n"));
    ASSERT_TRUE(longLine.loaded);
    EXPECT_EQ(longLine.regions().at({0, 0, 0})->name.size(), longName.size());
}

TEST_F(Loader, TruncatedRealReportLoads) {
    // Opened in binary mode so that the copied part has the same bytes as the original, line ends
    // included.
    std::FILE* f = std::fopen(ownReport("1205-evev.cr").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string text(20000, '\0');
    // The buffer is cut to the number of bytes really read; otherwise a shorter file would leave
    // zero bytes at the end of the copy. The cut falls wherever byte 20000 happens to be, possibly
    // in the middle of a line.
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    CReport report("");
    load(report, writeReport("halb.cr", text));
    EXPECT_TRUE(report.loaded);
    EXPECT_EQ(report.turn, 1205);
}

TEST_F(Loader, RealReportsLoadWithoutDiagnostics) {
    const std::string data = std::string(TAVELIN_SOURCE_DIR) + "/data/tavelin.cfg";
    // These reports are read with the rules delivered in the source tree instead of the fixtures,
    // so the hierarchy is emptied and loaded again from the same file before the first report.
    setConfigurationPath(data);
    resetHierarchy();
    loadHierarchy(data);
    struct Case {
        const char* file;
        const char* faction;
        int turn;
    };
    const Case cases[] = {
        {"1204-evev.cr", "evev", 1204},       {"1205-17hg.cr", "17hg", 1205},
        {"1205-evev.cr", "evev", 1205},       {"1205-yyno.cr", "yyno", 1205},
        {"tc001-550-bsp.cr", "bsp", 550},     {"tc001-550-expl.cr", "expL", 550},
        {"tc002-481-bsp.cr", "bsp", 481},     {"tc003-astralmerge.cr", "bsp", 454},
        {"tc006-550-expl.cr", "expL", 550},
    };
    std::string missing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The prefix "tc" decides where a file is looked for: rfind with position 0 matches at the
        // very start of the name or not at all.
        const bool own = std::string(c.file).rfind("tc", 0) != 0;
        const std::string file = own ? ownReport(c.file) : sharedReport(c.file);
        // A missing file is noted and passed over, so the reports that are present are still
        // checked. The skip is declared after the loop and does not hide a failure found before
        // it.
        if (sharedReportMissing(file)) {
            missing += " " + file;
            continue;
        }
        CReport report("");
        load(report, file);
        ASSERT_TRUE(report.loaded);
        // The number is turned back into text with the report's own base, so this checks number
        // and base together. The letter l is written as a capital L, hence "expL" for a file named
        // "expl".
        EXPECT_EQ(numberText(report.factionNumber, report.factionBase), c.faction);
        EXPECT_EQ(report.turn, c.turn);
        EXPECT_GT(report.regions().size(), 0u);
        EXPECT_EQ(newDiagnostics(), "");
    }
    EXPECT_EQ(errorCount() + warningCount(), 0u);
    if (!missing.empty()) GTEST_SKIP() << "third-party reports not beside the checkout:" << missing;
}

TEST(NumberText, DigitsOfTheBase) {
    struct Case {
        int32_t number;
        int base;
        const char* text;
    };
    // "bsp" is 11 * 1296 + 28 * 36 + 25 = 15289, and -757 is -(21 * 36 + 1), which gives "-L1"
    // because digit 21 is written as a capital L. Base 99 has no digits of its own and still gives
    // "7". INT32_MIN has no positive counterpart in 32 bits, so negating it in its own type would
    // overflow.
    const Case cases[] = {
        {0, 36, "0"},      {35, 36, "z"},   {21, 36, "L"},          {36, 36, "10"},
        {-757, 36, "-L1"}, {255, 16, "ff"}, {15289, 36, "bsp"},     {123, 10, "123"},
        {5, 2, "101"},     {7, 99, "7"},    {INT32_MIN, 10, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.number, c.base), c.text) << c.number;
}

}  // namespace
}  // namespace tavelin::testing
