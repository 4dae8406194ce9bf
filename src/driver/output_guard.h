// The guard that keeps every output of a run off the run's own inputs.
//
// The player's report is the one file Tavelin must never lose, yet every
// output option takes a free file name: "-e r.cr" written as if -e were a
// switch, "-o @r.cr" resolving to the report's own name, a map export onto
// the newest report. So each destination is compared with each input of the
// run by file identity, not by spelling, before it is opened. The log files
// of -e, -do and -to are opened while the options are read, even when no
// report follows (the usage text then goes into the -e file), so for them an
// existing report is refused whether or not the run reads it.
//
// Outputs sharing one file with each other (-e f -to f) are no concern of
// the guard.
#pragma once

#include <string>
#include <vector>

namespace tavelin {

// The run's inputs: the reports named on the command line and in control
// files, the island test's report and the control files themselves.
void setRunInputs(std::vector<std::string> inputs);
const std::vector<std::string>& runInputs();

// Ends the run with exit code 1 when the file that the option would write
// is one of the run's inputs.
void guardOutput(const std::string& file, const char* option);
// As guardOutput, and refuses an existing report as well.
void guardLogFile(const std::string& file, const char* option);

// The file is a regular file and begins, after an optional UTF-8 byte
// order mark, with the "VERSION" line every report starts with.
bool isReportFile(const std::string& file);

}  // namespace tavelin
