// db: the region and unit databases of the run as lists.
//
// Scripts walk them with rising indices (db.REGION[i] for i from 0), and the
// databases are ordered maps, so the position of the last access is kept
// and the next one steps from there: a loop over all entries costs a step
// per entry instead of a walk from the start each time.
#pragma once

#include "objects/object_registry.h"
#include "script/value.h"

namespace tavelin {

CValue dbObject(PathView path, const ObjectScope& scope, bool forWriting);

// Forgets the kept positions (after the databases were rebuilt).
void resetDatabaseCursors();

}  // namespace tavelin
