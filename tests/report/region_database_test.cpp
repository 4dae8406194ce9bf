// The region and unit databases: which record of a region or a unit is the
// best one when several reports see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "report/einheit.h"
#include "report/loader_test_support.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/unit_database.h"

namespace tavelin::testing {
namespace {

class Databases : public LoaderTest {
protected:
    // Reads a report of the faction and turn whose regions follow in `rest`.
    CReport* read(const char* name, int faction, int turn, const std::string& rest) {
        std::string text = eresseaHeader(64, turn) + "PARTEI " + std::to_string(faction) +
                           "\n\"pw\";Passwort\n" + rest;
        return readReport(writeReport(name, text)).report;
    }
};

const std::string kNamed = "REGION 0 0\n\"Ebene\";Terrain\n\"Heim\";Name\n";

TEST_F(Databases, RegionWithUnitsBeatsOneWithout) {
    CReport* without = read("a.cr", 10, 300, kNamed);
    CReport* with = read("b.cr", 11, 300, kNamed + "EINHEIT 5\n11;Partei\n");
    buildDatabases(newestTurn(), reportPointers());
    EXPECT_EQ(databaseRegion(0, 0, 0), with->regions().at({0, 0, 0}));
    EXPECT_EQ(regionDatabase().at({0, 0, 0}).size(), 2u);
    EXPECT_EQ(regionDatabase().at({0, 0, 0}).records()[1].region, without->regions().at({0, 0, 0}));
    // Both reports are of one turn: the table of that age holds the same set.
    const RegionRecords& ofAge = regionsByAge().at(0).at({0, 0, 0});
    ASSERT_EQ(ofAge.size(), 2u);
    EXPECT_EQ(ofAge.records()[0].region, with->regions().at({0, 0, 0}));
    EXPECT_EQ(ofAge.records()[1].region, without->regions().at({0, 0, 0}));
}

TEST_F(Databases, EquallyGoodRecordsKeepTheFirst) {
    CReport* first = read("a.cr", 10, 300, kNamed);
    read("b.cr", 11, 300, kNamed);
    buildDatabases(newestTurn(), reportPointers());
    const RegionRecords& records = regionDatabase().at({0, 0, 0});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.best(), first->regions().at({0, 0, 0}));
}

TEST_F(Databases, NewerRegionBeatsOlderWithUnitsAndAgesAreKeptApart) {
    CReport* older = read("a.cr", 10, 299, kNamed + "EINHEIT 5\n10;Partei\n");
    CReport* newer = read("b.cr", 11, 300, kNamed);
    buildDatabases(newestTurn(), reportPointers());
    EXPECT_EQ(databaseRegion(0, 0, 0), newer->regions().at({0, 0, 0}));
    EXPECT_EQ(regionsByAge().at(1).at({0, 0, 0}).best(), older->regions().at({0, 0, 0}));
    EXPECT_EQ(regionsByAge().at(0).at({0, 0, 0}).best(), newer->regions().at({0, 0, 0}));
}

TEST_F(Databases, BestUnitRecord) {
    struct Case {
        const char* name;
        int firstTurn;
        const char* firstUnit;
        int secondTurn;
        const char* secondUnit;
        bool secondWins;
    };
    // Reports are of faction 10 (first) and 11 (second).
    const Case cases[] = {
        {"newer foreign beats older own with skills", 299, "10;Partei\nTALENTE\n30 1;Hiebwaffen\n", 300,
         "12;Partei\n", true},
        {"own record beats foreign of the same turn", 300, "11;Partei\n", 300, "11;Partei\n", true},
        {"skills beat a known faction", 300, "12;Partei\n", 300, "12;Partei\nTALENTE\n30 1;Reiten\n", true},
        {"a tie keeps the first", 300, "12;Partei\n", 300, "12;Partei\n", false},
        {"an unknown faction scores less", 300, "12;Partei\n", 300, "\"x\";Name\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        loadHierarchy(loaderFixture("tavelin.cfg"));
        CReport* a = read("a.cr", 10, c.firstTurn,
                          std::string("REGION 0 0\n\"Ebene\";Terrain\nEINHEIT 5\n") + c.firstUnit);
        CReport* b = read("b.cr", 11, c.secondTurn,
                          std::string("REGION 1 0\n\"Ebene\";Terrain\nEINHEIT 5\n") + c.secondUnit);
        buildDatabases(newestTurn(), reportPointers());
        CEinheit* expected = c.secondWins ? b->units.at(5) : a->units.at(5);
        EXPECT_EQ(databaseUnit(5), expected);
        EXPECT_EQ(unitsByAge().at(0).count(5), 1u);
        EXPECT_EQ(unitsByCoordinates().at({0, 0, 0}).at(5), a->units.at(5));
        EXPECT_EQ(unitsByCoordinates().at({1, 0, 0}).at(5), b->units.at(5));
    }
}

// The tables are filled report by report in coordinate order; a second
// report's coordinates fall between, after and far after the first's.
TEST_F(Databases, ReportsMergeIntoOneTableInCoordinateOrder) {
    std::string first, second;
    for (int x = 0; x < 30; x += 2) first += "REGION " + std::to_string(x) + " 0\n\"Ebene\";Terrain\n";
    for (int x : {5, 6, 7, 40, 41, 100})
        second += "REGION " + std::to_string(x) + " 0\n\"Ebene\";Terrain\n";
    second += "EINHEIT 5\n11;Partei\n";
    CReport* a = read("a.cr", 10, 299, first);
    CReport* b = read("b.cr", 11, 300, second);
    buildDatabases(newestTurn(), reportPointers());
    EXPECT_EQ(regionDatabase().size(), 15u + 5u);
    EXPECT_EQ(regionsByAge().at(1).size(), 15u);
    EXPECT_EQ(regionsByAge().at(0).size(), 6u);
    for (int x = 0; x < 30; x += 2) {
        CRegion* expected = x == 6 ? b->regions().at({6, 0, 0}) : a->regions().at({x, 0, 0});
        EXPECT_EQ(databaseRegion(x, 0, 0), expected) << x;
    }
    for (int x : {5, 7, 40, 41, 100}) EXPECT_EQ(databaseRegion(x, 0, 0), b->regions().at({x, 0, 0})) << x;
    // Only coordinates where a unit stands have a unit table.
    ASSERT_EQ(unitsByCoordinates().size(), 1u);
    EXPECT_EQ(unitsByCoordinates().begin()->first, (Coordinates{100, 0, 0}));
}

// Units of several regions and reports with interleaved numbers: every
// number is entered once, a better later record replaces, a tie keeps the first.
TEST_F(Databases, InterleavedUnitNumbersEachKeepTheirBestRecord) {
    auto units = [](std::initializer_list<int> numbers, const char* faction) {
        std::string text;
        for (int n : numbers) text += "EINHEIT " + std::to_string(n) + "\n" + faction;
        return text;
    };
    CReport* a = read("a.cr", 10, 300,
                      "REGION 0 0\n\"Ebene\";Terrain\n" + units({1, 9}, "12;Partei\n") +
                          "REGION 1 0\n\"Ebene\";Terrain\n" + units({3, 5}, "12;Partei\n"));
    CReport* b = read("b.cr", 11, 300,
                      "REGION 2 0\n\"Ebene\";Terrain\n" + units({2, 5, 7}, "11;Partei\n") +
                          "REGION 3 0\n\"Ebene\";Terrain\n" + units({4, 9}, "12;Partei\n"));
    buildDatabases(newestTurn(), reportPointers());
    std::vector<int32_t> numbers;
    for (const auto& [number, unit] : unitDatabase()) numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4, 5, 7, 9}));
    EXPECT_EQ(databaseUnit(5), b->units.at(5));  // the own faction's record
    EXPECT_EQ(databaseUnit(9), a->units.at(9));  // a tie
    EXPECT_EQ(databaseUnit(3), a->units.at(3));
    EXPECT_EQ(unitsByAge().at(0).size(), 7u);
    EXPECT_EQ(unitsByCoordinates().at({2, 0, 0}).size(), 3u);
}

// Numbers far apart (several digits of the number sort), negative ones and
// reports of two ages: every table stays in number order, and a repeated
// number keeps the first of equally good records.
TEST_F(Databases, WideNumberRangesAndAgesStayInNumberOrder) {
    const std::vector<int32_t> wide = {2147483647, 70000, -3, 5, 4096, 2047, 1679615, -2147483647};
    auto units = [](const std::vector<int32_t>& numbers) {
        std::string text;
        for (int32_t n : numbers) text += "EINHEIT " + std::to_string(n) + "\n12;Partei\n";
        return text;
    };
    CReport* older = read("a.cr", 10, 299, "REGION 0 0\n\"Ebene\";Terrain\n" + units(wide));
    CReport* first = read("b.cr", 11, 300, "REGION 1 0\n\"Ebene\";Terrain\n" + units({4096, 70000, -3}));
    CReport* second = read("c.cr", 13, 300, "REGION 2 0\n\"Ebene\";Terrain\n" + units({-3, 1, 70000}));
    buildDatabases(newestTurn(), reportPointers());
    auto numbersOf = [](const UnitTable& table) {
        std::vector<int32_t> numbers;
        for (const auto& [number, unit] : table) numbers.push_back(number);
        return numbers;
    };
    std::vector<int32_t> sorted = wide;
    sorted.push_back(1);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(numbersOf(unitDatabase()), sorted);
    EXPECT_EQ(numbersOf(unitsByAge().at(0)), (std::vector<int32_t>{-3, 1, 4096, 70000}));
    std::vector<int32_t> olderNumbers = wide;
    std::sort(olderNumbers.begin(), olderNumbers.end());
    EXPECT_EQ(numbersOf(unitsByAge().at(1)), olderNumbers);
    EXPECT_EQ(numbersOf(unitsByCoordinates().at({0, 0, 0})), olderNumbers);
    EXPECT_EQ(databaseUnit(-3), first->units.at(-3));
    EXPECT_EQ(databaseUnit(70000), first->units.at(70000));
    EXPECT_EQ(databaseUnit(1), second->units.at(1));
    EXPECT_EQ(databaseUnit(2147483647), older->units.at(2147483647));
    EXPECT_EQ(unitsByAge().at(1).at(-3), older->units.at(-3));
}

// One report: the whole table and the table of its age hold its regions,
// and the database region of a place is the report's region there, also
// when a neighbour-only guess sits among them and when the tables are
// built a second time.
TEST_F(Databases, OneReportGivesItsRegions) {
    for (bool guess : {false, true}) {
        SCOPED_TRACE(guess);
        TearDown();
        SetUp();
        std::string regions = "REGION 100 100\n\"Ebene\";Terrain\n";
        if (guess) regions += "\"Ebene\";TNorden\n1;NNorden\n";
        std::vector<Coordinates> places{{100, 100, 0}};
        for (int ring = 3; ring >= 0; --ring)
            for (int x = -ring; x <= ring; ++x) {
                for (int y : {-ring, ring}) {
                    if (std::find(places.begin(), places.end(), Coordinates{x, y, 0}) != places.end())
                        continue;
                    places.push_back({x, y, 0});
                    regions += "REGION " + std::to_string(x) + " " + std::to_string(y) + "\n\"Ebene\";Terrain\n";
                }
            }
        CReport* report = read("a.cr", 10, 300, regions);
        ASSERT_EQ(report->regions().size(), places.size() + (guess ? 1 : 0));
        for (int build = 0; build < 2; ++build) {
            SCOPED_TRACE(build);
            buildDatabases(newestTurn(), reportPointers());
            ASSERT_EQ(regionDatabase().size(), places.size());
            for (const Coordinates& at : places) {
                ASSERT_NE(report->regions().at(at), nullptr);
                EXPECT_EQ(databaseRegion(at), report->regions().at(at));
            }
            EXPECT_EQ(databaseRegion(100, 99, 0), nullptr);
            EXPECT_EQ(databaseRegion(1, 0, 0), nullptr);
            ASSERT_EQ(regionsByAge().size(), 1u);
            const RegionTable& ofAge = regionsByAge().at(0);
            ASSERT_EQ(ofAge.size(), regionDatabase().size());
            for (auto all = regionDatabase().begin(), age = ofAge.begin(); age != ofAge.end(); ++all, ++age) {
                EXPECT_EQ(age->first, all->first);
                ASSERT_EQ(age->second.size(), 1u);
                EXPECT_EQ(age->second.best(), all->second.best());
            }
        }
    }
}

TEST_F(Databases, ContainersFallBackOnTheDatabase) {
    CReport* base = read("a.cr", 10, 300, kNamed + "\"Wald\";TNorden\n1;NNorden\n");
    CReport* other = read("b.cr", 11, 300, "REGION 4 0\n\"Wald\";Terrain\n");
    EXPECT_EQ(base->regions().find(4, 0, 0, true), &CRegion::empty());
    buildDatabases(newestTurn(), reportPointers());
    EXPECT_EQ(base->regions().find(4, 0, 0, true), other->regions().at({4, 0, 0}));
    // A neighbour-only guess is no database record.
    ASSERT_NE(base->regions().at({0, -1, 0}), nullptr);
    EXPECT_EQ(databaseRegion(0, -1, 0), nullptr);
    EXPECT_EQ(base->regions().find(4, 0, 0, false), &CRegion::empty());
    clearDatabases();
    EXPECT_EQ(base->regions().find(4, 0, 0, true), &CRegion::empty());
    EXPECT_TRUE(unitDatabase().empty());
}

TEST(RegionRecordSet, BestFirstOneRecordPerQuality) {
    // The first record is kept in place, the second moves the set into a
    // list; either way the set reads best first and refuses a quality twice.
    CRegion a("Ebene", 0, 0, 0, 1), b("Ebene", 0, 0, 0, 1), c("Ebene", 0, 0, 0, 1),
        d("Ebene", 0, 0, 0, 1);
    RegionRecords set;
    EXPECT_EQ(set.best(), nullptr);
    EXPECT_EQ(set.size(), 0u);
    EXPECT_TRUE(set.insert(5, &a));
    EXPECT_FALSE(set.insert(5, &d));
    EXPECT_EQ(set.size(), 1u);
    EXPECT_TRUE(set.insert(9, &b));
    EXPECT_TRUE(set.insert(7, &c));
    EXPECT_FALSE(set.insert(9, &d));
    EXPECT_FALSE(set.insert(5, &d));
    std::vector<CRegion*> order;
    for (const RegionRecord& r : set) order.push_back(r.region);
    EXPECT_EQ(order, (std::vector<CRegion*>{&b, &c, &a}));
    EXPECT_EQ(set.best(), &b);
    EXPECT_EQ(set.records()[2].quality, 5);
    RegionRecords moved = std::move(set);
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved.best(), &b);
}

}  // namespace
}  // namespace tavelin::testing
