// A player's loop over the unit database, timed for script_vs_lua.sh.
//
// Loads a report and builds the databases like a run, then times a script
// procedure that reads Anzahl, Silber and Name of every unit through
// db.UNIT[i] and writes a line for every tenth unit with #message. Only the
// procedure is timed, not the loading. Prints "units <seconds> <result>" in
// the format of bench_script_bench; the seconds are processor time, as
// Lua's os.clock measures them.
//
// With a second argument it also writes the same three attributes of the
// units, in the order of db.UNIT, as a Lua file returning a table of
// {Anzahl=, Silber=, Name=} records, so that Lua loops over the same data.
//
//   bench_unit_script_bench report.cr [lua table file] [cfgdir]
#include <cstdio>
#include <ctime>
#include <string>

#include "config/config_paths.h"
#include "driver/template_runs.h"
#include "objects/script_context.h"
#include "output/output_channel.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/region_database.h"
#include "report/report_set.h"
#include "report/unit_database.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "value/value.h"

namespace {

const char* kUnits =
    "#proc units\n{\n$i=0: $k=0: $s=0: $z='': $n=db.UNIT.size\n#while $i<$n\n{\n"
    "$a=db.UNIT[$i].Anzahl: $g=db.UNIT[$i].Silber: $m=db.UNIT[$i].Name\n"
    "$s=$s+$g\n"
    "#if $i%10==0\n{\n$z=$m+': '+$a+' Personen, '+$g+' Silber'\n#message $z\n$k=$k+1\n}\n"
    "$i=$i+1\n}\n"
    "#message 'Einheiten '+$n+' Zeilen '+$k+' Silber '+$s+' Letzte '+$z\n}\n";

// A Lua string literal for bytes of any value: the report's names are
// Latin-1 bytes, which Lua keeps as they are.
std::string luaString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03u", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool writeLuaTable(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fputs("return {\n", file);
    for (const auto& entry : tavelin::unitDatabase()) {
        const tavelin::CEinheit& unit = *entry.second;
        std::fprintf(file, "{Anzahl=%d,Silber=%d,Name=%s},\n", static_cast<int>(unit.persons),
                     static_cast<int>(unit.silver), luaString(unit.name).c_str());
    }
    std::fputs("}\n", file);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "Aufruf: bench_unit_script_bench <report.cr> [Lua-Tabelle] "
                     "[Konfigurationsverzeichnis]\n");
        return 2;
    }
    using namespace tavelin;
    std::string cfgDir = argc > 3 ? argv[3] : std::string(TAVELIN_BENCH_DATA_DIR);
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
    if (argc > 2 && !writeLuaTable(argv[2])) {
        std::fprintf(stderr, "Lua-Tabelle konnte nicht geschrieben werden: %s\n", argv[2]);
        return 1;
    }
    if (!importPseudoFile("<bench>", kUnits)) return 1;

    CValArray out;
    const std::clock_t begin = std::clock();
    callProcedure("units", &out);
    const double seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    std::printf("units %.3f %s\n", seconds,
                out.lines().empty() ? "" : out.lines().back().text().c_str());
    closeAll();
    return 0;
}
