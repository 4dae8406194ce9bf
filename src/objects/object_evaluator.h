// The entry from the expression evaluator into the report objects.
//
// The evaluator hands every path whose first name is an object name and
// that carries an index or an attribute to evaluateObject; the answer is one
// script value, an error value with its German message where the path does
// not fit. installObjectModel() puts this behind the evaluator's object
// interface, the configuration root behind its configuration lookup, fills
// the object table with the report objects, and installs the script
// context as the engine's report model. The run calls it once at start-up.
#pragma once

#include "block/object_path.h"
#include "value/value.h"

namespace tavelin {

CValue evaluateObject(const ObjectPath& path, bool forWriting);

void installObjectModel();

}  // namespace tavelin
