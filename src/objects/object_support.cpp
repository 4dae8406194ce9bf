// Helpers of the report objects; see object_support.h.
#include "objects/object_support.h"

#include "block/block_base.h"
#include "objects/script_context.h"
#include "output/settings.h"
#include "report/report.h"
#include "script/number_base.h"
#include "text/names.h"

namespace tavelin {

bool named(const PathPart& part, std::string_view name) { return namesEqual(part.name, name); }

bool isSizeOnly(PathView rest) {
    return rest.size() == 1 && rest[0].indices.empty() && named(rest[0], "size");
}

// Reads attrs[0] unchecked, so attrs must not be empty. "effects.size" passes; "effects[0].size"
// does not, because the list part carries an index.
bool asksSize(PathView attrs) { return attrs[0].indices.empty() && isSizeOnly(attrs.subspan(1)); }

// Writes `position` only on success. For size 3 the index 2 passes while 3 and -1 fail; for size 0
// every index fails.
bool positionOf(const CValue& index, int64_t size, bool integerOnly, int32_t& position) {
    if (integerOnly && !index.isInteger()) return false;
    if (!integerOnly && !index.isNumber() && !index.isString()) return false;
    const int32_t i = index.intPart();
    if (i < 0 || i >= size) return false;
    position = i;
    return true;
}

CValue genericLookup(const CBlockBase* block, PathView rest, const CValue& defaultValue) {
    if (rest.empty() || !block) return defaultValue;
    // lookupFrom is given an ObjectPath of its own, so the viewed parts are copied into one first.
    ObjectPath path(rest.begin(), rest.end());
    return CBlockBase::lookupFrom(block, path, defaultValue, false);
}

bool textListAttribute(const std::vector<std::string>& list, PathView attrs,
                       const char* indexError, CValue& result) {
    // Has to come before the test for a missing index, since a size request has no index either
    // and would be handed back as unanswered.
    if (asksSize(attrs)) {
        result = CValue::integer(static_cast<int32_t>(list.size()));
        return true;
    }
    if (attrs[0].indices.empty()) return false;
    int32_t i = 0;
    // A further part after the entry, as in "effects[0].name", is an error too, because an entry
    // is plain text without attributes.
    if (attrs[0].indices.size() != 1 || attrs.size() > 1 ||
        !positionOf(attrs[0].indices[0], static_cast<int64_t>(list.size()), false, i)) {
        result = objectError(indexError);
        return true;
    }
    result = CValue::string(list[static_cast<size_t>(i)]);
    return true;
}

CReport* baseReport() { return scriptContext().baseReport; }

int unitBase() { return baseReport() ? baseReport()->unitBase : 10; }
int factionBase() { return baseReport() ? baseReport()->factionBase : 10; }
int buildingBase() { return baseReport() ? baseReport()->buildingBase : 10; }

// Works on the index's text, not its numeric value: the text "12" is 12 in base 10 but 38 in base
// 36.
int32_t numberFromIndex(const CValue& index, int base) {
    return integerFromBase(index.text(), base);
}

// Reads the switch rather than the base report, so it needs no report to be loaded.
int scriptUnitBase() { return on(Switch::Base36Units) ? 36 : 10; }

}  // namespace tavelin
