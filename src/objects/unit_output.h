// UNIT.OUTPUT: the unit's output lines, read and written by scripts.
//
// The output list is what hooks and meta-commands emitted for the unit; the
// unit's template block writes it. Reading a line gives a copy. Writing
// (and naming the whole list at all, since a reference to it can change
// it) marks the list as changed by a script, which the unit's template
// block consults before it writes the orders.
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CEinheit;

inline constexpr const char* kOutputIndexError = "Falsche Indizierung in 'unit.output[idx]'";

// attrs[0] is the OUTPUT part. As assignment target (`forWriting`) the
// result is a reference to the line (a new empty line for the index equal
// to the number of lines) or to the whole list.
CValue unitOutput(CEinheit& unit, PathView attrs, bool forWriting);

}  // namespace tavelin
