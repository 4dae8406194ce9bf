// Unit blocks; see unit_block.h.
//
// The block is written piece by piece in a fixed order; every piece is a
// small function that decides from the switches whether it shows. Texts
// that can grow without bound (descriptions, skill and item lists, script
// output) go through writeWrapped, the fixed lines through formatText, so
// no text is ever cut.
#include "template/unit_block.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "block/saturating.h"
#include "objects/script_context.h"
#include "objects/unit_capacity.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/kampfzauber.h"
#include "report/message.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/schiff.h"
#include "rules/rule_tables.h"
#include "script/script_calls.h"
#include "template/combat_status.h"
#include "template/message_text.h"
#include "template/output_orders.h"
#include "template/passes.h"
#include "template/template_context.h"
#include "template/text_breaking.h"
#include "text/names.h"

namespace tavelin {
namespace {

constexpr const char* kChannel = "tavelin";

void out(std::string_view text) {
    writeChannel(kChannel, text);
}

int infoWidth() {
    return settings().infoLineWidth;
}

// The sign is printed for gains as well as losses. Callers widen one operand to 64 bits before
// subtracting, so the difference of two extreme int32 values still comes out right.
std::string signedText(long long value) {
    return formatText("%+lld", value);
}

// Returns the mapped pointer by value, and nullptr for a missing key, so it suits maps whose
// values are pointers. Callers that take .get() from the returned copy rely on the map itself to
// keep the object alive.
template <typename Map>
auto findIn(const Map& map, int32_t key) -> typename Map::mapped_type {
    auto it = map.find(key);
    return it != map.end() ? it->second : nullptr;
}

// Accepts a null report, so callers can pass the previous report on without asking whether there
// is one.
const CEinheit* unitIn(const CReport* report, int32_t number) {
    return report ? findIn(report->units, number) : nullptr;
}

// Directions run from 0 to 5. Any other value gives nullptr, which writeCaptainLine reads as a
// ship that may leave in any direction.
const char* directionName(int32_t direction) {
    static const char* const kNames[] = {"Nordwesten", "Nordosten",  "Osten",
                                         "Suedosten",  "Suedwesten", "Westen"};
    return direction >= 0 && direction < 6 ? kNames[direction] : nullptr;
}

// Tells whether the first character after blanks and tabs is one of `marks`. Text that is empty or
// all blank has no such character, so the caller decides its result through `emptyCounts`.
bool firstNonBlankIs(std::string_view text, std::string_view marks, bool emptyCounts) {
    size_t p = text.find_first_not_of(" \t");
    if (p == std::string_view::npos) return emptyCounts;
    return marks.find(text[p]) != std::string_view::npos;
}

// A null block, a missing attribute and a none value all give the empty string. That lets callers
// hand over the result of groupOf or factionOf unchecked and try the next source when nothing
// comes back.
std::string attributeText(const CBlockBase* block, std::string_view key) {
    if (!block) return {};
    AttributeView value = block->findAttribute(key);
    return value && !value->isNone() ? value->text() : std::string();
}

// A missing attribute reads as 0, so the flag tests against 0 treat "not in the report" as "not
// set".
int32_t attributeInt(const CBlockBase& block, std::string_view key) {
    AttributeView value = block.findAttribute(key);
    return value ? value->intPart() : 0;
}

// Group 0 means no group. Groups are looked up in the global table, not in the report, and an
// unknown number gives null just as group 0 does.
const CPartei* groupOf(const CEinheit& unit) {
    if (unit.group == 0) return nullptr;
    return findIn(globalGroups(), unit.group).get();
}

// The report's own entry wins over the global table, which serves only factions this report has no
// entry for. The result can still be null.
const CPartei* factionOf(const CReport& report, int32_t faction) {
    if (auto own = findIn(report.factions, faction)) return own.get();
    return findIn(globalFactions(), faction).get();
}

// --- the EINHEIT line ---------------------------------------------------

std::string statusTexts(const CEinheit& unit) {
    // Each piece before the combat status brings its own trailing comma, and the hunger note
    // brings a leading one. The status word can therefore stand alone without a stray separator; a
    // new piece has to follow the same pattern for its side.
    std::string text;
    if (!unit.trueRace.empty()) text += unit.race + ", ";
    if (unit.factionHidden) text += "parteigetarnt, ";
    if (unit.guarding) text += "bewacht, ";
    if (!unit.hitPoints.empty()) text += unit.hitPoints + ", ";
    text += combatStatusWord(unit.combatStatus);
    if (unit.hunger) text += ", hungert";
    return text;
}

void writeHeader(const CTemplateContext& context, const CEinheit& unit) {
    const CReport& report = *context.baseReport;
    // A script hook replaces the whole header: the EINHEIT line, its flags, and the disguise and
    // traitor lines below are all left to it. The hook fills `lines`, and each entry is written
    // with the two-blank indent.
    if (hookDefined("CreateUnitHeader")) {
        CValArray lines;
        callProcedure("CreateUnitHeader", &lines);
        for (const CValue& line : lines.lines()) out(formatText("  %s\n", line.text().c_str()));
        return;
    }
    const std::string number = numberText(unit.number, report.unitBase);
    const std::string flags = unitFlagsText(context, unit);
    // The short form has no empty line before it and no status texts, and it skips the disguise
    // and traitor lines too.
    if (!on(Switch::CommentedTemplate)) {
        out(formatText("  EINHEIT %s;  %s [%d,%d$%s]\n", number.c_str(), unit.name.c_str(),
                       unit.persons, unit.silver, flags.c_str()));
        return;
    }
    out(formatText("\n  EINHEIT %s;  %s [%d,%d$%s] %s\n", number.c_str(), unit.name.c_str(),
                   unit.persons, unit.silver, flags.c_str(), statusTexts(unit).c_str()));
    if (unit.otherFaction != 0) {
        out(formatText("  ; Verkleidet als %s (%s)\n",
                       factionDisplayName(report, unit.otherFaction).c_str(),
                       numberText(unit.otherFaction, report.factionBase).c_str()));
    }
    if (unit.traitor) out("  ; VERR\xC4TER!\n");
}

// --- the commented summary ---------------------------------------------

void writeGroupAndHero(const CEinheit& unit) {
    const bool commented = on(Switch::CommentedTemplate);
    const std::string group = groupName(unit);
    if (commented && !group.empty()) writeWrapped(group, infoWidth(), "  ; In Gruppe: ");
    if (commented && attributeInt(unit, "hero") != 0) out("  ; Heldenstatus!\n");
    // Unlike the two lines above, this one does not depend on the commented template.
    if (attributeInt(unit, "unaided") != 0) out("  ; Bekommt im Kampf keine Hilfe!\n");
}

void writeCaptainLine(const CTemplateContext& context, const CEinheit& unit) {
    if (!on(Switch::CommentedTemplate) || unit.ship == 0 || !unit.region) return;
    const CSchiff* ship = findIn(unit.region->ships, unit.ship);
    // Only the captain gets the line; other units aboard return here, as does a unit whose ship is
    // not listed in its region.
    if (!ship || ship->captain != unit.number) return;
    std::string text = "Kapitaen von " + ship->name + " (" +
                       numberText(ship->number, context.baseReport->buildingBase) + ") ";
    // The coast is looked at only on land. At sea the ship is reported as on open water whatever
    // its coast value says.
    if (!unit.region->isLand()) {
        text += "auf offener See";
    } else if (const char* direction = directionName(ship->coast)) {
        text += std::string(", auslaufen nach ") + direction;
    } else {
        text += ", Ablegerichtung beliebig";
    }
    writeWrapped(text, infoWidth(), "  ; ");
}

void writeNotices(const CEinheit& unit) {
    if (!on(Switch::RegionMessages)) return;
    // The three sources are written one after the other: unit messages, text messages, then
    // message objects. Wrapped lines are indented two further than the first, so a reader can tell
    // a continuation from the next message.
    for (const std::string& line : unit.unitMessages)
        writeWrapped(line, infoWidth(), "  ; ", "  ;   ");
    for (const std::string& line : unit.textMessages)
        writeWrapped(line, infoWidth(), "  ; ", "  ;   ");
    for (const auto& message : unit.messages) {
        if (!message) continue;
        // A message without text (only arguments, in a report without
        // message types) has no line.
        const std::string text = messageText(*message);
        if (!text.empty()) writeWrapped(text, infoWidth(), "  ; > ", "  ;   ");
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // The separator depends on the text so far, not on the position in the list, so empty
        // parts at the front leave no leading comma.
        if (!text.empty()) text += ", ";
        text += part;
    }
    return text;
}

void writeSkills(const CEinheit& unit, const CEinheit* previousUnit) {
    if (!on(Switch::SkillList)) return;
    // The literal is split because a hex escape swallows every hex digit that follows: the "c" of
    // the next syllable would otherwise become part of the character code.
    if (!unit.spells.empty())
        writeWrapped(
            "Spr\xFC"
            "che: " +
                joined(unit.spells),
            infoWidth(), "  ; ");
    if (!unit.combatSpells.empty()) {
        std::vector<std::string> entries;
        for (const auto& spell : unit.combatSpells) {
            // Null entries are skipped before their attributes are read. Name and level come from
            // the spell's attributes; a missing level is written as 0.
            if (!spell) continue;
            entries.push_back(attributeText(spell.get(), "name") + " " +
                              std::to_string(attributeInt(*spell, "level")));
        }
        writeWrapped("Kampfzauber: " + joined(entries), infoWidth(), "  ; ");
    }
    if (!unit.skills.empty()) writeWrapped(skillListText(unit, previousUnit), infoWidth(), "  ; ");
}

void writeItems(const CEinheit& unit) {
    if (!on(Switch::ItemList)) return;
    std::vector<std::string> entries;
    // Silver is left out because the default EINHEIT line already gives the unit's silver in its
    // brackets.
    for (const auto& [name, amount] : unit.items)
        if (!namesEqual(name, "Silber")) entries.push_back(std::to_string(amount) + " " + name);
    // A unit without items gets no empty comment line.
    if (!entries.empty()) writeWrapped(joined(entries), infoWidth(), "  ; ");
}

// --- orders -------------------------------------------------------------

void writeOutputEntry(const CValue& entry) {
    const std::string text = entry.text();
    // The first line keeps the entry's own ';' and needs only the indent. Continuation lines get a
    // new ';', without which the game would read the rest of the comment as an order.
    if (!text.empty() && text[0] == ';') {
        writeWrapped(text, infoWidth(), "    ", "    ; ");
    } else if (isCommentOrder(text)) {
        // As the report's comment lines are written: never cut like an order.
        out("    " + text + "\n");
    } else {
        // Everything else counts as an order and is continued with backslashes, so it has its own
        // width setting instead of the comment width.
        writeWrappedOrder(text, settings().orderLineWidth);
    }
}

// The report's orders give way only to orders that scripts wrote: output
// that only comments (or a meta-command that failed) keeps them.
void writeOrders(CEinheit& unit) {
    const CValArray& output = unit.comments;
    const bool replaced = outputReplacesOrders(unit);
    // In this mode the script output comes first. Report orders follow only when the output does
    // not replace them, and then without blank lines and without lines that begin with '/'.
    if (on(Switch::PersistentComments)) {
        for (const CValue& entry : output.lines()) writeOutputEntry(entry);
        if (replaced) return;
        for (const CValue& order : unit.orders.lines()) {
            const std::string text = order.text();
            if (!firstNonBlankIs(text, "/", true)) out("    " + text + "\n");
        }
        return;
    }
    // Here the order is reversed: report lines first, script output after them. When orders are
    // replaced and not kept, comment lines, '/' lines and blank lines still stay.
    const bool keepAll = !replaced || on(Switch::KeepReportOrders);
    const size_t count = unit.orders.get().lineCount();
    for (size_t i = 0; i < count; ++i) {
        // The text is copied and lines() is asked again on each turn, because the branch below may
        // have changed the array on the turn before.
        const std::string text = unit.orders.lines()[i].text();
        if (keepAll || firstNonBlankIs(text, "/;", true)) {
            out("    " + text + "\n");
        } else {
            // A dropped order is emptied in the unit as well as left out of the template. It is
            // overwritten, not removed, so the index keeps matching the remaining lines. With
            // "ARBEITE" and "// Notiz", replaced orders leave an empty string and "// Notiz", and
            // only the second is written.
            unit.orders.edit().setElement(CValue(static_cast<int32_t>(i)), CValue(std::string()));
        }
    }
    for (const CValue& entry : output.lines()) writeOutputEntry(entry);
}

// --- descriptions shown once per region ----------------------------------

struct ShownDescriptions {
    // Used only to notice a change of region by comparing addresses; it is not followed.
    const CRegion* region = nullptr;
    // Whole descriptions, not their shortened forms, so two texts that differ only near the end
    // count as different.
    std::set<std::string> texts;
};

// One memory for the whole program run, shared by own and foreign units. A foreign unit that
// repeats the description of an own unit in the same region is therefore shortened too.
ShownDescriptions& shownDescriptions() {
    static ShownDescriptions shown;
    return shown;
}

// --- foreign units --------------------------------------------------------

std::string raceWithPrefix(const CTemplateContext& context, const CEinheit& unit) {
    // The most specific prefix wins: the unit's own, then its group's, then its faction's.
    std::string prefix = attributeText(&unit, "typprefix");
    if (prefix.empty()) prefix = attributeText(groupOf(unit), "typprefix");
    if (prefix.empty())
        prefix = attributeText(factionOf(*context.baseReport, unit.faction), "typprefix");
    std::string race = unit.race;
    // For a single person the plural "n" is dropped, so "Elfen" becomes "Elfe". Races beginning
    // with 'K' keep their ending. The test for an empty name must come before back() and race[0].
    if (unit.persons == 1 && !race.empty() && race.back() == 'n' && race[0] != 'K') race.pop_back();
    return prefix + race;
}

bool baseReportKnowsAsWell(const CTemplateContext& context, const CEinheit& unit) {
    const CReport& report = *context.baseReport;
    const CEinheit* known = unitIn(&report, unit.number);
    // A unit the base report lacks is news, which writeForeignUnitBlock marks with '!'.
    if (!known) return false;
    // Units of a faction marked '+' count as known without comparing scores.
    if (factionMarker(report, unit.faction) == '+') return true;
    // Both scores are taken against the base report's turn, so that they can be compared. A tie
    // counts as known.
    return known->informationScore(report.turn) >= unit.informationScore(report.turn);
}

std::string foreignPossessions(const CTemplateContext& context, const CEinheit& unit) {
    const CReport& report = *context.baseReport;
    std::vector<std::string> parts;
    if (unit.silver > 0) {
        // The exact amount is shown only for the report's own faction; for others it goes through
        // maskedSilverText.
        parts.push_back(unit.faction == report.factionNumber ? formatText("%d Silber", unit.silver)
                                                             : maskedSilverText(unit.silver));
    }
    for (const auto& [name, amount] : unit.items)
        if (!namesEqual(name, "Silber")) parts.push_back(std::to_string(amount) + " " + name);
    std::string text = parts.empty() ? std::string() : ", hat: " + joined(parts);
    bool first = true;
    for (const CTalent& skill : unit.skills) {
        // With no persons the total stands in for the share, which avoids a division by zero.
        const int32_t perPerson = unit.persons > 0 ? skill.points / unit.persons : skill.points;
        text += first ? ", Talente: " : ", ";
        text += formatText("%s %d[%d]", skill.name.c_str(), skill.level, perPerson);
        first = false;
    }
    if (!unit.description.empty()) text += "; " + descriptionShown(context, unit.description, 59);
    return text;
}

std::string foreignEntry(const CTemplateContext& context, const CEinheit& unit,
                         const CEinheit* previousUnit) {
    const CReport& report = *context.baseReport;
    std::string text = unit.name + " (" + numberText(unit.number, report.unitBase) + ")";
    // A negative faction number stands for a hidden faction, so neither name nor number is
    // written.
    if (unit.faction < 0) {
        text += ", parteigetarnt";
    } else {
        text += unit.traitor ? ", getarnt als " : ", ";
        text += factionDisplayName(report, unit.faction) + " (" +
                numberText(unit.faction, report.factionBase) + ")";
    }
    if (unit.traitor) text += ", Verr\xE4ter";
    const std::string group = groupName(unit);
    if (!group.empty()) text += ", Mitglied in " + group;
    if (unit.persons > 0) text += formatText(", %d ", unit.persons) + raceWithPrefix(context, unit);
    // The origin is shown only when both reports place the unit in a region and the coordinates
    // differ. An unnamed region is given by its terrain.
    if (previousUnit && previousUnit->region && unit.region &&
        previousUnit->region->coordinates() != unit.region->coordinates()) {
        const CRegion& before = *previousUnit->region;
        text += ", aus " + (before.name.empty() ? before.terrainName() : before.name) +
                formatText(" (%d,%d)", before.x, before.y);
    }
    if (on(Switch::ForeignUnitsVerbose)) text += foreignPossessions(context, unit);
    return text;
}

}  // namespace

// --- public parts -----------------------------------------------------------

std::string factionDisplayName(const CReport& report, int32_t faction) {
    // A stored name starts with its marker character, so "+Name" gives "Name" here and '+' from
    // factionMarker. The test for an empty entry keeps substr(1) and the [0] there within the
    // string.
    auto it = report.factionNames.find(faction);
    if (it == report.factionNames.end() || it->second.empty()) return "unbekannt";
    return it->second.substr(1);
}

char factionMarker(const CReport& report, int32_t faction) {
    // Faction 0, an unknown faction and an empty entry all share the marker '-'.
    if (faction == 0) return '-';
    auto it = report.factionNames.find(faction);
    if (it == report.factionNames.end() || it->second.empty()) return '-';
    return it->second[0];
}

std::string groupName(const CEinheit& unit) {
    return attributeText(groupOf(unit), "name");
}

std::string unitFlagsText(const CTemplateContext& context, const CEinheit& unit) {
    const CReport& report = *context.baseReport;
    const CRegion* region = unit.region;
    // Every flag brings its own leading comma, because the text is placed directly after the '$'
    // in the brackets of the EINHEIT line.
    std::string flags;
    if (unit.ship != 0) {
        const CSchiff* ship = region ? findIn(region->ships, unit.ship) : nullptr;
        // A capital S marks the captain, a small s anyone else aboard. A ship not found in the
        // region also gives the small letter, and its number is still written.
        flags += ship && ship->captain == unit.number ? ",S:" : ",s:";
        flags += numberText(unit.ship, report.buildingBase);
    }
    const std::string& race = unit.effectiveRace();
    const CRasse& rule = raceRule(race);
    // Besides "Untote", the flag goes to races whose rule has no upkeep but does have a weight. A
    // rule with both at 0 does not get it.
    if (namesEqual(race, "Untote") || (rule.upkeep() == 0 && rule.weight() != 0)) flags += ",I";
    const CBauwerk* building =
        unit.building != 0 && region ? findIn(region->buildings, unit.building) : nullptr;
    if (building) {
        // When the building names no owner, the unit in the first occupant slot is taken as the
        // owner.
        const bool owner =
            building->owner == unit.number || (building->owner == 0 && unit.firstOccupantSlot == 1);
        // The upkeep is shown to the owner even without the commented template. The occupancy
        // below needs that switch: an owner in slot 1 of building 1a with capacity 10 gets
        // ",B:1a(1/10)".
        if (owner && building->upkeep != 0) flags += formatText(",U%d", building->upkeep);
        if (on(Switch::CommentedTemplate)) {
            flags += formatText(",%c:%s(%d/%d)", owner ? 'B' : 'b',
                                numberText(building->number, report.buildingBase).c_str(),
                                unit.firstOccupantSlot,
                                buildingRule(building->type)->capacity(building->size));
        }
    }
    return flags;
}

std::string skillListText(const CEinheit& unit, const CEinheit* previousUnit) {
    // True only with a previous unit, so every use of previousUnit guarded by `changes` below may
    // follow the pointer.
    const bool changes = on(Switch::SkillChanges) && previousUnit;
    const bool points = !on(Switch::NoSkillPoints);
    std::vector<std::string> entries;
    for (const CTalent& skill : unit.skills) {
        // Null for a skill the unit did not have before. Its old value then counts as 0, and the
        // whole present value shows as a gain.
        const CTalent* before = changes ? findSkill(*previousUnit, skill.name) : nullptr;
        std::string entry = skill.name + " ";
        if (namesEqual(skill.name, "Tarnung") && unit.stealth >= 0)
            entry += std::to_string(unit.stealth) + "/";
        entry += std::to_string(skill.level);
        if (points) {
            // Points are shown per person. 300 points among 5 persons give 60; if it was 150 among
            // 5 before, the entry reads "[60(+30)]".
            const int32_t perPerson = unit.persons > 0 ? skill.points / unit.persons : skill.points;
            entry += " [" + std::to_string(perPerson);
            if (changes) {
                // The old share is divided by the old number of persons, so a unit that took in
                // recruits without skill shows a loss although its total is unchanged.
                const int32_t persons = previousUnit->persons;
                const int32_t old =
                    before ? (persons > 0 ? before->points / persons : before->points) : 0;
                if (old != perPerson) entry += "(" + signedText(int64_t{perPerson} - old) + ")";
            }
            entry += "]";
        } else if (changes) {
            const int32_t old = before ? before->level : 0;
            if (old != skill.level) entry += " (" + signedText(int64_t{skill.level} - old) + ")";
        }
        // Aura belongs to the magic skill's entry and is added to the same string, so it stays
        // beside that skill in the list.
        if (namesEqual(skill.name, "Magie") && unit.maxAura > 0) {
            entry += ", Aura " + std::to_string(unit.aura);
            if (changes && previousUnit->aura != unit.aura)
                entry += "(" + signedText(int64_t{unit.aura} - previousUnit->aura) + ")";
            entry += " [" + std::to_string(unit.maxAura);
            if (changes && previousUnit->maxAura != unit.maxAura)
                entry += "(" + signedText(int64_t{unit.maxAura} - previousUnit->maxAura) + ")";
            entry += "]";
        }
        entries.push_back(std::move(entry));
    }
    return joined(entries);
}

namespace {

// The length of the next segment of an order that does not fit: up to and
// including the last blank within `room`, so that the blank ends this line
// and the join restores it. A word longer than the room is cut inside, but
// never behind a backslash of the order: the continuation backslash after
// it would become a literal backslash and end the order there.
size_t orderSegmentLength(std::string_view order, size_t room) {
    // With room 10, "MACHE 5 Schwert" has its last blank at index 7, so the segment is the 8
    // characters "MACHE 5 ". A blank at index 0 does not count, since it would fill a line with
    // nothing but that blank.
    const size_t blank = order.substr(0, room).find_last_of(' ');
    if (blank != std::string_view::npos && blank > 0) return blank + 1;
    // Reading order[cut - 1] requires an order at least `room` long. writeWrappedOrder calls this
    // only for orders that are longer.
    size_t cut = room;
    while (cut > 0 && order[cut - 1] == '\\') --cut;
    // A run of backslashes from the start: cut between two pairs.
    if (cut == 0) cut = room - room % 2;
    // At least 1 for any room of 2 or more, which the caller's loop needs in order to end. Its
    // smallest room is 3: width 8, less the indent of 4 and the backslash.
    return cut;
}

}  // namespace

void writeWrappedOrder(std::string_view order, int orderWidth) {
    // The game joins a line that ends in a backslash with the next line as
    // it stands, leading blanks included, so continuation lines get no
    // indent; every line, backslash included, stays within the width.
    const size_t width = static_cast<size_t>(std::max(orderWidth, 8));
    std::string_view indent = "    ";
    // The last line carries no backslash and may use the full width, while the others give up one
    // character for it. At width 20 an order of 16 characters fits on the first line; a longer one
    // is split after at most 15.
    while (order.size() > width - indent.size()) {
        const size_t length = orderSegmentLength(order, width - indent.size() - 1);
        // The views are not terminated at the segment's end, so both lengths must be passed
        // explicitly.
        out(formatText("%.*s%.*s\\\n", static_cast<int>(indent.size()), indent.data(),
                       static_cast<int>(length), order.data()));
        order.remove_prefix(length);
        indent = {};
    }
    out(formatText("%.*s%.*s\n", static_cast<int>(indent.size()), indent.data(),
                   static_cast<int>(order.size()), order.data()));
}

// `limit` only decides which descriptions may be shortened; the length of the shortened form is
// fixed below. The repeats are found through context.currentRegion, which must therefore name the
// region being written.
std::string descriptionShown(const CTemplateContext& context, const std::string& description,
                             size_t limit) {
    if (!on(Switch::StripDuplicateDescriptions) || description.size() <= limit) return description;
    ShownDescriptions& shown = shownDescriptions();
    if (shown.region != context.currentRegion) {
        shown.region = context.currentRegion;
        shown.texts.clear();
    }
    // The first occurrence in the region is shown whole, the repeats cut.
    if (shown.texts.insert(description).second) return description;
    return description.substr(0, 57) + " ...";
}

// Needed when the same region object may be written again: the address alone would look unchanged,
// and descriptions from the earlier run would count as repeats.
void forgetShownDescriptions() {
    shownDescriptions() = ShownDescriptions();
}

void writeWeightLine(const CEinheit& unit, std::string_view channel) {
    const UnitCapacities capacities = unitCapacities(unit);
    std::string line = formatText("  ; Gew: %.2fGE", unit.weight());
    const CEinheit::Item* horses = findItem(unit, "Pferd");
    // The riding part needs both a riding capacity and at least one "Pferd".
    if (capacities.riding > 0 && horses && horses->second >= 1) {
        // The load is the capacity less what is still free: 100 with 40 free gives
        // "60.00GE/100.00GE".
        line += formatText("  Reiten: %.2fGE/%.2fGE", capacities.riding - capacities.freeRiding,
                           capacities.riding);
    }
    // Too many horses for walking replaces the walking figures with a warning instead of adding to
    // them.
    if (capacities.horsesLeftWalking > 0) {
        const int32_t surplus = capacities.horsesLeftWalking;
        line += formatText("  (%d Pferd%s zuviel!)", surplus, surplus >= 2 ? "e" : "");
    } else {
        line += formatText("  Gehen: %.2fGE/%.2fGE", capacities.walking - capacities.freeWalking,
                           capacities.walking);
    }
    writeChannel(channel, line + "\n");
}

void writeUnitBlock(CTemplateContext& context, CEinheit& unit, CReport* previousReport) {
    // Stays set after this function returns; writeRegionBlocks clears it once all regions are
    // written.
    context.currentUnit = &unit;
    // Hooks called while the block is written (CreateUnitHeader, the
    // capacity hook, the line filter) see this unit as UNIT.
    ContextScope<CEinheit> current(scriptContext().unit, &unit);
    // Units are matched by number. Null for a unit that is new or when there is no previous
    // report, in which case the skill list shows no changes.
    const CEinheit* previousUnit = unitIn(previousReport, unit.number);
    const int width = infoWidth();
    writeHeader(context, unit);
    writeGroupAndHero(unit);
    if (on(Switch::UnitDescriptions) && !unit.description.empty())
        writeWrapped(descriptionShown(context, unit.description, 60), width, "  ; ");
    if (on(Switch::WeightSummary)) writeWeightLine(unit, kChannel);
    writeCaptainLine(context, unit);
    if (on(Switch::ShowPrivateDescriptions) && !unit.privateDescription.empty())
        writeWrapped("Privat: " + unit.privateDescription, width, "  ; ");
    if (on(Switch::CommentedTemplate))
        for (const std::string& line : unit.effects) writeWrapped(line, width, "  ; ");
    writeNotices(unit);
    writeSkills(unit, previousUnit);
    writeItems(unit);
    // The orders come last, below all comment lines. This step can empty orders in the unit, which
    // is why the unit is not const here.
    writeOrders(unit);
}

void writeForeignUnitBlock(CTemplateContext& context, const CEinheit& unit,
                           CReport* previousReport) {
    const CEinheit* previousUnit = unitIn(previousReport, unit.number);
    // A unit is left out only if it was in the previous report at the same coordinates and under
    // the same faction. If either region is missing, it is written.
    if (on(Switch::OnlyNewForeignUnits) && previousUnit && previousUnit->region && unit.region &&
        previousUnit->region->coordinates() == unit.region->coordinates() &&
        previousUnit->faction == unit.faction) {
        return;
    }
    // Written after the test above, so that skipped units leave no empty lines behind.
    out("\n");
    std::string first = "  ; ";
    // Two characters complete the first prefix: the faction marker, then '!' for news or a blank.
    // That makes it six characters long, like the continuation prefix, so the wrapped text lines
    // up.
    first += factionMarker(*context.baseReport, unit.faction);
    first += baseReportKnowsAsWell(context, unit) ? ' ' : '!';
    writeWrapped(foreignEntry(context, unit, previousUnit), infoWidth(), first, "  ;   ");
}

}  // namespace tavelin
