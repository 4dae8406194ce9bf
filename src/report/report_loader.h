// The report loader: one report file into one CReport.
//
// The loader walks the top level of a report file: the header block, the
// faction, alliance and group blocks, the address lists, options, the text
// message lists, faction messages and battles. From the first region header
// on, the region reader takes over until the end of the file. At the end the
// report is completed: pseudo message types, messages and text messages
// attached to the own units and regions, number bases and password from the
// game configuration.
//
// Some of what a report says is process-wide and accumulates over all files
// of a run: the report-format flags of the switch set, the highest report
// version and turn seen so far, the faction and group tables. That is why
// the order of the report files on the command line matters.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "text/number_text.h"  // numberText, which the loader's users write numbers with

namespace tavelin {

class CPartei;
class CReport;

// Fills `report` from the file. A file that cannot be opened or has no line
// leaves the report's loaded flag clear.
void load(CReport& report, const std::string& fileName);

// Reads the records of a text held in memory instead of a file (tests).
void loadText(CReport& report, std::string text);

// --- process-wide state the loader accumulates ------------------------------

// The highest "VERSION" and "Runde" of all reports read so far (0 before the
// first).
int32_t highestReportVersion();
int32_t highestTurnSeen();

// Faction number -> the faction block of the report with the highest turn
// (the earlier report on a tie).
const std::map<int32_t, std::shared_ptr<CPartei>>& globalFactions();
// Group number -> the group block of the first report that named it; later
// reports add to its attributes.
const std::map<int32_t, std::shared_ptr<CPartei>>& globalGroups();

// Test support: forget the highest version and turn and both tables.
void resetLoaderState();

}  // namespace tavelin
