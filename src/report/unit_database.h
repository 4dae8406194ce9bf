// The unit database: the best record of every unit over all reports.
//
// A unit may be seen by several reports: by its own faction with skills and
// items, by others as a foreign unit, and in older turns. The best record
// is the one with the highest information score (newer turns first, then
// the own faction's record, then a record with skills); a later record
// replaces the entry only when it is strictly better, so on a tie the
// report read first wins. The same rule keeps one table per coordinate
// (what stood there) and one per report age.
//
// The tables are built in one pass like the region tables: every unit
// record is collected with its reading position and score (computed once),
// the list is sorted by key and reading position, and each key's run gives
// its entry, the first record of the highest score. The tables are flat
// sorted vectors. The records come region by region in coordinate order,
// so for one report the sort by coordinates only has to order the units of
// each region, and with one report age the sort by age is the sort by
// number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "block/flat_table.h"
#include "report/coordinates.h"

namespace tavelin {

class CEinheit;
class CRegion;

using UnitTable = FlatTable<int32_t, CEinheit*>;

// The unit records of one build of the tables, collected region by region.
class UnitSightings {
  public:
    // Room for `count` unit records in all.
    void reserve(size_t count) { sightings_.reserve(count); }
    // Collects the units of one region (file order) for a report of the
    // given age, scored against `currentTurn`.
    void add(const CRegion& region, int32_t age, int32_t currentTurn);
    // Enters what was collected into the three unit tables; records already
    // there count as read before these.
    void enter(int32_t currentTurn);

  private:
    struct Sighting {
        int32_t number;
        uint32_t order;
        int64_t score;
        CEinheit* unit;
        Coordinates at;
        int32_t age;
    };
    std::vector<Sighting> sightings_;
};

// Coordinates -> unit number -> best record of the units standing there
// (coordinates where no report saw a unit have no entry).
const FlatTable<Coordinates, UnitTable>& unitsByCoordinates();
// Unit number -> best record over all reports.
const UnitTable& unitDatabase();
// Age -> unit number -> best record among the reports of that age.
const std::map<int32_t, UnitTable>& unitsByAge();
// The best record of a unit, or nullptr.
CEinheit* databaseUnit(int32_t number);

// Empties the unit tables.
void clearUnitDatabase();

}  // namespace tavelin
