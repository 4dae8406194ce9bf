// Entity texts of template-format messages; see entity_texts.h.
#include "messages/entity_texts.h"

#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/schiff.h"

namespace tavelin {
namespace {

std::string numbered(const std::string& name, int32_t number, int base) {
    return name + " (" + numberText(number, base) + ")";
}

// The faction name entry: a one-character status mark and the name.
std::string factionEntry(const CReport& report, int32_t number) {
    // A name stored as empty is treated like a missing one. The fixed texts start with "-" in
    // place of the status mark, so that factionText can cut off the first character of any entry
    // alike.
    auto found = report.factionNames.find(number);
    if (found != report.factionNames.end() && !found->second.empty()) return found->second;
    if (number == 0) return "-Monster";
    if (number == -1) return "-parteigetarnt";
    return "-unbekannt";
}

template <typename Table>
typename Table::mapped_type findNumber(const Table& table, int32_t number) {
    // Meant for tables whose values are pointers: null stands for "not in the report", and each
    // caller picks its own substitute text.
    auto found = table.find(number);
    return found == table.end() ? nullptr : found->second;
}

}  // namespace

std::string unitText(const CReport& report, int32_t number) {
    const CEinheit* unit = findNumber(report.units, number);
    return numbered(unit ? unit->name : "Unbekannte Einheit", number, report.unitBase);
}

std::string factionText(const CReport& report, int32_t number) {
    // substr(1) cannot throw because factionEntry never returns an empty string. Number 0 without
    // a stored name gives "Monster (0)" in the usual bases.
    return numbered(factionEntry(report, number).substr(1), number, report.factionBase);
}

std::string buildingText(const CReport& report, int32_t number) {
    const CBauwerk* building = findNumber(report.buildings, number);
    // Unlike an unknown unit, an unknown building or ship is named without its number.
    return building ? numbered(building->name, number, report.buildingBase) : "unbekannt";
}

std::string shipText(const CReport& report, int32_t number) {
    const CSchiff* ship = findNumber(report.ships, number);
    // Ship numbers are written in the building base, as the code keeps no separate base for them
    // here.
    return ship ? numbered(ship->name, number, report.buildingBase) : "unbekannt";
}

std::string regionText(const CReport& report, const Coordinates& at) {
    // The report's own region comes first; the database is asked only when the report has none at
    // these coordinates.
    const CRegion* region = report.regions().at(at);
    if (!region) region = databaseRegion(at);
    std::string text = region ? region->name : std::string();
    text += " (" + std::to_string(at.x) + "," + std::to_string(at.y);
    // The plane appears only when it is not 0: (3,-4,0) ends in "(3,-4)" and (3,-4,1) in
    // "(3,-4,1)". Without a known region the text starts with the blank before the bracket.
    if (at.z != 0) text += "," + std::to_string(at.z);
    return text + ")";
}

}  // namespace tavelin
