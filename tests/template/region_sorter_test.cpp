// The order of region blocks, in file order and by island.
#include "template/region_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "block/block_base.h"
#include "output/settings.h"
#include "report/entity_test_support.h"
#include "report/islands.h"
#include "report/region.h"
#include "report/region_database.h"

namespace tavelin {
namespace {

constexpr Coordinates kNone{INT_MAX, INT_MAX, INT_MAX};

struct RegionSpec {
    const char* label;   // the test's name for the region
    int32_t index;       // position in the report file
    Coordinates island;  // island label the database holds; kNone: no record
    const char* islandName;
};

class RegionSorterTest : public testing::EntityTest {
  protected:
    // Regions at (i, 0, 0) in the order of the specs, as the template
    // collects them (by coordinates).
    std::vector<CRegion*> make(const std::vector<RegionSpec>& specs) {
        std::vector<CRegion*> list;
        for (size_t i = 0; i < specs.size(); ++i) {
            auto region = std::make_unique<CRegion>("Ebene", static_cast<int32_t>(i), 0, 0, 100);
            region->index = specs[i].index;
            region->island = *specs[i].islandName ? internAttributeKey(specs[i].islandName) : 0;
            if (specs[i].island != kNone) labels_[region->coordinates()] = specs[i].island;
            names_[region.get()] = specs[i].label;
            list.push_back(region.get());
            owned_.push_back(std::move(region));
        }
        return list;
    }
    IslandKeyLookup lookup() const {
        return [this](int32_t x, int32_t y, int32_t z) {
            auto found = labels_.find({x, y, z});
            return found == labels_.end() ? kNone : found->second;
        };
    }
    std::string labels(const std::vector<CRegion*>& list) {
        std::string text;
        for (CRegion* r : list) text += names_[r];
        return text;
    }

  private:
    std::vector<std::unique_ptr<CRegion>> owned_;
    std::map<Coordinates, Coordinates> labels_;
    std::map<CRegion*, std::string> names_;
};

TEST_F(RegionSorterTest, WithoutIslandsTheFileOrderHolds) {
    std::vector<CRegion*> list =
        make({{"A", 2, {0, 0, 0}, "Nord"}, {"B", 0, {9, 9, 0}, ""}, {"C", 1, kNone, "Alpha"}});
    CRegionSorter(false, lookup()).sort(list);
    EXPECT_EQ(labels(list), "BCA");
}

// One island key with names, the unnamed region of that key, a smaller and
// a larger key, and regions the database does not hold.
const std::vector<RegionSpec> kIslands = {
    {"A", 5, {0, 0, 0}, "Nord"},
    {"B", 1, {0, 0, 0}, "Nord"},
    {"C", 9, {0, 0, 0}, "Alpha"},
    {"D", 0, {0, 0, 0}, ""},
    {"E", 7, {-5, 0, 0}, "Zeta"},
    {"F", 3, kNone, ""},
    {"G", 2, kNone, ""},
    {"H", 4, {0, 3, 0}, ""},
    {"I", 6, {0, 0, 0}, "\xC4gir"},  // 0xC4 sorts after every ASCII letter
};

TEST_F(RegionSorterTest, ByIslandGroupsByKeyThenNameThenIndex) {
    std::vector<CRegion*> list = make(kIslands);
    CRegionSorter(true, lookup()).sort(list);
    // Named regions of the key first, the unnamed one after them; regions
    // without a database island last, keeping their order.
    EXPECT_EQ(labels(list), "ECBAIDHFG");
}

TEST_F(RegionSorterTest, ByIslandGivesTheSameOrderFromAnyStart) {
    std::vector<CRegion*> list = make(kIslands);
    std::reverse(list.begin(), list.end());
    CRegionSorter(true, lookup()).sort(list);
    EXPECT_EQ(labels(list), "ECBAIDHGF");  // only the two equal ones swap
}

TEST_F(RegionSorterTest, ComparisonIsAStrictWeakOrderOnMixedIslands) {
    std::vector<CRegion*> list = make(kIslands);
    const CRegionSorter less(true, lookup());
    for (CRegion* a : list) {
        EXPECT_FALSE(less(*a, *a));
        for (CRegion* b : list) {
            if (less(*a, *b)) EXPECT_FALSE(less(*b, *a));
            for (CRegion* c : list) {
                if (less(*a, *b) && less(*b, *c)) EXPECT_TRUE(less(*a, *c));
                const bool abEqual = !less(*a, *b) && !less(*b, *a);
                const bool bcEqual = !less(*b, *c) && !less(*c, *b);
                if (abEqual && bcEqual) EXPECT_TRUE(!less(*a, *c) && !less(*c, *a));
            }
        }
    }
}

// Islands come in the order of their labels (smallest coordinates), not of
// their names; ocean belongs to no island and comes last.
TEST_F(RegionSorterTest, ByIslandAsksTheRegionDatabase) {
    readRegions(
        "REGION 3 0\n\"Ebene\";Terrain\n\"Alpha\";Insel\n"
        "REGION 2 0\n\"Ozean\";Terrain\n"
        "REGION 1 0\n\"Ebene\";Terrain\n\"Nord\";Insel\n"
        "REGION 0 0\n\"Ebene\";Terrain\n\"Nord\";Insel\n");
    buildDatabases(report().turn, {&report()});
    countIslands();
    std::vector<CRegion*> list;
    for (const auto& [at, region] : report().regions().byCoordinates())
        list.push_back(region.get());
    CRegionSorter(true).sort(list);
    std::vector<int32_t> xs;
    for (CRegion* region : list) xs.push_back(region->x);
    EXPECT_EQ(xs, (std::vector<int32_t>{1, 0, 3, 2}));  // "Nord" by index, then "Alpha"
    clearDatabases();
}

TEST_F(RegionSorterTest, WithoutLookupAnEmptyDatabaseHoldsNoIsland) {
    clearDatabases();
    std::vector<CRegion*> list =
        make({{"A", 0, kNone, ""}, {"B", 2, kNone, "Nord"}, {"C", 1, kNone, "Nord"}});
    CRegionSorter(true).sort(list);
    EXPECT_EQ(labels(list), "CBA");
}

}  // namespace
}  // namespace tavelin
