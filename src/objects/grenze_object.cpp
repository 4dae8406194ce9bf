// GRENZE; see grenze_object.h.
#include "objects/grenze_object.h"

#include "objects/object_support.h"
#include "objects/script_context.h"
#include "report/grenze.h"
#include "report/region.h"

namespace tavelin {
namespace {

// The border reader keeps no number of its own, so a border is known by
// its header number where it has one and by its direction otherwise (the
// key under which the region keeps it).
const CGrenze* borderNumbered(const CRegion* region, int32_t number) {
    if (!region) return nullptr;
    for (const auto& border : region->borderList) {
        const bool numbered = border->hasHeaderValues();
        if (numbered ? border->headerInt(0) == number : border->direction == number)
            return border.get();
    }
    return nullptr;
}

}  // namespace

CValue resolveGrenze(const CGrenze* border, PathView attrs) {
    if (attrs.empty()) return existence(border != nullptr);
    if (!border) return objectError("Falsche Indizierung fuer Objekt GRENZE");
    CValue result;
    if (named(attrs[0], "EFFECTS") &&
        textListAttribute(border->effects, attrs, "Falsche Indizierung in 'grenze.effects[idx]'",
                          result))
        return result;
    if (attrs.size() == 1 && attrs[0].indices.empty()) {
        if (named(attrs[0], "Richtung")) return CValue::integer(border->direction);
        if (named(attrs[0], "Typ")) return CValue::string(border->type);
        if (named(attrs[0], "Prozent")) return CValue::integer(border->completion);
    }
    return genericLookup(border, attrs, CValue::integer(0));
}

CValue grenzeObject(PathView path, const ObjectScope&, bool) {
    if (path[0].indices.size() != 1) return objectError("Objekt GRENZE unterstuetzt nur einen Index");
    const int32_t number = path[0].indices[0].intPart();
    return resolveGrenze(borderNumbered(scriptContext().region, number), path.subspan(1));
}

}  // namespace tavelin
