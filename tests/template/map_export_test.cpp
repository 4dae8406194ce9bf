// The map report of -map and --mapr: the header of the last base report
// without password lines, one block per region of the region database in
// coordinate order (name for land only, terrain, island, herb; the turn with
// --mapr), texts encoded for a UTF-8 base report; and its failures.
#include "template/map_export.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/program_runner.h"
#include "output/output_channel.h"
#include "report/loader_test_support.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_set.h"
#include "template/template_context.h"

namespace tavelin {
namespace {

using testing::readFile;

// The base report (UTF-8, turn 550) and an older one of another faction.
const char* const kBase =
    "\xEF\xBB\xBFVERSION 64\n\"UTF-8\";charset\n\"Eressea\";Spiel\n\"geheim\";Passwort\n"
    "550;Runde\n\n;kommentar ohne Block\nPARTEI 7\n\"Sieben\";Parteiname\n"
    "REGION 0 0\n\"Gr\xC3\xBCnau\";Name\n\"Ebene\";Terrain\n\"Mitte\";Insel\n"
    "\"Flachwurz\";herb\n"
    "REGION 1 -1\n\"Meer\";Name\n\"Ozean\";Terrain\n"
    "REGION 2 0 1\n\"Sankt \\\"Georg\\\"\";Name\n\"Wald\";Terrain\n\"Tee\";herb\n";
// This report has no charset line and spells its name with the single byte FC, while the map of a
// UTF-8 base must show the two bytes C3 BC. Region -1 0 does not occur in the base report, so it
// can reach the map only through the region database.
const char* const kOld =
    "VERSION 64\n\"Eressea\";Spiel\n549;Runde\nPARTEI 8\n"
    "REGION -1 0\n\"M\xFChle\";Name\n\"Wald\";Terrain\n";

class MapExport : public testing::LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        CReport* base = readReport(writeReport("base.cr", kBase)).report;
        ASSERT_NE(base, nullptr);
        ASSERT_NE(readReport(writeReport("old.cr", kOld)).report, nullptr);
        // Both reports must be loaded before this call, because the databases are built from the
        // list of loaded reports. With the base alone, region -1 0 would be absent from the map.
        buildDatabases(newestTurn(), reportPointers());
        context_.beginTemplate(*base);
    }
    void TearDown() override {
        clearDatabases();
        LoaderTest::TearDown();
    }

    CTemplateContext context_;
};

TEST_F(MapExport, HeaderAndRegionsWithAndWithoutTurns) {
    // Compared with kBase, the password line and the empty line are gone, the loose comment stays,
    // and the header ends before PARTEI 7.
    const std::string header =
        "\xEF\xBB\xBFVERSION 64\n\"UTF-8\";charset\n\"Eressea\";Spiel\n"
        "550;Runde\n;kommentar ohne Block\n";
    // Each region is split after its REGION line, the place where the second half of the test
    // expects the turn line.
    const std::string regions[4] = {
        "REGION -1 0\n", "\"M\xC3\xBChle\";Name\n\"Wald\";Terrain\n",  // older report
        "REGION 0 0\n",
        "\"Gr\xC3\xBCnau\";Name\n\"Ebene\";Terrain\n\"Mitte\";Insel\n\"Flachwurz\";herb\n"};
    // The ocean loses its name "Meer", and the quotes inside the last name stay escaped. The herb
    // "Tee" of region 2 0 1 is not expected here, unlike "Flachwurz" above.
    const std::string rest =
        "REGION 1 -1\n\"Ozean\";Terrain\nREGION 2 0 1\n"
        "\"Sankt \\\"Georg\\\"\";Name\n\"Wald\";Terrain\n";
    ASSERT_TRUE(writeMapReport(context_, path("map.cr").string(), false));
    EXPECT_EQ(readFile(path("map.cr")),
              header + regions[0] + regions[1] + regions[2] + regions[3] + rest);

    settings().switches.add(Switch::MapWithTurnInfo);
    // Writing to the same path again must replace the first map. Region -1 0 then carries turn 549
    // of the report it came from, the regions of the base carry 550.
    ASSERT_TRUE(writeMapReport(context_, path("map.cr").string(), false));
    const std::string text = readFile(path("map.cr"));
    EXPECT_TRUE(text.starts_with(header + regions[0] + "549;Runde\n" + regions[1] + regions[2] +
                                 "550;Runde\n" + regions[3] + "REGION 1 -1\n550;Runde\n"))
        << text;
}

TEST_F(MapExport, TimingLinesGoToTrace) {
    ChannelCapture trace("trace");
    ASSERT_TRUE(writeMapReport(context_, path("map.cr").string(), true));
    // The measured time differs from run to run, so only the text around it is compared.
    EXPECT_TRUE(trace.text().starts_with("schreibe Karten-CR... (")) << trace.text();
    EXPECT_TRUE(trace.text().ends_with(" sek.)\n")) << trace.text();
}

TEST_F(MapExport, Failures) {
    // No template yet: nothing is written.
    CTemplateContext fresh;
    // The call reports success although no file appears, so a result of true does not prove that a
    // map exists.
    EXPECT_TRUE(writeMapReport(fresh, path("none.cr").string(), false));
    EXPECT_FALSE(std::filesystem::exists(path("none.cr")));

    EXPECT_FALSE(writeMapReport(context_, path("kein/Ordner/map.cr").string(), false));
    EXPECT_NE(err().find("Karte kann nicht geschrieben werden!"), std::string::npos);

    // The failure shows that the header is read again from the file on disk: the loaded report is
    // still complete, only its file name now leads nowhere.
    context_.baseReport->fileName = path("fehlt.cr").string();
    EXPECT_FALSE(writeMapReport(context_, path("map.cr").string(), false));
    EXPECT_NE(err().find("Auf die Report-Datei kann nicht zugegriffen werden!"), std::string::npos);
    // Both failures reach err() without raising either counter, so a caller has to look at the
    // return value.
    EXPECT_EQ(errorCount() + warningCount(), 0u);
}

class MapExportRun : public testing::ProgramTest {
  protected:
    MapExportRun() : ProgramTest("tavelin_map_") {}
};

TEST_F(MapExportRun, UnwritableMapEndsTheRunWithCode1) {
    const std::string data = std::string(TAVELIN_SOURCE_DIR) + "/data/";
    const std::string report = std::string(TAVELIN_SOURCE_DIR) + "/examples/beispiel.cr";
    const testing::RunResult r =
        runProgram({"--cfgpath", data, "-q", "-nv", "--mapr", path("kein/Ordner/map.cr"), report});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Karte kann nicht geschrieben werden!"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tavelin
