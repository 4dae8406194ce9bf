// The configuration root: the block under which the tables that scripts
// load with #config live.
//
// Paths that name neither a variable nor a report object (Tabelle.Zeile)
// are looked up under this block; a first name that names nothing there is
// answered with "Zugriff auf nicht existierendes Object '<name>'!" so a
// mistyped table name does not pass silently as 0.
#pragma once

#include "block/block_base.h"
#include "block/object_path.h"
#include "value/value.h"

namespace tavelin {

// The process-wide root block (marked as configuration root).
CBlockBase& configurationRoot();

// The generic lookup on the root with a default.
CValue lookupConfiguration(const ObjectPath& path, const CValue& defaultValue);

}  // namespace tavelin
