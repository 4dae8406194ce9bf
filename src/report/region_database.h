// The region database: the best record of every region over all reports.
//
// Templates and scripts want the best information about any region, also
// from other factions' reports and from older turns. After reading, every
// region record (kinds REGION to SCHEMEN) is entered under its coordinates
// into a small set ordered by the record's information quality, best first;
// the first record is "the database region" of those coordinates. A set
// holds one record per quality value: of equally good records the one read
// first stays, so the order of the report files decides ties. The same sets
// exist per report age (0 = newest turn), for scripts that ask for what was
// known some turns ago.
//
// The records stay owned by their reports; the tables only point to them.
// buildDatabases also fills the unit tables (unit_database.h), because both
// walk the same regions in the same order.
//
// The tables are built in one pass: every record is collected with its
// reading position, the list is sorted once by coordinates (reading order
// within a coordinate; a single report delivers it sorted already), and
// each coordinate's set is made from its run. The tables are flat sorted
// vectors; a hash index answers the database region of a coordinate. Most
// coordinates have one record, so a set keeps its first record in place and
// allocates only for a second: the tables of a large map are then two flat
// arrays instead of a hundred thousand small allocations.
//
// The common run reads one report, or reports of one turn. Then the table
// of that age is the whole table, and is copied instead of built a second
// time; and with one report the coordinates of the whole table are those of
// the report's container, whose index already gives their positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "block/flat_table.h"
#include "report/coordinates.h"

namespace tavelin {

class CRegion;
class CReport;

struct RegionRecord {
    int64_t quality = 0;
    CRegion* region = nullptr;
};

// The records of one coordinate, best first, at most one per quality.
class RegionRecords {
public:
    RegionRecords() = default;
    RegionRecords(RegionRecords&&) noexcept = default;
    RegionRecords& operator=(RegionRecords&&) noexcept = default;

    // Enters the record unless one of the same quality is there; true when
    // it was entered.
    bool insert(int64_t quality, CRegion* region);
    // A set with the same records.
    RegionRecords copy() const;
    // The database region (nullptr when empty).
    CRegion* best() const { return first_.region; }
    std::span<const RegionRecord> records() const { return {begin(), end()}; }
    size_t size() const { return more_ ? more_->size() : (first_.region ? 1 : 0); }
    const RegionRecord* begin() const { return more_ ? more_->data() : &first_; }
    const RegionRecord* end() const { return begin() + size(); }

private:
    RegionRecord first_;  // the only record, or a copy of the best one
    // All records, once there are two or more.
    std::unique_ptr<std::vector<RegionRecord>> more_;
};

using RegionTable = FlatTable<Coordinates, RegionRecords>;

// Fills the region and unit tables from the reports (reading order) for the
// newest turn. Called once after reading; installs the database lookup of
// the region containers.
void buildDatabases(int32_t newestTurn, const std::vector<CReport*>& reports);

// The turn the qualities were computed for (0 before building).
int32_t databaseTurn();

const RegionTable& regionDatabase();
// Age -> coordinates -> records.
const std::map<int32_t, RegionTable>& regionsByAge();
// The database region at the coordinates, or nullptr.
CRegion* databaseRegion(const Coordinates& at);
CRegion* databaseRegion(int32_t x, int32_t y, int32_t z);
// The position of the coordinates in regionDatabase(), or UINT32_MAX when
// the table has none: for walks that keep a flag per database region.
uint32_t databaseSlot(const Coordinates& at);

// Empties every region and unit table (end of run, tests).
void clearDatabases();

}  // namespace tavelin
