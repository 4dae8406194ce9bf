// One script pass over the map; see passes.h.
//
// The pass walks the region database (the best record of every place), but
// hooks see the base report's own region wherever the base report has one:
// that is the record that holds the faction's units and whose output lists
// the region writer prints. A place the base report lacks is visited only
// when its database record carries a "visibility" text (with --fullregs).
#include "template/passes.h"

#include <string>

#include "objects/script_context.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/schiff.h"
#include "script/definition_registry.h"
#include "script/script_calls.h"
#include "script/statement_executor.h"
#include "script/variables.h"
#include "template/output_orders.h"
#include "template/template_context.h"
#include "text/names.h"

namespace tavelin {
namespace {

constexpr const char* kCurrentMeta = "$CURRENTMETA";

void setCurrentMeta(int32_t index) {
    storeGlobal(kCurrentMeta, CValue::integer(index));
}

bool execInline() {
    const CValue* value = findVariable(nullptr, "$EXECINLINE");
    return value && value->truth();
}

// The -pi display: one console line rewritten in place, shown only where a
// person watches a console.
class Progress {
  public:
    Progress(const CTemplateContext& context, const PassNumbering& numbering)
        : enabled_(on(Switch::ProgressDisplay) && progressShown()), context_(context) {
        if (enabled_ && numbering.multiPass)
            prefix_ = formatText("Pass %ld: ", numbering.passNumber);
    }

    bool enabled() const { return enabled_; }
    void unitFinished() { ++finished_; }

    void step(std::string_view suffix) {
        if (!enabled_) return;
        write(formatText("\r%sEinheiten: %3d%% - ", prefix_.c_str(), percent()) +
              std::string(suffix));
    }
    // "OnUnit(%s)" and its kin, padded so that a longer line before is
    // overwritten.
    void unitStep(const char* hook, const std::string& number, int padding) {
        if (enabled_) step(std::string(hook) + "(" + number + ")" + std::string(padding, ' '));
    }

    void regionStep(const char* hook, const CRegion& region) {
        if (!enabled_) return;
        std::string where = region.z != 0 ? formatText("(%d,%d,%d)", region.x, region.y, region.z)
                                          : formatText("(%d,%d)", region.x, region.y);
        write(formatText("\r%sEinheiten: %3d%% - %s%s", prefix_.c_str(), percent(), hook,
                         where.c_str()));
    }

    void clear() {
        if (enabled_) write("\r" + std::string(70, ' '));
    }

    // The final line rewrites the open progress line in place and ends it
    // with its own line feed.
    void finish() {
        if (enabled_)
            finishProgressLine(formatText("\r%sEinheiten: %3d%% \n", prefix_.c_str(), percent()));
    }

  private:
    int percent() const {
        return context_.ownUnitCount > 0 ? finished_ * 100 / context_.ownUnitCount : 0;
    }
    void write(const std::string& line) { progressLine(line); }

    bool enabled_;
    const CTemplateContext& context_;
    std::string prefix_;
    int finished_ = 0;
};

// The region a pass visits at a place, or null when it is not visible.
CRegion* visitedRegion(CReport& baseReport, const Coordinates& at, CRegion* databaseBest) {
    if (CRegion* own = baseReport.regions().at(at); own && own->kind != CRegion::kNeighbourOnly)
        return own;
    if (!databaseBest) return nullptr;
    AttributeView visibility = databaseBest->findAttribute(std::string_view("visibility"));
    return visibility && visibility->isString() ? databaseBest : nullptr;
}

// Whether entry `index` of the output list is exactly `line`.
bool outputEntryEquals(const CValArray& output, size_t index, const std::string& line) {
    const std::vector<CValue>& entries = output.lines();
    return index < entries.size() && entries[index].isString() && entries[index].str() == line;
}

// The game reads a line that starts with "//" as a comment order only when
// the marker stands alone ("//#after" is an unknown order and lost), and
// sends it back in the next report, where a line holding a double quote or
// a backslash, and after a turn without orders every line, keeps only its
// first 1023 bytes.
constexpr size_t kLongestKeptOrder = 1023;

// The meta-command line as the game keeps it: one blank between the marker
// and the '#' (the game turns blanks and tabs there into one blank).
std::string withBlankAfterMarker(std::string text) {
    const size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text.compare(at, 2, "//") != 0) return text;
    const size_t hash = text.find_first_not_of(" \t", at + 2);
    if (hash != std::string::npos && text[hash] == '#') text.replace(at + 2, hash - at - 2, " ");
    return text;
}

void runCommentMetaCommands(CEinheit& unit, const CReport& baseReport) {
    const bool fullComments = on(Switch::PersistentComments);
    std::vector<CValue>& orders = *unit.orders.edit().mutableItems();
    size_t outputIndex = 0;
    for (size_t k = 0; k < orders.size(); ++k) {
        const std::string line = orders[k].text();
        if (isMetaCommandLine(line)) {
            const long lineNumber = k < unit.orderLines.size() ? unit.orderLines[k] : 0;
            setCurrentMeta(outputEntryEquals(unit.comments, outputIndex, line)
                               ? static_cast<int32_t>(outputIndex)
                               : -1);
            std::string text = line;
            runMetaCommand(text, baseReport.fileName, lineNumber, &unit.comments.edit(),
                           MetaHome::OrderLine);
            setCurrentMeta(-1);
            text = withBlankAfterMarker(std::move(text));
            if (text.size() > kLongestKeptOrder)
                report(&unit.comments.edit(),
                       formatText("%s(%ld) : Warnung: Der Metabefehl ist %d Zeichen lang, das "
                                  "Spiel gibt nur die ersten %d davon zurueck!",
                                  baseReport.fileName.c_str(), lineNumber,
                                  static_cast<int>(text.size()),
                                  static_cast<int>(kLongestKeptOrder)));
            // An unchanged output entry takes even a change the loose
            // comparison does not see (the blank after the marker).
            if (!fullComments) {
                orders[k] = CValue(text);
            } else if (text != line) {
                if (outputEntryEquals(unit.comments, outputIndex, line)) {
                    (*unit.comments.edit().mutableItems())[outputIndex] = CValue(text);
                } else if (!namesEqual(text, line)) {
                    report(&unit.comments.edit(),
                           formatText("%s(%ld) : Warnung: Konflikt zwischen manueller Aenderung "
                                      "von 'UNIT.OUTPUT[%d]' und Referenzparametern!",
                                      baseReport.fileName.c_str(), lineNumber,
                                      static_cast<int>(outputIndex)));
                }
            }
        }
        // Under --fullcom every comment line, indented or not, is an
        // entry of the output list, so the index follows its place there.
        if (isCommentOrder(line)) ++outputIndex;
    }
}

void runPrivateMetaCommand(CEinheit& unit, const CReport& baseReport) {
    if (unit.privateDescription.empty()) return;
    std::string text = unit.privateDescription;
    runMetaCommand(text, baseReport.fileName, 0, &unit.comments.edit(), MetaHome::Text);
    unit.privateDescription = text;
    // One order, wrapped by the unit block like any other; it counts as the
    // program's own, so the unit keeps its orders beside it.
    unit.comments.appendLine(privateDescriptionOrder(text));
}

class PassWalker {
  public:
    PassWalker(CTemplateContext& context, CReport& baseReport, const PassNumbering& numbering)
        : context_(context), base_(baseReport), progress_(context, numbering) {}

    void region(CRegion& region) {
        setCurrentMeta(-1);
        ContextScope<CRegion> current(scriptContext().region, &region);
        context_.currentRegion = &region;
        bool hooksRan = false;
        if (on(Switch::AllRegions)) hooksRan = regionHooks(region);
        // The unit list may grow while a hook runs (it never does today),
        // so walk it by position.
        for (size_t i = 0; i < region.unitList.size(); ++i) {
            CEinheit& unit = *region.unitList[i];
            if (unit.faction != context_.factionNumber || unit.traitor != 0) continue;
            if (!hooksRan) hooksRan = regionHooks(region);
            unitStep(unit);
        }
        if (hooksRan) {
            progress_.regionStep("EndRegion", region);
            callHook("EndRegion", &region.commentOutput.edit());
            progress_.clear();
        }
        context_.currentRegion = nullptr;
    }

    Progress& progress() { return progress_; }

  private:
    bool regionHooks(CRegion& region) {
        progress_.regionStep("OnRegion", region);
        callHook("OnRegion", &region.headerOutput.edit());
        for (const auto& building : region.buildingList) {
            ContextScope<CBauwerk> current(scriptContext().building, building.get());
            callHook("OnBuilding", &building->output.edit());
        }
        for (const auto& ship : region.shipList) {
            ContextScope<CSchiff> current(scriptContext().ship, ship.get());
            callHook("OnShip", &ship->output.edit());
        }
        progress_.clear();
        return true;
    }

    void unitStep(CEinheit& unit) {
        ContextScope<CEinheit> current(scriptContext().unit, &unit);
        context_.currentUnit = &unit;
        const std::string number =
            progress_.enabled() ? numberText(unit.number, base_.unitBase) : std::string();
        progress_.unitStep("OnUnit", number, 6);
        callHook("OnUnit", &unit.comments.edit());
        if (execInline()) {
            progress_.step("[" + number + "]            ");
            runUnitMetaCommands(unit, base_);
        }
        progress_.unitStep("EndUnit", number, 5);
        progress_.unitFinished();
        callHook("EndUnit", &unit.comments.edit());
        context_.currentUnit = nullptr;
    }

    CTemplateContext& context_;
    CReport& base_;
    Progress progress_;
};

}  // namespace

bool hookDefined(std::string_view name) {
    return isProcedure(name);
}

bool callHook(const std::string& name, CValArray* output) {
    if (!isProcedure(name)) return false;
    return callProcedure(name, output);
}

bool isMetaCommandLine(std::string_view line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line.substr(at, 2) != "//") return false;
    at = line.find_first_not_of(" \t", at + 2);
    return at != std::string_view::npos && line[at] == '#';
}

void runUnitMetaCommands(CEinheit& unit, const CReport& baseReport) {
    if (on(Switch::MetaInPrivateDescription))
        runPrivateMetaCommand(unit, baseReport);
    else
        runCommentMetaCommands(unit, baseReport);
}

void runPass(CTemplateContext& context, CReport& baseReport, const PassNumbering& numbering) {
    setBaseReport(&baseReport);
    PassWalker walker(context, baseReport, numbering);
    if (walker.progress().enabled() && numbering.firstPass) trace("\n");
    walker.progress().step("OnInit");
    setCurrentMeta(-1);
    callHook("OnInit", &context.header);
    for (const auto& [at, records] : regionDatabase()) {
        if (CRegion* region = visitedRegion(baseReport, at, records.best())) walker.region(*region);
    }
    walker.progress().step("OnExit");
    callHook("OnExit", &context.footer);
    walker.progress().finish();
}

}  // namespace tavelin
