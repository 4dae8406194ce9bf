// Region blocks: the plain block, the REGION line variants, the -k table
// in both report generations, resource rows, foreign and hidden units, and
// the CreateRegionHeader hook.
#include "template/region_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/bauwerk.h"
#include "report/region_database.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "script/script_setup.h"
#include "template/block_test_support.h"

namespace tavelin {
namespace {

using testing::blockReportHeader;

// The rule that opens a further group below the units, such as the foreign units or the faction
// overview. Its leading line feed leaves a blank line after the block before it, so an expected
// text must not add one of its own.
const std::string kSeparator = "\n ; -   -   -   -   -   -   -   -   -   -   -   -\n";
// The rule that starts a region under CommentedTemplate, where the plain form has just one line
// feed. It closes with a blank line of its own, so the REGION line follows directly.
const std::string kCommentedSeparator =
    "\n; --------------------------------------------------------------\n\n";

// One person of faction 1 with a single order and no silver. The text opens with a unit, so it has
// to follow a region's lines to belong to that region. It ends inside the COMMANDS list, so
// whatever is appended must begin with a new block keyword; the food cost test uses this to give
// Hans his items.
const std::string kHans =
    "EINHEIT 101\n\"Hans\";Name\n1;Partei\n1;Anzahl\n\"Menschen\";Typ\nCOMMANDS\n\"ARBEITE\"\n";
// What kHans becomes in the block. Unit numbers are written in base 36: 101 = 2 * 36 + 29, hence
// 2t. The brackets hold persons and silver, 0 where the report names no silver. The last test
// writes the unit out by hand instead, because its switches add a word to this line.
const std::string kHansBlock = "  EINHEIT 2t;  Hans [1,0$]\n    ARBEITE\n";

// Tests compare the text of whole region blocks, blanks and empty lines included, so a change of
// layout shows up in many of them at once.
class RegionBlockTest : public testing::BlockTest {
  protected:
    // With 200 columns the info lines expected here fit without wrapping, so the comparisons
    // depend on content and not on the width.
    void SetUp() override {
        BlockTest::SetUp();
        settings().infoLineWidth = 200;
    }
    // Writes the block of a region of the base report, so base() has to come first. The last two
    // arguments belong together: the same region in the older report and that report itself. Left
    // null, the block is written without anything to compare with.
    std::string block(int x, int y, int z = 0, const CRegion* before = nullptr,
                      CReport* previousReport = nullptr) {
        writeRegionBlock(context_, region(x, y, z), before, previousReport);
        return text();
    }
};

// The 500 peasants leave no trace here, since the table appears only in the tests that switch
// MiniMap on. An empty line parts the region's lines from its units.
TEST_F(RegionBlockTest, PlainBlockIsLineCheckerLineAndUnits) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n11;Lohn\n" + kHans);
    EXPECT_EQ(block(0, 0), "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n\n" + kHansBlock);
    // Writing the block also leaves the context pointing at this region, in the report itself and
    // not in a copy.
    EXPECT_EQ(context_.currentRegion, &region(0, 0));
}

// The figures in brackets count the own faction only: Hans and Paul make 1 + 2 = 3 persons with
// 250 silver, while the nine elves of faction 2 are left out. Region 3,4,1 gives no wage and gets
// 10, and region 5,5 has no name and shows its terrain twice.
TEST_F(RegionBlockTest, RegionLineVariants) {
    const std::string report =
        blockReportHeader() +
        "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n\"Nordinsel\";Insel\n"
        "EINHEIT 101\n\"Hans\";Name\n1;Partei\n1;Anzahl\n\"Menschen\";Typ\n250;Silber\n"
        "EINHEIT 102\n\"Paul\";Name\n1;Partei\n2;Anzahl\n\"Menschen\";Typ\n"
        "EINHEIT 201\n\"Fremd\";Name\n2;Partei\n9;Anzahl\n\"Elfen\";Typ\n"
        "REGION 3 4 1\n\"Name\";Name\n\"Ebene\";Terrain\n"
        "REGION 5 5\n\"Ozean\";Terrain\n"
        "SPEZIALREGION 9 9\n";
    // One region line under one pair of settings: commented stands for CommentedTemplate, verdanon
    // for a report of that game, whose line has no REGION keyword when plain or commented.
    struct Case {
        int x, y, z;
        bool commented;
        bool verdanon;
        const char* expected;  // what follows the separator
    };
    // Details that are easy to lose: the third coordinate is written only where it is not 0, a
    // commented line without an island still ends with a blank, and the special region's line has
    // neither that blank nor coordinates. The expected text is a prefix, so where it stops after
    // the first line the wage line is not compared.
    const Case cases[] = {
        {3, 4, 1, false, false, " REGION 3,4,1 ; Name\n ; ECheck Lohn 10\n"},
        {0, 0, 0, false, false, " REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n"},
        {0, 0, 0, true, false,
         " REGION 0,0 ; Hafen (Ebene, 3 Personen, 250$ Silber) [Nordinsel]\n ; ECheck Lohn 11\n"},
        {5, 5, 0, true, false, " REGION 5,5 ; Ozean (Ozean, 0 Personen, 0$ Silber) \n"},
        {3, 4, 1, true, false, " REGION 3,4,1 ; Name (Ebene, 0 Personen, 0$ Silber) \n"},
        {9, 9, 0, true, false, " REGION; Astralebene (Nebel, 0 Personen, 0$ Silber)\n"},
        {3, 4, 1, false, true, " ; Name (3,4,1)\n\n"},
        {0, 0, 0, false, true, " ; Hafen (0,0)\n\n"},
        {0, 0, 0, true, true, " ; Hafen (0,0) (Ebene, 3 Personen, 250$ Silber) [Nordinsel]\n"},
        {9, 9, 0, true, true, " ; Astralebene (Nebel, 0 Personen, 0$ Silber)\n"},
    };
    // The report is read anew for each case because the game name is overwritten in the loaded
    // report. The switch is taken away before it may be added, so that no case inherits it from
    // the one before.
    for (const Case& c : cases) {
        base(report);
        if (c.verdanon) base_->gameName = "Verdanon";
        settings().switches.remove(Switch::CommentedTemplate);
        if (c.commented) settings().switches.add(Switch::CommentedTemplate);
        const std::string separator = c.commented ? kCommentedSeparator : "\n";
        const std::string got = block(c.x, c.y, c.z);
        const std::string expected = c.expected;
        EXPECT_EQ(got.substr(0, separator.size()), separator);
        EXPECT_EQ(got.substr(separator.size(), expected.size()), expected)
            << c.x << "," << c.y << "," << c.z << (c.commented ? " commented" : "")
            << (c.verdanon ? " Verdanon" : "");
    }
}

// The small map shows the region as a lower-case e amid its six neighbours: Wald at -1,1 is the W
// above left, Ozean at -1,0 the O on the left, Ebene at 1,0 the E on the right, and a slash marks
// a neighbour the report lacks. The peasants' RESOURCE block adds no second cell, and iron carries
// its skill in the label. Direction 2 of the road is east.
TEST_F(RegionBlockTest, InfoTableOfCurrentReports) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n2000;Silber\n100;Unterh\n"
         "12;Rekruten\n7;Pferde\n11;Lohn\n30;Baeume\n\"Flachwurz\";herb\n"
         "RESOURCE 1\n\"Bauern\";type\n500;number\n"
         "RESOURCE 2\n\"Eisen\";type\n1;skill\n40;number\n"
         "GRENZE 1\n\"Strasse\";Typ\n2;Richtung\n100;Prozent\n" +
         kHans +
         "REGION -1 1\n\"Wald\";Terrain\nREGION -1 0\n\"Ozean\";Terrain\n"
         "REGION 1 0\n\"Ebene\";Terrain\n");
    switches({Switch::MiniMap});
    // Workplaces 1000 less 8 per tree: 760; 260 of them free; the surplus is
    // 500 * 11 - 500 * 10.
    EXPECT_EQ(block(0, 0),
              "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n"
              " ;  W /  |Bauern:   500|Silber: 2000|Unterhalt: 100|\n"
              " ; O e E |Rekruten:  12|Pferde:    7|Gewinn:    500|\n"
              " ;  / /  |Pl. frei: 260|Baeume:   30|Eisen(1):   40|\n"
              " ; Kraut: Flachwurz\n"
              " ; Strasse (100%) in Osten\n\n" +
                  kHansBlock);
}

// The older layout has fixed cells for iron, Laen and trees and none for free workplaces. A change
// is the current value less the previous one: silver 2000 - 2500 = -500, horses 7 - 9 = -2, and an
// unchanged value reads +0. The surplus grows by 50 because 50 more peasants earn 11 - 10 each,
// though the previous report names no wage.
TEST_F(RegionBlockTest, InfoTableOfOlderReportsWithChanges) {
    const std::string header = blockReportHeader(50, 300);
    base(header +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n2000;Silber\n100;Unterh\n"
         "12;Rekruten\n7;Pferde\n3;Laen\n11;Lohn\n" +
         kHans);
    CReport& before = previous(blockReportHeader(50, 299) +
                               "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n450;Bauern\n"
                               "2500;Silber\n100;Unterh\n11;Rekruten\n9;Pferde\n1;Laen\n" +
                               kHans);
    switches({Switch::MiniMap});
    // The expected table holds for the older layout only, so the test stops here if reading a
    // version 50 report has set this switch.
    ASSERT_FALSE(on(Switch::Report59));
    const CRegion* old = before.regions().at(Coordinates{0, 0, 0});
    // Hidden iron reads "?" and shows no change.
    EXPECT_EQ(block(0, 0, 0, old, &before),
              "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n"
              " ;  / /  |Bauern:   500 +50|Silber: 2000 -500|Unterhalt: 100  +0|\n"
              " ; / e / |Rekruten:  12  +1|Eisen:     ?     |Gewinn:    500 +50|\n"
              " ;  / /  |Pferde:     7  -2|Laen:      3   +2|Baeume:      0  +0|\n\n" +
                  kHansBlock);
}

// The previous region is known, with 450 peasants, but holds no unit of the faction, so its
// figures are not used.
TEST_F(RegionBlockTest, ChangesNeedOwnUnitsInThePreviousRegion) {
    base(blockReportHeader(50, 300) +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n" + kHans);
    CReport& before = previous(blockReportHeader(50, 299) +
                               "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n450;Bauern\n");
    switches({Switch::MiniMap});
    // The bar right behind 500 is the proof: a change column would put +50 between the number and
    // the bar.
    const std::string got = block(0, 0, 0, before.regions().at(Coordinates{0, 0, 0}), &before);
    EXPECT_NE(got.find("|Bauern:   500|"), std::string::npos) << got;
}

// Free workplaces, trees, saplings, stones, herbs, iron and Laen make seven groups. At three per
// row they take rows of 3, 3 and 1 below the two fixed rows, five in all. Iron comes before Laen
// although the report lists Laen first, so the report's order does not decide.
TEST_F(RegionBlockTest, SevenResourceGroupsFillThreeRows) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n30;Baeume\n5;Schoesslinge\n"
         "8;Steine\n"
         "RESOURCE 1\n\"Laen\";type\n7;skill\n2;number\n"
         "RESOURCE 2\n\"Eisen\";type\n1;skill\n40;number\n"
         "RESOURCE 3\n\"Kraeuter\";type\n9;number\n" +
         kHans);
    switches({Switch::MiniMap});
    const std::string got = block(0, 0);
    std::vector<std::string> rows;
    // Collects the table rows from the block: each find starts at a comment mark and takes the
    // rest of that line, and lines without a bar, such as the region's name or the wage, are
    // dropped. Setting p to the line's end moves the search on; after a last line without a line
    // feed p is npos and the loop ends.
    for (size_t p = 0; (p = got.find(" ; ", p)) != std::string::npos;) {
        const size_t end = got.find('\n', p);
        const std::string line = got.substr(p, end - p);
        if (line.find('|') != std::string::npos) rows.push_back(line);
        p = end;
    }
    // The checks below index rows 2 to 4, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 5u) << got;
    // Four bars mean three cells, also in the last row, where Laen stands alone and the other two
    // cells are blank.
    for (const std::string& row : rows)
        EXPECT_EQ(std::count(row.begin(), row.end(), '|'), 4) << row;
    // The bar in front of the label ties the match to the start of a cell. Each search goes on
    // from the previous match, so labels in another order fail; cell widths are not looked at.
    auto labelsInOrder = [](const std::string& row, std::vector<std::string> labels) {
        size_t p = 0;
        for (const std::string& label : labels) {
            p = row.find("|" + label, p);
            if (p == std::string::npos) return false;
        }
        return true;
    };
    // The report key is spelled Schoesslinge, but the label has the umlaut and the sharp s, given
    // here as their Latin-1 bytes.
    EXPECT_TRUE(labelsInOrder(rows[2], {"Pl. frei:", "Baeume:", "Sch\xF6\xDFlinge:"})) << rows[2];
    EXPECT_EQ(rows[3].substr(0, 10), " ;       |");  // a blank minimap cell
    EXPECT_TRUE(labelsInOrder(rows[3], {"Steine:", "Kraeuter:", "Eisen(1):"})) << rows[3];
    EXPECT_TRUE(labelsInOrder(rows[4], {"Laen(7):"})) << rows[4];
}

// Where the game pays workers their race's upkeep (E3), ECheck counts that,
// not the region's wage.
TEST_F(RegionBlockTest, CheckerWageIsTheRaceUpkeepWhereTheRulesSaySo) {
    // Age and race decide together: goblins count 6 in age 3 but the region's 11 in age 2. Humans
    // in age 3 show 10, which tells their upkeep apart from the region's wage of 11.
    struct Case {
        const char* age;
        const char* race;
        const char* line;
    };
    const Case cases[] = {
        {"3", "Goblins", " ; ECheck Lohn 6\n"},
        {"3", "Menschen", " ; ECheck Lohn 10\n"},
        {"3", "Niemand", " ; ECheck Lohn 11\n"},  // no upkeep known: the region's wage
        {"2", "Goblins", " ; ECheck Lohn 11\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.age) + " " + c.race);
        // Each case starts afresh, then gets the configuration and then the report. The report's
        // header is written out here because age and race of the faction vary.
        fresh();
        setConfigurationPath(testing::templateFixture("tavelin.cfg"));
        base("VERSION 69\n\"Eressea\";Spiel\n" + std::string(c.age) +
             ";Zeitalter\n20;Runde\n"
             "PARTEI 1\n\"Eigene\";Parteiname\n\"geheim\";Passwort\n\"" +
             c.race +
             "\";Typ\n"
             "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n11;Lohn\n" +
             kHans);
        EXPECT_EQ(block(0, 0), "\n REGION 0,0 ; Hafen\n" + std::string(c.line) + "\n" + kHansBlock);
    }
}

// MiniMap is on and still no table appears. Without CommentedTemplate the special region keeps its
// coordinates and uses its terrain as name, and the wage is 10 as none is given.
TEST_F(RegionBlockTest, SpecialRegionsGetNoTable) {
    base(blockReportHeader() + "SPEZIALREGION 9 9\n" + kHans);
    switches({Switch::MiniMap});
    EXPECT_EQ(block(9, 9), "\n REGION 9,9 ; Nebel\n ; ECheck Lohn 10\n\n" + kHansBlock);
}

// Spaeher stood in this region last turn and so is not new; Helfer stood in 1,0, which makes him
// new here and adds where he came from. The sign follows the faction: minus for faction 2, plus
// for faction 3.
TEST_F(RegionBlockTest, ForeignUnitsAtTheEnd) {
    const std::string region = "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n" + kHans +
                               "EINHEIT 201\n\"Spaeher\";Name\n2;Partei\n1;Anzahl\n\"Elfen\";Typ\n"
                               "EINHEIT 203\n\"Helfer\";Name\n3;Partei\n2;Anzahl\n\"Zwerge\";Typ\n";
    const std::string before = "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n" + kHans +
                               "EINHEIT 201\n\"Spaeher\";Name\n2;Partei\n1;Anzahl\n\"Elfen\";Typ\n"
                               "REGION 1 0\n\"Wald\";Terrain\n"
                               "EINHEIT 203\n\"Helfer\";Name\n3;Partei\n2;Anzahl\n\"Zwerge\";Typ\n";
    const std::string start = "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n\n" + kHansBlock;
    // Starts with a line feed because a blank line precedes each foreign unit, in the list at the
    // end as well as among the region's units.
    const std::string helper = "\n  ; + Helfer (5n), Freunde (3), 2 Zwerge, aus Wald (1,0)\n";
    struct Case {
        std::vector<Switch> switches;
        std::string expected;
    };
    // NoUnitBlocks takes away the own units and the foreign list with its heading alike. In the
    // last case there is neither separator nor heading.
    const Case cases[] = {
        {{}, start},
        {{Switch::ForeignUnits},
         start + kSeparator + " ; Fremde Einheiten:\n\n  ; - Spaeher (5L), Fremde (2), 1 Elfe\n" +
             helper},
        {{Switch::ForeignUnits, Switch::OnlyNewForeignUnits},
         start + kSeparator + " ; Neue fremde Einheiten:\n" + helper},
        {{Switch::ForeignUnits, Switch::NoUnitBlocks},
         "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n\n"},
        // With -us the foreign units stand among the region's units.
        {{Switch::ForeignUnits, Switch::ForeignUnitsInPlace},
         start + "\n  ; - Spaeher (5L), Fremde (2), 1 Elfe\n" + helper},
    };
    for (const Case& c : cases) {
        base(blockReportHeader() + region);
        CReport& last = previous(blockReportHeader(66, 299) + before);
        for (Switch s : c.switches) settings().switches.add(s);
        EXPECT_EQ(block(0, 0, 0, last.regions().at(Coordinates{0, 0, 0}), &last), c.expected)
            << c.switches.size();
        // Taken back by hand so that the next case starts without these switches; the empty first
        // case is right only while nothing is set.
        for (Switch s : c.switches) settings().switches.remove(s);
    }
}

// Schleicher is in the region's previous report and missing from the current one, so he is listed
// as possibly hidden, with an exclamation mark behind the sign.
TEST_F(RegionBlockTest, HiddenForeignUnitsFromTheDatabase) {
    base(blockReportHeader() + "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n" + kHans);
    CReport& last =
        previous(blockReportHeader(66, 299) + "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n" +
                 kHans + "EINHEIT 205\n\"Schleicher\";Name\n2;Partei\n1;Anzahl\n\"Elfen\";Typ\n");
    // The databases are built from both reports, so this has to wait until both are loaded; 300 is
    // the turn of the newer one.
    buildDatabases(300, {base_.get(), &last});
    switches({Switch::ForeignUnits});
    EXPECT_EQ(block(0, 0, 0, last.regions().at(Coordinates{0, 0, 0}), &last),
              "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n\n" + kHansBlock + kSeparator +
                  " ; Unsichtbare oder getarnte fremde Einheiten:\n"
                  "\n  ; -!Schleicher (5p), Fremde (2), 1 Elfe\n");
}

// The three switches would add the table, the description and the food costs. None of them shows,
// nor does the wage line: the hook's output stands for the whole head, and the units follow as
// usual.
TEST_F(RegionBlockTest, CreateRegionHeaderReplacesTheRegionLines) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n11;Lohn\n"
         "\"Eine Bucht\";Beschr\n" +
         kHans);
    installScriptCalls();
    // Without the procedure the block would come out in its ordinary form, so a failed import ends
    // the test at once.
    ASSERT_TRUE(importPseudoFile("t", "#proc CreateRegionHeader\n{\n'REGION 0,0 ; Kopf'\n}\n"));
    switches({Switch::MiniMap, Switch::UnitDescriptions, Switch::TradeBalance});
    // A text line ends with a blank.
    EXPECT_EQ(block(0, 0), "\n REGION 0,0 ; Kopf \n\n" + kHansBlock);
}

// Order of the groups: the building with own units, the open field, the ship with own units, then
// the castle and the ship without any. The academy holds three persons in two units and shows 2.
// Its upkeep of 50 is marked on Lehrer, unit 103, as its owner. The castle's number 11 reads b in
// base 36, while the 77 besiegers stay a plain number.
TEST_F(RegionBlockTest, GroupsByBuildingAndShipWithTheirHeaders) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n"
         "SCHIFF 7\n\"Kogge\";Name\n\"Boot\";Typ\n102;Kapitaen\n5;Groesse\n"
         "SCHIFF 8\n\"Flotte\";Name\n\"Boot\";Typ\n2;Anzahl\n3;Groesse\n"
         "BURG 9\n\"Akademie\";Typ\n\"Schule\";Name\n20;Groesse\n103;Besitzer\n50;Unterhalt\n"
         "BURG 11\n\"Burg\";Typ\n\"Turm\";Name\n10;Groesse\n77;Belagerer\n" +
         kHans +
         "EINHEIT 102\n\"Kapitaen\";Name\n1;Partei\n3;Anzahl\n\"Goblins\";Typ\n7;Schiff\n"
         "120;Silber\n"
         "EINHEIT 103\n\"Lehrer\";Name\n1;Partei\n2;Anzahl\n\"Menschen\";Typ\n9;Burg\n"
         "EINHEIT 104\n\"Geist\";Name\n1;Partei\n1;Anzahl\n\"Untote\";Typ\n9;Burg\n");
    // Script output of a building belongs to the loaded report, so it is added after base(); it
    // appears right under the heading of the building's group.
    base_->buildings.at(9)->output.appendLine("; Schule voll");
    switches({Switch::SortByBuildings});
    // The ship carries 3 * 6 + 1.2, rounded up to 20, of 50; the academy
    // counts units (2 of 25, size 20); the castle counts persons.
    EXPECT_EQ(block(0, 0), "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n\n" + kSeparator +
                               " ; In Akademie 'Schule' (9) [2/25/20]:\n ; Schule voll\n"
                               "  EINHEIT 2v;  Lehrer [2,0$,U50]\n  EINHEIT 2w;  Geist [1,0$,I]\n" +
                               kSeparator + " ; Auf freiem Feld:\n" + kHansBlock + kSeparator +
                               " ; An Bord von Boot 'Kogge' (7) Kap: 30GE/50GE(0%):\n"
                               "  EINHEIT 2u;  Kapitaen [3,120$,S:7]\n" +
                               kSeparator + " ; In Burg 'Turm' (b) [0/10]:\n ; Belagert von: 77\n" +
                               kSeparator +
                               " ; An Bord von Boot 'Flotte' (8), Anzahl 2, im Bau (3/5):\n");
}

// Persons are compared per faction: faction 2 falls from 3 to 1, hence 1(-2), the disguised unit
// is new, hence 3(+3), and faction 3 stays at 2 and gets no brackets. The own faction is not
// listed.
TEST_F(RegionBlockTest, FactionOverview) {
    const std::string units = kHans +
                              "EINHEIT 201\n\"Spaeher\";Name\n2;Partei\n1;Anzahl\n\"Elfen\";Typ\n"
                              "EINHEIT 202\n\"Dieb\";Name\n-1;Partei\n3;Anzahl\n\"Katzen\";Typ\n"
                              "EINHEIT 203\n\"Helfer\";Name\n3;Partei\n2;Anzahl\n\"Zwerge\";Typ\n";
    base(blockReportHeader() + "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n" + units);
    CReport& last = previous(blockReportHeader(66, 299) +
                             "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n" + kHans +
                             "EINHEIT 201\n\"Spaeher\";Name\n2;Partei\n3;Anzahl\n\"Elfen\";Typ\n"
                             "EINHEIT 203\n\"Helfer\";Name\n3;Partei\n2;Anzahl\n\"Zwerge\";Typ\n");
    switches({Switch::FactionOverview, Switch::SkillChanges});
    // The word is split after the umlaut because b and e are hexadecimal digits: in one literal
    // they would be read as part of the escape.
    EXPECT_EQ(block(0, 0, 0, last.regions().at(Coordinates{0, 0, 0}), &last),
              "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n\n" + kHansBlock + kSeparator +
                  " ; Partei\xFC"
                  "bersicht:\n"
                  "\n  ; - parteigetarnt, 3(+3) Personen\n"
                  "\n  ; - Fremde (2), 1(-2) Person\n"
                  "\n  ; + Freunde (3), 2 Personen\n");
}

// Message 5 is a battle message only through its type 1234, whose section stands at the end of the
// report. Type 99 has no such block and its text is still shown. Travellers come after the
// messages although the report names them first.
TEST_F(RegionBlockTest, EventsMessagesAndTravellers) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n"
         "REGIONSEREIGNISSE\n\"Die Ernte war gut.\"\n"
         "DURCHREISE\n\"Wanderer (abc)\"\nDURCHSCHIFFUNG\n\"Kogge (7)\"\n" +
         kHans +
         "MESSAGE 5\n1234;type\n\"Ein Kampf tobte.\";rendered\n"
         "MESSAGE 6\n99;type\n\"Ein Sturm zog auf.\";rendered\n"
         "MESSAGETYPE 1234\n\"battle\";section\n");
    switches({Switch::RegionMessages});
    const std::string lines =
        " ; > Die Ernte war gut.\n ; > Ein Kampf tobte.\n ; > Ein Sturm zog auf.\n"
        " ; Durchgereist:  Wanderer (abc)\n ; Durchgesegelt: Kogge (7)\n";
    EXPECT_EQ(block(0, 0),
              "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n" + lines + "\n" + kHansBlock);
    // The same messages with battles left out: the fight disappears, and the storm stays because
    // its type has no section.
    base(blockReportHeader() + "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n" + kHans +
         "MESSAGE 5\n1234;type\n\"Ein Kampf tobte.\";rendered\n"
         "MESSAGE 6\n99;type\n\"Ein Sturm zog auf.\";rendered\n"
         "MESSAGETYPE 1234\n\"battle\";section\n");
    switches({Switch::NoBattleMessages});
    EXPECT_EQ(block(0, 0),
              "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n ; > Ein Sturm zog auf.\n\n" + kHansBlock);
}

// A current report has no message types: each message brings its section
// and its text, and the marker of a battle has neither.
TEST_F(RegionBlockTest, MessagesOfAReportWithoutMessageTypes) {
    // The battle's message stands outside the region and reaches it by the coordinates 0 0.
    // Message 3 has a type but no text and so yields no line.
    const std::string report =
        blockReportHeader(69, 1300) +
        "BATTLE 0 0\n"
        "MESSAGE 1\n26679501;type\n\"battle\";section\n\"Der Kampf begann.\";rendered\n"
        "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n"
        "MESSAGE 2\n2110306401;type\n\"events\";section\n\"Ein Sturm zog auf.\";rendered\n"
        "MESSAGE 3\n99;type\n" +
        kHans;
    struct Case {
        std::initializer_list<Switch> on;
        std::string lines;
        bool forced = false;  // -fr
    };
    const Case cases[] = {
        {{Switch::RegionMessages}, " ; > Der Kampf begann.\n ; > Ein Sturm zog auf.\n"},
        {{Switch::RegionMessages, Switch::NoBattleMessages}, " ; > Ein Sturm zog auf.\n"},
        // Forced rendering has no types to render from: the texts stay.
        {{Switch::RegionMessages}, " ; > Der Kampf begann.\n ; > Ein Sturm zog auf.\n", true},
    };
    // Switches outlast a case, so both are cleared before the case sets its own; forceRendering is
    // assigned every time for the same reason.
    for (const Case& c : cases) {
        base(report);
        for (Switch s : {Switch::RegionMessages, Switch::NoBattleMessages})
            settings().switches.remove(s);
        switches(c.on);
        settings().forceRendering = c.forced;
        EXPECT_EQ(block(0, 0),
                  "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n" + c.lines + "\n" + kHansBlock);
    }
}

// Each column is as wide as its widest label, a blank and its widest number: Unterhalt: and 500
// give 14 characters. Free workplaces are 1000 - 500 with no trees to subtract. Prices start a row
// of their own, so the row before is filled up with blank cells. Gewuerz at -5 is printed as 5.
TEST_F(RegionBlockTest, LuxuryPricesAndProductionLine) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n11;Lohn\n"
         "PREISE\n20;Balsam\n-5;Gewuerz\n8;Juwel\n30;Myrrhe\n" +
         kHans);
    switches({Switch::MiniMap, Switch::MiniMapPrices});
    // The good sold here (negative price) has its own line and no cell.
    EXPECT_EQ(block(0, 0),
              "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n"
              " ;  / /  |Bauern:   500|Silber: 0|Unterhalt:   0|\n"
              " ; / e / |Rekruten:   0|Pferde: 0|Gewinn:    500|\n"
              " ;  / /  |Pl. frei: 500|         |              |\n"
              " ;       |Balsam:    20|Juwel:  8|Myrrhe:     30|\n"
              " ; Prod.: Gewuerz:     5    max. handelbar: 5\n\n" +
                  kHansBlock);
}

// Holz and holz count as one item, 5 + 3 = 8, and the elf's 9 are left out. Wood comes before
// horses although the report lists the horses first.
TEST_F(RegionBlockTest, FoodCostAndMaterialPool) {
    base(
        blockReportHeader() + "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n" + kHans +
        "GEGENSTAENDE\n2;Pferd\n5;Holz\n"
        "EINHEIT 102\n\"Paul\";Name\n1;Partei\n2;Anzahl\n\"Menschen\";Typ\nGEGENSTAENDE\n3;holz\n"
        "EINHEIT 201\n\"Spaeher\";Name\n2;Partei\n1;Anzahl\n\"Elfen\";Typ\nGEGENSTAENDE\n9;Holz\n");
    switches({Switch::TradeBalance, Switch::MaterialPool});
    // Three persons of upkeep 10; the pool holds the faction's items only.
    const std::string got = block(0, 0);
    // Cut off at the first unit, so that the units' own lines play no part here.
    EXPECT_EQ(got.substr(0, got.find("  EINHEIT")),
              "\n REGION 0,0 ; Hafen\n ; ECheck Lohn 11\n ; Nahrungskosten:      30 Silber\n"
              " ; Materialpool: 8 Holz, 2 Pferd\n\n");
}

// Header output follows the description and the region's comment, and comment output follows the
// units. The line "kein Kommentar" is missing from the expected text: header output that is no
// comment is not written. The outputs are added after base(), since they belong to the loaded
// region.
TEST_F(RegionBlockTest, DescriptionCommentsAndScriptOutputInTheirPlaces) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n11;Lohn\n\"Eine Bucht\";Beschr\n"
         "REGIONSKOMMENTAR\n\"Gute Gegend\"\n" + kHans);
    region(0, 0).headerOutput.appendLine("; vorn");
    region(0, 0).headerOutput.appendLine("kein Kommentar");
    region(0, 0).commentOutput.appendLine("; hinten");
    switches({Switch::UnitDescriptions, Switch::CommentedTemplate});
    EXPECT_EQ(block(0, 0), kCommentedSeparator +
                               " REGION 0,0 ; Hafen (Ebene, 1 Personen, 0$ Silber) \n"
                               " ; ECheck Lohn 11\n ; Eine Bucht\n ; Gute Gegend\n ; vorn\n"
                               "\n  EINHEIT 2t;  Hans [1,0$] aggressiv\n    ARBEITE\n ; hinten\n");
}

}  // namespace
}  // namespace tavelin
