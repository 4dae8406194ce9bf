// How much a unit can carry, riding and walking, and what is left of it.
//
// The game server does not report carrying capacities; players need them
// for every move, so the tool computes them from the unit's persons, race,
// riding skill, horses and wagons and the item rules. A script may take the
// computation over with the hook function CalcUnitCapacities; a hook that
// answers with anything but six values is reported and the built-in
// computation stands in, so a broken script never leaves the template
// without numbers.
//
// The unit's own weight (persons, items, silver) is CEinheit::weight().
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "report/einheit.h"

namespace tavelin {

class DiagnosticContext;
struct CTalent;

struct UnitCapacities {
    double riding = 0;              // 0: what the unit carries riding
    double freeRiding = 0;          // 1: riding capacity less the load
    int32_t horsesLeftRiding = 0;   // 2: horses nobody rides
    double walking = 0;             // 3: what the unit carries walking
    double freeWalking = 0;         // 4: walking capacity less the load
    int32_t horsesLeftWalking = 0;  // 5: horses nobody leads
};

// The name of the hook function scripts define to compute capacities.
inline constexpr const char* kCapacityHook = "CalcUnitCapacities";
// What a hook that does not answer with six values gets told.
inline constexpr const char* kCapacityHookError =
    "FEHLER: '#func CalcUnitCapacities' muss ein Array mit sechs Werten liefern!";

// The capacities: the hook's answer if the scripts define it and it gives
// six values, else the built-in computation. A wrong answer is reported in
// `context` (the output list the unit's lines go to), or without one.
UnitCapacities unitCapacities(const CEinheit& unit, DiagnosticContext* context = nullptr);

// The built-in computation alone.
UnitCapacities builtinUnitCapacities(const CEinheit& unit);

// What the capacities read from a unit, shared with the unit's script
// object: the first skill (item) whose name is namesEqual to `name`, or
// null.
const CTalent* findSkill(const CEinheit& unit, std::string_view name);
const CEinheit::Item* findItem(const CEinheit& unit, std::string_view name);

}  // namespace tavelin
