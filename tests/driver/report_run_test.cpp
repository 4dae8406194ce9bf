// The program reading reports: the progress lines, the summary of the
// reading part, the island test, and runs without a usable report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "driver/program_runner.h"

namespace {

namespace fs = std::filesystem;

using tavelin::testing::readFile;
using tavelin::testing::RunResult;
using Result = tavelin::testing::RunResult;

const std::string kFixtures = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/loader";
const std::string kIsland = kFixtures + "/insel.cr";

class ReportRun : public tavelin::testing::ProgramTest {
protected:
    ReportRun() : ProgramTest("tavelin_run_") {}

    // The program with the test configuration, nothing inherited.
    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--cfgpath", kFixtures});
        return runProgram(std::move(args));
    }
};

// Timing values vary; they are replaced by "T".
std::string withoutTimes(const std::string& text) {
    return std::regex_replace(text, std::regex("\\([0-9]+\\.[0-9]{2} sek\\.\\)"), "(T sek.)");
}

std::string afterBanner(const std::string& err) {
    size_t at = err.find("lese ");
    return at == std::string::npos ? err : err.substr(at);
}

TEST_F(ReportRun, ReadsReportsBuildsDatabasesAndSummarises) {
    Result r = run({kIsland, "-mr", "100", "0", kIsland});
    EXPECT_EQ(r.exitCode, 0);
    // The reading part; the template runs follow it.
    const std::string reading = "lese '" + kIsland + "'... (T sek.), Partei 7.\n"
                                "lese '" + kIsland + "'... (T sek.), wieder Partei 7.\n"
                                "Aktuelle Runde: 550\n"
                                "Regions- und Einheitendatenbanken werden aufgebaut... (T sek.)\n"
                                "werte 2 Insel Tags aus... (T sek.)\n";
    const std::string err = withoutTimes(afterBanner(r.err));
    EXPECT_EQ(err.substr(0, reading.size()), reading);
    const std::string closing = "Zeit ueber alles (T sek.)\n\n";
    ASSERT_GE(err.size(), closing.size());
    EXPECT_EQ(err.substr(err.size() - closing.size()), closing);
}

TEST_F(ReportRun, NoUsableReport) {
    const std::string missing = (dir_ / "fehlt.cr").string();
    Result r = run({missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(afterBanner(r.err), "lese '" + missing +
                                      "'...Fehler beim Einlesen!\n"
                                      "FEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n\n");
    // -q drops the progress lines but not the failure.
    r = run({"-q", missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Fehler beim Einlesen!\nFEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n\n");
}

TEST_F(ReportRun, AWarningOnEveryUnitIsSummarisedAfterTheLoad) {
    // Thirty units, each with a tag the game does not know.
    std::string text = readFile(kIsland);
    std::string units;
    for (int n = 1; n <= 30; ++n)
        units += "EINHEIT " + std::to_string(n) + "\n7;Partei\n1;Anzahl\n1;Farbe\n";
    text.insert(text.find("REGION 1 0\n"), units);
    const std::string report = path("farbe.cr");
    std::ofstream(report, std::ios::binary) << text;
    Result r = runProgram({"--cfgpath", std::string(TAVELIN_SOURCE_DIR) + "/data/", report});
    EXPECT_EQ(r.exitCode, 0);
    // Unit n starts on line 9 + 4 (n - 1); its tag is the fourth line.
    std::string expected = "lese '" + report + "'...";
    for (int n = 1; n <= 5; ++n)
        expected += "Line " + std::to_string(12 + 4 * (n - 1)) +
                    ", Warnung: Unbekannte Feldkennung: Farbe\n";
    expected +=
        " (T sek.), Partei 7.\n"
        "Die Warnung 'Unbekannte Feldkennung: Farbe' trat noch 25 weitere Male auf "
        "(nicht einzeln ausgegeben).\n"
        "Aktuelle Runde: 550\n"
        "Regions- und Einheitendatenbanken werden aufgebaut... (T sek.)\n";
    const std::string err = withoutTimes(afterBanner(r.err));
    EXPECT_EQ(err.substr(0, expected.size()), expected) << err;
    EXPECT_NE(err.find("Es traten 30 Warnungen auf!\n"), std::string::npos) << err;
}

TEST_F(ReportRun, IslandTestDrawsTheOverviewMap) {
    Result r = run({"-insel", kIsland});
    EXPECT_EQ(r.exitCode, 1);
    // The map of the example with the empty text as prefix: one blank.
    EXPECT_EQ(r.out,
              "    - - - - - | + + + + \n"
              "    5 4 3 2 1 0 1 2 3 4 \n"
              " +1        G B         +1 \n"
              " +0 - - - S E W - - -  +0 \n"
              " -1        / O O       -1 \n"
              "    - - - | + + + + + + \n"
              "    3 2 1 0 1 2 3 4 5 6 \n");
    EXPECT_EQ(withoutTimes(afterBanner(r.err)),
              "lese '" + kIsland + "'... (T sek.)\nermittle Inseln... 1 gefunden. (T sek.)\n");
}

}  // namespace
