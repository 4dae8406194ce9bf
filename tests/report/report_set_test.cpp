// Several reports: faction order, newest turn, base and previous reports,
// contradicting games, unreadable files and coordinate offsets.
#include <gtest/gtest.h>

#include "report/loader_test_support.h"
#include "report/region.h"

namespace tavelin::testing {
namespace {

using ReportSet = LoaderTest;

// The faction block comes straight after the header, and rest is appended behind its password
// line, so rest has to open a block of its own, such as REGION, unless it is meant to add further
// lines to the faction.
std::string factionReport(int faction, int turn, const std::string& rest = "") {
    return eresseaHeader(64, turn) + "PARTEI " + std::to_string(faction) + "\n\"pw\";Passwort\n" + rest;
}

// Turn 300 is the newest, so it decides which report is base and which is previous. Faction 10 has
// two reports of turn 300 and the one read first, a, is its base; of its older reports the newer
// one, c of turn 299, is the previous one, not e of turn 298. Faction 20 has nothing for turn 300,
// so it has no base, yet b still counts as its previous report.
TEST_F(ReportSet, BaseAndPreviousReportsByFaction) {
    ReadOutcome a = readReport(writeReport("a.cr", factionReport(10, 300)));
    ReadOutcome b = readReport(writeReport("b.cr", factionReport(20, 299)));
    ReadOutcome c = readReport(writeReport("c.cr", factionReport(10, 299)));
    ReadOutcome d = readReport(writeReport("d.cr", factionReport(10, 300)));
    ReadOutcome e = readReport(writeReport("e.cr", factionReport(10, 298)));
    ASSERT_TRUE(a.report && b.report && c.report && d.report && e.report);
    EXPECT_TRUE(a.newFaction);
    EXPECT_TRUE(b.newFaction);
    EXPECT_FALSE(c.newFaction);
    EXPECT_FALSE(d.newFaction);
    EXPECT_EQ(factions(), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(reports().size(), 5u);
    EXPECT_EQ(newestTurn(), 300);
    EXPECT_EQ(baseReportFor(10), a.report);
    EXPECT_EQ(previousReportFor(10), c.report);
    EXPECT_EQ(baseReportFor(20), nullptr);
    EXPECT_EQ(previousReportFor(20), b.report);
    // Age is the distance to the newest turn of the whole set, not of the faction: b is the latest
    // report of faction 20 and is still 300 - 299 = 1 turn old.
    EXPECT_EQ(ageOf(*b.report), 1);
    EXPECT_EQ(ageOf(*d.report), 0);
    EXPECT_EQ(ageOf(*e.report), 2);
}

// The failure shows up as a null report and a line on the error output. It leaves the error and
// warning counts at zero, and the report read earlier stays in the set.
TEST_F(ReportSet, UnreadableFileIsDroppedWithoutDiagnostic) {
    readReport(writeReport("a.cr", factionReport(10, 300)));
    ReadOutcome missing = readReport(path("fehlt.cr").string());
    EXPECT_EQ(missing.report, nullptr);
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(err(), "Fehler beim Einlesen!\n");
    EXPECT_EQ(errorCount() + warningCount(), 0u);
}

// The second report names another game than the first, the third agrees with the first again. Had
// the second report replaced the expected game, the third would have raised a warning too.
TEST_F(ReportSet, ContradictingGameIsWarnedForEachSuchReport) {
    readReport(writeReport("a.cr", factionReport(10, 300)));
    readReport(writeReport("b.cr", "VERSION 64\n\"Optionsspiel\";Spiel\n300;Runde\n"));
    readReport(writeReport("c.cr", factionReport(11, 300)));
    const std::string warning = "Warnung: Wiederspruechliche Spielangaben in den CRs!\n";
    std::string all = err();
    size_t first = all.find(warning);
    ASSERT_NE(first, std::string::npos) << all;
    // The search resumes one character behind the first hit, so it finds a second copy of the
    // warning if there is one.
    EXPECT_EQ(all.find(warning, first + 1), std::string::npos);
    EXPECT_EQ(expectedGame(), "Eressea");
}

TEST_F(ReportSet, OffsetsShiftTheReportsReadAfterThem) {
    const std::string regions = "REGION 3 4\n\"Ebene\";Terrain\n\"Nord\";Insel\n";
    ReadOutcome a = readReport(writeReport("a.cr", factionReport(10, 300, regions)));
    // The settings change between the two reads: a keeps 3,4, while b gets 3 + 10 = 13 and 4 - 5 =
    // -1 from the same text.
    settings().offsetX = 10;
    settings().offsetY = -5;
    ReadOutcome b = readReport(writeReport("b.cr", factionReport(11, 300, regions)));
    EXPECT_NE(a.report->regions().at({3, 4, 0}), nullptr);
    EXPECT_NE(b.report->regions().at({13, -1, 0}), nullptr);
    EXPECT_EQ(b.report->regions().at({3, 4, 0}), nullptr);
    // The tag list collects the named regions of both reports, so the region of b is its second
    // entry and carries the shifted coordinates.
    ASSERT_EQ(islandTagList().size(), 2u);
    EXPECT_EQ(islandTagList()[1]->coordinates(), (Coordinates{13, -1, 0}));
}

// Named regions among unnamed ones enter the island tag list in
// coordinate order; a report without named regions adds none.
TEST_F(ReportSet, IslandTagsFollowCoordinateOrder) {
    readReport(writeReport("a.cr", factionReport(10, 300, "REGION 0 0\n\"Ebene\";Terrain\n")));
    EXPECT_TRUE(islandTagList().empty());
    // Ost stands before West in the text but lies at 5,0, behind -2,1. A list kept in file order
    // would therefore fail the checks below.
    const std::string regions =
        "REGION 5 0\n\"Ebene\";Terrain\n\"Ost\";Insel\n"
        "REGION 0 0\n\"Ebene\";Terrain\n"
        "REGION -2 1\n\"Ebene\";Terrain\n\"West\";Insel\n"
        "REGION 3 3\n\"Ebene\";Terrain\n";
    ReadOutcome b = readReport(writeReport("b.cr", factionReport(11, 300, regions)));
    ASSERT_EQ(islandTagList().size(), 2u);
    EXPECT_EQ(islandTagList()[0], b.report->regions().at({-2, 1, 0}));
    EXPECT_EQ(islandTagList()[1], b.report->regions().at({5, 0, 0}));
}

}  // namespace
}  // namespace tavelin::testing
