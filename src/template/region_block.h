// The region blocks of the order template.
//
// For every region where the faction has people the template holds the
// REGION line the game server needs, a commented description of the region
// (with -k a table of its economy beside a small map of its neighbours,
// prices, roads, messages), the region's script output, and then the
// blocks of the units, buildings and ships there, the foreign units and a
// faction overview as the options ask.
//
// Everything goes to the channel "tavelin".
#pragma once

#include <cstdint>
#include <optional>

namespace tavelin {

class CRegion;
class CReport;
class CTemplateContext;

// The whole block of one region. `previousRegion` is the previous report's
// region at the same place (or null), `previousReport` the previous report.
void writeRegionBlock(CTemplateContext& context, CRegion& region, const CRegion* previousRegion,
                      CReport* previousReport);

// Foreign units that the unit database places in the region although the
// base report no longer shows them.
void hiddenForeignUnits(CTemplateContext& context, const CRegion& region, CReport* previousReport);

// The -gr group filter: the group whose units get unit blocks; none lets
// every group pass.
void setGroupFilter(std::optional<int32_t> group);
const std::optional<int32_t>& groupFilter();

}  // namespace tavelin
