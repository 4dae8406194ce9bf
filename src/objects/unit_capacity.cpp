// Carrying capacities of units; see unit_capacity.h.
//
// The computation follows the game's own rules: horses are ridden (two per
// riding level and person) or led (one per person plus four per riding
// level and person, three in Verdanon), a wagon needs the horses of its own
// weight's worth of horse capacity, and where horses run short races with
// a wagon-pulling rule pull the wagons themselves. All counts are integers
// with C's truncating division, as the game computes them.
#include "objects/unit_capacity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "block/saturating.h"
#include "objects/object_support.h"
#include "objects/script_context.h"
#include "output/diagnostics.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/talent.h"
#include "rules/rule_tables.h"
#include "script/script_calls.h"
#include "text/names.h"

namespace tavelin {
namespace {

// An item rule's weight or capacity, or the default where the rules give
// nothing usable.
double ruleValue(double value, double fallback) {
    return value < 0.001 ? fallback : value;
}

int32_t itemAmount(const CEinheit& unit, std::string_view name) {
    const CEinheit::Item* item = findItem(unit, name);
    return item ? item->second : 0;
}

int32_t skillLevel(const CEinheit& unit, std::string_view name) {
    const CTalent* skill = findSkill(unit, name);
    return skill ? skill->level : 0;
}

// Horses a person can lead per riding level: fewer in Verdanon.
int32_t leadFactor(const CEinheit& unit) {
    const CReport* report = scriptContext().baseReport;
    if (!report && unit.region) report = unit.region->report();
    return report && namesEqual(report->gameName, "Verdanon") ? 3 : 4;
}

// The hook's answer, if it gave one that can be used.
bool capacitiesFromHook(const CEinheit& unit, DiagnosticContext* context, UnitCapacities& out) {
    CValue result;
    const std::vector<CValue> arguments{CValue::string(numberText(unit.number, unitBase()))};
    if (!callFunction(kCapacityHook, arguments, result)) return false;
    const CValue& answer = result.deref();
    if (!answer.isArray() || answer.items().size() != 6) {
        report(context, kCapacityHookError);
        return false;
    }
    const std::vector<CValue>& v = answer.items();
    out.riding = v[0].number();
    out.freeRiding = v[1].number();
    out.horsesLeftRiding = v[2].intPart();
    out.walking = v[3].number();
    out.freeWalking = v[4].number();
    out.horsesLeftWalking = v[5].intPart();
    return true;
}

}  // namespace

const CTalent* findSkill(const CEinheit& unit, std::string_view name) {
    for (const CTalent& skill : unit.skills)
        if (namesEqual(skill.name, name)) return &skill;
    return nullptr;
}

const CEinheit::Item* findItem(const CEinheit& unit, std::string_view name) {
    for (const CEinheit::Item& item : unit.items)
        if (namesEqual(item.first, name)) return &item;
    return nullptr;
}

UnitCapacities builtinUnitCapacities(const CEinheit& unit) {
    const double wagonWeight = ruleValue(itemRule("Wagen").weight(), 40);
    const double wagonCapacity = ruleValue(itemRule("Wagen").capacity(), 140);
    const double horseWeight = ruleValue(itemRule("Pferd").weight(), 50);
    const double horseCapacity = ruleValue(itemRule("Pferd").capacity(), 20);

    // The counts come from the report and may be anything a 32-bit field
    // holds: they are combined in 64 bits (a product of three in double)
    // and held in the 32-bit range where they are compared with the
    // unit's horses and wagons. A negative riding level counts as none.
    const int64_t wagons = itemAmount(unit, "Wagen");
    const int64_t horses = itemAmount(unit, "Pferd");
    const int64_t level = std::max(0, skillLevel(unit, "Reiten"));
    const int64_t persons = unit.persons;
    const double personWeight = unit.personWeight();

    const int64_t horsesPerWagon = saturated(wagonWeight / horseCapacity);
    const int64_t rideable = saturated(2.0 * level * persons);
    const int64_t leadable = saturated(persons + double(leadFactor(unit)) * level * persons);
    const double goods =
        unit.weight() - wagons * wagonWeight - horses * horseWeight - persons * personWeight;
    auto perWagon = [&](int64_t h) { return horsesPerWagon == 0 ? 0 : h / horsesPerWagon; };

    UnitCapacities c;
    const int64_t ridden = std::min(rideable, horses);
    if (horses > 0 && ridden > 0) {
        const int64_t drawn = std::min(wagons, perWagon(ridden));
        c.riding = (ridden - horsesPerWagon * drawn) * horseCapacity + drawn * wagonCapacity;
        c.freeRiding = c.riding - persons * personWeight - goods - (wagons - drawn) * wagonWeight;
        c.horsesLeftRiding = saturated(horses - ridden);
    } else {
        c.horsesLeftRiding = saturated(horses);
    }

    const int64_t led = std::min(leadable, horses);
    const int64_t drawnByHorses = std::min({wagons, rideable, perWagon(led)});
    int64_t wagonsLeft = wagons - drawnByHorses;
    int64_t pulledByPersons = 0;
    int64_t freePersons = persons;
    const int64_t pullers = raceRule(unit.effectiveRace()).wagonPullers();
    if (wagonsLeft > 0 && pullers != 0) {
        const int64_t leaders = (led + level) / (level + 1);
        const int64_t pulled = (persons - leaders) / pullers;
        if (pulled >= 1) {
            pulledByPersons = std::min(wagonsLeft, pulled);
            wagonsLeft -= pulledByPersons;
            freePersons = persons - pullers * pulledByPersons;
        }
    }
    c.walking = double(led - horsesPerWagon * drawnByHorses) * horseCapacity +
                double(pulledByPersons + drawnByHorses) * wagonCapacity +
                double(freePersons) * unit.personCapacity();
    c.freeWalking = c.walking - goods - wagonsLeft * wagonWeight;
    c.horsesLeftWalking = horses > led ? saturated(horses - led) : 0;
    return c;
}

UnitCapacities unitCapacities(const CEinheit& unit, DiagnosticContext* context) {
    UnitCapacities fromHook;
    if (capacitiesFromHook(unit, context, fromHook)) return fromHook;
    return builtinUnitCapacities(unit);
}

}  // namespace tavelin
