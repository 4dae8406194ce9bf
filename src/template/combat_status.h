// The words the template shows for a unit's combat status and for the
// silver of a foreign unit.
//
// Both can be set by the game's configuration file: chapter "Kampfstatus"
// maps status numbers to words, chapter "SilverMasks" names what a foreign
// unit's silver looks like above each threshold. Without the chapters the
// built-in words apply; the combat status numbers changed meaning with
// report version 57 (two new states at the front), so the built-in words
// follow the report-57 flag that the loader keeps.
//
// The chapters are read from the active rules file once per run; tests put
// that back with resetCombatStatusWords().
#pragma once

#include <cstdint>
#include <string>

namespace tavelin {

// The word of a combat status number ("unbekannt" for numbers nobody names).
std::string combatStatusWord(int32_t status);

// How a foreign unit's silver reads when the unit is not the faction's own:
// by the SilverMasks chapter, else " Silberkassette" from 5000 on and
// " Silberbeutel" below.
std::string maskedSilverText(int32_t silver);

// Test support: read the chapters again on next use.
void resetCombatStatusWords();

}  // namespace tavelin
