// The reports of one run: several factions, several turns.
//
// A run may read the reports of several factions of one player and older
// reports of the same factions. Each loaded report is kept for the whole
// run, in reading order; the factions are listed in the order their first
// report was read (templates are written in that order). The newest turn
// decides which reports are base reports (those of the newest turn) and the
// age of every other report, by which the databases keep their per-turn
// tables. Reports that name different games are warned about, since their
// rules would not fit one another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavelin {

class CReport;
class CRegion;

struct ReadOutcome {
    CReport* report = nullptr;  // the loaded report; nullptr when it could not be read
    bool newFaction = false;    // no earlier report was of its faction
};

// Reads one report file. A loaded report joins the list of reports, its
// faction the list of factions (if new), its named regions the island tag
// list. A report that does not load is dropped with "Fehler beim
// Einlesen!\n" on the trace channel.
ReadOutcome readReport(const std::string& fileName);

// The loaded reports in reading order.
const std::vector<std::unique_ptr<CReport>>& reports();
// The same as plain pointers, for the database builder.
std::vector<CReport*> reportPointers();
// The own faction numbers of the reports, in order of first appearance.
const std::vector<int32_t>& factions();
// Regions with an island name, in each report's coordinate order.
const std::vector<CRegion*>& islandTagList();

// The largest turn of the loaded reports (0 without any).
int32_t newestTurn();
// newestTurn() minus the report's turn.
int32_t ageOf(const CReport& report);
// The first report of the faction of the newest turn, or nullptr.
CReport* baseReportFor(int32_t faction);
// Of the faction's reports older than the newest turn, the first one read
// of the largest such turn, or nullptr.
CReport* previousReportFor(int32_t faction);

// The game the first report naming its game fixed ("" before).
const std::string& expectedGame();

// Releases every report (the end of the run). The databases point into the
// reports and are emptied first.
void releaseReports();

}  // namespace tavelin
