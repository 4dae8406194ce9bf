// libFuzzer target: the script engine over an arbitrary script file.
//
// The input is a script file as it is. It is loaded with loadScriptFile
// under the name "f.tav" in the target's working directory (so that
// "#include f.tav" includes the file itself), then every procedure and
// function its lines declare ("#proc name", "#func name") is run, the first
// eight of them. The run is restricted (#trace and #input refused, #config
// only without a path), and the run-time limit is driven by a clock that
// counts statements instead of milliseconds, so an endless loop ends after
// a fixed number of statements (5000) and the result does not depend on the
// machine's speed. The report objects are installed over the sample report, loaded
// once, so that object paths reach real regions and units.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "block/hierarchy.h"
#include "config/config_paths.h"
#include "fuzz_support.h"
#include "messages/message_renderer.h"
#include "objects/entity_objects.h"
#include "objects/object_evaluator.h"
#include "objects/script_context.h"
#include "output/settings.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_set.h"
#include "script/builtins.h"
#include "script/evaluator.h"
#include "script/random_service.h"
#include "script/run_limit.h"
#include "script/script_calls.h"
#include "script/script_exceptions.h"
#include "script/script_loader.h"
#include "script/script_setup.h"
#include "script/variables.h"
#include "value/value.h"

namespace {

// Statements per "second" of the fake clock; the limit is one second.
constexpr uint64_t kStatementsPerSecond = 5000;
constexpr size_t kMaxCalls = 8;

tavelin::CReport* sampleReport = nullptr;

void configure() {
    using namespace tavelin;
    const std::string config = fuzz::dataDirectory() + "tavelin.cfg";
    settings() = RunSettings();
    settings().configDirectory = fuzz::dataDirectory();
    settings().switches.add(Switch::Restricted);
    settings().runtimeLimit = 1;
    setConfigurationPath(config);
}

void setUpOnce() {
    using namespace tavelin;
    fuzz::quietChannels();
    configure();
    loadHierarchy(fuzz::dataDirectory() + "tavelin.cfg");
    registerCoreBuiltins();
    installObjectPathParser();
    installObjectModel();
    installEntityObjects();
    installMessageRenderer();
    sampleReport = readReport(TAVELIN_FUZZ_SAMPLE_REPORT).report;
    if (sampleReport) buildDatabases(newestTurn(), reportPointers());
    setRunLimitClock([] {
        return static_cast<int64_t>(statementCount() * 1000 / kStatementsPerSecond);
    });
}

// The names after "#proc" and "#func" at the start of a line, in order.
std::vector<std::pair<std::string, bool>> declaredNames(std::string_view text) {
    std::vector<std::pair<std::string, bool>> names;
    size_t at = 0;
    while (at < text.size() && names.size() < kMaxCalls) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        const bool proc = line.starts_with("#proc");
        if (!proc && !line.starts_with("#func")) continue;
        line.remove_prefix(5);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        size_t stop = line.find_first_of(" \t\r'{");
        std::string name(line.substr(0, stop));
        if (!name.empty()) names.emplace_back(std::move(name), proc);
    }
    return names;
}

void runDeclared(std::string_view text) {
    using namespace tavelin;
    for (const auto& [name, proc] : declaredNames(text)) {
        if (proc) {
            CValArray output;
            callProcedure(name, &output);
        } else {
            CValue result;
            callFunction(name, {CValue("1"), CValue::integer(2)}, result);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavelin;
    static const bool ready = (setUpOnce(), true);
    (void)ready;

    fuzz::quietChannels();
    configure();
    resetScriptEngine();
    resetVariableStores();
    resetRandomService();
    seedRandom(1);
    scriptSetUp();
    setBaseReport(sampleReport);

    const std::string file = fuzz::writeInput("f.tav", data, size);
    // Relative names of the script resolve in the working directory; the
    // fuzzer's own directory is put back before it writes anything.
    static const std::string home = std::filesystem::current_path().string();
    if (chdir(fuzz::workDirectory().c_str()) != 0) __builtin_trap();
    try {
        if (loadScriptFile(file))
            runDeclared(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const CTimeoutException&) {
        // The limit did its work: the template loop would stop here.
    }
    if (chdir(home.c_str()) != 0) __builtin_trap();
    setBaseReport(nullptr);
    resetScriptEngine();
    resetVariableStores();
    return 0;
}
