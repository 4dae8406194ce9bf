// BUILDING; see building_object.h.
#include "objects/building_object.h"

#include "objects/entity_selection.h"
#include "objects/object_support.h"
#include "report/bauwerk.h"
#include "report/report_loader.h"
#include "rules/rule_tables.h"
#include "text/names.h"

namespace tavelin {
namespace {

// What resolveEntity needs to find a building: two error texts, then pointers to the members of
// the report, the region and the script context that hold buildings.
const EntityKind<CBauwerk> kBuilding{
    "Objekt BUILDING unterstuetzt nur einen Index",
    "Falsche Indizierung fuer Objekt BUILDING",
    &CReport::buildings,
    &CRegion::buildings,
    &ScriptContext::building,
};

// The wage bonus of a castle: its stage's bonus for a "Burg" or a type the
// castle stages list with a size; nothing for any other building.
int32_t castleBonus(const CBauwerk& building) {
    const CBurgInfo& stage = castleRule(building.type);
    // A size of 0 is read as "not a castle stage". The name test comes first so that a plain
    // "Burg" keeps its stage's bonus even when that stage has size 0.
    if (!namesEqual(building.type, "Burg") && stage.size() == 0) return 0;
    return stage.bonus();
}

}  // namespace

// Reads attrs[0] at once, so attrs must not be empty. EFFECTS is tried first, then the fixed
// names, and whatever neither answers goes to the generic lookup.
CValue resolveBuildingAttributes(const CBauwerk& building, PathView attrs) {
    CValue list;
    if (named(attrs[0], "EFFECTS") &&
        textListAttribute(building.effects, attrs, "Falsche Indizierung in 'building.effects[idx]'",
                          list))
        return list;
    if (plainName(attrs)) {
        const PathPart& a = attrs[0];
        // Numbers of buildings, units and factions are returned as text, each written in its own
        // base; sizes and counts further down stay integers.
        if (named(a, "Nummer")) return CValue::string(numberText(building.number, buildingBase()));
        if (named(a, "Typ")) return CValue::string(building.type);
        if (named(a, "Name")) return CValue::string(building.name);
        if (named(a, "Beschr")) return CValue::string(building.description);
        if (named(a, "Besitzer")) return CValue::string(numberText(building.owner, unitBase()));
        if (named(a, "Partei")) return CValue::string(numberText(building.faction, factionBase()));
        if (named(a, "Belagerer")) return CValue::string(numberText(building.besieger, unitBase()));
        if (named(a, "Groesse")) return integer(building.size);
        if (named(a, "Unterhalt")) return integer(building.upkeep);
        if (named(a, "Insassen")) return integer(building.persons);
        if (named(a, "Bonus")) return integer(castleBonus(building));
    }
    // Integer 0 is the default handed to the generic lookup.
    return genericLookup(&building, attrs, integer(0));
}

CValue buildingObject(PathView path, const ObjectScope& scope, bool) {
    return resolveEntity(kBuilding, path, scope, resolveBuildingAttributes);
}

}  // namespace tavelin
