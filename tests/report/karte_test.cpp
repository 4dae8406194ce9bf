/*
 * Tests the region container of a report: which of two records for one place is kept, how regions
 * are found and walked, and which map area they span. Most tests read region headers from text
 * through the fixture, while the sorting test adds regions directly. The container offers two
 * sequences, order() by arrival and byCoordinates() sorted, and lookups must agree with both, also
 * when regions are added after a walk. The bounding box is kept for each container and once more
 * for the whole process.
 */
#include "report/karte.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "report/einheit.h"
#include "report/entity_test_support.h"
#include "report/schiff.h"
#include "rules/terrain_info.h"

namespace tavelin {
namespace {

class KarteTest : public testing::EntityTest {
  protected:
    // The database lookup is set for the whole process and would otherwise still answer in later
    // tests.
    void TearDown() override {
        setRegionDatabaseLookup(nullptr);
        EntityTest::TearDown();
    }
    std::vector<Coordinates> order() {
        std::vector<Coordinates> result;
        for (const CRegion* r : report().regions().order()) result.push_back(r->coordinates());
        return result;
    }
};

TEST_F(KarteTest, RegionOfSmallerKindStaysWhicheverCameFirst) {
    // Both records hold a unit 8 under different names, and only the travel record holds ship 9.
    // This shows whose contents end up in the report's tables.
    const char* travel =
        "DURCHREISEREGION 1 1\n\"Durchreise\";Name\nSCHIFF 9\nEINHEIT 8\n\"D\";Name\n";
    const char* region = "REGION 1 1\n\"Region\";Name\nEINHEIT 8\n\"R\";Name\n";
    const char* before = "REGION 0 0\n";
    const char* after = "REGION 2 2\n";
    for (bool travelFirst : {true, false}) {
        SCOPED_TRACE(travelFirst);
        // Each round needs an empty report and fresh tables. Calling the pair in this order stays
        // balanced with the SetUp before and the TearDown after the test body.
        TearDown();
        SetUp();
        readRegions(std::string(before) + (travelFirst ? travel : region) +
                    (travelFirst ? region : travel) + after);
        const CRegion* kept = report().regions().at({1, 1, 0});
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->kind, CRegion::kRegion);
        EXPECT_EQ(kept->name, "Region");
        EXPECT_EQ(kept->container, &report().regions());
        // The place keeps the position of its first record, whichever of the two is kept in the
        // end.
        EXPECT_EQ(order(), (std::vector<Coordinates>{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}));
        // The report's tables hold only what the kept region owns.
        ASSERT_EQ(report().units.count(8), 1u);
        EXPECT_EQ(report().units.at(8)->name, "R");
        EXPECT_EQ(report().units.at(8)->region, kept);
        EXPECT_EQ(report().ships.count(9), 0u);
    }
}

// Runs of rising coordinates, jumps back and second records right after a
// run: every region is found, once, and the first record of a place stays.
TEST_F(KarteTest, AnyOrderOfRegionsGivesOneOrderedTable) {
    // Nine records describe seven places. The travel records for x = 3 and x = 4 come after the
    // regions they repeat, so they must be dropped.
    readRegions(
        "REGION 0 0\nREGION 2 0\nREGION 3 0\nREGION 1 0\nDURCHREISEREGION 3 0\n\"D\";Name\n"
        "REGION 5 0\nREGION 4 0\nDURCHREISEREGION 4 0\n\"D\";Name\nREGION 6 0\n");
    std::vector<int32_t> xs;
    for (const auto& [at, region] : report().regions().byCoordinates()) {
        EXPECT_EQ(at, region->coordinates());
        // Looking a region up in the middle of the walk must neither fail nor disturb the walk.
        EXPECT_EQ(report().regions().at(at), region.get());
        EXPECT_EQ(region->kind, CRegion::kRegion) << at.x;
        xs.push_back(at.x);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(report().regions().order().size(), 7u);
}

// Regions added after a walk (out of order, and one replacing a record the
// walk saw) are found and walked in order too.
TEST_F(KarteTest, AddingAfterAWalkKeepsLookupsAndOrder) {
    readRegions("REGION 5 0\nDURCHREISEREGION 1 0\n\"D\";Name\nREGION 3 0\n");
    std::vector<int32_t> xs;
    for (const auto& [at, region] : report().regions().byCoordinates()) xs.push_back(at.x);
    EXPECT_EQ(xs, (std::vector<int32_t>{1, 3, 5}));
    // These come after a finished walk: x = 2 and x = 0 belong before regions already sorted, and
    // x = 1 replaces the travel record seen in that walk.
    readRegions("REGION 2 0\nREGION 1 0\n\"R\";Name\nREGION 0 0\n");
    xs.clear();
    for (const auto& [at, region] : report().regions().byCoordinates()) {
        EXPECT_EQ(report().regions().at(at), region.get()) << at.x;
        xs.push_back(at.x);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{0, 1, 2, 3, 5}));
    ASSERT_NE(report().regions().at({1, 0, 0}), nullptr);
    EXPECT_EQ(report().regions().at({1, 0, 0})->name, "R");
    EXPECT_EQ(report().regions().at({4, 0, 0}), nullptr);
    // Arrival order is untouched by the sorting, and the replacement for (1,0) takes over the
    // second position from the record it displaced.
    EXPECT_EQ(order(), (std::vector<Coordinates>{{5, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}, {0, 0, 0}}));
}

// The first walk sorts the regions by packed keys when x, y, z and the
// position fit into 64 bits together (up to exactly 64), and by comparison
// when they do not; either way the walk is in coordinate order and every
// lookup finds its region afterwards.
TEST_F(KarteTest, FirstWalkSortsAnySpanOfCoordinates) {
    struct Case {
        const char* name;
        int32_t xLow, xHigh, yLow, yHigh, zLow, zHigh;
    };
    // In the third case x needs 32 bits, y 22, z 1 and the position 9, together 64. In the last, z
    // runs to 3 and needs 2 bits, which makes 65 and rules out packed keys.
    const Case cases[] = {
        {"rings around the origin", -20, 20, -20, 20, 0, 1},
        {"one column", 3, 3, -500, 500, 0, 0},
        {"all 64 bits", INT32_MIN, INT32_MAX, 0, (1 << 22) - 1, 0, 1},
        {"one bit too many", INT32_MIN, INT32_MAX, 0, (1 << 22) - 1, 0, 3},
    };
    constexpr size_t kRegions = 300;  // positions take 9 bits
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // A fixed seed gives the same regions in every run, so a failure can be repeated.
        uint64_t state = 12345;
        // A linear congruential generator whose weak low bits are shifted away. The span is
        // computed in 64 bits because the full range of x has 2^32 values, one more than 32 bits
        // can hold; a range of one value has span 1 and yields just that value.
        auto draw = [&state](int32_t low, int32_t high) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const uint64_t span = static_cast<uint64_t>(int64_t{high} - low) + 1;
            return static_cast<int32_t>(low + static_cast<int64_t>((state >> 11) % span));
        };
        // Both corners, so the spans are exactly those of the case.
        std::vector<Coordinates> added{{c.xLow, c.yLow, c.zLow}, {c.xHigh, c.yHigh, c.zHigh}};
        // Places must be distinct, since a second record for one would not get its own entry and
        // the order could not equal the added list. The set also supplies the expected sorted
        // walk.
        std::set<Coordinates> seen(added.begin(), added.end());
        // This ends only if the case has at least 300 places; the column, the smallest, has 1001.
        while (added.size() < kRegions) {
            const Coordinates at{draw(c.xLow, c.xHigh), draw(c.yLow, c.yHigh), draw(c.zLow, c.zHigh)};
            if (seen.insert(at).second) added.push_back(at);
        }
        // The corners go in late, between the others.
        std::swap(added[0], added[100]);
        std::swap(added[1], added[200]);
        CKarte& regions = report().regions();
        for (const Coordinates& at : added) regions.add(std::make_unique<CRegion>("Ebene", at.x, at.y, at.z, 100));

        std::vector<Coordinates> walked;
        for (const auto& [at, region] : regions.byCoordinates()) {
            EXPECT_EQ(region->coordinates(), at);
            EXPECT_EQ(regions.at(at), region.get());
            walked.push_back(at);
        }
        EXPECT_EQ(walked, std::vector<Coordinates>(seen.begin(), seen.end()));
        EXPECT_EQ(order(), added);
        // Lookups are repeated after the walk, now in order of arrival, so they cannot rely on
        // being asked in sorted order.
        for (const Coordinates& at : added) {
            ASSERT_NE(regions.at(at), nullptr);
            EXPECT_EQ(regions.at(at)->coordinates(), at);
        }
    }
}

// Only a region the container keeps counts as a named one.
TEST_F(KarteTest, KnowsWhetherItHoldsIslandNames) {
    struct Case {
        const char* text;
        bool named;
    };
    const Case cases[] = {
        {"REGION 0 0\nREGION 1 0\n", false},
        {"REGION 0 0\nREGION 1 0\n\"Nord\";Insel\n", true},
        {"REGION 0 0\nDURCHREISEREGION 0 0\n\"Nord\";Insel\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        readRegions(c.text);
        EXPECT_EQ(report().regions().hasIslandNames(), c.named);
    }
}

TEST_F(KarteTest, BoxSpansDescribedRegions) {
    // The column is x plus half of y, so (9,9) lies in column 9 + 4 = 13. The special region at
    // (20,20) would give column 30 and row 20, and does not count. The SCHEMEN block does count
    // and sets the left edge.
    readRegions(
        "REGION 0 0\n\"Ozean\";TOsten\n1;NOsten\n"  // guess at (1, 0)
        "REGION 3 -3\nREGION -2 5\nSPEZIALREGION 20 20\n"
        "REGION 9 9\nSCHEMEN -6 1\n\"Ozean\";TNorden\n1;NNorden\n");
    const CKarte& map = report().regions();
    EXPECT_TRUE(map.hasBox());
    EXPECT_EQ(map.minColumn(), -6);  // -6 + 1/2
    EXPECT_EQ(map.maxColumn(), 13);  // 9 + 9/2
    EXPECT_EQ(map.minRow(), -3);
    EXPECT_EQ(map.maxRow(), 9);
    EXPECT_EQ(map.at({1, 0, 0})->kind, CRegion::kNeighbourOnly);
    // The fixture emptied the process-wide box before the test, so this value comes from the
    // regions read above.
    EXPECT_EQ(worldBox().maxColumn, 13);

    // A second report widens the process-wide box only.
    CReport other("");
    CReportReader reader(inMemoryText, "REGION -40 2\n");
    reader.advance();
    other.regions().add(std::make_unique<CRegion>(reader, other.regions(), 1, 0));
    EXPECT_EQ(map.minColumn(), -6);
    // -40 + 2/2 = -39. The other report gets this as its own edge, and the process-wide box takes
    // it over while keeping row 9 from the first report.
    EXPECT_EQ(other.regions().minColumn(), -39);
    EXPECT_EQ(worldBox().minColumn, -39);
    EXPECT_EQ(worldBox().maxRow, 9);
}

TEST_F(KarteTest, RegionReplacingAGuessWidensTheBox) {
    // The neighbour lines of (0,0) first create (1,0) as a guess, then its own block replaces
    // that. The box has to grow on a replacement too, here to column 1 + 0/2 = 1.
    readRegions("REGION 0 0\n\"Ebene\";TOsten\n1;NOsten\nREGION 1 0\n\"Ebene\";Terrain\n");
    EXPECT_EQ(report().regions().at({1, 0, 0})->kind, CRegion::kRegion);
    EXPECT_EQ(report().regions().maxColumn(), 1);
}

TEST_F(KarteTest, FindFallsBackToDatabaseThenEmptyRegion) {
    // The third number of a header is z and counts as 0 when left out, so these are two separate
    // places.
    readRegions("REGION 4 -2\n\"Ebene\";Terrain\nREGION 4 -2 1\n\"Ozean\";Terrain\n");
    const CKarte& map = report().regions();
    EXPECT_EQ(map.find(4, -2, 0, false)->terrainName(), "Ebene");
    EXPECT_EQ(map.find(4, -2, 1, false)->terrainName(), "Ozean");

    CRegion* missing = map.find(5, 5, 0, true);
    // A miss yields the one shared empty region, not null, so a caller recognises it by comparing
    // addresses.
    EXPECT_EQ(missing, &CRegion::empty());
    EXPECT_EQ(missing->terrainName(), "");
    EXPECT_EQ(missing->coordinates(), (Coordinates{0, 0, 0}));
    EXPECT_EQ(missing->container, nullptr);

    // Being static lets the lambda below use the region without a capture, and keeps it alive for
    // as long as the lookup may return its address.
    static CRegion databaseRegion("Ebene", 5, 5, 0, 90);
    setRegionDatabaseLookup([](int32_t x, int32_t y, int32_t z) -> CRegion* {
        return x == 5 && y == 5 && z == 0 ? &databaseRegion : nullptr;
    });
    // The last argument decides whether the database is asked after the report itself has nothing.
    // With false it is left out, and if the database has no region either, the empty one is
    // returned.
    EXPECT_EQ(map.find(5, 5, 0, true), &databaseRegion);
    EXPECT_EQ(map.find(5, 5, 0, false), &CRegion::empty());
    EXPECT_EQ(map.find(6, 5, 0, true), &CRegion::empty());
}

TEST_F(KarteTest, FindDisplayedUsesMapColumns) {
    readRegions("REGION 3 3\nREGION 6 -3\nREGION 5 0\nREGION 2 4\nREGION 1 -1\n");
    struct Case {
        int32_t column, row;
        Coordinates expected;
    };
    // The inverse of the column rule is x = column - row/2, with the half cut towards zero. For
    // row -3 that is -1, hence x = 6; rounding down would give -2 and x = 7, where no region lies.
    // Row -1 gives 0.
    const Case cases[] = {
        {5, 3, {3, 3, 0}},    // x = 5 - 2
        {5, -3, {6, -3, 0}},  // x = 5 - (-1)
        {5, 0, {5, 0, 0}},   {4, 4, {2, 4, 0}}, {1, -1, {1, -1, 0}},
    };
    for (const Case& c : cases) {
        // A miss would return the empty region at (0,0,0), which no case expects, so it shows as a
        // mismatch.
        EXPECT_EQ(report().regions().findDisplayed(c.column, c.row, 0, false)->coordinates(),
                  c.expected)
            << c.column << "," << c.row;
    }
}

}  // namespace
}  // namespace tavelin
