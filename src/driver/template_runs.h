// The script side of a run and the loop that writes the templates.
//
// Start-up connects the script engine to the report objects (built-ins,
// object paths, the object table, the current region of the built-ins) and
// loads the internal function library; after the reports are read the -i
// script files are loaded; after the databases are built one template is
// written per faction that has a report of the newest turn, each to its
// destination (standard output, -o pattern, -ox extension). The run-time
// limit of the scripts ends the loop, not the run.
#pragma once

#include <cstdint>
#include <string>

namespace tavelin {

class CReport;

// Start-up, right after the output channels exist.
void setUpScripts();

// Loads the -i files; a file that cannot be loaded ends the run with exit
// code 1.
void loadScripts();

// Writes the templates and the closing lines of the generation. Returns
// the input wait time (milliseconds) of the last template.
int64_t runTemplates();

// --- parts, exposed for tests ---

// The -o pattern with @p, @P, @r, @j, @m and @w replaced for the report.
std::string outputFileName(const std::string& pattern, const CReport& base);
// The -ox file name for a report file name ("" when it does not end with
// ".cr" in any letter case).
std::string extensionFileName(const std::string& reportFile, const std::string& extension);
// The -p text read in the report's faction number base.
int32_t factionFilterNumber(const std::string& text, const CReport& base);

}  // namespace tavelin
