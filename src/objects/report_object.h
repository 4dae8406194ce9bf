// REPORT: the base report (without index) and what all reports knew some
// turns ago (REPORT[dr], dr = 0 the newest turn, -1 the turn before).
#pragma once

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

CValue reportObject(PathView path, const ObjectScope& scope, bool forWriting);

// Forgets the kept places of the REPORT[dr].REGION[i] and
// REPORT[dr].MESSAGE[i] walks (table_cursor.h).
void resetReportCursors();

}  // namespace tavelin
