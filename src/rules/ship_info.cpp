// Ship type rules and the capacity of a report's ship entry.
#include "rules/ship_info.h"

#include "block/saturating.h"
#include "config/config_file.h"
#include "rules/rule_tables.h"
#include "text/latin1.h"

namespace tavelin {
namespace {

// The capacity of the game's ship types by their first letter, for types a
// configuration file does not list.
int capacityByLetter(char first) {
    switch (latin1::toUpper(first)) {
        case 'B':
            return 50;
        case 'D':
            return 1000;
        case 'G':
            return 20000;
        case 'K':
            return 3000;
        case 'L':
            return 500;
        case 'T':
            return 2000;
        default:
            return 0;
    }
}

}  // namespace

std::shared_ptr<CShipInfo> CShipInfo::fromEntry(const CConfigFile& config) {
    auto ship = std::make_shared<CShipInfo>();
    ship->name = config.text(0);
    ship->capacity = config.integer(1);
    ship->fullSize = config.integer(5);
    return ship;
}

int shipTypeCapacity(std::string_view type) {
    if (type.empty()) return 0;
    if (const CShipInfo* rule = activeRules().findShip(type)) return rule->capacity;
    return capacityByLetter(type.front());
}

int64_t shipCapacity(std::string_view type, int count, int damagePercent) {
    if (type.empty()) return 0;
    const int64_t typeCapacity = shipTypeCapacity(type);
    // Held at the limits: a damaged report may give any count and damage.
    return saturatingMul64(100 - int64_t{damagePercent}, typeCapacity * count) / 100;
}

int shipFullSize(std::string_view type) {
    if (type.empty()) return 0;
    const CShipInfo* rule = activeRules().findShip(type);
    return rule ? rule->fullSize : 0;
}

}  // namespace tavelin
