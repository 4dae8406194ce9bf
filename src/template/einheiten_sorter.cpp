// Unit order; see einheiten_sorter.h.
//
// Each unit is reduced once to a sort key; the keys are compared
// lexicographically, criterion by criterion as the switches ask, which is a
// strict weak order by construction, and sorted with std::stable_sort. The
// commander rule without -sb is applied afterwards as a stable move (see the
// header), never as part of the comparison.
#include "template/einheiten_sorter.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "output/settings.h"
#include "report/einheit.h"

namespace tavelin {

namespace {

// A building, the open field or a ship: the groups of -sb in their order.
enum ContainerKind : int { kBuilding = 0, kOpenField = 1, kShip = 2 };
using ContainerKey = std::pair<int, int32_t>;  // kind, number

ContainerKey containerOf(const CEinheit& unit) {
    if (unit.ship != 0) return {kShip, unit.ship};
    if (unit.building != 0) return {kBuilding, unit.building};
    return {kOpenField, 0};
}

// The first listed unit of a building or ship commands it.
bool isCommander(const CEinheit& unit) {
    return unit.firstOccupantSlot == 1 && containerOf(unit).first != kOpenField;
}

struct Criteria {
    bool byGroup;         // -sb
    bool commanderFirst;  // -sk within the groups of -sb
    bool byPrivate;       // -sp
    bool bySkill;         // without -sb always, with it -st
};

struct UnitKey {
    ContainerKey group;
    bool notCommander;
    std::string_view privateDescription;
    bool noSkills;
    std::string_view firstSkill;
    size_t position;  // index in the unit list before sorting
};

UnitKey keyOf(const CEinheit& unit, size_t position) {
    UnitKey key{
        containerOf(unit), !isCommander(unit), unit.privateDescription, unit.skills.empty(), {},
        position};
    if (!unit.skills.empty()) key.firstSkill = unit.skills.front().name;
    return key;
}

// string_view compares bytes as unsigned; a proper beginning goes first.
bool keyLess(const Criteria& c, const UnitKey& a, const UnitKey& b) {
    if (c.byGroup && a.group != b.group) return a.group < b.group;
    if (c.commanderFirst && a.notCommander != b.notCommander) return !a.notCommander;
    if (c.byPrivate && a.privateDescription != b.privateDescription)
        return a.privateDescription < b.privateDescription;
    if (c.bySkill) {
        if (a.noSkills != b.noSkills) return !a.noSkills;
        if (!a.noSkills) return a.firstSkill < b.firstSkill;
    }
    return false;
}

// Moves the commanders of each building and ship, keeping their order, to
// just before the first unit of their container in `order`.
void moveCommandersForward(const std::vector<CEinheit*>& units, std::vector<size_t>& order) {
    std::map<ContainerKey, std::vector<size_t>> commanders;
    for (size_t i : order)
        if (isCommander(*units[i])) commanders[containerOf(*units[i])].push_back(i);
    if (commanders.empty()) return;
    std::vector<size_t> moved;
    moved.reserve(order.size());
    for (size_t i : order) {
        const bool commander = isCommander(*units[i]);
        auto found = commanders.find(containerOf(*units[i]));
        if (found != commanders.end()) {
            // The first unit met of this container: its commanders go here.
            moved.insert(moved.end(), found->second.begin(), found->second.end());
            commanders.erase(found);
        }
        if (!commander) moved.push_back(i);
    }
    order = std::move(moved);
}

bool sortingAsked() {
    return on(Switch::SortByBuildings) || on(Switch::SortBySkills) ||
           on(Switch::SortByPrivateDescription);
}

// The sorted order of the units as indices into `units`.
std::vector<size_t> sortedOrder(const std::vector<CEinheit*>& units) {
    const Criteria c{on(Switch::SortByBuildings),
                     on(Switch::SortByBuildings) && on(Switch::CommandersFirst),
                     on(Switch::SortByPrivateDescription),
                     !on(Switch::SortByBuildings) || on(Switch::SortBySkills)};
    std::vector<UnitKey> keys;
    keys.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) keys.push_back(keyOf(*units[i], i));
    std::stable_sort(keys.begin(), keys.end(),
                     [&c](const UnitKey& a, const UnitKey& b) { return keyLess(c, a, b); });
    std::vector<size_t> order;
    order.reserve(keys.size());
    for (const UnitKey& key : keys) order.push_back(key.position);
    if (!c.byGroup && on(Switch::CommandersFirst)) moveCommandersForward(units, order);
    return order;
}

}  // namespace

void CEinheitenSorter::sort(std::vector<CEinheit*>& units) const {
    if (units.size() < 2 || !sortingAsked()) return;
    const std::vector<size_t> order = sortedOrder(units);
    std::vector<CEinheit*> sorted;
    sorted.reserve(units.size());
    for (size_t i : order) sorted.push_back(units[i]);
    units = std::move(sorted);
}

void CEinheitenSorter::sort(std::vector<std::unique_ptr<CEinheit>>& units) const {
    if (units.size() < 2 || !sortingAsked()) return;
    std::vector<CEinheit*> pointers;
    pointers.reserve(units.size());
    for (const auto& unit : units) pointers.push_back(unit.get());
    const std::vector<size_t> order = sortedOrder(pointers);
    std::vector<std::unique_ptr<CEinheit>> sorted;
    sorted.reserve(units.size());
    for (size_t i : order) sorted.push_back(std::move(units[i]));
    units = std::move(sorted);
}

}  // namespace tavelin
