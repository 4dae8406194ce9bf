// Island names spread from tagged regions, island detection, groups by name.
#include <gtest/gtest.h>

#include <climits>

#include "report/islands.h"
#include "report/loader_test_support.h"
#include "report/region.h"

namespace tavelin::testing {
namespace {

// Worlds are written as report text, read through the loader and then questioned through the
// region database. readWorld does the steps in the order they need: write, read, build the
// databases. islandOf uses the database region without a null check, so a test may ask only about
// places it has read.
class Islands : public LoaderTest {
protected:
    // One report of faction 10 with the given regions; databases built.
    CReport* readWorld(const std::string& regions) {
        std::string text = eresseaHeader(64, 300) + "PARTEI 10\n\"pw\";Passwort\n" + regions;
        CReport* report = readReport(writeReport("welt.cr", text)).report;
        buildDatabases(newestTurn(), reportPointers());
        return report;
    }
    // The island name is written in quotes and so read as text; a bare number would refer to an
    // ISLAND block instead. Without a name the line is left out and the region is untagged.
    static std::string region(int x, int y, const char* terrain, const char* island = nullptr) {
        std::string text = "REGION " + std::to_string(x) + " " + std::to_string(y) + "\n\"" + terrain +
                           "\";Terrain\n";
        if (island) text += std::string("\"") + island + "\";Insel\n";
        return text;
    }
    static std::string islandOf(int x, int y) {
        return std::string(databaseRegion(x, y, 0)->islandName());
    }
};

TEST_F(Islands, NumericTagNamesTheReportsIslandBlock) {
    // Old reports list their islands as top-level "ISLAND n" blocks and give
    // each region the island's number.
    std::string text = eresseaHeader(64, 300) + "PARTEI 10\n\"pw\";Passwort\n" +
                       "ISLAND 3\n\"Atlantis\";name\nISLAND 4\n\"Lemuria\";name\n" +
                       "REGION 0 0\n\"Ebene\";Terrain\n4;Insel\n" +
                       "REGION 1 0\n\"Ebene\";Terrain\n3;Insel\n" +
                       "REGION 2 0\n\"Ebene\";Terrain\n9;Insel\n";
    // The databases are not built here, so the names must be resolved by reading alone. Region
    // (2,0) refers to number 9, which no ISLAND block has, and its name becomes "0" without a
    // message.
    CReport* report = readReport(writeReport("inseln.cr", text)).report;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->regions().at({0, 0, 0})->islandName(), "Lemuria");
    EXPECT_EQ(report->regions().at({1, 0, 0})->islandName(), "Atlantis");
    EXPECT_EQ(report->regions().at({2, 0, 0})->islandName(), "0");
    EXPECT_EQ(newDiagnostics(), "");
}

TEST_F(Islands, TagsSpreadOverConnectedLandFirstComeFirstNamed) {
    // The row has tags at x = 0 and x = 3 with two untagged regions between. The tags advance in
    // turn: Nordkap takes x = 1, then Suedkap takes x = 2 before Nordkap can reach it.
    readWorld(region(0, 0, "Ebene", "Nordkap") + region(1, 0, "Wald") + region(2, 0, "Ebene") +
              region(3, 0, "Berge", "Suedkap") + region(4, 0, "Ozean") + region(5, 0, "Ebene") +
              region(0, 1, "Ozean"));
    // The list holds the tagged regions alone, not the seven that were read.
    ASSERT_EQ(islandTagList().size(), 2u);
    applyIslandTags(islandTagList());
    EXPECT_EQ(islandOf(0, 0), "Nordkap");
    EXPECT_EQ(islandOf(1, 0), "Nordkap");
    EXPECT_EQ(islandOf(2, 0), "Suedkap");
    EXPECT_EQ(islandOf(3, 0), "Suedkap");
    EXPECT_EQ(islandOf(4, 0), "");  // water is never named
    EXPECT_EQ(islandOf(5, 0), "");  // beyond the water
    EXPECT_EQ(islandOf(0, 1), "");
}

TEST_F(Islands, DatabaseRegionTakesTheTagOfAnotherRecord) {
    // The tagged record is older and loses the database place.
    std::string older = eresseaHeader(64, 299) + "PARTEI 11\n\"pw\";Passwort\n" + region(0, 0, "Ebene", "Altland");
    readReport(writeReport("alt.cr", older));
    CReport* newer = readWorld(region(0, 0, "Ebene") + region(1, 0, "Ebene", "Neuland") + region(-1, 0, "Ebene"));
    // The expected names depend on the database holding the untagged newer record at (0,0), so
    // that is made sure first.
    ASSERT_EQ(databaseRegion(0, 0, 0), newer->regions().at({0, 0, 0}));
    applyIslandTags(islandTagList());
    // "Altland" comes first in the list and names the newer record; "Neuland" keeps
    // its own name, and (-1,0) is reached from (0,0) first.
    EXPECT_EQ(islandOf(0, 0), "Altland");
    EXPECT_EQ(islandOf(1, 0), "Neuland");
    EXPECT_EQ(islandOf(-1, 0), "Altland");
}

TEST_F(Islands, CountingLabelsConnectedLand) {
    // Coordinates are those of a hex map, where (x+1, y-1) is a neighbour too; that joins (1,0) to
    // (2,-1).
    readWorld(region(0, 0, "Ebene") + region(1, 0, "Wald") + region(2, -1, "Ebene") + region(3, -1, "Ozean") +
              region(4, -1, "Ebene") + region(4, 0, "Ebene") + region(0, 2, "Sumpf"));
    // (0,0)-(1,0)-(2,-1) touch; (4,-1)-(4,0) touch each other; (3,-1) is
    // water between; (0,2) touches nothing.
    EXPECT_EQ(countIslands(), 3);
    // A label is the position of one region of the island, here the one listed first, so equal
    // labels mean the same island.
    EXPECT_EQ(islandLabelAt(2, -1, 0), (Coordinates{0, 0, 0}));
    EXPECT_EQ(islandLabelAt(1, 0, 0), (Coordinates{0, 0, 0}));
    EXPECT_EQ(islandLabelAt(4, 0, 0), (Coordinates{4, -1, 0}));
    EXPECT_EQ(islandLabelAt(0, 2, 0), (Coordinates{0, 2, 0}));
    // Water and places without a region share this label, which lies far outside the coordinates
    // used here.
    const Coordinates none{INT_MAX, INT_MAX, INT_MAX};
    EXPECT_EQ(islandLabelAt(3, -1, 0), none);
    EXPECT_EQ(islandLabelAt(50, 50, 0), none);
    // Counting again starts afresh instead of adding to the labels of the first run.
    EXPECT_EQ(countIslands(), 3);
}

TEST_F(Islands, CountingKeepsPlanesApartAndWalksRegionsSeenOnlyAsNeighbours) {
    // Two reports of one turn, so the database is merged from both and its
    // positions are not those of either report's regions.
    auto at = [](int x, int y, int z, const char* terrain, const char* visibility = nullptr) {
        std::string text = "REGION " + std::to_string(x) + " " + std::to_string(y) + " " +
                           std::to_string(z) + "\n\"" + terrain + "\";Terrain\n";
        if (visibility) text += std::string("\"") + visibility + "\";visibility\n";
        return text;
    };
    const std::string head = eresseaHeader(64, 300) + "PARTEI 10\n\"pw\";Passwort\n";
    readReport(writeReport("a.cr", head + at(0, 0, 0, "Ebene") + at(2, 0, 0, "Ebene") +
                                       at(0, 0, 1, "Berge") + at(3, 3, 1, "Wald")));
    readReport(writeReport("b.cr", head + at(1, 0, 0, "Wald", "neighbour") + at(1, 0, 1, "Ebene") +
                                       at(2, -1, 1, "Ozean") + at(3, 2, 1, "Ozean") +
                                       at(-5, 0, 0, "Sumpf")));
    buildDatabases(newestTurn(), reportPointers());
    // Plane 0: (0,0)-(1,0)-(2,0) through the neighbour-only (1,0), and
    // (-5,0) alone. Plane 1: (0,0)-(1,0), which shares no land with plane
    // 0, and (3,3) beyond the water.
    EXPECT_EQ(countIslands(), 4);
    const struct {
        Coordinates region, label;
    } cases[] = {
        {{2, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 0, 0}},
        {{-5, 0, 0}, {-5, 0, 0}},
        {{1, 0, 1}, {0, 0, 1}},
        {{0, 0, 1}, {0, 0, 1}},
        {{3, 3, 1}, {3, 3, 1}},
        {{3, 2, 1}, {INT_MAX, INT_MAX, INT_MAX}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(islandLabelAt(c.region.x, c.region.y, c.region.z), c.label)
            << c.region.x << " " << c.region.y << " " << c.region.z;
    EXPECT_EQ(countIslands(), 4);
}

TEST_F(Islands, OneIslandOfThreeRegionsBesideTheSea) {
    // All three land regions touch one another, so each can be reached by two ways and must still
    // be counted once.
    readWorld(region(0, 0, "Ebene") + region(0, 1, "Wald") + region(-1, 1, "Berge") + region(1, 0, "Ozean"));
    EXPECT_EQ(countIslands(), 1);
}

TEST_F(Islands, GroupByName) {
    readWorld("GRUPPE 5\n\"H\xE4ndler\";name\nGRUPPE 3\n\"Spalter\";name\nGRUPPE 9\n5;rang\n");
    struct Case {
        const char* pattern;
        int32_t group;
    };
    // Patterns are regular expressions searched for anywhere in the name, and ignoring case works
    // for the Latin-1 umlaut too. "[a-z]" fits both named groups and yields 3 although 5 is listed
    // first. Group 9 has no name and is matched as "0". An invalid pattern gives -1, just like one
    // without a match.
    const Case cases[] = {{"^S", 3}, {"\xE4nd", 5}, {"(?i)h\xC4", 5}, {"[a-z]", 3}, {"^0$", 9}, {"xyz", -1},
                          {"(", -1}};
    for (const Case& c : cases) EXPECT_EQ(groupByName(c.pattern), c.group) << c.pattern;
}

}  // namespace
}  // namespace tavelin::testing
