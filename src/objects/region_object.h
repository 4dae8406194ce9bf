// REGION: a region of the map as scripts see it, in two views.
//
// The report region is the region as the base report shows it (or the
// database's record where the base report lacks it); lists that belong to
// the player's view (units, buildings, ships, borders, messages, prices,
// the item pool, persons and silver) are read from it. The database region
// is the best record of the same coordinates over all reports; descriptive
// data (name, terrain, resources, travel lists, effects, every other tag)
// come from it, because another report may know more.
#pragma once

#include <cstdint>

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CRegion;

struct RegionViews {
    CRegion* report = nullptr;
    CRegion* database = nullptr;
};

// The database region at the region's coordinates; the region itself when
// the database has none there (neighbour-only regions, no database yet).
CRegion* databaseViewOf(CRegion* region);

// The views of REGION[x,y,z]: the base report's region there with the
// database region, else the database region twice (or nothing).
RegionViews regionViewsAt(int32_t x, int32_t y, int32_t z);

// Resolves the attributes `attrs` (may be empty: the existence test) on the
// two views. `forWriting` is handed on to the units of the region's list.
CValue resolveRegion(const RegionViews& views, PathView attrs, bool forWriting = false);

// The resolver of the object REGION.
CValue regionObject(PathView path, const ObjectScope& scope, bool forWriting);

}  // namespace tavelin
