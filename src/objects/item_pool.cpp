// The item pool of a region; see item_pool.h.
#include "objects/item_pool.h"

#include <utility>

#include "block/saturating.h"
#include "report/einheit.h"
#include "report/region.h"
#include "report/report.h"
#include "rules/rule_tables.h"
#include "text/names.h"

namespace tavelin {
namespace {

// Pool key -> the spelling to show. Item names are few, so the table stays
// small for the whole run.
std::map<std::string, std::string>& displayNames() {
    static std::map<std::string, std::string> names;
    return names;
}

// try_emplace decides who names the key: the first spelling to arrive settles the name, and later
// ones from other units or regions return at once. The name in the item rules wins over the
// report's spelling when it is not empty.
void rememberName(const std::string& key, const std::string& spelling) {
    auto [entry, added] = displayNames().try_emplace(key);
    if (!added) return;
    const CGegenstandsInfo* rule = activeRules().findItem(spelling);
    entry->second = rule && !rule->name().empty() ? rule->name() : spelling;
}

}  // namespace

const ItemPool& itemPool(CReport& report, int32_t faction, const CRegion& region) {
    auto key = std::make_pair(faction, region.coordinates());
    auto cached = report.poolCache.find(key);
    if (cached != report.poolCache.end()) return cached->second;
    ItemPool& pool = report.poolCache[key];
    // Summed wide and held in the range at the end: absurd amounts neither
    // overflow nor depend on the order of the units.
    std::map<std::string, int64_t> totals;
    for (const auto& unit : region.unitList) {
        if (unit->faction != faction) continue;
        for (const auto& [name, amount] : unit->items) {
            auto [entry, added] = totals.try_emplace(lookupKey(name), 0);
            if (added) rememberName(entry->first, name);
            entry->second += amount;
        }
    }
    for (const auto& [name, total] : totals) pool.emplace_hint(pool.end(), name, saturated(total));
    return pool;
}

int32_t poolAmount(const ItemPool& pool, std::string_view item) {
    auto exact = pool.find(lookupKey(item));
    if (exact != pool.end()) return exact->second;
    // Slower second try, which compacts every key of the pool. Where several keys match, the first
    // in map order answers and their amounts are not added up.
    const std::string compact = compactKey(item);
    for (const auto& [key, amount] : pool)
        if (compactKey(key) == compact) return amount;
    return 0;
}

// Returns a reference, and for an unknown key that is the argument itself, so the caller's string
// must outlive the result.
const std::string& poolItemName(const std::string& key) {
    auto found = displayNames().find(key);
    return found == displayNames().end() ? key : found->second;
}

}  // namespace tavelin
