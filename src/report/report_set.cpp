// The reports of one run; see report_set.h.
#include "report/report_set.h"

#include <algorithm>

#include "block/lasting.h"
#include "block/saturating.h"
#include "output/diagnostics.h"
#include "output/output.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"

namespace tavelin {
namespace {

// The reports own their regions, and `islandTags` holds plain pointers into them, so an entry is
// valid only as long as its report stays in `reports`.
struct ReportSet {
    std::vector<std::unique_ptr<CReport>> reports;
    std::vector<int32_t> factions;
    std::vector<CRegion*> islandTags;
    bool gameFixed = false;
    std::string expectedGame;
};

// Lasting: a run that ends early keeps its reports to the end of the
// process, and their destruction must not race the static tables they use.
ReportSet& set() {
    static Lasting<ReportSet> s;
    return s.get();
}

// Reports of different games do not fit one rule set; the run goes on with
// the first game's expectations.
void checkGame(const CReport& report) {
    // A report that names no game neither fixes the expected game nor is compared with it.
    if (!report.gameKnown) return;
    ReportSet& s = set();
    if (!s.gameFixed) {
        s.gameFixed = true;
        s.expectedGame = report.gameName;
    } else if (report.gameName != s.expectedGame) {
        tavelin::report("Warnung: Wiederspruechliche Spielangaben in den CRs!\n");
    }
}

void collectIslandTags(const CReport& report) {
    if (!report.regions().hasIslandNames()) return;
    // Tags are appended report by report, so a region named in two reports appears twice, once for
    // each.
    for (const auto& [at, region] : report.regions().byCoordinates())
        if (!region->islandName().empty()) set().islandTags.push_back(region.get());
}

}  // namespace

ReadOutcome readReport(const std::string& fileName) {
    // The loader has to be registered before the CReport is constructed, because the `loaded` flag
    // is read right after construction.
    setReportLoader(&load);
    auto report = std::make_unique<CReport>(fileName);
    checkGame(*report);
    if (!report->loaded) {
        trace("Fehler beim Einlesen!\n");
        return {};
    }
    ReportSet& s = set();
    ReadOutcome outcome;
    // The plain pointer is taken before the move below; it stays valid when the vector grows,
    // since only the owning pointers move.
    outcome.report = report.get();
    outcome.newFaction =
        std::find(s.factions.begin(), s.factions.end(), report->factionNumber) == s.factions.end();
    if (outcome.newFaction) s.factions.push_back(report->factionNumber);
    collectIslandTags(*report);
    s.reports.push_back(std::move(report));
    return outcome;
}

const std::vector<std::unique_ptr<CReport>>& reports() { return set().reports; }

std::vector<CReport*> reportPointers() {
    std::vector<CReport*> out;
    out.reserve(set().reports.size());
    for (const auto& r : set().reports) out.push_back(r.get());
    return out;
}

const std::vector<int32_t>& factions() { return set().factions; }
const std::vector<CRegion*>& islandTagList() { return set().islandTags; }

// Counts from 0, so an empty set gives 0.
int32_t newestTurn() {
    int32_t newest = 0;
    for (const auto& r : set().reports) newest = std::max(newest, r->turn);
    return newest;
}

int32_t ageOf(const CReport& report) {
    return saturatingSub(newestTurn(), report.turn);
}

// The newest turn is taken over all factions: if faction 7 has turn 10 and another has turn 12,
// faction 7 gets null here. Of several matches the first one read wins.
CReport* baseReportFor(int32_t faction) {
    const int32_t newest = newestTurn();
    for (const auto& r : set().reports)
        if (r->factionNumber == faction && r->turn == newest) return r.get();
    return nullptr;
}

// With turns 8, 10 and 12 read, the report of turn 10 is returned. The strict comparison keeps the
// earlier read report on a tie.
CReport* previousReportFor(int32_t faction) {
    const int32_t newest = newestTurn();
    CReport* best = nullptr;
    for (const auto& r : set().reports) {
        if (r->factionNumber != faction || r->turn >= newest) continue;
        if (!best || r->turn > best->turn) best = r.get();
    }
    return best;
}

const std::string& expectedGame() { return set().expectedGame; }

// Pointers handed out by the functions above dangle after this call. The island tags go before the
// reports whose regions they point to.
void releaseReports() {
    clearDatabases();
    ReportSet& s = set();
    s.islandTags.clear();
    s.reports.clear();
    s.factions.clear();
    s.gameFixed = false;
    s.expectedGame.clear();
}

}  // namespace tavelin
