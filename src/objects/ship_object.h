// SHIP (also SCHIFF): a ship of the report as scripts see it: its report
// values and what the ship rules add (capacity and full size of its type).
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CSchiff;

// The attributes `attrs` (not empty) of a ship.
CValue resolveShipAttributes(const CSchiff& ship, PathView attrs);

// The resolver of the objects SHIP and SCHIFF.
CValue shipObject(PathView path, const ObjectScope& scope, bool forWriting);

}  // namespace tavelin
