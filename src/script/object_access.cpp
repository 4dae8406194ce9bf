// The installed object handler and configuration lookup, and the table of
// object names.
#include "script/object_access.h"

#include <array>

#include "text/names.h"

namespace tavelin {
namespace {

// Holds the process-wide slots through which higher layers plug in their lookups, and the names
// that select the object lookup. The slots are function-local statics, built on first use, so
// installing works at any point of start-up. They stay empty until set, and calling an empty one
// throws.
ObjectHandler& handler() {
    static ObjectHandler function;
    return function;
}

ConfigurationLookup& configuration() {
    static ConfigurationLookup function;
    return function;
}

constexpr std::array<std::string_view, 13> kObjectNames = {
    "region",   "grenze", "unit",   "einheit", "partei", "ship", "schiff",
    "building", "burg",   "report", "things",  "races",  "db",
};

}  // namespace

void setObjectHandler(ObjectHandler function) {
    handler() = std::move(function);
}
const ObjectHandler& objectHandler() {
    return handler();
}

bool isObjectName(std::string_view name) {
    for (std::string_view object : kObjectNames)
        if (namesEqual(name, object)) return true;
    return false;
}

void setConfigurationLookup(ConfigurationLookup function) {
    configuration() = std::move(function);
}
const ConfigurationLookup& configurationLookup() {
    return configuration();
}

// Callers write through the reference; nothing here resets it, so whoever sets it must clear it.
bool& assignmentTargetFlag() {
    static bool flag = false;
    return flag;
}

}  // namespace tavelin
