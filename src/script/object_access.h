// How the evaluator reaches the report objects and the configuration tables.
//
// A path whose first name is an object name (region, unit, db, ...) and that
// has an index or a member is handed to the object model; any other path
// with an index or member that is not a variable goes to the generic lookup
// on the configuration root (the tables that #config loads). Both sit above
// the script engine, so they install themselves here at start-up; without
// them the object paths give a none value and the configuration paths the
// integer 0, as before the first #config.
#pragma once

#include <functional>
#include <string_view>

#include "block/object_path.h"
#include "value/value.h"

namespace tavelin {

// Resolves an object path to one value. `forWriting` is set only while the
// path is the target of an assignment; the handler may then answer with a
// reference value to the attribute being assigned.
using ObjectHandler = std::function<CValue(const ObjectPath& path, bool forWriting)>;
void setObjectHandler(ObjectHandler handler);
const ObjectHandler& objectHandler();

// Whether `name` is one of the object names (region, grenze, unit, einheit,
// partei, ship, schiff, building, burg, report, things, races, db), compared
// with namesEqual.
bool isObjectName(std::string_view name);

// The generic attribute lookup on the configuration root with a default.
using ConfigurationLookup =
    std::function<CValue(const ObjectPath& path, const CValue& defaultValue)>;
void setConfigurationLookup(ConfigurationLookup lookup);
const ConfigurationLookup& configurationLookup();

// Process-wide: true while the evaluator resolves an assignment target, so
// that the object model can tell reading from writing.
bool& assignmentTargetFlag();

}  // namespace tavelin
