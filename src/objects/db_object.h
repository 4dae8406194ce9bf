// db: the region and unit databases of the run as lists.
//
// Scripts walk them with rising indices (db.REGION[i] for i from 0), and the
// databases are ordered maps, so the last element reached is kept
// (table_cursor.h) and the next access steps from there: a loop over all
// entries costs one step per entry, with no search by number, instead of a
// walk from the start each time.
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

CValue dbObject(PathView path, const ObjectScope& scope, bool forWriting);

// Forgets the kept places of the db and REPORT[dr] walks. Must follow every
// rebuild of the databases; setBaseReport calls it.
void resetDatabaseCursors();

}  // namespace tavelin
