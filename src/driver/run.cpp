// The run sequence: start-up, options, the report files, the closing lines.
//
// One run is one straight pass. Every way of ending it (a fatal option, no
// usable report, -v, the usage text, the normal end) throws ExitRequest,
// which is caught here once; the exit routine then honours -wait and closes
// the channels, and the code goes back to main. The steps that belong to
// the report, database and template modules are seams below, marked as
// such, so that those modules slot in without changing the frame.
#include "driver/run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/exit.h"
#include "driver/stopwatch.h"
#include "driver/summary.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/output_channel.h"
#include "output/platform.h"
#include "output/settings.h"

namespace tavelin {
namespace {

const char* optionsVariable(char** envp) {
    static const char kName[] = "TAVELINOPTIONS=";
    if (!envp) return std::getenv("TAVELINOPTIONS");
    for (char** entry = envp; *entry; ++entry)
        if (std::strncmp(*entry, kName, sizeof kName - 1) == 0) return *entry + sizeof kName - 1;
    return nullptr;
}

void startUp() {
    // Unbuffered, so that messages on stderr and text on stdout appear in the
    // order they were written. A failed allocation throws std::bad_alloc,
    // which is the default of operator new: no handler is needed.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    createStandardChannels();
    // Seam: the template module defines the built-in script functions and
    // constants here.
}

// Seam for the report loader: reads one report file with the current
// coordinate offsets; false when it could not be read. No reader is
// linked into the program yet, so every report counts as unreadable.
bool readReport(const std::string& /*file*/, int /*dx*/, int /*dy*/) {
    return false;
}

// Reads one report with its timing frame; true when it was read.
bool readReportFile(const std::string& file) {
    const RunSettings& s = settings();
    Stopwatch watch;
    if (s.timing) trace(formatText("lese '%s'...", file.c_str()));
    if (!readReport(file, s.offsetX, s.offsetY)) {
        trace("Fehler beim Einlesen!\n");
        return false;
    }
    // Seam: the loader adds " (%1.2f sek.), Partei %s.\n" or ", wieder
    // Partei", the list of factions and the island tags (timing in watch).
    (void)watch;
    return true;
}

// -insel: the island test instead of a run. It always ends with exit code 1.
[[noreturn]] void runIslandTest(const std::string& file) {
    if (readReportFile(file)) {
        // Seam: the overview map to "stdout", then "ermittle Inseln..." and
        // " %d gefunden. (%1.2f sek.)\n" (map and island modules).
    }
    exitRun(1);
}

// The report files from the first report name on, with "-mr dx dy" between
// them moving the coordinates of the reports that follow.
int readReports(const CommandLine& commandLine) {
    const std::vector<std::string>& words = commandLine.words;
    int readCount = 0;
    for (size_t i = commandLine.firstReport; i < words.size(); ++i) {
        if (words[i] == "-mr") {
            readOffsets(words, i);
            i += 2;
            if (i + 1 >= words.size()) exitRun(1);  // offsets for no report
            continue;
        }
        if (readReportFile(words[i])) ++readCount;
    }
    return readCount;
}

// Everything after the options up to the closing lines.
[[noreturn]] void readReportsAndRun(const CommandLine& commandLine, const Stopwatch& runClock) {
    if (!settings().islandTestFile.empty()) runIslandTest(settings().islandTestFile);
    int readCount = readReports(commandLine);
    // Seam: the newest turn and the list of factions come from the reports
    // read; with none of them there is no base report.
    if (readCount == 0) failRun("FEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n");
    // Seam: script files (template module), "Aktuelle Runde: %d\n", the
    // region and unit databases, the island tags, the template runs; then
    // the reports are released.
    int64_t inputWaitMillis = 0;
    writeClosingLines(runClock.elapsedMillis(), inputWaitMillis);
    exitRun(0);
}

}  // namespace

int runMain(int argc, char** argv, char** envp) {
    int code = 0;
    try {
        startUp();
        Stopwatch runClock;  // the steady clock is always there: no "Keine Zeitmessung"
        installBreakHandler();
        CommandLine commandLine =
            parseCommandLine(argc, argv, optionsVariable(envp), programPath());
        readReportsAndRun(commandLine, runClock);
    } catch (const ExitRequest& request) {
        code = finishRun(request);
    }
    return code;
}

}  // namespace tavelin
