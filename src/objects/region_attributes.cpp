// Region attributes by name; see region_attributes.h.
#include "objects/region_attributes.h"

#include <cstdint>
#include <string>

#include "objects/object_support.h"
#include "objects/region_economy.h"
#include "report/region.h"
#include "report/resource.h"
#include "text/names.h"

namespace tavelin {
namespace {

// Pairs a name with a member pointer, so one loop in regionAttribute serves all these integers.
struct Field {
    const char* name;
    int32_t CRegion::*member;
};

// The integers the region block gave for these tags.
constexpr Field kFields[] = {
    {"Bauern", &CRegion::peasants}, {"Pferde", &CRegion::horses},
    {"Baeume", &CRegion::trees},    {"Mallorn", &CRegion::mallorn},
    {"Eisen", &CRegion::iron},      {"Silber", &CRegion::silver},
    {"Unterhalt", &CRegion::entertainment}, {"Rekruten", &CRegion::recruits},
    {"Lohn", &CRegion::wage},       {"Laen", &CRegion::laen},
    {"Strasse", &CRegion::road},
};

// The view is empty when the resource is unlisted, its pointer is null or it has no number tag;
// the caller then goes on to its next source.
AttributeView resourceNumber(const CRegion& region, std::string_view name) {
    auto found = region.resources.find(compactKey(name));
    if (found == region.resources.end() || !found->second) return {};
    return found->second->findAttribute("number");
}

}  // namespace

// The first match decides, so the order of the tests is part of the result: coordinates and map
// character, the two mallorn cases, resource numbers, the field table, computed values and last
// the block's own tags.
CValue regionAttribute(const CRegion& region, std::string_view name) {
    if (namesEqual(name, "X")) return integer(region.x);
    if (namesEqual(name, "Y")) return integer(region.y);
    if (namesEqual(name, "Z")) return integer(region.z);
    if (namesEqual(name, "Char")) return CValue::string(std::string(1, region.mapSymbol()));
    // A mallorn value above 1 is the number of trees, which are mallorn; the
    // value 1 only flags that the trees are mallorn.
    if (namesEqual(name, "Baeume") && region.mallorn > 1) return integer(region.mallorn);
    // With mallorn 1 and trees 300 the answer is 300, not the flag. With mallorn 250 this test
    // fails and the name goes on to the resources and the field table.
    if (namesEqual(name, "Mallorn") && region.mallorn == 1) return integer(region.trees);
    // A resource's number wins over the region's own integer of the same name, so the field table
    // is only the fallback.
    if (AttributeView number = resourceNumber(region, name)) return *number;
    for (const Field& field : kFields)
        if (namesEqual(name, field.name)) return integer(region.*field.member);
    if (namesEqual(name, "Insel")) return CValue::string(std::string(attributeKeyText(region.island)));
    if (namesEqual(name, "Einnahmen")) return integer(regionIncome(region));
    if (namesEqual(name, "Ausgaben")) return integer(regionExpenses(region));
    if (namesEqual(name, "verorkt")) return integer(region.orcified ? 1 : 0);
    // The built-in count calls regionAttribute again for the resource names it needs, so those
    // names must not lead back to this one.
    if (namesEqual(name, "arbeitsplaetze")) return integer(regionWorkplaces(region));
    // Tags are read last, so a tag that shares a name with an entry above does not replace that
    // answer.
    AttributeView tag = region.findAttribute(name);
    return tag ? *tag : CValue();
}

}  // namespace tavelin
