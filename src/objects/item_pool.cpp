// The item pool of a region; see item_pool.h.
#include "objects/item_pool.h"

#include <utility>

#include "report/einheit.h"
#include "report/names.h"
#include "report/region.h"
#include "report/report.h"

namespace tavelin {

const ItemPool& itemPool(CReport& report, int32_t faction, const CRegion& region) {
    auto key = std::make_pair(faction, region.coordinates());
    auto cached = report.poolCache.find(key);
    if (cached != report.poolCache.end()) return cached->second;
    ItemPool& pool = report.poolCache[key];
    for (const auto& unit : region.unitList) {
        if (unit->faction != faction) continue;
        for (const auto& [name, amount] : unit->items) pool[lookupKey(name)] += amount;
    }
    return pool;
}

int32_t poolAmount(const ItemPool& pool, std::string_view item) {
    auto exact = pool.find(lookupKey(item));
    if (exact != pool.end()) return exact->second;
    const std::string compact = compactKey(item);
    for (const auto& [key, amount] : pool)
        if (compactKey(key) == compact) return amount;
    return 0;
}

}  // namespace tavelin
