// GRENZE: a border of a region (a road, a wall) in one direction.
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CGrenze;

// The existence test (`attrs` empty) or the attributes of a border; `border`
// may be null.
CValue resolveGrenze(const CGrenze* border, PathView attrs);

// GRENZE[id]: the border of that number in the current region.
CValue grenzeObject(PathView path, const ObjectScope& scope, bool forWriting);

}  // namespace tavelin
