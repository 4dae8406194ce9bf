// Times five small programs in Tavelin's script language: a counting loop
// with integer arithmetic, building a long string piece by piece, many
// calls of a small function, #sort on an array of numbers, and building
// 100,000 lines of text with change() and match() on each. Prints one
// line "<name> <seconds>" per program (script_vs_lua.sh compares them with
// the same programs in Lua). The seconds are processor time, as Lua's
// os.clock measures them: on a busy machine the time spent waiting for a
// processor would otherwise count for one side only.
#include <cstdio>
#include <ctime>
#include <string>

#include "output/output_channel.h"
#include "script/builtins.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "script/script_setup.h"
#include "value/value.h"

namespace {

const char* kPrograms =
    "#func square $x\n{\n#return $x*$x\n}\n"
    "#proc count\n{\n$i=0: $s=0\n#while $i<1000000\n{\n$s=$s+$i%7: $i=$i+1\n}\n"
    "#message 'Summe '+$s\n}\n"
    "#proc concat\n{\n$t='': $i=0\n#while $i<100000\n{\n$t=$t+'x': $i=$i+1\n}\n"
    "#message 'Laenge '+$i\n}\n"
    "#proc calls\n{\n$i=0: $s=0\n#while $i<100000\n{\n$s=$s+square($i%100): $i=$i+1\n}\n"
    "#message 'Summe '+$s\n}\n"
    "#proc sort\n{\n#array $a\n$r=1: $i=0\n#while $i<20000\n{\n$r=($r*75+74)%65537: "
    "$a[$i]=$r: $i=$i+1\n}\n#sort $a\n#message 'Erstes '+$a[0]+' Letztes '+$a[19999]\n}\n"
    "#proc lines\n{\n#array $t\n$i=0: $s=0\n#while $i<100000\n{\n"
    "$z=change('Einheit '+$i+' hat '+$i%50+' Personen','(\\d+)','<$1>')\n"
    "#if match($z,'hat <(\\d+)>')\n{\n$s=$s+antoi($1,10)\n}\n$t[$i]=$z: $i=$i+1\n}\n"
    "#message 'Zeilen '+$i+' Summe '+$s+' Letzte '+$t[99999]\n}\n";

double run(const char* name, std::string& result) {
    tavelin::CValArray out;
    const std::clock_t begin = std::clock();
    tavelin::callProcedure(name, &out);
    const double seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    result = out.lines().empty() ? std::string() : out.lines().back().text();
    return seconds;
}

}  // namespace

// Without arguments all five run; naming some runs only those (for a
// profiler that should see one program).
int main(int argc, char** argv) {
    tavelin::createStandardChannels();
    tavelin::scriptSetUp();
    // change() and match() are built-in functions of the core set.
    tavelin::registerCoreBuiltins();
    if (!tavelin::importPseudoFile("<bench>", kPrograms)) return 1;
    for (const char* name : {"count", "concat", "calls", "sort", "lines"}) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) wanted |= std::string(argv[i]) == name;
        if (!wanted) continue;
        std::string result;
        double seconds = run(name, result);
        std::printf("%s %.3f %s\n", name, seconds, result.c_str());
    }
    tavelin::closeAll();
    return 0;
}
