// The program with forced rendering on real reports: the template's message
// lines (-n) and the scripts' `rendered` attribute come from the one
// renderer that start-up installs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "driver/program_runner.h"
#include "fixture_reports.h"

namespace tavelin::testing {
namespace {

const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";

class MessageLines : public ProgramTest {
  protected:
    MessageLines() : ProgramTest("tavelin_messages_") {}

    RunResult run(std::vector<std::string> args) {
        // Goes in front, so each test's own options and the report path follow these.
        args.insert(args.begin(), {"--cfgpath", kData, "-pw", "geheim"});
        return runProgram(std::move(args), {}, true);
    }
};

TEST_F(MessageLines, RegionMessagesRenderedFromTheReportsRules) {
    // Stays in the test body because GTEST_SKIP returns from the function it stands in, here
    // before the program runs.
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc002-481-bsp.cr"));
    RunResult r = run({"-n", "-fr", sharedReport("tc002-481-bsp.cr")});
    // The literal below is split after \xA4 because a hex escape would otherwise swallow the "be"
    // of "bern".
    EXPECT_EQ(r.exitCode, 0);
    // The report is UTF-8, and so is its template.
    EXPECT_NE(r.out.find(" ; > In Falkenfeld (14,-27) erhoben sich die Toten aus den Gr\xC3\xA4"
                         "bern.\n"),
              std::string::npos);
    EXPECT_NE(
        r.out.find(" ; > 40 Bauern flohen aus Furcht vor Erschlagene der Verfluchten (Lnme).\n"),
        std::string::npos);
    // Matches both "Fehler" and "fehler".
    EXPECT_EQ(r.err.find("ehler"), std::string::npos) << r.err;
}

TEST_F(MessageLines, ScriptsSeeTheRenderedText) {
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc001-550-bsp.cr"));
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before the program reads it.
    std::ofstream(path("zeige.tav")) << "#proc OnInit\n{\n#message REPORT.MESSAGE[0].rendered\n}\n";
    RunResult plain = run({"-i", path("zeige.tav"), sharedReport("tc001-550-bsp.cr")});
    EXPECT_NE(
        plain.out.find("; Die  Feendrache (9hwy) segelt von Ozean (-1,1) nach Ursprung (0,0).\n"),
        std::string::npos);
    RunResult forced = run({"-fr", "-i", path("zeige.tav"), sharedReport("tc001-550-bsp.cr")});
    // With no render function the call stays in the text as "$ship()", and the unnamed ocean
    // leaves two spaces before (-1,1).
    EXPECT_NE(forced.out.find("; Die $ship() segelt von  (-1,1) nach Ursprung (0,0).\n"),
              std::string::npos);
    // The failed lookup is reported on the error stream, while the message is still printed.
    EXPECT_NE(forced.err.find("Fehler: Benoetigte Render-Funktion 'EMR_ship' nicht gefunden!\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tavelin::testing
