/*
 * Feeds report text through the region reader and checks what the region and its report hold
 * afterwards. Tag lines become fields or attributes, nested blocks become units, ships, buildings,
 * borders and messages, and figures such as loads, upkeep and occupant slots are worked out from
 * them. Within a test the regions go into one report, so table-driven cases take coordinates of
 * their own, and region and report are asked separately where their tables may differ. Reading
 * goes by turn 100, and faction 7 counts as the own one.
 */
#include "report/region.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/entity_test_support.h"
#include "report/grenze.h"
#include "report/message.h"
#include "report/resource.h"
#include "report/schiff.h"
#include "report/translations.h"
#include "rules/terrain_info.h"

namespace tavelin {
namespace {

using RegionReadingTest = testing::EntityTest;

TEST_F(RegionReadingTest, TagsBecomeFields) {
    // The literal is broken after \xDF because a hex escape takes in every hex digit that follows:
    // without the break, the e of the word would become part of the escape.
    CRegion& r = readRegion(
        "REGION 3 4 1\n\"Ebene\";Terrain\n\"Hochwald\";Name\n\"Sch\xF6n\";Beschr\n7;Partei\n"
        "1000;Bauern\n50;Pferde\n300;B\xE4ume\n1;Mallorn\n20;Eisen\n3;Laen\n5000;Silber\n"
        "250;Unterh\n25;Rekruten\n12;Lohn\n100;Stra\xDF"
        "e\n99;Runde\n1;Verorkt\n"
        "\"Nordland\";Insel\n\"Flachwurz\";herb\n5;Steine\n2;Schoesslinge\n1;visibility\n"
        "3;maxLuxus\n");
    EXPECT_EQ(r.kind, CRegion::kRegion);
    EXPECT_EQ(r.coordinates(), (Coordinates{3, 4, 1}));
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.terrainName(), "Ebene");
    EXPECT_TRUE(r.isLand());
    EXPECT_EQ(r.name, "Hochwald");
    EXPECT_EQ(r.description, "Sch\xF6n");
    EXPECT_EQ(r.ownerFaction, 7);
    EXPECT_EQ(r.peasants, 1000);
    EXPECT_EQ(r.horses, 50);
    EXPECT_EQ(r.trees, 300);
    EXPECT_EQ(r.mallorn, 1);
    EXPECT_EQ(r.iron, 20);
    EXPECT_EQ(r.laen, 3);
    EXPECT_EQ(r.silver, 5000);
    EXPECT_EQ(r.entertainment, 250);
    EXPECT_EQ(r.recruits, 25);
    EXPECT_EQ(r.wage, 12);
    EXPECT_EQ(r.road, 100);
    EXPECT_EQ(r.infoTurn, 99);
    EXPECT_TRUE(r.orcified);
    EXPECT_EQ(r.islandName(), "Nordland");
    EXPECT_EQ(r.islandLabel, (Coordinates{3, 4, 1}));
    // Tags without a field of their own are kept as attributes. maxLuxus is also in the input but
    // is not among the four, and it raises no warning either.
    EXPECT_EQ(r.attributeCount(), 4u);  // herb, Steine, Schoesslinge, visibility
    EXPECT_EQ(r.attribute("herb").text(), "Flachwurz");
    EXPECT_EQ(newDiagnostics(), "");
}

TEST_F(RegionReadingTest, TerrainDecidesIronAndLaen) {
    struct Case {
        const char* lines;
        int32_t iron, laen;
    };
    // The order of the lines counts. In the first row the terrain comes last and turns 20 and 5
    // into -1 and -1; in the second the same numbers follow the terrain and stay. A quoted "20"
    // before the terrain leaves no trace: iron ends at -2, as if the line were not there.
    const Case cases[] = {
        {"20;Eisen\n5;Laen\n\"Gletscher\";Terrain\n", -1, -1},
        {"\"Gletscher\";Terrain\n20;Eisen\n5;Laen\n", 20, 5},
        {"\"Eisberg\";Terrain\n", -2, -1},
        {"\"Ebene\";Terrain\n", -2, -2},
        {"20;Eisen\n\"Ozean\";Terrain\n", 0, 0},  // water has nothing
        {"\"20\";Eisen\n\"Ebene\";Terrain\n", -2, -2},
    };
    int x = 0;
    for (const Case& c : cases) {
        CRegion& r = readRegion("REGION " + std::to_string(x++) + " 0\n" + c.lines);
        EXPECT_EQ(r.iron, c.iron) << c.lines;
        EXPECT_EQ(r.laen, c.laen) << c.lines;
    }
}

// A region without a terrain line is treated like water: the amounts read from its lines end at 0.
// Only the wage keeps the number it was given.
TEST_F(RegionReadingTest, WaterAndMissingTerrainClearTheEconomy) {
    const char* cases[] = {"\"Ozean\";Terrain\n", ""};
    int x = 0;
    for (const char* terrain : cases) {
        CRegion& r = readRegion("REGION " + std::to_string(x++) + " 0\n" + terrain +
                                "100;Bauern\n5;Pferde\n9;Baeume\n99;Silber\n9;Unterh\n9;Rekruten\n"
                                "11;Lohn\n");
        EXPECT_FALSE(r.isLand()) << terrain;
        EXPECT_EQ(r.peasants, 0) << terrain;
        EXPECT_EQ(r.horses + r.trees + r.silver + r.entertainment + r.recruits, 0) << terrain;
        EXPECT_EQ(r.wage, 11) << terrain;
        // INT_MAX in all three coordinates stands for no island label; a land region has its own
        // coordinates there.
        EXPECT_EQ(r.islandLabel, (Coordinates{INT_MAX, INT_MAX, INT_MAX})) << terrain;
    }
    EXPECT_EQ(newDiagnostics(), "");
}

// A number is looked up among the report's island blocks: 5 finds the block added here and gives
// its name, while 6 finds none and comes out as the text 0. A quoted value is the name itself, and
// without the tag the name is empty.
TEST_F(RegionReadingTest, IslandNumberNamesAnIslandBlockOfTheReport) {
    auto island = std::make_shared<CBlockBase>("island", "island", CValue(5));
    island->setAttribute("name", CValue("Atlantis"));
    report().addSubBlock(island);
    EXPECT_EQ(readRegion("REGION 0 0\n5;Insel\n").islandName(), "Atlantis");
    EXPECT_EQ(readRegion("REGION 1 0\n6;Insel\n").islandName(), "0");
    EXPECT_EQ(readRegion("REGION 2 0\n\"Nordland\";Insel\n").islandName(), "Nordland");
    EXPECT_EQ(readRegion("REGION 3 0\n").islandName(), "");
}

// The offsets must be set before the region is read, since they go into the stored coordinates: 3
// + 10 = 13 and 4 - 5 = -1. The third coordinate is not shifted.
TEST_F(RegionReadingTest, OffsetsShiftXAndY) {
    settings().offsetX = 10;
    settings().offsetY = -5;
    CRegion& r = readRegion("REGION 3 4\n");
    EXPECT_EQ(r.coordinates(), (Coordinates{13, -1, 0}));
}

TEST_F(RegionReadingTest, ExtremeCoordinatesAreBounded) {
    settings().offsetX = 10;
    readRegions(
        "REGION 2147483647 -2147483648 2147483647\n\"Ozean\";TNorden\n1;NNorden\n"
        "\"Ozean\";TOsten\n1;NOsten\n");
    // Coordinates are cut to 2^30 on either side, so 2147483647 + 10 ends at 1073741824 and does
    // not wrap round. The bound leaves room for neighbours: the guesses to the north and east lie
    // one step beyond it and still fit into an int32_t.
    const int32_t limit = 1 << 30;
    const CKarte& map = report().regions();
    ASSERT_NE(map.at({limit, -limit, limit}), nullptr);
    EXPECT_NE(map.at({limit, -limit - 1, limit}), nullptr);
    EXPECT_NE(map.at({limit + 1, -limit, limit}), nullptr);
    // For the bounded region this is x plus half of y: 1073741824 - 536870912 = 536870912.
    EXPECT_EQ(map.minColumn(), limit - limit / 2);
}

TEST_F(RegionReadingTest, AHugeDamagedLineIsQuotedInPart) {
    // 30 MB of capitals without a blank read as the name of a block header.
    const std::string damaged(30'000'000, 'X');
    CRegion& r = readRegion("REGION 0 0\n" + damaged + "\n3;Bauern\n\"Ebene\";Terrain\n");
    EXPECT_EQ(newDiagnostics(),
              "Line 2, Warnung: Unbekannter Block: " + std::string(300, 'X') + "...\n");
    EXPECT_EQ(r.peasants, 0);  // the block's lines went with it
}

TEST_F(RegionReadingTest, UnknownTagsAndBlocks) {
    CRegion& r = readRegion(
        "REGION 0 0\n5;Kueste\n5;Adamantium\nGEGENSTAENDE\n3;Pferd\nFREMD 1\n1;a\n\"b\";c\n"
        "3;Bauern\nEINHEIT 1\nREGION 1 0\n");
    // Kueste is warned about and Adamantium is not, yet both are kept as attributes of the region.
    // The unknown block is reported by the line of its header: FREMD is the sixth line of the
    // text.
    EXPECT_EQ(newDiagnostics(),
              "Line 2, Warnung: Unbekannte Feldkennung: Kueste\n"
              "Line 6, Warnung: Unbekannter Block: FREMD\n");
    EXPECT_EQ(r.attribute("Kueste").intPart(), 0);  // r is the second region
    const CRegion& first = *report().regions().at({0, 0, 0});
    EXPECT_EQ(first.attribute("Kueste").intPart(), 5);
    EXPECT_EQ(first.attribute("Adamantium").intPart(), 5);
    EXPECT_EQ(first.lookup(std::string_view("GEGENSTAENDE.Pferd"), CValue()).intPart(), 3);
    // The unknown block's lines are skipped, not taken as the region's.
    EXPECT_EQ(first.findAttribute(std::string_view("a")), nullptr);
    // 3;Bauern stands after FREMD and is skipped with that block. Skipping ends at the next known
    // header, so the unit that follows is still read into the region.
    EXPECT_EQ(first.peasants, 0);
    EXPECT_EQ(first.unitList.size(), 1u);
    EXPECT_EQ(report().regions().size(), 2u);
}

TEST_F(RegionReadingTest, SchemenAreRegionsOfTheirOwn) {
    CRegion& r = readRegion(
        "REGION 0 0\n\"Ebene\";Terrain\nSCHEMEN 2 3\n\"Ozean\";Name\n"
        "EINHEIT 1\n");
    const CRegion* schemen = report().regions().at({2, 3, 0});
    ASSERT_NE(schemen, nullptr);
    EXPECT_EQ(schemen->kind, CRegion::kSchemen);
    EXPECT_EQ(schemen->name, "Ozean");
    // The Name line fills the name only; the terrain name of such a region is fixed by its kind,
    // even when the name is that of a terrain.
    EXPECT_EQ(schemen->terrainName(), "Schemen");
    EXPECT_TRUE(schemen->unitList.empty());
    EXPECT_EQ(r.unitList.size(), 1u);  // the header after the Schemen went back to the region
}

TEST_F(RegionReadingTest, BlocksKeepTheirClassAndTypeNames) {
    // Each kind names its block once; every block must still carry the
    // names of its own header, also where kinds interleave.
    readRegions(
        "DURCHREISEREGION 5 0\nREGION 0 0\nEINHEIT 1\nBURG 2\nSCHIFF 3\nGRENZE 1\n"
        "MESSAGE 4\n1;type\nSCHEMEN 2 3\nSPEZIALREGION 6 0\n");
    CReportReader other(inMemoryText, "INSELREGION 7 0\n");
    other.advance();
    // This region is built straight from a reader and stays a local object. Its header word is
    // none of those read above, and it must still come back as the type name.
    const CRegion otherHeader(other, report().regions(), 100, 9);  // read as a region
    struct Case {
        const CBlockBase* block;
        const char* className;
        const char* typeName;
    };
    const CRegion* region = report().regions().at({0, 0, 0});
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(region->unitList.size(), 1u);
    ASSERT_EQ(report().messages.size(), 1u);
    const Case cases[] = {
        {report().regions().at({5, 0, 0}), "CRegion", "DURCHREISEREGION"},
        {region, "CRegion", "REGION"},
        {region->unitList[0].get(), "CEinheit", "EINHEIT"},
        {region->buildingList[0].get(), "CBauwerk", "BURG"},
        {region->shipList[0].get(), "CSchiff", "SCHIFF"},
        {region->borderList[0].get(), "CGrenze", "GRENZE"},
        {report().messages[0].get(), "CMessage", "MESSAGE"},
        {report().regions().at({2, 3, 0}), "CRegion", "SCHEMEN"},
        {report().regions().at({6, 0, 0}), "CRegion", "SPEZIALREGION"},
        {&otherHeader, "CRegion", "INSELREGION"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.block, nullptr) << c.typeName;
        // The class name is compared by its characters; EXPECT_EQ on two char pointers would
        // compare addresses.
        EXPECT_STREQ(c.block->className(), c.className) << c.typeName;
        EXPECT_EQ(c.block->typeName(), c.typeName);
    }
    EXPECT_EQ(CMessage(100).typeName(), "MESSAGE");
}

TEST_F(RegionReadingTest, NeighbourTagsCreateNeighbourOnlyRegions) {
    readRegions(
        "REGION 5 5\n\"Ebene\";Terrain\n"
        "REGION 0 0\n\"Ozean\";TNorden\n1;NNorden\n\"Ebene\";TOsten\n1;NOsten\n"
        "\"Ozean\";TWesten\n1;NWesten\n"
        "REGION 5 6\n\"Ozean\";TNorden\n1;NNorden\n"
        "REGION 1 0\n\"Eisberg\";Terrain\n");
    const CKarte& map = report().regions();
    // North is one less in y, east one more in x and west one less in x, so the region at (0, 0)
    // leaves guesses at (0, -1), (1, 0) and (-1, 0).
    const CRegion* north = map.at({0, -1, 0});
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->kind, CRegion::kNeighbourOnly);
    EXPECT_EQ(north->terrainName(), "Ozean");
    // A guess has no place in the order of the regions read, hence -1, where the first region of a
    // report has index 0. Its turn of 0 marks it as never reported.
    EXPECT_EQ(north->index, -1);
    EXPECT_EQ(north->infoTurn, 0);
    EXPECT_EQ(map.at({-1, 0, 0})->kind, CRegion::kNeighbourOnly);
    // The guess at (1, 0) gave way to the region read later.
    EXPECT_EQ(map.at({1, 0, 0})->kind, CRegion::kRegion);
    EXPECT_EQ(map.at({1, 0, 0})->terrainName(), "Eisberg");
    // A region with a terrain is never overwritten by a guess.
    EXPECT_EQ(map.at({5, 5, 0})->kind, CRegion::kRegion);
    EXPECT_EQ(map.at({5, 5, 0})->terrainName(), "Ebene");
    // Three guesses around (0, 0) and the four REGION blocks make seven, less one because (1, 0)
    // is both. The guess from (5, 6) falls on (5, 5) and adds nothing.
    EXPECT_EQ(map.size(), 6u);
}

TEST_F(RegionReadingTest, NeighbourOnlyRegionDefaults) {
    CRegion land("Ebene", 1, 2, 0, 50);
    EXPECT_EQ(land.kind, CRegion::kNeighbourOnly);
    EXPECT_EQ(land.infoTurn, 50);
    EXPECT_EQ(land.peasants, -1);
    // Each of the five fields is -1, for unknown; the sum checks them together.
    EXPECT_EQ(land.silver + land.entertainment + land.recruits + land.wage + land.road, -5);
    EXPECT_EQ(land.islandLabel, (Coordinates{1, 2, 0}));
    CRegion water("Ozean", 1, 3, 0, 50);
    // For water the amounts are known without a report, so they start at 0 and not at -1. The wage
    // stays unknown.
    EXPECT_EQ(water.peasants, 0);
    EXPECT_EQ(water.silver, 0);
    EXPECT_EQ(water.wage, -1);
}

TEST_F(RegionReadingTest, ShipLoadsAndOccupancy) {
    CRegion& r = readRegion(
        "REGION 0 0\n\"Ebene\";Terrain\n"
        "BURG 3\n\"Leuchtturm\";Typ\n10;Groesse\n"
        "SCHIFF 1\n\"Boot\";Typ\n"
        "SCHIFF 2\n1501;cargo\n"
        "EINHEIT 10\n2;Anzahl\n\"Menschen\";Typ\n1;Schiff\n50;Silber\n"  // 20.5 -> 21
        "EINHEIT 11\n\"Menschen\";Typ\n1;Schiff\n1;Silber\n"             // 10.01 -> 11
        "EINHEIT 12\n\"Menschen\";Typ\n2;Schiff\n"
        "EINHEIT 13\n4;Anzahl\n3;Burg\n"
        "EINHEIT 14\n2;Anzahl\n3;Burg\n1;Schiff\n"
        "EINHEIT 15\n99;Burg\n1;Schiff\n"
        "EINHEIT 16\n");
    const CSchiff& boat = *r.ships.at(1);
    const CSchiff& loaded = *r.ships.at(2);
    EXPECT_FALSE(boat.cargoKnown);
    // Units 10, 11, 14 and 15 name this ship. Each unit's weight is rounded up on its own before
    // it is added: 21 + 11 + 20 + 10 = 62. A unit without a count is one person, and the two
    // without a race weigh 10 a head here.
    EXPECT_EQ(boat.load, 21 + 11 + 20 + 10);
    EXPECT_TRUE(loaded.cargoKnown);
    // A cargo line takes the place of the sum over the units: 1501 hundredths are 15.01, rounded
    // up to 16, and the 10 of unit 12 do not count. The attribute keeps the raw number.
    EXPECT_EQ(loaded.load, 16);
    EXPECT_EQ(loaded.attribute("cargo").intPart(), 1501);
    std::vector<int32_t> slots;
    for (const auto& u : r.unitList) slots.push_back(u->firstOccupantSlot);
    // The slot is the unit's first place in its building or ship, counted from 1 in file order.
    // Units 10 and 11 get 1 and 3, as the first has two persons. Unit 14 names both building and
    // ship and sits in the building, at 5 after four others. Unit 15 names a building that does
    // not exist and falls back on the ship, at 4. Unit 16 is in neither and has 0.
    EXPECT_EQ(slots, (std::vector<int32_t>{1, 3, 1, 1, 5, 4, 0}));
    EXPECT_EQ(r.buildings.at(3)->persons, 6);
    // Unit 14 adds its weight to the ship but not its two persons, who are counted in the
    // building: 2 + 1 + 1 = 4.
    EXPECT_EQ(boat.persons, 4);
    EXPECT_EQ(loaded.persons, 1);
}

TEST_F(RegionReadingTest, HugeUnitsDoNotOverflowLoadsOrCounts) {
    CRegion& r = readRegion(
        "REGION 0 0\nSCHIFF 1\nBURG 2\n"
        "EINHEIT 10\n2147483647;Anzahl\n\"Trolle\";Typ\n1;Schiff\n"
        "EINHEIT 11\n2147483647;Anzahl\n1;Schiff\n"
        "EINHEIT 12\n2147483647;Anzahl\n2;Burg\n"
        "EINHEIT 13\n5;Anzahl\n2;Burg\n");
    // Sums stop at INT32_MAX and do not wrap to negative numbers. Two units of 2147483647 persons
    // each already pass the limit on heads alone.
    EXPECT_EQ(r.ships.at(1)->load, INT32_MAX);
    EXPECT_EQ(r.ships.at(1)->persons, INT32_MAX);
    EXPECT_EQ(r.buildings.at(2)->persons, INT32_MAX);
    // The slot would be 2147483647 + 1, one more than the type can hold, so it is held at the
    // limit as well.
    EXPECT_EQ(r.unitList[3]->firstOccupantSlot, INT32_MAX);
}

TEST_F(RegionReadingTest, BuildingUpkeepCastlesAndOwnUpkeep) {
    CRegion& r = readRegion(
        "REGION 0 0\n\"Ebene\";Terrain\n"
        "BURG 1\n\"Steinkreis\";Typ\n5;Groesse\n20;Besitzer\n"
        "BURG 2\n\"Leuchtturm\";Typ\n30;Unterhalt\n21;Besitzer\n"
        "BURG 3\n\"Leuchtturm\";Typ\n22;Besitzer\n"
        "BURG 4\n\"Stall\";Typ\n"
        "BURG 5\n\"Burg\";Typ\n300;Groesse\n"
        "BURG 6\n\"Turm\";Typ\n400;Gr\xF6\xDF"
        "e\n"
        "BURG 7\n\"Festung\";Typ\n200;Groesse\n"
        "EINHEIT 20\n7;Partei\n1;Burg\n"
        "EINHEIT 21\n7;Partei\n2;Burg\n"
        "EINHEIT 22\n8;Partei\n3;Burg\n"
        "EINHEIT 23\n7;Partei\n3;Burg\n");
    std::vector<int32_t> upkeep;
    for (const auto& b : r.buildingList) upkeep.push_back(b->upkeep);
    // An Unterhalt line goes before the upkeep of the type: the first Leuchtturm has its 30, the
    // second the usual 100. The Steinkreis of size 5 comes to 10, and the stable and the three
    // castles cost nothing.
    EXPECT_EQ(upkeep, (std::vector<int32_t>{10, 30, 100, 0, 0, 0, 0}));
    // Both spellings of the size tag are read: the 400 comes from the castle that uses the one
    // with umlaut and sharp s.
    EXPECT_EQ(r.largestCastleSize, 400);
    EXPECT_EQ(r.wageBonus, 2);  // the stage the type names, not the size
    // Only the faction of the Besitzer decides. Units 20 and 21 belong to faction 7 and add 10 and
    // 30; the third building is owned by unit 22 of faction 8, and unit 23 of faction 7 merely
    // being inside does not add its 100.
    EXPECT_EQ(r.ownBuildingUpkeep, 10 + 30);
    // The block has no such line: reading adds the turn to the building as an attribute.
    EXPECT_EQ(r.buildingList[0]->attribute("runde").intPart(), 100);
}

// The lists own both blocks of a repeated number, while a table can point at one only. The
// region's tables keep the first throughout. The report's tables take the last for buildings and
// ships but keep the first for units, so a change to one table must not be carried over to the
// others unseen.
TEST_F(RegionReadingTest, DuplicateNumbers) {
    CRegion& r = readRegion(
        "REGION 0 0\nBURG 3\n\"A\";Name\nBURG 3\n\"B\";Name\nSCHIFF 4\n\"C\";Name\n"
        "SCHIFF 4\n\"D\";Name\nEINHEIT 5\n\"E\";Name\nEINHEIT 5\n\"F\";Name\n");
    EXPECT_EQ(r.buildingList.size(), 2u);
    EXPECT_EQ(r.buildings.at(3)->name, "A");
    EXPECT_EQ(report().buildings.at(3)->name, "B");
    EXPECT_EQ(r.shipList.size(), 2u);
    EXPECT_EQ(r.ships.at(4)->name, "C");
    EXPECT_EQ(report().ships.at(4)->name, "D");
    EXPECT_EQ(r.unitList.size(), 2u);
    EXPECT_EQ(r.units.at(5)->name, "E");
    EXPECT_EQ(report().units.at(5)->name, "E");
}

TEST_F(RegionReadingTest, UnitsAndResourcesByKeyInAnyOrder) {
    // Units out of number order and resources of one type twice: the index
    // finds each, keeps the first of a key, and the lists keep file order.
    CRegion& r = readRegion(
        "REGION 0 0\n\"Ebene\";Terrain\n"
        "RESOURCE 1\n\"Eisen\";type\n20;number\n"
        "RESOURCE 2\n\"Holz\";type\n5;number\n"
        "RESOURCE 3\n\"eisen\";type\n7;number\n"
        "EINHEIT 9\n\"Neun\";Name\nEINHEIT 3\n\"Drei\";Name\nEINHEIT 5\n\"F\xFCnf\";Name\n"
        "EINHEIT 3\n\"Zweite Drei\";Name\n");
    ASSERT_EQ(r.resourceList.size(), 3u);
    EXPECT_EQ(r.resourceList[2]->typeText(), "eisen");
    // The key is the type in lower case, so Eisen and eisen share one entry. The first, with 20,
    // stays in it, and the one with 7 is reached through the list alone, where it keeps its own
    // spelling.
    EXPECT_EQ(r.resources.at("eisen")->attribute("number").intPart(), 20);
    EXPECT_EQ(r.resources.at("holz")->attribute("number").intPart(), 5);
    EXPECT_EQ(r.resources.size(), 2u);
    std::vector<std::string> names;
    for (const auto& unit : r.unitList) names.push_back(unit->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Neun", "Drei", "F\xFCnf", "Zweite Drei"}));
    EXPECT_EQ(r.units.size(), 3u);
    EXPECT_EQ(r.units.at(3)->name, "Drei");
    EXPECT_EQ(r.units.at(5)->name, "F\xFCnf");
    EXPECT_EQ(r.units.at(9)->name, "Neun");
    EXPECT_EQ(r.units.count(4), 0u);
}

TEST_F(RegionReadingTest, ListsPricesResourcesAndBorders) {
    CRegion& r = readRegion(
        "REGION 0 0\n\"Ebene\";Terrain\n"
        "PREISE\n12;Balsam\n-5;Seide\n30;Myrrhe\n"
        "RESOURCE 1\n\"Eisen\";type\n20;number\n"
        "RESOURCE 2\n\"Mallorn Samen\";type\n"
        "GRENZE 1\n\"Stra\xDF"
        "e\";Typ\n2;Richtung\n50;Prozent\nEFFECTS\n\"neu\"\n"
        "GRENZE 2\n\"Wand\";Typ\n2;Richtung\n"
        "DURCHREISE\n\"Hans (1)\"\n\"Otto (2)\"\nDURCHSCHIFFUNG\n\"Kogge (3)\"\n"
        "EFFECTS\n\"Nebel\"\n"
        "REGIONSBOTSCHAFTEN\n\"erste\"\n\"zweite\"\n");
    ASSERT_EQ(r.prices.size(), 3u);
    EXPECT_EQ(r.prices[1], (CRegion::Price{"Seide", -5}));
    // This is an index into the prices, not a price: Seide, the one with the negative number,
    // stands at index 1.
    EXPECT_EQ(r.offeredLuxury, 1);
    ASSERT_EQ(r.resourceList.size(), 2u);
    EXPECT_EQ(r.resources.at("eisen")->attribute("number").intPart(), 20);
    // Blanks are dropped from the key as well as capitals: Mallorn Samen is found as mallornsamen.
    EXPECT_EQ(r.resources.count("mallornsamen"), 1u);
    ASSERT_EQ(r.borderList.size(), 2u);
    // Borders are keyed by direction, not by the number in the header. Both blocks have direction
    // 2, and the first one read stays in the table; the header number 2 belongs to the wall.
    EXPECT_EQ(r.borders.at(2)->type,
              "Stra\xDF"
              "e");
    EXPECT_EQ(r.borders.at(2)->completion, 50);
    // An EFFECTS block goes to what was read before it: the one after the first border belongs to
    // that border, the later one, after the lists of travellers, to the region.
    EXPECT_EQ(r.borders.at(2)->effects, (std::vector<std::string>{"neu"}));
    EXPECT_EQ(r.travelThrough, (std::vector<std::string>{"Hans (1)", "Otto (2)"}));
    EXPECT_EQ(r.sailThrough, (std::vector<std::string>{"Kogge (3)"}));
    EXPECT_EQ(r.effects, (std::vector<std::string>{"Nebel"}));
    // Blocks of plain text lines are reached by path: .size gives the number of lines, and an
    // index in brackets counts from 0, so [1] is the second line.
    EXPECT_EQ(r.lookup(std::string_view("REGIONSBOTSCHAFTEN.size"), CValue()).intPart(), 2);
    EXPECT_EQ(r.lookup(std::string_view("REGIONSBOTSCHAFTEN[1]"), CValue()).text(), "zweite");
    EXPECT_EQ(newDiagnostics(), "");
}

TEST_F(RegionReadingTest, RegionMessages) {
    struct Case {
        const char* game;
        const char* header;
        bool orcified;
        bool hasZ;
    };
    const Case cases[] = {
        {"Eressea", "REGION 0 0", true, false},
        {"Eressea", "REGION 1 0 2", true, true},
        {"Empiria", "REGION 2 0", false, false},
    };
    for (const Case& c : cases) {
        report().gameName = c.game;
        // The report collects the messages of its regions, so the list is emptied for messages[0]
        // to be the one of this case.
        report().messages.clear();
        CRegion& r = readRegion(std::string(c.header) +
                                "\nMESSAGE 77\n1638122429;type\n"
                                "\"Orks\";rendered\n");
        // The same message type marks the region only under the game name Eressea; under Empiria
        // the flag stays false.
        EXPECT_EQ(r.orcified, c.orcified) << c.header;
        ASSERT_EQ(report().messages.size(), 1u);
        const CMessage& m = *report().messages[0];
        EXPECT_EQ(m.headerInt(0), 77);
        EXPECT_EQ(m.turn(), 100);
        EXPECT_EQ(m.attribute("localmsg").intPart(), 1);
        EXPECT_EQ(m.attribute("region").intPart(), r.x);
        EXPECT_EQ(m.attribute("region:1").intPart(), 0);
        // The message gets the coordinates of its region as attributes. The third is added only
        // when the region's header has one, as in REGION 1 0 2.
        EXPECT_EQ(m.findAttribute(std::string_view("region:2")) != nullptr, c.hasZ) << c.header;
    }
}

TEST_F(RegionReadingTest, MessageTypesAndTranslations) {
    readRegion(
        "REGION 0 0\nMESSAGETYPES\n\"{unit} kommt.\";12\n5;13\n\"{x} geht.\";14\n"
        "TRANSLATION\n\"Schwert\";sword\n\"Turm\";tower\n");
    EXPECT_EQ(report().messageTypeFormat, 1);
    EXPECT_EQ(report().messageTypeTexts,
              (std::map<int32_t, std::string>{{12, "{unit} kommt."}, {14, "{x} geht."}}));
    // One TRANSLATION line can be searched from both ends: by its key for the text, and by its
    // text for the key.
    ASSERT_NE(translateKey("sword"), nullptr);
    EXPECT_EQ(*translateKey("sword"), "Schwert");
    ASSERT_NE(translateText("Turm"), nullptr);
    EXPECT_EQ(*translateText("Turm"), "tower");

    readRegion(
        "REGION 1 0\nMESSAGETYPE 30\n\"\\\"$unit($unit) kommt.\\\"\";text\n"
        "\"movement\";section\n5;other\nMESSAGETYPE 31\n\"battle\";section\n");
    // A MESSAGETYPE block describes a single type, and reading one moves the format from 1 to 2.
    // The escaped quotes belong to the text and are kept as plain quotes.
    EXPECT_EQ(report().messageTypeFormat, 2);
    EXPECT_EQ(report().messageTypeTexts.at(30), "\"$unit($unit) kommt.\"");
    EXPECT_EQ(report().messageTypeSections.at(30), "movement");
    EXPECT_EQ(report().messageTypeSections.at(31), "battle");
    // A type that has a section but no text gets no empty text entry.
    EXPECT_EQ(report().messageTypeTexts.count(31), 0u);
}

TEST_F(RegionReadingTest, InfoQuality) {
    struct Case {
        const char* lines;
        int32_t currentTurn;
        int64_t quality;
    };
    // With a unit present, known laen gives 10, known iron 8 and neither 5; a mere name gives 2,
    // whatever the iron. Each turn of age takes off 100: for turn 97 seen from 100, 2 - 3 * 100 =
    // -298. That outweighs the best score shown, so age decides before content.
    const Case cases[] = {
        {"\"Ebene\";Terrain\n3;Laen\nEINHEIT 1\n", 100, 10},
        {"\"Gletscher\";Terrain\nEINHEIT 1\n", 100, 5},  // iron -1
        {"\"Ebene\";Terrain\n20;Eisen\nEINHEIT 1\n", 100, 8},
        {"\"Ebene\";Terrain\nEINHEIT 1\n", 100, 5},  // iron unknown (-2)
        {"\"Gletscher\";Terrain\n\"Ort\";Name\n", 100, 2},
        {"\"Ebene\";Terrain\n20;Eisen\n\"Ort\";Name\n", 100, 2},
        {"\"Ebene\";Terrain\n", 100, 0},
        {"\"Ebene\";Terrain\n97;Runde\n\"Ort\";Name\n", 100, -298},
    };
    int x = 0;
    for (const Case& c : cases) {
        CRegion& r = readRegion("REGION " + std::to_string(x++) + " 0\n" + c.lines);
        EXPECT_EQ(r.infoQuality(c.currentTurn), c.quality) << c.lines;
    }
}

TEST_F(RegionReadingTest, MapSymbol) {
    struct Case {
        const char* blocks;
        Coordinates at;
        char symbol;
    };
    // The letter of the terrain becomes a capital where a unit of the own faction 7 stands; a unit
    // of faction 8 leaves it small. Special regions and Schemen take the symbol from their name
    // instead, without regard to capitals, and a name that is no terrain, or none at all, gives a
    // question mark.
    const Case cases[] = {
        {"REGION 0 0\n\"Ebene\";Terrain\n", {0, 0, 0}, 'e'},
        {"REGION 1 0\n\"Ebene\";Terrain\nEINHEIT 1\n7;Partei\n", {1, 0, 0}, 'E'},
        {"REGION 2 0\n\"Ebene\";Terrain\nEINHEIT 1\n8;Partei\n", {2, 0, 0}, 'e'},
        {"REGION 3 0\n\"Ozean\";Terrain\n", {3, 0, 0}, '.'},
        {"SPEZIALREGION 4 0\n\"Ozean\";Name\n", {4, 0, 0}, '.'},
        {"SPEZIALREGION 5 0\n\"Nebelland\";Name\n", {5, 0, 0}, '?'},
        {"REGION 6 0\nSCHEMEN 6 1\n\"ozean\";Name\n", {6, 1, 0}, '.'},
        {"REGION 7 0\nSCHEMEN 7 1\n", {7, 1, 0}, '?'},
    };
    for (const Case& c : cases) {
        readRegions(c.blocks);
        // The region is fetched by its coordinates because a Schemen is not the region that
        // readRegion hands back.
        const CRegion* r = report().regions().at(c.at);
        ASSERT_NE(r, nullptr) << c.blocks;
        EXPECT_EQ(r->mapSymbol(), c.symbol) << c.blocks;
    }
    // Without a Name line a special region still has a terrain name, Nebel.
    EXPECT_EQ(readRegion("SPEZIALREGION 8 0\n").terrainName(), "Nebel");
}

}  // namespace
}  // namespace tavelin
