// Named unit attributes; see unit_named_attributes.h.
//
// The plain values are one table of name and getter, tried in order, so
// that the order of the rows is the order in which names win.
#include "objects/unit_named_attributes.h"

#include <algorithm>
#include <climits>
#include <string>

#include "block/saturating.h"
#include "objects/object_support.h"
#include "objects/unit_capacity.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/talent.h"
#include "rules/rule_tables.h"
#include "text/names.h"
#include "text/regex.h"

namespace tavelin {
namespace {

// Null for a unit without a region, because the report is reached only through the region; callers
// must handle that.
const CReport* reportOf(const CEinheit& unit) {
    return unit.region ? unit.region->report() : nullptr;
}

// Prefers the base of the unit's own report, and falls back to the global one when no report can
// be reached.
int unitFactionBase(const CEinheit& unit) {
    const CReport* report = reportOf(unit);
    return report ? report->factionBase : factionBase();
}

// Unlike numberOrZero, this writes a number of 0 as text too, so the script gets a string in every
// case.
CValue factionText(const CEinheit& unit, int32_t number) {
    return CValue::string(numberText(number, unitFactionBase(unit)));
}

// A number of a unit or building, or the integer 0 when there is none.
CValue numberOrZero(int32_t number, int base) {
    // The result type differs by case: integer 0 for none, otherwise a string in the given base.
    return number == 0 ? CValue::integer(0) : CValue::string(numberText(number, base));
}

// The faction name entry: a status mark and the name.
std::string factionEntry(const CEinheit& unit) {
    // Every path returns at least one character, which the rows "status" and "parteiname" rely on:
    // they split the entry after the first character, so "-Monster" gives "-" and "Monster". An
    // empty name in the report's table is therefore skipped in favour of the fixed texts.
    const CReport* report = reportOf(unit);
    if (report) {
        auto found = report->factionNames.find(unit.faction);
        if (found != report->factionNames.end() && !found->second.empty()) return found->second;
    }
    if (unit.faction == 0) return "-Monster";
    if (unit.faction == -1) return "-parteigetarnt";
    return "-unbekannt";
}

bool hasMetaCommands(const CEinheit& unit) {
    // The pattern wants whitespace between the slashes and the hash: "// #x" counts, "//#x" does
    // not. The first hit ends the scan.
    for (const CValue& order : unit.orders.get().items())
        if (regexMatch("//\\s+#", order.text())) return true;
    return false;
}

using Getter = CValue (*)(const CEinheit&);

// A row with withoutSelectorOnly set is skipped when a selector follows the name, which leaves the
// name free for a skill of the same name.
struct PlainRow {
    const char* name;
    Getter get;
    bool withoutSelectorOnly;
};

// Only Tarnung is held back for a selector: UNIT.Tarnung gives the stealth value, while
// UNIT.Tarnung.Stufe passes this table and reaches the skill. The lambdas capture nothing, which
// lets them convert to the plain function pointer of the row.
const PlainRow kPlainRows[] = {
    {"Anzahl", [](const CEinheit& u) { return integer(u.persons); }, false},
    {"Aura", [](const CEinheit& u) { return integer(u.aura); }, false},
    {"Auramax", [](const CEinheit& u) { return integer(u.maxAura); }, false},
    {"Hunger", [](const CEinheit& u) { return integer(u.hunger); }, false},
    {"Silber", [](const CEinheit& u) { return integer(u.silver); }, false},
    {"Partei", [](const CEinheit& u) { return factionText(u, u.faction); }, false},
    {"Bauwerk", [](const CEinheit& u) { return numberOrZero(u.building, buildingBase()); }, false},
    {"Position", [](const CEinheit& u) { return integer(u.firstOccupantSlot); }, false},
    {"Schiff", [](const CEinheit& u) { return numberOrZero(u.ship, buildingBase()); }, false},
    {"Bewacht", [](const CEinheit& u) { return integer(u.guarding); }, false},
    {"Kampfstatus", [](const CEinheit& u) { return integer(u.combatStatus); }, false},
    {"Parteitarnung", [](const CEinheit& u) { return integer(u.factionHidden); }, false},
    {"Verraeter", [](const CEinheit& u) { return integer(u.traitor); }, false},
    {"Anderepartei", [](const CEinheit& u) { return factionText(u, u.otherFaction); }, false},
    {"Verkleidung", [](const CEinheit& u) { return factionText(u, u.otherFaction); }, false},
    {"privat", [](const CEinheit& u) { return CValue::string(u.privateDescription); }, false},
    {"beschr", [](const CEinheit& u) { return CValue::string(u.description); }, false},
    {"parteiname", [](const CEinheit& u) { return CValue::string(factionEntry(u).substr(1)); },
     false},
    {"status", [](const CEinheit& u) { return CValue::string(factionEntry(u).substr(0, 1)); },
     false},
    {"Tarnung", [](const CEinheit& u) { return integer(u.stealth); }, true},
    {"temp", [](const CEinheit& u) { return numberOrZero(u.tempNumber, unitBase()); }, false},
    {"alias", [](const CEinheit& u) { return numberOrZero(u.alias, unitBase()); }, false},
    {"hasmetas", [](const CEinheit& u) { return integer(hasMetaCommands(u) ? 1 : 0); }, false},
};

// The skill's value for a selector; false when the selector does not ask
// for a skill (the search then goes on).
bool skillValue(const CEinheit& unit, const CTalent& skill, std::string_view selector,
                CValue& out) {
    // Both selectors go through skillDays, so they also answer for reports without skill points.
    if (namesEqual(selector, "Tage") || namesEqual(selector, "punkte")) {
        out = CValue::integer(skillDays(unit, skill.points, skill.level, skill.name));
        return true;
    }
    if (namesEqual(selector, "Stufe")) {
        out = CValue::integer(skill.level);
        return true;
    }
    // The points field is read as the modifier only while the switch is on. With the switch off,
    // Mod is not a skill selector and the caller goes on to the items.
    if (namesEqual(selector, "Mod") && on(Switch::NoSkillPoints)) {
        out = CValue::integer(skill.points);
        return true;
    }
    return false;
}

}  // namespace

int32_t skillDays(const CEinheit& unit, int32_t firstNumber, int32_t level,
                  std::string_view skill) {
    if (!on(Switch::NoSkillPoints)) return firstNumber;
    // The level the report shows holds the race's bonus and its bonus in the
    // unit's terrain; the days belong to the level learnt (at least 0).
    const std::string race = unit.effectiveRace();
    int64_t steps = int64_t{level} - raceRule(race).skillModifier(skill);
    if (unit.region) steps -= terrainSkillRule(race, unit.region->terrainName(), skill);
    steps = std::max<int64_t>(steps, 0);
    // In double: the product of a report's persons and level overflows 64 bits
    // at the extremes, and wherever it fits the 32-bit result it is exact.
    return saturated(double(unit.persons) * double(steps + 1) * double(steps) * 15.0);
}

CValue unitNamedAttribute(const CEinheit& unit, PathView attrs) {
    const PathPart& name = attrs[0];
    // True for exactly two parts without any index; a longer or indexed path can match neither a
    // skill nor the exception for Tarnung.
    const bool hasSelector = attrs.size() == 2 && name.indices.empty() && attrs[1].indices.empty();
    for (const PlainRow& row : kPlainRows) {
        if (row.withoutSelectorOnly && hasSelector) continue;
        // The selector is not consulted here, so a matching row answers for UNIT.Anzahl.x just as
        // for UNIT.Anzahl.
        if (named(name, row.name)) return row.get(unit);
    }
    if (hasSelector) {
        CValue value;
        // A known skill with an unknown selector does not end the search; the items and the
        // generic lookup still get their turn.
        if (const CTalent* skill = findSkill(unit, name.name))
            if (skillValue(unit, *skill, attrs[1].name, value)) return value;
    }
    if (const CEinheit::Item* item = findItem(unit, name.name))
        return CValue::integer(item->second);
    return genericLookup(&unit, attrs, CValue::integer(0));
}

}  // namespace tavelin
