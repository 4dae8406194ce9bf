// PARTEI: a faction of the run's faction table, and the attributes that
// factions and groups share (REPORT.GRUPPE[i], UNIT.GRUPPE).
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CPartei;

// The attributes `attrs` (not empty) of a faction or group block.
CValue resolveParteiAttributes(const CPartei& partei, PathView attrs);

CValue parteiObject(PathView path, const ObjectScope& scope, bool forWriting);

}  // namespace tavelin
