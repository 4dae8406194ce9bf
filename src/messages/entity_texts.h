// How a message in template format names the units, factions, buildings,
// ships and regions it refers to: "name (number)", with the number in the
// base report's number base for its kind.
//
// The texts are taken from the base report (regions also from the region
// database, so that a region the report only mentions still gets its name);
// an entity the report lacks gets a fixed text instead of a failure.
#pragma once

#include <cstdint>
#include <string>

#include "report/coordinates.h"

namespace tavelin {

class CReport;

// "name (number)"; "Unbekannte Einheit (number)" for a unit not in the report.
std::string unitText(const CReport& report, int32_t number);
// The faction's name without its status mark + " (number)".
std::string factionText(const CReport& report, int32_t number);
// "name (number)"; "unbekannt" for a building or ship not in the report.
std::string buildingText(const CReport& report, int32_t number);
std::string shipText(const CReport& report, int32_t number);
// "name (x,y)" or "name (x,y,z)" off the normal plane; the name is empty for
// a region known nowhere.
std::string regionText(const CReport& report, const Coordinates& at);

}  // namespace tavelin
