// The table of report objects that scripts can name: region, grenze, unit,
// partei, ship, building, report, things, races and db.
//
// Each object is one resolver function. The table is filled at start-up by
// the modules that implement the objects (object_evaluator.cpp for the
// report objects, the unit, ship and building module for theirs), so a new
// object is added in its own file without touching the others. Names are
// matched with namesEqual in the order of the table; the order is fixed up
// front so that a later registration keeps its place.
//
// Objects reach each other through the table too: REGION.UNIT[i] and
// db.UNIT[i] hand the rest of their path to the unit resolver, with the
// entity they already chose in the scope.
#pragma once

#include <span>
#include <string_view>

#include "block/object_path.h"
#include "value/value.h"

namespace tavelin {

class CBauwerk;
class CEinheit;
class CRegion;
class CSchiff;

// A part of an object path: the first part names the object (with its
// indices), the following parts are its attribute and sub-attributes.
using PathView = std::span<const PathPart>;

// What the caller of a resolver already knows.
struct ObjectScope {
    // Set when the caller chose the unit itself (db.UNIT[i], REPORT[dr].UNIT[n]):
    // the resolver takes these views (either may be null: no such unit) and
    // ignores the indices of the object part.
    bool unitChosen = false;
    CEinheit* reportUnit = nullptr;
    CEinheit* databaseUnit = nullptr;
    // The region from whose list the path came (REGION.UNIT[i],
    // REGION.SHIP[i], REGION.BUILDING[i]); null for a path of a script.
    CRegion* listRegion = nullptr;
};

// Resolves `path` (path[0] is the object's own part). `forWriting` is set
// while the path is the target of an assignment.
using ObjectResolver = CValue (*)(PathView path, const ObjectScope& scope, bool forWriting);

// Enters or replaces the resolver of an object name ("unit", "einheit", ...).
// A name outside the fixed table is appended after it.
void registerObject(std::string_view name, ObjectResolver resolver);

// The resolver for a name (namesEqual, first match in table order), or
// null when the name is no object or its module is not installed.
ObjectResolver findObject(std::string_view name);

// Resolves through the table; a name without resolver gives the none value.
CValue resolveObject(PathView path, const ObjectScope& scope = {}, bool forWriting = false);

}  // namespace tavelin
