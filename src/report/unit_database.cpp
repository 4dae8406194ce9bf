// The unit database; see unit_database.h.
#include "report/unit_database.h"

#include <vector>

#include "report/einheit.h"
#include "report/region.h"

namespace tavelin {
namespace {

struct UnitTables {
    std::map<Coordinates, UnitTable> byCoordinates;
    UnitTable all;
    std::map<int32_t, UnitTable> byAge;
};

UnitTables& tables() {
    static UnitTables t;
    return t;
}

// Enters the record unless the entry is at least as good.
void enter(UnitTable& table, CEinheit* unit, int64_t score, int32_t currentTurn) {
    auto [it, inserted] = table.emplace(unit->number, unit);
    if (!inserted && score > it->second->informationScore(currentTurn)) it->second = unit;
}

}  // namespace

void enterRegionUnits(const CRegion& region, int32_t age, int32_t currentTurn) {
    UnitTables& t = tables();
    UnitTable& here = t.byCoordinates[region.coordinates()];
    UnitTable& ofAge = t.byAge[age];
    for (const auto& unit : region.unitList) {
        const int64_t score = unit->informationScore(currentTurn);
        enter(here, unit.get(), score, currentTurn);
        enter(t.all, unit.get(), score, currentTurn);
        enter(ofAge, unit.get(), score, currentTurn);
    }
}

const std::map<Coordinates, UnitTable>& unitsByCoordinates() { return tables().byCoordinates; }
const UnitTable& unitDatabase() { return tables().all; }
const std::map<int32_t, UnitTable>& unitsByAge() { return tables().byAge; }

CEinheit* databaseUnit(int32_t number) {
    auto it = tables().all.find(number);
    return it == tables().all.end() ? nullptr : it->second;
}

void clearUnitDatabase() {
    UnitTables& t = tables();
    t.byCoordinates.clear();
    t.all.clear();
    t.byAge.clear();
}

}  // namespace tavelin
