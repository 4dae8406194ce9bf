// The item pool of a region: what all units of the base report's faction in
// the region carry together, keyed by lookupKey.
//
// A script asks REGION.POOL.<item> for every unit of a region, so the pool
// is summed once per (faction, region) and kept in the report's pool cache;
// it stays valid while the report does not change, which holds while
// templates are generated.
//
// The key spells umlauts out and folds the case ("oel"), which is right for
// finding an item but not for showing it, so the game's own spelling of
// every key is remembered beside the pools: the name the Things chapter
// gives the item, else the first spelling a report used ("\xD6l").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tavelin {

class CRegion;
class CReport;

using ItemPool = std::map<std::string, int32_t>;

// The pool of `faction`'s units in `region`, cached in `report`.
const ItemPool& itemPool(CReport& report, int32_t faction, const CRegion& region);

// The amount of an item in the pool: the entry with the same lookupKey,
// else the first with the same compactKey, else 0.
int32_t poolAmount(const ItemPool& pool, std::string_view item);

// The game's spelling of a pool key; the key itself for a key that no pool
// holds.
const std::string& poolItemName(const std::string& key);

}  // namespace tavelin
