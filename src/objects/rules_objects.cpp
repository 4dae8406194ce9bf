// THINGS and RACES; see rules_objects.h.
#include "objects/rules_objects.h"

#include <string>

#include "objects/object_support.h"
#include "rules/item_info.h"
#include "rules/race.h"
#include "rules/rule_tables.h"

namespace tavelin {
namespace {

// Both objects take one name and one attribute of its rule record.
CValue ruleAttribute(PathView path, const char* object, const CBlockBase& (*rule)(std::string_view)) {
    // Exactly one index and one attribute are accepted. The checks run before the rule lookup,
    // which reads both the index and the path behind it.
    if (path[0].indices.size() != 1)
        return objectError(std::string("Falsche Indizierung fuer Objekt ") + object);
    if (path.size() < 2) return objectError(kNoAttribute);
    if (path.size() > 2)
        return objectError(std::string("Subattribute werden fuer ") + object +
                           ".<attribut> nicht unterstuetzt");
    // The index is taken as text, so a numeric index is also looked up as a name.
    const CBlockBase& record = rule(path[0].indices[0].text());
    return genericLookup(&record, path.subspan(1), CValue::integer(0));
}

// Function pointers do not convert between return types. These wrappers give both lookups the
// exact signature that ruleAttribute takes.
const CBlockBase& item(std::string_view name) { return itemRule(name); }
const CBlockBase& race(std::string_view name) { return raceRule(name); }

}  // namespace

CValue thingsObject(PathView path, const ObjectScope&, bool) {
    return ruleAttribute(path, "THINGS", item);
}

CValue racesObject(PathView path, const ObjectScope&, bool) {
    return ruleAttribute(path, "RACES", race);
}

}  // namespace tavelin
