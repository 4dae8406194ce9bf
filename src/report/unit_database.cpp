// The unit database; see unit_database.h.
#include "report/unit_database.h"

#include <iterator>
#include <vector>

#include "report/einheit.h"
#include "report/region.h"

namespace tavelin {
namespace {

// Where the last entry of a table went. Units and regions come in runs of
// rising keys (numbers within a region, coordinates within a report), so
// the next key's place is often right after the last one's; two
// comparisons then replace a walk of a large tree that misses the cache at
// every level.
template <class Map>
struct Cursor {
    const Map* table = nullptr;
    typename Map::iterator last;

    typename Map::iterator lowerBound(Map& map, const typename Map::key_type& key) {
        if (table == &map && last->first < key) {
            auto next = std::next(last);
            if (next == map.end() || !(next->first < key)) return next;
        }
        return map.lower_bound(key);
    }
    void remember(const Map& map, typename Map::iterator at) {
        table = &map;
        last = at;
    }
};

struct UnitTables {
    std::map<Coordinates, UnitTable> byCoordinates;
    UnitTable all;
    std::map<int32_t, UnitTable> byAge;
    Cursor<std::map<Coordinates, UnitTable>> place;
    Cursor<UnitTable> inAll, inAge;
};

UnitTables& tables() {
    static UnitTables t;
    return t;
}

// Enters the record unless the entry is at least as good.
void enter(UnitTable& table, Cursor<UnitTable>& cursor, CEinheit* unit, int64_t score,
           int32_t currentTurn) {
    auto it = cursor.lowerBound(table, unit->number);
    if (it != table.end() && it->first == unit->number) {
        if (score > it->second->informationScore(currentTurn)) it->second = unit;
    } else {
        it = table.emplace_hint(it, unit->number, unit);
    }
    cursor.remember(table, it);
}

}  // namespace

void enterRegionUnits(const CRegion& region, int32_t age, int32_t currentTurn) {
    // A region without units gets no table of its own: the lookups treat a
    // missing table like an empty one, and most regions of a large report
    // are empty.
    if (region.unitList.empty()) return;
    UnitTables& t = tables();
    const Coordinates at = region.coordinates();
    auto place = t.place.lowerBound(t.byCoordinates, at);
    if (place == t.byCoordinates.end() || place->first != at)
        place = t.byCoordinates.emplace_hint(place, at, UnitTable());
    t.place.remember(t.byCoordinates, place);
    UnitTable& here = place->second;
    UnitTable& ofAge = t.byAge[age];
    Cursor<UnitTable> inHere;
    for (const auto& unit : region.unitList) {
        const int64_t score = unit->informationScore(currentTurn);
        enter(here, inHere, unit.get(), score, currentTurn);
        enter(t.all, t.inAll, unit.get(), score, currentTurn);
        enter(ofAge, t.inAge, unit.get(), score, currentTurn);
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
    t.place = {};
    t.inAll = {};
    t.inAge = {};
}

}  // namespace tavelin
