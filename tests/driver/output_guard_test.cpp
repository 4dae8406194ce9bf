// No output of a run lands on one of its inputs: every output option that
// names the player's report (in any spelling, through a placeholder, a link
// or a control file) ends the run with exit code 1 and leaves the report as
// it was; outputs that share a file with each other still may.
#include "driver/output_guard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/program_runner.h"

namespace {

namespace fs = std::filesystem;

using tavelin::testing::readFile;
using tavelin::testing::RunResult;

const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";
// Faction 7, turn 11.
const std::string kReport = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/passes/base.cr";

std::string clash(const std::string& file, const std::string& option, const std::string& input) {
    return "FEHLER: Datei '" + file + "' der Option '" + option + "' ist die Eingabedatei '" +
           input + "' und kann nicht zugleich Ausgabedatei sein!\n";
}
std::string existingReport(const std::string& file, const std::string& option) {
    return "FEHLER: Datei '" + file + "' der Option '" + option +
           "' ist ein Report und wird nicht \xFC"
           "berschrieben!\n";
}

class OutputGuard : public tavelin::testing::ProgramTest {
  protected:
    OutputGuard() : ProgramTest("tavelin_guard_") {}

    // Every file a case may name is a copy of the report.
    void SetUp() override {
        ProgramTest::SetUp();
        original_ = readFile(kReport);
        for (const char* name : {"r.cr", "a.cr", "b.cr", "11.cr"})
            fs::copy_file(kReport, dir_ / name);
        fs::create_symlink("r.cr", dir_ / "link.cr");
        std::ofstream(dir_ / "steuer.txt") << "-q\nr.cr\n";
    }

    RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--cfgpath", kData, "-q"});
        return runProgram(std::move(args), {}, true);
    }

    bool reportsUnchanged() const {
        for (const char* name : {"r.cr", "a.cr", "b.cr", "11.cr"})
            if (readFile(dir_ / name) != original_) return false;
        return true;
    }

    std::string original_;
};

TEST_F(OutputGuard, AnOutputOnAnInputEndsTheRunAndKeepsTheReport) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"-o", "r.cr", "r.cr"}, clash("r.cr", "-o", "r.cr")},
        {{"-f", "-ox", "cr", "r.cr"}, clash("r.cr", "-ox", "r.cr")},
        {{"-ox", "cr", "r.cr"}, clash("r.cr", "-ox", "r.cr")},
        {{"-cr", "-o", "./r.cr", "r.cr"}, clash("./r.cr", "-o", "r.cr")},
        {{"-o", "@r.cr", "11.cr"}, clash("11.cr", "-o", "11.cr")},
        {{"-e", "r.cr", "r.cr"}, clash("r.cr", "-e", "r.cr")},
        {{"-e", "./r.cr", "-o", "r.cr", "r.cr"}, clash("./r.cr", "-e", "r.cr")},
        {{"-to", "r.cr", "r.cr"}, clash("r.cr", "-to", "r.cr")},
        {{"-do", "r.cr", "-do", "debug.txt", "r.cr"}, clash("r.cr", "-do", "r.cr")},
        {{"-to", "../" + dir_.filename().string() + "/r.cr", "@steuer.txt"},
         clash("../" + dir_.filename().string() + "/r.cr", "-to", "r.cr")},
        {{"-map", "r.cr", "r.cr"}, clash("r.cr", "-map", "r.cr")},
        {{"-map", "link.cr", "r.cr"}, clash("link.cr", "-map", "r.cr")},
        {{"--mapr", "a.cr", "b.cr", "a.cr"}, clash("a.cr", "--mapr", "a.cr")},
        {{"--svg", "r.cr", "r.cr"}, clash("r.cr", "--svg", "r.cr")},
        {{"--svg", "karte.svg", "--svg", "link.cr", "r.cr"}, clash("link.cr", "--svg", "r.cr")},
        {{"-e", "r.cr", "-insel", "r.cr"}, clash("r.cr", "-e", "r.cr")},
        // No report follows: the usage text would go into the -e file, and
        // the other files are opened all the same.
        {{"-e", "r.cr"}, existingReport("r.cr", "-e")},
        {{"-e", "r.cr", "-v"}, existingReport("r.cr", "-e")},
        {{"-do", "r.cr"}, existingReport("r.cr", "-do")},
        {{"-e", "./r.cr", "-o", "r.cr"}, existingReport("./r.cr", "-e")},
        {{"-to", "link.cr", "a.cr"}, existingReport("link.cr", "-to")},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        RunResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 1) << line;
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << line << "\n"
                                                                      << r.out << r.err;
        EXPECT_TRUE(reportsUnchanged()) << line;
        for (const char* name : {"r.cr", "a.cr", "b.cr", "11.cr"}) {
            fs::remove(dir_ / name);
            fs::copy_file(kReport, dir_ / name);
        }
    }
}

TEST_F(OutputGuard, OutputsMayShareAFileWithEachOther) {
    RunResult r = run({"-e", "log.txt", "-to", "log.txt", "-o", "zug.txt", "r.cr"});
    EXPECT_EQ(r.exitCode, 0);
    const std::string log = readFile(dir_ / "log.txt");
    // The error of the unknown procedure (-e) and the summary (-to).
    EXPECT_NE(log.find("FEHLER: Unbekannte Prozedur 'inc'!\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Es trat 1 Fehler auf!\n"), std::string::npos) << log;
    EXPECT_EQ(readFile(dir_ / "zug.txt").rfind("ERESSEA 7 ", 0), 0u);
    // A report that the run does not read is no input of it.
    RunResult map = run({"-map", "b.cr", "-cr", "-o", "neu.cr", "r.cr"});
    EXPECT_EQ(map.exitCode, 0) << map.out << map.err;
    EXPECT_EQ(readFile(dir_ / "r.cr"), original_);
    EXPECT_NE(readFile(dir_ / "neu.cr").find("EINHEIT"), std::string::npos);
    EXPECT_NE(readFile(dir_ / "b.cr"), original_);
}

TEST(OutputGuardFiles, ReportsAreKnownByTheirFirstLine) {
    const fs::path dir =
        fs::temp_directory_path() / ("tavelin_guard_files_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* text;
        bool report;
    };
    const Case cases[] = {{"VERSION 66\n\"Eressea\";Spiel\n", true},
                          {"\xEF\xBB\xBFVERSION 69\n", true},
                          {"VERSIO", false},
                          {"; VERSION 66\n", false},
                          {"", false}};
    for (const Case& c : cases) {
        std::ofstream(dir / "f.cr", std::ios::binary) << c.text;
        EXPECT_EQ(tavelin::isReportFile((dir / "f.cr").string()), c.report) << c.text;
    }
    EXPECT_FALSE(tavelin::isReportFile((dir / "fehlt.cr").string()));
    EXPECT_FALSE(tavelin::isReportFile(dir.string()));
    // Opening a pipe without a writer would wait for ever: never looked into.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(tavelin::isReportFile((dir / "pipe").string()));
    fs::remove_all(dir);
}

}  // namespace
