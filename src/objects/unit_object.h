// UNIT (also EINHEIT): a unit as scripts see it, in two views.
//
// The report unit is the unit as the base report shows it; the database
// unit is the best record of the same number over all reports. Every
// attribute is read from the database unit, because another report (the
// unit's own faction's) may know its skills and items; the report unit
// only decides whether UNIT[n] exists for the player.
//
// UNIT.OUTPUT is the one place of the object model that scripts write to:
// as an assignment target it answers with a reference to a line of the
// unit's output list (appending one at index size) or to the whole list,
// and marks the list as changed so the unit's template block takes it.
#pragma once

#include <cstdint>

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CEinheit;

struct UnitViews {
    CEinheit* report = nullptr;
    CEinheit* database = nullptr;
};

// The views of the unit with that number: the base report's own unit if
// it has one, else the database record with the base report's unit (or
// the database record again) as report unit.
UnitViews unitViewsFor(int32_t number);

// The attributes `attrs` (may be empty: the existence test) of the unit.
// `indexed` tells whether the unit was chosen by an index (for the error
// text when there is none).
CValue resolveUnit(const UnitViews& views, PathView attrs, bool indexed, bool forWriting);

// The resolver of the objects UNIT and EINHEIT.
CValue unitObject(PathView path, const ObjectScope& scope, bool forWriting);

}  // namespace tavelin
