// The unit database: the best record of every unit over all reports.
//
// A unit may be seen by several reports: by its own faction with skills and
// items, by others as a foreign unit, and in older turns. The best record
// is the one with the highest information score (newer turns first, then
// the own faction's record, then a record with skills); a later record
// replaces the entry only when it is strictly better, so on a tie the
// report read first wins. The same rule keeps one table per coordinate
// (what stood there) and one per report age.
#pragma once

#include <cstdint>
#include <map>

#include "report/coordinates.h"

namespace tavelin {

class CEinheit;
class CRegion;

using UnitTable = std::map<int32_t, CEinheit*>;

// Enters the units of one region (file order) into the three unit tables
// for a report of the given age, scored against `currentTurn`.
void enterRegionUnits(const CRegion& region, int32_t age, int32_t currentTurn);

// Coordinates -> unit number -> best record of the units standing there
// (coordinates where no report saw a unit have no entry).
const std::map<Coordinates, UnitTable>& unitsByCoordinates();
// Unit number -> best record over all reports.
const UnitTable& unitDatabase();
// Age -> unit number -> best record among the reports of that age.
const std::map<int32_t, UnitTable>& unitsByAge();
// The best record of a unit, or nullptr.
CEinheit* databaseUnit(int32_t number);

// Empties the unit tables.
void clearUnitDatabase();

}  // namespace tavelin
