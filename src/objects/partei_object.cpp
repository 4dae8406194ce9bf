// PARTEI; see partei_object.h.
#include "objects/partei_object.h"

#include "objects/object_support.h"
#include "report/partei.h"
#include "report/report_loader.h"

namespace tavelin {

// Reads attrs[0] unchecked, so callers must handle the bare existence test first. A name used with
// other indices than its row expects, such as "nummer" with an index, falls through to the generic
// lookup.
CValue resolveParteiAttributes(const CPartei& partei, PathView attrs) {
    const PathPart& attr = attrs[0];
    if (attrs.size() == 1) {
        if (named(attr, "nummer") && attr.indices.empty())
            return CValue::string(numberText(partei.number(), factionBase()));
        // The index is the other faction's number as written in the report's base, so "10" means
        // 36 in base 36. A faction without an entry gives status 0, the same as a stored 0.
        if (named(attr, "allianz") && attr.indices.size() == 1) {
            const int32_t other = numberFromIndex(attr.indices[0], factionBase());
            auto found = partei.allianceStatus.find(other);
            return CValue::integer(found == partei.allianceStatus.end() ? 0 : found->second);
        }
    }
    return genericLookup(&partei, attrs, CValue::integer(0));
}

CValue parteiObject(PathView path, const ObjectScope&, bool) {
    static const char* const kBadIndex = "Falsche Indizierung fuer Objekt PARTEI";
    const PathPart& object = path[0];
    // The sign is tested on the index's integer part; the number itself is then read from its text
    // in the faction base.
    if (object.indices.size() != 1 || object.indices[0].intPart() < 0)
        return objectError(kBadIndex);
    const int32_t number = numberFromIndex(object.indices[0], factionBase());
    const auto& factions = globalFactions();
    auto found = factions.find(number);
    const CPartei* partei = found == factions.end() ? nullptr : found->second.get();
    // The existence test must come before the null check: an unknown faction alone answers 0, and
    // becomes an error once an attribute is asked of it.
    if (path.size() == 1) return existence(partei != nullptr);
    if (!partei) return objectError(kBadIndex);
    return resolveParteiAttributes(*partei, path.subspan(1));
}

}  // namespace tavelin
