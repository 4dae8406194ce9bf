// The unit blocks of the order template.
//
// A unit of the faction gets the EINHEIT line the game server needs, a
// commented summary (flags, disguise, group, description, weights, skills,
// items) and its orders: the report's orders, the lines scripts produced
// for it (its output list), or both, by the rules of --fullcom and -rc;
// only orders in the output list replace the report's (output_orders.h). A
// unit of another faction gets a foreign unit block, a comment only.
//
// Everything goes to the channel "tavelin". Orders are wrapped at the order
// line width (-wc) with the game's continuation backslash; comments at the
// info line width (-w) by writeWrapped.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

class CEinheit;
class CReport;
class CTemplateContext;

// The unit block of a unit of the faction. The unit becomes the context's
// current unit. Order lines that output replaces are emptied in the unit.
void writeUnitBlock(CTemplateContext& context, CEinheit& unit, CReport* previousReport);

// The comment block of a unit shown but not commanded (another faction's,
// or the faction's own outside the -gr group).
void writeForeignUnitBlock(CTemplateContext& context, const CEinheit& unit,
                           CReport* previousReport);

// The -l line: weight, and riding and walking load against capacity.
void writeWeightLine(const CEinheit& unit, std::string_view channel);

// --- parts, shared with the region block and the tests ---

// What stands between "$" and "]" of the EINHEIT line.
std::string unitFlagsText(const CTemplateContext& context, const CEinheit& unit);

// The skill list of -t (and -td against `previousUnit`, which may be null).
std::string skillListText(const CEinheit& unit, const CEinheit* previousUnit);

// Writes one order to "tavelin", indented by four blanks and, when longer
// than `orderWidth`, cut into lines that end in the game's continuation
// backslash: at a blank (which ends its line), inside a word only when the
// word is longer than the line. Continuation lines are not indented, so
// that the game, joining each line with the next as it stands, reads the
// order exactly as it was.
void writeWrappedOrder(std::string_view order, int orderWidth);

// --strip-duplicate-descr: the description as the unit block shows it.
// The first occurrence of a text in a region is shown whole; a repeat of a
// text longer than `limit` is shortened to 57 characters and " ...".
std::string descriptionShown(const CTemplateContext& context, const std::string& description,
                             size_t limit);

// Starts the first-occurrence rule afresh (a new region block).
void forgetShownDescriptions();

// The name of a faction as the template writes it: the report's faction
// name without its marker, "unbekannt" for a faction the report lacks; and
// the marker ("-" for faction 0 and for unknown factions).
std::string factionDisplayName(const CReport& report, int32_t faction);
char factionMarker(const CReport& report, int32_t faction);

// The name of the unit's group, empty when it has none.
std::string groupName(const CEinheit& unit);

}  // namespace tavelin
