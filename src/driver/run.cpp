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
#include "output/stopwatch.h"
#include "driver/summary.h"
#include "driver/template_runs.h"
#include "names/name_rule_file.h"
#include "output/console_writer.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/memory_prefaulter.h"
#include "output/output.h"
#include "output/output_channel.h"
#include "output/platform.h"
#include "output/settings.h"
#include "report/islands.h"
#include "report/karte.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/report_set.h"
#include "template/maps.h"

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
    // order they were written. A template redirected into a file of its own
    // has no such order to keep: there a full buffer spares a system call per
    // line. A failed allocation throws std::bad_alloc, which is the default
    // of operator new: no handler is needed.
    if (isRegularFileApartFrom(stdout, stderr))
        std::setvbuf(stdout, nullptr, _IOFBF, size_t{1} << 16);
    else
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    createStandardChannels();
    setUpScripts();
    setNameRulesLoader(loadNameRules);
}

// Reads one report with its timing frame; the report, or nullptr when it
// could not be read ("Fehler beim Einlesen!" is the reader's message).
CReport* readReportFile(const std::string& file) {
    Stopwatch watch;
    if (settings().timing) trace(formatText("lese '%s'...", fromTerminal(file).c_str()));
    ReadOutcome outcome = readReport(file);
    CReport* report = outcome.report;
    if (report && settings().timing) {
        const char* format = outcome.newFaction ? " (%1.2f sek.), Partei %s.\n"
                                                : " (%1.2f sek.), wieder Partei %s.\n";
        trace(formatText(format, timingSeconds(watch.elapsedMillis()),
                         numberText(report->factionNumber, report->factionBase).c_str()));
    }
    summariseRepeatedWarnings();  // one report's flood of a warning ends with its load
    return report;
}

// -insel: the island test instead of a run. It always ends with exit code 1.
[[noreturn]] void runIslandTest(const std::string& file) {
    const bool timing = settings().timing;
    Stopwatch watch;
    if (timing) trace(formatText("lese '%s'...", fromTerminal(file).c_str()));
    int islands = 0;
    {
        MemoryPrefaulter prefaulter;
        CReport* report = readReport(file).report;
        if (!report) exitRun(1);
        if (timing) trace(secondsLine(watch.elapsedMillis()));
        summariseRepeatedWarnings();
        overviewMap(report->regions(), "stdout", std::string_view());
        watch.restart();
        if (timing) trace("ermittle Inseln...");
        buildDatabases(newestTurn(), reportPointers());
        islands = countIslands();
    }
    if (timing) trace(formatText(" %d gefunden. (%1.2f sek.)\n", islands, timingSeconds(watch.elapsedMillis())));
    exitRun(1);
}

// The report files from the first report name on, with "-mr dx dy" between
// them moving the coordinates of the reports that follow.
void readReports(const CommandLine& commandLine) {
    const std::vector<std::string>& words = commandLine.words;
    for (size_t i = commandLine.firstReport; i < words.size(); ++i) {
        if (words[i] == "-mr") {
            readOffsets(words, i);
            i += 2;
            if (i + 1 >= words.size()) exitRun(1);  // offsets for no report
            continue;
        }
        readReportFile(words[i]);
    }
}

// The region and unit databases over all reports, and the island names.
void buildReportDatabases(int32_t turn) {
    const bool timing = settings().timing;
    Stopwatch watch;
    if (timing) trace("Regions- und Einheitendatenbanken werden aufgebaut...");
    buildDatabases(turn, reportPointers());
    if (timing) trace(secondsLine(watch.elapsedMillis()));
    const std::vector<CRegion*>& tags = islandTagList();
    if (tags.empty()) return;
    watch.restart();
    if (timing) trace(formatText("werte %d Insel Tags aus...", static_cast<int>(tags.size())));
    applyIslandTags(tags);
    if (timing) trace(secondsLine(watch.elapsedMillis()));
}

// Everything after the options up to the closing lines.
[[noreturn]] void readReportsAndRun(const CommandLine& commandLine, const Stopwatch& runClock) {
    if (!settings().islandTestFile.empty()) runIslandTest(settings().islandTestFile);
    {
        MemoryPrefaulter prefaulter;  // while the reports fill the heap
        readReports(commandLine);
    }
    const int32_t turn = newestTurn();
    if (turn == 0 || factions().empty())
        failRun("FEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n");
    loadScripts();
    if (settings().timing) trace(formatText("Aktuelle Runde: %d\n", turn));
    {
        MemoryPrefaulter prefaulter;
        buildReportDatabases(turn);
    }
    const int64_t inputWaitMillis = runTemplates();
    releaseReports();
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
