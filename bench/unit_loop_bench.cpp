// Unit loop benchmark: a script walks every unit of the unit database.
//
// Loads a report and builds the databases like a run, then times a script
// procedure that steps through db.UNIT[i] from the first to the last unit
// and sums the persons. db.UNIT[i] reaches its unit without a search by
// number (objects/table_cursor.h), so the walk must take time linear in the
// number of units: compare the time per unit of a small and a large report.
//
//   bench_unit_loop_bench report.cr [cfgdir]
#include <chrono>
#include <cstdio>
#include <string>

#include "driver/template_runs.h"
#include "output/output_channel.h"
#include "output/settings.h"
#include "objects/script_context.h"
#include "report/region_database.h"
#include "report/report_set.h"
#include "report/unit_database.h"
#include "config/config_paths.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "value/value.h"

namespace {

const char* kWalk =
    "#proc walk\n{\n$i=0: $s=0: $n=db.UNIT.size\n#while $i<$n\n{\n"
    "$s=$s+db.UNIT[$i].Anzahl: $i=$i+1\n}\n#message 'Personen '+$s\n}\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_unit_loop_bench <report.cr> [Konfigurationsverzeichnis]\n");
        return 2;
    }
    using namespace tavelin;
    std::string cfgDir = argc > 2 ? argv[2] : std::string(TAVELIN_BENCH_DATA_DIR);
    settings().switches.add(Switch::NoWarnings);
    createStandardChannels(stdout, stderr);
    setConfigurationPath(composeConfigurationPath(cfgDir, "", "tavelin"));
    setUpScripts();

    ReadOutcome outcome = readReport(argv[1]);
    if (!outcome.report) {
        std::fprintf(stderr, "Report konnte nicht gelesen werden: %s\n", argv[1]);
        return 1;
    }
    buildDatabases(newestTurn(), reportPointers());
    setBaseReport(outcome.report);
    if (!importPseudoFile("<bench>", kWalk)) return 1;

    size_t units = unitDatabase().size();
    CValArray out;
    auto begin = std::chrono::steady_clock::now();
    callProcedure("walk", &out);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("units           %zu\n", units);
    std::printf("walk db.UNIT    %.3f s  (%.2f us per unit)  %s\n", seconds,
                1e6 * seconds / static_cast<double>(units ? units : 1),
                out.lines().empty() ? "" : out.lines().back().text().c_str());
    return 0;
}
