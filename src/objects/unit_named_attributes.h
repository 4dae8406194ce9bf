// The named attributes of a unit: UNIT.Anzahl, UNIT.Hiebwaffen.Stufe,
// UNIT.Pferd and every other name that is not one of the unit's lists.
//
// A name is tried as one of the unit's own values first, then as a skill
// (only with a selector: Tage or punkte for the days, Stufe for the level,
// Mod for the modifier of reports without skill points), then as an item,
// and last as a tag of the unit block. So UNIT.Hiebwaffen asks for the item
// and UNIT.Hiebwaffen.Stufe for the skill, as players write them.
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CEinheit;

// The value of attrs[0] (with attrs[1] as selector when it is the last
// part) for `unit`; the generic lookup with the whole of `attrs`, default 0,
// when nothing else matches.
CValue unitNamedAttribute(const CEinheit& unit, PathView attrs);

// The days a unit has spent learning a skill: the report's first number, or
// when the report carries no skill points the days the level takes for all
// persons, given the race's modifier for the skill and its bonus in the
// unit's terrain.
int32_t skillDays(const CEinheit& unit, int32_t firstNumber, int32_t level, std::string_view skill);

}  // namespace tavelin
