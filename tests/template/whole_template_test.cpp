// One whole order template, byte for byte, from the program itself: a
// small report with an own unit whose meta-command rewrites itself, a
// traitor (a unit that carries the faction's number but is not its own)
// and a foreign unit. The lines that name the build and the command line
// differ from run to run and are left out of the comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/program_runner.h"

namespace {

const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";
const std::string kReport =
    std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/template/kleinreich.cr";

class WholeTemplate : public tavelin::testing::ProgramTest {
  protected:
    WholeTemplate() : ProgramTest("tavelin_whole_") {}

    // The template without its build and command-line lines: the head up
    // to the version line, and everything from the date line on.
    std::string run(const std::vector<std::string>& options) {
        std::vector<std::string> args = {"--cfgpath", kData, "-q"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(kReport);
        const tavelin::testing::RunResult r = runProgram(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "\n") << r.err;
        const size_t version = r.out.find("\n ; Tavelin ");
        const size_t date = r.out.find("\n ; Zugtavelin aus Report");
        if (version == std::string::npos || date == std::string::npos) return r.out;
        EXPECT_NE(r.out.find("\n ; Aufruf: -q "), std::string::npos);
        return r.out.substr(0, version) + r.out.substr(date);
    }
};

// Persons, units and food costs count every unit that carries the
// faction's number, the traitor's too.
const std::string kHead =
    "ERESSEA 1 \"geheim\"\n"
    "\n ; ECHECK -l -w4 -r75\n"
    "\n ; Zugtavelin aus Report Runde 300  (3. Woche, Sturmmond, 5)\n"
    " ; Personen: 4, Einheiten: 3\n"
    " ; Punkte: 1000 (125.00% des Durchschnitts)\n"
    "\n ; Wirtschaftsbilanz:\n"
    " ; Gesamteinkommen:        0 Silber\n"
    " ; Gesamtausgaben:        40 Silber \n"
    " ; Gesamtverm\xF6gen:       250 Silber\n"
    "\n; --------------------------------------------------------------\n\n"
    " REGION 0,0 ; Hafen (Ebene, 4 Personen, 250$ Silber) \n"
    " ; ECheck Lohn 13\n"
    " ; Nahrungskosten:      40 Silber\n"
    "\n  EINHEIT 2t;  Hans [2,250$] aggressiv\n"
    "  ; Hiebwaffen 1 [30]\n"
    "  ; 3 Schwert\n"
    "    // #every 2 2 { LERNE Hiebwaffen }\n"
    "    LERNE Hiebwaffen \n"
    "\n  EINHEIT 2u;  Paul [1,0$] aggressiv\n"
    "    LERNE Tarnung\n";
const std::string kTraitor = "\n  ; + Spion (2x), getarnt als Eigene (1), Verr\xE4ter, 1 Elfe\n";
const std::string kForeigner = "\n  ; - Spaeher (5L), Fremde (2), 1 Elfe\n";
const std::string kEnd = "\n NAECHSTER\n\n";

TEST_F(WholeTemplate, TraitorIsShownAsTheForeignUnitItIs) {
    // The traitor gets no EINHEIT block (the server would reject its
    // orders); it stands among the foreign units, at the end with -u and
    // in its place with -us.
    EXPECT_EQ(run({"-t", "-g", "-u", "-hb"}),
              kHead +
                  "\n ; -   -   -   -   -   -   -   -   -   -   -   -\n"
                  " ; Fremde Einheiten:\n" +
                  kTraitor + kForeigner + kEnd);
    EXPECT_EQ(run({"-t", "-g", "-us", "-hb"}), kHead + kTraitor + kForeigner + kEnd);
    EXPECT_EQ(run({"-t", "-g", "-hb"}), kHead + kEnd);
}

}  // namespace
