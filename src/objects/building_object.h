// BUILDING (also BURG): a building of the report as scripts see it: its
// report values and the wage bonus a castle gives.
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CBauwerk;

// The attributes `attrs` (not empty) of a building.
CValue resolveBuildingAttributes(const CBauwerk& building, PathView attrs);

// The resolver of the objects BUILDING and BURG.
CValue buildingObject(PathView path, const ObjectScope& scope, bool forWriting);

}  // namespace tavelin
