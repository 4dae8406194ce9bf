// The item pool of a region: what all units of the base report's faction in
// the region carry together, keyed by lookupKey.
//
// A script asks REGION.POOL.<item> for every unit of a region, so the pool
// is summed once per (faction, region) and kept in the report's pool cache;
// it stays valid while the report does not change, which holds while
// templates are generated.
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

}  // namespace tavelin
