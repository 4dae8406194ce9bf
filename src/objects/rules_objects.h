// THINGS and RACES: the item and race rules of the game configuration.
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

CValue thingsObject(PathView path, const ObjectScope& scope, bool forWriting);
CValue racesObject(PathView path, const ObjectScope& scope, bool forWriting);

}  // namespace tavelin
