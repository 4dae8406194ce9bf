// What the built-ins need to know about the template being written.
//
// LocalUnit(idx) names a unit of the current region. The current region is
// set by the template writer, which sits far above the script engine, so the
// writer installs a source here that answers the current region and the
// number base in which the base report writes unit numbers.
#pragma once

#include <cstdint>
#include <functional>

namespace tavelin {

class CRegion;

struct CurrentRegion {
    const CRegion* region = nullptr;  // none outside a region
    int unitBase = 10;                // of the base report
};

// An empty function: no current region.
using CurrentRegionSource = std::function<CurrentRegion()>;
void setCurrentRegionSource(CurrentRegionSource source);
CurrentRegion currentRegion();

}  // namespace tavelin
