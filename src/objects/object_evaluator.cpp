// The evaluator's entry into the report objects; see object_evaluator.h.
#include "objects/object_evaluator.h"

#include "objects/configuration_root.h"
#include "objects/db_object.h"
#include "objects/grenze_object.h"
#include "objects/object_registry.h"
#include "objects/partei_object.h"
#include "objects/region_object.h"
#include "objects/report_object.h"
#include "objects/rules_objects.h"
#include "objects/script_context.h"
#include "script/object_access.h"

namespace tavelin {

// The empty scope marks a path that comes straight from a script: no unit and no list region are
// chosen yet, so the resolvers must work from the path's own indices and the script context.
CValue evaluateObject(const ObjectPath& path, bool forWriting) {
    return resolveObject(PathView(path), ObjectScope{}, forWriting);
}

// The order of these registrations does not matter, because the names already have their places in
// the table. Unit, ship and building are not entered here; until their module registers them,
// their paths give the none value.
void installObjectModel() {
    registerObject("region", regionObject);
    registerObject("grenze", grenzeObject);
    registerObject("partei", parteiObject);
    registerObject("report", reportObject);
    registerObject("things", thingsObject);
    registerObject("races", racesObject);
    registerObject("db", dbObject);
    setObjectHandler(evaluateObject);
    setConfigurationLookup(lookupConfiguration);
    installScriptReportModel();
}

}  // namespace tavelin
