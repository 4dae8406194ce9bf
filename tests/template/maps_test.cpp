// Text maps: the layout of rows, labels and scales, reference lines where
// nothing is known, and the maps drawn from reports.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "report/loader_test_support.h"
#include "report/region.h"
#include "template/maps.h"

namespace tavelin::testing {
namespace {

// The regions of the example map and their symbols.
const char kExampleRegions[] =
    "REGION 0 0\n\"Ebene\";Terrain\n"
    "REGION 1 0\n\"Wald\";Terrain\n"
    "REGION -1 0\n\"Sumpf\";Terrain\n"
    "REGION 0 1\n\"Berge\";Terrain\n"
    "REGION -1 1\n\"Gletscher\";Terrain\n"
    "REGION 1 -1\n\"Ozean\";Terrain\n"
    "REGION 2 -1\n\"Ozean\";Terrain\n";

// The rows run from the highest y to the lowest, and each sits one character, half a cell, further
// left than the row above it. Both scales follow that slant: the upper one is placed as if it were
// row +2 and the lower one as if it were row -2, so a column is read along the diagonal. The
// forest at (1,0) and the ocean at (1,-1) therefore stand one character apart.
const char kExampleMap[] =
    " ;     - - - - - | + + + + \n"
    " ;     5 4 3 2 1 0 1 2 3 4 \n"
    " ;  +1        G B         +1 \n"
    " ;  +0 - - - S E W - - -  +0 \n"
    " ;  -1        / O O       -1 \n"
    " ;     - - - | + + + + + + \n"
    " ;     3 2 1 0 1 2 3 4 5 6 \n";

class Maps : public LoaderTest {
protected:
    // Puts the PARTEI block ahead of the regions, so that reports of different factions can be
    // loaded side by side in one test.
    CReport* readWorld(const char* name, int faction, const std::string& regions) {
        std::string text = eresseaHeader(64, 300) + "PARTEI " + std::to_string(faction) +
                           "\n\"pw\";Passwort\n" + regions;
        return readReport(writeReport(name, text)).report;
    }
};

TEST_F(Maps, OverviewMapOfTheExample) {
    CReport* report = readWorld("welt.cr", 10, kExampleRegions);
    const RegionBox& box = report->regions().box();
    EXPECT_EQ(std::make_tuple(box.minColumn, box.maxColumn, box.minRow, box.maxRow),
              std::make_tuple(-1, 2, -1, 1));
    overviewMap(report->regions(), "stdout", " ; ");
    EXPECT_EQ(out(), kExampleMap);
}

TEST_F(Maps, EmptyPrefixStillStartsLinesWithABlankAndNoPrefixDoesNot) {
    CReport* report = readWorld("welt.cr", 10, kExampleRegions);
    std::string withEmpty, without;
    for (const char* line = kExampleMap; *line;) {
        // Each line of the map ends with a line feed, so strchr finds one every time and the step
        // past it lands on the next line or on the terminating zero that ends the loop.
        const char* end = std::strchr(line, '\n') + 1;
        // Each line starts with the prefix " ; " and a blank.
        withEmpty += " " + std::string(line + 4, end);
        without += std::string(line + 4, end);
        line = end;
    }
    overviewMap(report->regions(), "stdout", std::string_view());
    EXPECT_EQ(out(), withEmpty);
    MapSymbolSource symbols = [&](int32_t x, int32_t y) {
        return report->regions().find(x, y, 0, false)->mapSymbol();
    };
    EXPECT_EQ(renderMap(symbols, frameOf(report->regions().box()), std::nullopt), without);
}

TEST_F(Maps, LayoutOfSmallFrames) {
    struct Case {
        const char* name;
        RegionBox box;
        std::map<std::pair<int, int>, char> symbols;
        const char* map;
    };
    // A box column is x plus half of y: (12,20) lies in column 12 + 20 / 2 = 22, the centre of the
    // second frame. Among unknown cells, x = 0 and x = 10 show '/', rows 0 and 20 show '-', and
    // '/' wins where both meet, as at (0,0) in the first map. Scales write a coordinate downwards,
    // sign first and then one digit to a line.
    const Case cases[] = {
        {"a box never started", RegionBox{}, {},
         "    - - | + + \n"
         "    2 1 0 1 2 \n"
         "+0 - - / - -  +0 \n"
         "    - | + + + \n"
         "    1 0 1 2 3 \n"},
        {"two-digit coordinates", RegionBox{true, 22, 22, 20, 20}, {{{12, 20}, 'E'}},
         "     + + + + + \n"
         "     1 1 1 1 1 \n"
         "     0 1 2 3 4 \n"
         "+20 / - E - -  +20 \n"
         "     + + + + + \n"
         "     1 1 1 1 1 \n"
         "     1 2 3 4 5 \n"},
        // maxRow - minRow odd: three rows for a height of two, and scales
        // with one column more than the rows.
        {"an even height", RegionBox{true, 0, 0, 1, 0}, {{{0, 0}, 'E'}, {{0, 1}, 'W'}},
         "   - - - | + + \n"
         "   3 2 1 0 1 2 \n"
         "+1      W     +1 \n"
         "+0 - - E - -  +0 \n"
         "-1    /       -1 \n"
         "   - | + + + + \n"
         "   1 0 1 2 3 4 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source answers '/' for every unknown cell; renderMap decides whether a reference
        // mark or a blank is drawn there.
        MapSymbolSource symbols = [&](int32_t x, int32_t y) {
            auto it = c.symbols.find({x, y});
            return it == c.symbols.end() ? '/' : it->second;
        };
        EXPECT_EQ(renderMap(symbols, frameOf(c.box), std::nullopt), c.map);
    }
}

TEST_F(Maps, SpecialRegionIsDrawnButDoesNotWidenTheBox) {
    CReport* report = readWorld("welt.cr", 10,
                                "REGION 0 0\n\"Ebene\";Terrain\n"
                                "SPEZIALREGION 1 0\n\"Ozean\";Name\n"
                                "SPEZIALREGION -1 0\n\"Wirbel\";Name\n");
    EXPECT_EQ(report->regions().box().maxColumn, 0);
    overviewMap(report->regions(), "stdout", " ; ");
    // Both special regions lie one step from the box and so fall inside the margin drawn around
    // it. The special ocean appears as '.', not as the 'O' of an ordinary one.
    EXPECT_NE(out().find(" ;  +0 - ? E . -  +0 \n"), std::string::npos) << out();
}

TEST_F(Maps, KnownWorldMapUsesTheDatabaseForOtherReportsRegions) {
    CReport* base = readWorld("a.cr", 10, "REGION 0 0\n\"Ebene\";Terrain\n");
    readWorld("b.cr", 11, "REGION 1 0\n\"Wald\";Terrain\n");
    // The forest at (1,0) is in the second report only, so it can reach the map of the first one
    // only through the databases, which must be built after both reports are read.
    buildDatabases(newestTurn(), reportPointers());
    knownWorldMap(base->regions(), "stdout", " ; ");
    EXPECT_NE(out().find(" ;  +0 - - - E W - -  +0 \n"), std::string::npos) << out();
}

}  // namespace
}  // namespace tavelin::testing
