// The head of an order template; see template_header.h.
//
// Numbers that compare two reports (persons, units, heroes, points) are
// taken from each report's own units, not from the report's summary
// fields, so that a report cut down by hand still adds up in the header.
#include "output/stopwatch.h"
#include "template/template_header.h"

#include <algorithm>
#include <string>
#include <utility>

#include "block/saturating.h"
#include "objects/report_economy.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/islands.h"
#include "report/karte.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "rules/race.h"
#include "rules/rule_tables.h"
#include "script/variables.h"
#include "template/calendar.h"
#include "template/passes.h"
#include "template/template_context.h"
#include "template/text_breaking.h"
#include "template/unit_block.h"
#include "text/names.h"

namespace tavelin {
namespace {

// A function-local static holds the text for the whole run: setVersionTexts() fills it through the
// returned reference and writeTemplateHead() reads it. Until then it is empty.
std::string& versionTextSlot() {
    static std::string text;
    return text;
}
std::string& noticeSlot() {
    static std::string text;
    return text;
}

// The line builders below return complete lines with their own newlines, so nothing is appended
// here.
void write(const std::string& text) {
    writeChannel("tavelin", text);
}

bool isEressea(const CReport& report) {
    return playsEressea(report.gameName);
}

// "heroes" and "max_heroes" of the faction's own block (0 when absent).
std::pair<int32_t, int32_t> heroes(const CReport& report) {
    // A faction missing from the map and an entry holding a null pointer both count as having no
    // heroes.
    auto it = report.factions.find(report.factionNumber);
    if (it == report.factions.end() || !it->second) return {0, 0};
    AttributeView current = it->second->findAttribute(std::string_view("heroes"));
    AttributeView maximum = it->second->findAttribute(std::string_view("max_heroes"));
    return {current ? current->intPart() : 0, maximum ? maximum->intPart() : 0};
}

// Must hold before pointsPercent() is called, since that divides by the average.
bool hasPoints(const CReport& report) {
    return report.points > 0 && report.averagePoints > 0;
}

double pointsPercent(const CReport& report) {
    // The factor 100.0 moves the whole expression into floating point, so nothing is truncated:
    // 150 points against an average of 120 give 125.0.
    return report.points * 100.0 / report.averagePoints;
}

// The change between two counts, exact whatever the counts are.
long long difference(int32_t now, int32_t before) {
    // Widened before subtracting, because the difference of two int32_t values may not fit one:
    // 2000000000 - (-2000000000) is 4000000000.
    return static_cast<long long>(now) - before;
}

// Without a previous report the changes in brackets are left out. The hero part depends on the
// base report alone: it appears once max_heroes there is at least 1. `now` must hold the counts of
// the base report's faction.
std::string personsLine(const CReport& base, const CReport* previous, const FactionCounts& now) {
    auto [hero, maxHero] = heroes(base);
    if (!previous) {
        if (maxHero >= 1)
            return formatText(" ; Personen: %d, Einheiten: %d, Helden: %d/%d\n", now.persons,
                              now.units, hero, maxHero);
        return formatText(" ; Personen: %d, Einheiten: %d\n", now.persons, now.units);
    }
    // The older report is counted for the base report's faction number, so both sides of the
    // comparison concern the same faction.
    FactionCounts before = countFaction(*previous, base.factionNumber);
    if (maxHero >= 1) {
        auto [oldHero, oldMax] = heroes(*previous);
        // %+lld prints a sign even for no change: 12 persons after 15 show as "12 (-3)", an
        // unchanged count as "(+0)".
        return formatText(
            " ; Personen: %d (%+lld), Einheiten: %d (%+lld), Helden: %d/%d (%+lld/%+lld)\n",
            now.persons, difference(now.persons, before.persons), now.units,
            difference(now.units, before.units), hero, maxHero, difference(hero, oldHero),
            difference(maxHero, oldMax));
    }
    return formatText(" ; Personen: %d (%+lld), Einheiten: %d (%+lld)\n", now.persons,
                      difference(now.persons, before.persons), now.units,
                      difference(now.units, before.units));
}

// Needs hasPoints(base), which factionSummary() checks first. The change is the difference of two
// percentages, not a relative growth: 125% now after 100% before prints +25.00%.
std::string pointsLine(const CReport& base, const CReport* previous) {
    const double percent = pointsPercent(base);
    // A previous report without points (or without an average) has no
    // percentage to compare with; dividing by its average would be nonsense.
    if (previous && hasPoints(*previous))
        return formatText(" ; Punkte: %d (%.2f%% des Durchschnitts, %+.2f%%)\n", base.points,
                          percent, percent - pointsPercent(*previous));
    return formatText(" ; Punkte: %d (%.2f%% des Durchschnitts)\n", base.points, percent);
}

std::string exchangeFactionName(const CReport& base, int32_t faction) {
    // The numbers 0 and -1 get fixed names here and never reach the lookup in the report.
    if (faction == 0) return "Monster";
    if (faction == -1) return "parteigetarnt";
    return factionDisplayName(base, faction);
}

// Writes one entry per exchange partner, and no heading at all when nothing was exchanged.
void writeGoodsExchange(const CReport& base) {
    const GoodsExchange& goods = currentEconomy().goods;
    if (goods.empty()) return;
    write("\n ; Warenaustausch:\n");
    for (const auto& [faction, items] : goods) {
        std::string line = exchangeFactionName(base, faction) + "(" +
                           numberText(faction, base.factionBase) + "): ";
        bool first = true;
        for (const auto& [item, amount] : items) {
            if (!first) line += ", ";
            // The sign gives the direction of the balance, as in "+5 " or "-3 " before the item
            // name.
            line += formatText("%+d ", amount) + item;
            first = false;
        }
        writeWrapped(line, settings().infoLineWidth, " ; ", " ;        ");
    }
}

// Puts nothing into the template: the result goes to the trace only. countIslands() runs whether
// or not timing is set, and the bracket opened before it is closed after it.
void writeIslands(bool timing) {
    if (timing) trace(" [");
    const Stopwatch watch;
    const int islands = countIslands();
    if (timing)
        trace(formatText("%d Inseln (%1.2f sek.)]\n", islands,
                         timingSeconds(watch.elapsedMillis())));
}

}  // namespace

// Walks every region's unit list and counts the units carrying this faction number. Any report can
// be passed, which lets personsLine() count the previous one the same way.
FactionCounts countFaction(const CReport& report, int32_t faction) {
    FactionCounts counts;
    int64_t persons = 0;  // held in the range at the end: a damaged report may carry huge counts
    for (const CRegion* region : report.regions().order()) {
        for (const auto& unit : region->unitList) {
            if (unit->faction != faction) continue;
            ++counts.units;
            persons += unit->persons;
            const double upkeep = raceRule(unit->effectiveRace()).upkeep();
            // Fractions are cut off per unit, not on the total: with an upkeep of 2.5, two units
            // of 3 persons add 7 each, so 14 and not 15.
            if (upkeep != 0) counts.upkeep += static_cast<int64_t>(upkeep * unit->persons);
        }
    }
    counts.persons = saturated(persons);
    return counts;
}

// Has to be called before writeTemplateHead() for the texts to appear; they then stay for later
// templates.
void setVersionTexts(std::string version, std::string notice) {
    versionTextSlot() = std::move(version);
    noticeSlot() = std::move(notice);
}

std::string factionLine(const CReport& base) {
    // The password in the report wins; the one from the settings is used only when the report has
    // none.
    const std::string& password = base.password.empty() ? settings().password : base.password;
    return formatText("%s %s %c%s%c\n", isEressea(base) ? "ERESSEA" : "PARTEI",
                      numberText(base.factionNumber, base.factionBase).c_str(), '"',
                      password.c_str(), '"');
}

// Gives an empty text for games not in the list. The report's recruiting cost becomes the -r
// value, so a cost of 75 yields "-r75".
std::string checkerLine(const CReport& base) {
    static const char* const kCheckedGames[] = {"eressea", "e3", "empiria", "vinyambar i",
                                                "vinyambar ii"};
    for (const char* game : kCheckedGames)
        if (namesEqual(base.gameName, game))
            return formatText("\n ; ECHECK -l -w4 -r%d\n", base.recruitingCost);
    return {};
}

// Empty when there is no previous report or the version is the same, which the caller tests. It
// has no newline because the template and the trace each add their own ending.
std::string versionChangeText(const CReport& base, const CReport* previous) {
    if (!previous || previous->version == base.version) return {};
    return formatText("Achtung: CR-Versionswechsel von V%d auf V%d!", previous->version,
                      base.version);
}

std::string dateLine(const CReport& base) {
    const GameDate date = calendar(base);
    const std::string month(date.monthName);
    // In a game of age 1 the week is left out and only month and year are printed.
    if (base.age == 1)
        return formatText("\n ; Zugtavelin aus Report Runde %d  (%s %d)\n", base.turn,
                          month.c_str(), date.year);
    return formatText("\n ; Zugtavelin aus Report Runde %d  (%d. Woche, %s, %d)\n", base.turn,
                      date.week, month.c_str(), date.year);
}

std::string factionSummary(const CReport& base, const CReport* previous,
                           const FactionCounts& counts) {
    // Without points or an average the whole summary is dropped, the persons line included.
    if (!hasPoints(base)) return {};
    return personsLine(base, previous, counts) + pointsLine(base, previous);
}

void writeTemplateHead(const CReport& base, const CReport* previous, const FactionCounts& counts,
                       bool timing) {
    write(factionLine(base));
    write(checkerLine(base));
    write(formatText("\n ; %s, %s\n", versionTextSlot().c_str(), noticeSlot().c_str()));
    // Both macros are fixed when this source file is compiled, so the stamp changes only when it
    // is compiled again.
    write(" ; [" __DATE__ " " __TIME__ "]\n");
    writeWrapped(settings().commandLineComment, settings().infoLineWidth, " ; ", " ;         ");
    if (std::string change = versionChangeText(base, previous); !change.empty()) {
        write(formatText(" ; %s\n", change.c_str()));
        if (timing) trace(change + "\n");
    }
    write(dateLine(base));
    write(factionSummary(base, previous, counts));
    writeIslands(timing);
}

// $PASSNUM is shared with the scripts: the loop stores the number, the pass may change it, and the
// comparison afterwards decides what follows. With a pass count of 2 and untouched $PASSNUM,
// passes 1 and 2 run. If pass 1 sets it to 5, one more pass runs as number 5 and, as 5 >= 2, ends
// the loop.
void runScriptPasses(CTemplateContext& context, CReport& base) {
    storeConstant("GAME", CValue(base.gameName));
    storeGlobal("$EXECINLINE", CValue::integer(1));
    storeGlobal("$PASSNUM", CValue::integer(1));
    const int minimumPasses = settings().passCount;
    if (minimumPasses >= 1) storeGlobal("$MINPASSES", CValue::integer(minimumPasses));
    PassNumbering numbering{1, minimumPasses >= 1, true};
    // `passes` counts real runs apart from the pass number, which scripts can move backwards; the
    // limit therefore still takes effect.
    for (int passes = 1;; ++passes) {
        runPass(context, base, numbering);
        numbering.firstPass = false;
        // Scripts see 1 during the first pass only.
        storeGlobal("$EXECINLINE", CValue::integer(0));
        // Without a minimum there is exactly one pass, and $PASSNUM is not consulted.
        if (minimumPasses < 1) return;
        // A script that keeps setting $PASSNUM back would never let the
        // passes end; the template is written after the last one run.
        if (passes >= kMaxScriptPasses) {
            report(&context.header,
                   formatText("FEHLER: Multipass-Interpretation nach %d Durchlaeufen abgebrochen, "
                              "$PASSNUM wird immer wieder zurueckgesetzt!",
                              kMaxScriptPasses));
            return;
        }
        // Looked up afresh after each pass, since the scripts may have changed it; a missing
        // variable counts as 0.
        const CValue* passNumber = findVariable(nullptr, "$PASSNUM");
        const long scriptPass = passNumber ? passNumber->intPart() : 0;
        if (scriptPass != numbering.passNumber) {
            numbering.passNumber = scriptPass;  // a script chose the next pass
            continue;
        }
        if (scriptPass >= minimumPasses) return;
        ++numbering.passNumber;
        // The variable must follow the counter: if it kept the old number, the next comparison
        // would take it for a script's choice.
        storeGlobal("$PASSNUM", CValue::integer(static_cast<int32_t>(numbering.passNumber)));
    }
}

// `counts` must come from the same base report, as its upkeep is added to the recorded expenses.
// The wealth is the silver carried by the faction's own units, summed here over all regions.
void writeEconomyBalance(const CReport& base, const FactionCounts& counts) {
    const ReportEconomy& economy = currentEconomy();
    long silver = 0;
    for (const CRegion* region : base.regions().order())
        for (const auto& unit : region->unitList)
            if (unit->faction == base.factionNumber) silver += unit->silver;
    write("\n ; Wirtschaftsbilanz:\n");
    write(formatText(" ; Gesamteinkommen:%9ld Silber\n", static_cast<long>(economy.income)));
    write(formatText(" ; Gesamtausgaben: %9ld Silber %s\n",
                     static_cast<long>(counts.upkeep + economy.expenses),
                     base.version < 41 ? "(z.Zt. ohne kostenpfl. Talente)" : ""));
    // \xF6 is the ISO-8859-1 byte for the o umlaut; the escape ends there because "g" is no
    // hexadecimal digit.
    write(formatText(" ; Gesamtverm\xF6gen: %9ld Silber\n", silver));
    writeGoodsExchange(base);
}

}  // namespace tavelin
