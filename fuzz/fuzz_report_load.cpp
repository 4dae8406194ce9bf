// libFuzzer target: the whole load of one report file, as a run does it.
//
// The input is a report file as it is (so a finding is a report that the
// program itself can be given): it is read with readReport, the databases
// and islands are built over it, and every message of the report is
// rendered through the message types and the script render functions, with
// rendering forced so that the types of the report are used even where the
// server's text is present. The shipped configuration supplies the tag
// hierarchy and the rules, as for a normal run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "block/hierarchy.h"
#include "config/config_paths.h"
#include "driver/template_runs.h"
#include "fuzz_support.h"
#include "messages/message_renderer.h"
#include "objects/script_context.h"
#include "output/settings.h"
#include "report/islands.h"
#include "report/message.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_set.h"
#include "script/evaluator.h"
#include "script/variables.h"

namespace {

void setUpOnce() {
    using namespace tavelin;
    fuzz::quietChannels();
    setUpScripts();  // the render functions of message types are script functions
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavelin;
    static const bool ready = (setUpOnce(), true);
    (void)ready;

    fuzz::quietChannels();
    fuzz::resetReadingState();
    const std::string config = fuzz::dataDirectory() + "tavelin.cfg";
    settings().configDirectory = fuzz::dataDirectory();
    settings().forceRendering = true;
    setConfigurationPath(config);
    loadHierarchy(config);

    const std::string file = fuzz::writeInput("report.cr", data, size);
    CReport* report = readReport(file).report;
    if (report) {
        buildDatabases(newestTurn(), reportPointers());
        applyIslandTags(islandTagList());
        setBaseReport(report);
        for (const auto& message : report->messages)
            if (message) (void)renderReportMessage(*message);
        setBaseReport(nullptr);
    }
    fuzz::resetReadingState();
    return 0;
}
