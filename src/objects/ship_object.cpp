// SHIP; see ship_object.h.
#include "objects/ship_object.h"

#include "objects/entity_selection.h"
#include "objects/object_support.h"
#include "report/report_loader.h"
#include "report/schiff.h"
#include "rules/ship_info.h"

namespace tavelin {
namespace {

// The fields are filled by position, and the first two are both strings, so swapping them would
// still compile. The member pointers name where ships are found: in the report, in a region and in
// the script context.
const EntityKind<CSchiff> kShip{
    "Objekt SHIP unterstuetzt nur einen Index",
    "Falsche Indizierung fuer Objekt SHIP",
    &CReport::ships,
    &CRegion::ships,
    &ScriptContext::ship,
};

// The most the ship carries: the report's word if it gave one, else what
// the rules give for the entry's type, count and damage.
CValue maximumLoad(const CSchiff& ship) {
    // Zero or a negative value counts as not given: 500 is returned as it stands, 0 falls through
    // to the rules.
    if (ship.maxLoad > 0) return integer(ship.maxLoad);
    return integer(shipCapacity(ship.type, ship.count, ship.damage));
}

}  // namespace

CValue resolveShipAttributes(const CSchiff& ship, PathView attrs) {
    CValue list;
    // When this yields no value, the search goes on below, down to the generic lookup.
    if (named(attrs[0], "EFFECTS") &&
        textListAttribute(ship.effects, attrs, "Falsche Indizierung in 'ship.effects[idx]'", list))
        return list;
    if (plainName(attrs)) {
        const PathPart& a = attrs[0];
        // Ship numbers are written in the building base, as UNIT.Schiff does, so the two texts can
        // be compared.
        if (named(a, "Nummer")) return CValue::string(numberText(ship.number, buildingBase()));
        if (named(a, "Typ")) return CValue::string(ship.type);
        if (named(a, "Name")) return CValue::string(ship.name);
        if (named(a, "Beschr")) return CValue::string(ship.description);
        if (named(a, "Kapitaen")) return CValue::string(numberText(ship.captain, unitBase()));
        if (named(a, "Partei")) return CValue::string(numberText(ship.faction, factionBase()));
        if (named(a, "Kueste")) return integer(ship.coast);
        if (named(a, "Anzahl")) return integer(ship.count);
        if (named(a, "Schaden")) return integer(ship.damage);
        if (named(a, "Prozent")) return integer(ship.completion);
        if (named(a, "Ladung")) return integer(ship.load);
        if (named(a, "MaxLadung")) return maximumLoad(ship);
        if (named(a, "MaxGroesse")) return integer(shipFullSize(ship.type));
        // Depends on the type alone, while MaxLadung also takes in the report's value, count and
        // damage.
        if (named(a, "Kapazitaet")) return integer(shipTypeCapacity(ship.type));
        if (named(a, "Insassen")) return integer(ship.persons);
    }
    return genericLookup(&ship, attrs, integer(0));
}

// The write flag is ignored, so both kinds of request resolve alike.
CValue shipObject(PathView path, const ObjectScope& scope, bool) {
    return resolveEntity(kShip, path, scope, resolveShipAttributes);
}

}  // namespace tavelin
