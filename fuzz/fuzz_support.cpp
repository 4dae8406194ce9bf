// Shared set-up of the fuzz targets (see fuzz_support.h).
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "block/hierarchy.h"
#include "config/config_file.h"
#include "config/config_paths.h"
#include "output/console_writer.h"
#include "output/diagnostics.h"
#include "output/output_channel.h"
#include "output/settings.h"
#include "report/karte.h"
#include "report/region_database.h"
#include "report/report_loader.h"
#include "report/report_set.h"
#include "rules/building_type_text.h"
#include "rules/rule_tables.h"

namespace tavelin::fuzz {
namespace {

// Opened on the first call and reused, so the resets before each input do not take a new
// descriptor each time.
std::FILE* nullStream() {
    static std::FILE* stream = std::fopen("/dev/null", "wb");
    return stream;
}

}  // namespace

// Targets call this for each input, so the old channels are closed before new ones are made.
void quietChannels() {
    closeAll();
    resetDiagnostics();
    ConsoleHooks hooks;
    // Fixed answers keep a finding from depending on the terminal the fuzzer runs in.
    hooks.isConsole = [](std::FILE*) { return false; };
    hooks.terminalIsUtf8 = [] { return false; };
    setConsoleHooks(std::move(hooks));
    // Being set is enough; even an empty value turns the output on.
    if (std::getenv("TAVELIN_FUZZ_VERBOSE"))
        createStandardChannels(stdout, stderr);
    else
        createStandardChannels(nullStream(), nullStream());
}

const std::string& workDirectory() {
    static const std::string directory = [] {
        const char* base = std::getenv("TAVELIN_FUZZ_WORK");
        // The process id keeps parallel fuzzers from overwriting each other's inputs: process 4711
        // gets /tmp/fuzz/work/4711 by default. A relative base holds only in the starting
        // directory, so fuzz_script changes back before the next write.
        std::string path = std::string(base ? base : "/tmp/fuzz/work") + "/" +
                           std::to_string(getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return directory;
}

std::string writeInput(const char* name, const uint8_t* data, size_t size) {
    std::string path = workDirectory() + "/" + name;
    // Truncates, so an input replaces the previous one of that name.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();  // a harness fault, not a finding
    // An empty input still leaves an empty file, and data may then be null.
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

std::string dataDirectory() { return TAVELIN_FUZZ_DATA_DIR; }

void resetReadingState() {
    releaseReports();
    clearDatabases();
    resetLoaderState();
    resetRuleTables();
    resetConfigFileMemory();
    resetHierarchy();
    setActiveRulesPath("");
    setCastleStageFromSize(false);
    worldBox() = RegionBox();
    // Discards every setting, so a target must fill in its own after this call, as
    // fuzz_report_load does with configDirectory and forceRendering.
    settings() = RunSettings();
}

}  // namespace tavelin::fuzz
