// The attributes of a region by name: coordinates, map character, the
// economic values of the region block, resources, island, income and
// expenses, orcs and workplaces; anything else the region block's own tags.
//
// REGION.<name> reads them from the database region; the region economy
// reads them too (the workplaces walk the resources by name).
#pragma once

#include <string_view>

#include "value/value.h"

namespace tavelin {

class CRegion;

// The value of the name; the none value when the region knows nothing of it.
CValue regionAttribute(const CRegion& region, std::string_view name);

}  // namespace tavelin
