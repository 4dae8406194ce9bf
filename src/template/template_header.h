// The head of an order template: what stands before the region blocks.
//
// The faction line is the one line the game server insists on (game name,
// faction number, password); everything after it up to the first region is
// comment for the player: the checker line, the version and build of the
// tool, the command line, the date, the faction's persons, units and
// points (with changes against the previous report), the economy balance,
// the maps. The script passes run here too, because their header list is
// written right after them.
//
// The pieces are text builders where the wording is the point (tests read
// them without a channel); the writers send them to "tavelin".
#pragma once

#include <cstdint>
#include <string>

namespace tavelin {

class CReport;
class CTemplateContext;

// The faction's own units in a report: their count, their persons and
// (with the rules of the active configuration) their food upkeep.
struct FactionCounts {
    int32_t units = 0;
    int32_t persons = 0;
    int64_t upkeep = 0;
};
FactionCounts countFaction(const CReport& report, int32_t faction);

// The version text and the notice line of the banner; the driver, which
// owns them, sets them at start-up.
void setVersionTexts(std::string version, std::string notice);

// "ERESSEA 1a2b \"password\"\n" (PARTEI for other games).
std::string factionLine(const CReport& base);
// The checker line for the games the checker knows, else empty.
std::string checkerLine(const CReport& base);
// "Achtung: CR-Versionswechsel von V.. auf V..!" or empty.
std::string versionChangeText(const CReport& base, const CReport* previous);
// The "Zugtavelin aus Report Runde ..." line with its leading empty line.
std::string dateLine(const CReport& base);
// Persons, units, heroes and points; empty when the report has no points.
std::string factionSummary(const CReport& base, const CReport* previous,
                           const FactionCounts& counts);

// Writes the header from the faction line through the islands line.
void writeTemplateHead(const CReport& base, const CReport* previous, const FactionCounts& counts,
                       bool timing);

// Sets GAME, $EXECINLINE, $PASSNUM (and $MINPASSES with -mi) and runs the
// passes: one without -mi, with -mi as $PASSNUM steers them, but never more
// than kMaxScriptPasses (an error says so when the limit ends them).
constexpr int kMaxScriptPasses = 100;
void runScriptPasses(CTemplateContext& context, CReport& base);

// The -hb economy balance and goods exchange of the current economy.
void writeEconomyBalance(const CReport& base, const FactionCounts& counts);

}  // namespace tavelin
