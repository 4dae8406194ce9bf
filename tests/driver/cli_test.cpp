// The real program, run as a process: what a user sees on standard output
// and standard error, and the exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/program_runner.h"

namespace {

namespace fs = std::filesystem;

using tavelin::testing::readFile;
using tavelin::testing::RunResult;
using Result = tavelin::testing::RunResult;

// The text contains the umlaut as a single byte, so it is compared byte by byte and not as UTF-8.
const std::string kBanner =
    "\nTavelin 1.7.5-posix [Build 567],\nZugvorlagen fuer Eressea, ohne jede Gew\xE4hr.\n\n";
// Unlike the banner, this has no build number and ends in one line break instead of two.
const std::string kVersion =
    "\nTavelin 1.7.5-posix,\nZugvorlagen fuer Eressea, ohne jede Gew\xE4hr.\n";

class CliTest : public tavelin::testing::ProgramTest {
  protected:
    CliTest() : ProgramTest("tavelin_cli_") {}

    RunResult run(std::vector<std::string> args, std::vector<std::string> env = {}) {
        return runProgram(std::move(args), std::move(env));
    }
};

// The expected usage text is a file in the source tree and has to change together with the
// program's text.
std::string usageFixture() {
    return readFile(fs::path(TAVELIN_SOURCE_DIR) / "tests/fixtures/driver/usage.txt");
}

// Running without a report is not an error: the usage goes to standard output, the banner to
// standard error, and the exit code is 0.
TEST_F(CliTest, UsageWithoutReport) {
    RunResult r = run({});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, usageFixture());
    EXPECT_EQ(r.err, kBanner + "\n");
}

TEST_F(CliTest, UsageGoesIntoTheErrorFile) {
    // With -e the banner and the usage both move into the file, and just the closing line break
    // stays on standard error.
    RunResult r = run({"-e", path("err.txt"), "-wait"});  // no console: no prompt
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(path("err.txt")), kBanner + usageFixture());
    EXPECT_EQ(r.err, "\n");
}

TEST_F(CliTest, VersionOnTraceAlsoWithQuiet) {
    // The last case names a report, but no read failure follows: -v ends the run before r.cr is
    // opened.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-v"}, {"-q", "-v"}, {"-wait", "-v", "r.cr"}}) {
        RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, kVersion);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CliTest, UnknownOptionEndsWithOne) {
    RunResult r = run({"-q", "-x", "r.cr"});
    EXPECT_EQ(r.exitCode, 1);
    // -q drops the banner but not the error, and the run ends before r.cr is read.
    EXPECT_EQ(r.err, "FEHLER: Unbekannte Option '-x'!\n\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTest, OptionsVariableComesBeforeTheCommandLine) {
    // The two blanks between the options must not produce an empty argument, and the missing
    // banner shows that -q from the variable took effect.
    RunResult r = run({"r.cr"}, {"TAVELINOPTIONS=-q  -y"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "FEHLER: Unbekannte Option '-y'!\n\n");
}

TEST_F(CliTest, MessagesGoToStandardOutputWithOutputFile) {
    // -o stands before the bad option, so messages have already moved to standard output when -x
    // is rejected.
    RunResult r = run({"-q", "-o", path("zug.txt"), "-x"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "FEHLER: Unbekannte Option '-x'!\n\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, NoReadableReport) {
    const std::string missing = path("fehlt.cr");
    RunResult r = run({missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, kBanner + "lese '" + missing +
                         "'...Fehler beim Einlesen!\n"
                         "FEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n\n");
    // -q drops the timing lines, never the read failure.
    r = run({"-q", missing, missing});
    EXPECT_EQ(r.exitCode, 1);
    // Both names are tried, each with its own failure, and the missing base report is reported
    // once at the end.
    EXPECT_EQ(r.err,
              "Fehler beim Einlesen!\nFehler beim Einlesen!\n"
              "FEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n\n");
}

TEST_F(CliTest, IslandTestNeedsNoReportNameAndEndsWithOne) {
    RunResult r = run({"-q", "-insel", path("insel.cr")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // The island file cannot be read either, but the message about a missing base report does not
    // follow here.
    EXPECT_EQ(r.err, "Fehler beim Einlesen!\n");
}

TEST_F(CliTest, OffsetsAtTheEndEndSilently) {
    // With both offsets given and no report after them, the read failure is the only message.
    RunResult r = run({"-q", path("a.cr"), "-mr", "1", "2"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Fehler beim Einlesen!\n");
    // The read failure comes first, so a.cr is tried before the missing second offset is noticed.
    r = run({"-q", path("a.cr"), "-mr", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.err,
        "Fehler beim Einlesen!\nFEHLER: Nur ein Koordinatenoffset fuer die Option '-mr'!\n\n");
}

// An installed program lives in bin/ and finds its configuration files in
// share/tavelin/ beside it, also when started from elsewhere.
TEST_F(CliTest, InstalledProgramFindsTheSharedConfiguration) {
    const fs::path source(TAVELIN_SOURCE_DIR);
    const std::string report = (source / "examples/beispiel.cr").string();
    const fs::path bin = dir_ / "inst/bin", shared = dir_ / "inst/share/tavelin";
    fs::create_directories(bin);
    fs::create_directories(shared);
    // The program is copied so that its own path lies in inst/bin, from which the shared directory
    // is derived.
    fs::copy_file(TAVELIN_BINARY, bin / "tavelin");
    for (const char* name : {"tavelin.cfg", "eressea.cfg", "e3.cfg"})
        fs::copy_file(source / "data" / name, shared / name);

    const Result expected = run({"-q", "-pw", "geheim", report});
    // This run is the reference for the installed copy, so comparing makes no sense if it already
    // reports something.
    ASSERT_EQ(expected.err, "\n");
    const Result installed =
        runProgram({"-q", "-pw", "geheim", report}, {}, true, (bin / "tavelin").string());
    EXPECT_EQ(installed.exitCode, 0);
    EXPECT_EQ(installed.err, "\n");
    EXPECT_EQ(installed.out, expected.out);

    // Files beside the program come first, as in the build tree.
    std::ofstream(bin / "tavelin.cfg") << "[Path]\n\"/nirgends\"\n";
    const Result beside =
        runProgram({"-q", "-pw", "geheim", report}, {}, true, (bin / "tavelin").string());
    // The new tavelin.cfg moves the search to bin, where eressea.cfg is absent. A message naming
    // that path proves that the file beside the program was used and not the shared one.
    EXPECT_NE(beside.err.find("FEHLER: Auf die Datei '" + (bin / "eressea.cfg").string()),
              std::string::npos)
        << beside.err;
}

}  // namespace
