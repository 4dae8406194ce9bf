/*
 * Covers the report model's defaults, its file loading and the list of live reports, plus the
 * basics of a faction. The loader and the configuration path are set globally and take effect
 * while a CReport is being built, so each test sets them first and the fixture puts them back
 * afterwards.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/config_paths.h"
#include "report/karte.h"
#include "report/partei.h"

namespace tavelin {
namespace {

// Compares addresses only and never follows the pointer, so it may be asked about a report that
// has already been destroyed.
bool isLive(const CReport* report) {
    const auto& all = allReports();
    return std::find(all.begin(), all.end(), report) != all.end();
}

std::string loadedName;

// Leaves traces that a test can look for: the name it was given in loadedName, and a turn of 321
// where a fresh report has 0.
void fakeLoader(CReport& report, const std::string& fileName) {
    loadedName = fileName;
    report.turn = 321;
    report.loaded = true;
}

class ReportModelTest : public ::testing::Test {
  protected:
    void SetUp() override { savedPath_ = configurationPath(); }
    void TearDown() override {
        setReportLoader(nullptr);
        setConfigurationPath(savedPath_);
        loadedName.clear();
    }
    std::string savedPath_;
};

TEST_F(ReportModelTest, Defaults) {
    setConfigurationPath("/tmp/spiel/tavelin.cfg");
    CReport report("");
    EXPECT_FALSE(report.loaded);
    EXPECT_EQ(report.configPath, "/tmp/spiel/tavelin.cfg");
    EXPECT_EQ(report.version, 36);
    EXPECT_EQ(report.gameName, "Eressea");
    EXPECT_FALSE(report.gameKnown);
    EXPECT_EQ(report.configurationName, "Standard");
    EXPECT_EQ(report.unitBase + report.factionBase + report.buildingBase, 30);
    EXPECT_EQ(report.turn, 0);
    EXPECT_EQ(report.age, 1);
    EXPECT_EQ(report.factionNumber, -1);
    EXPECT_EQ(report.points, -1);
    EXPECT_EQ(report.averagePoints, -1);
    EXPECT_EQ(report.messageTypeFormat, 0);
    EXPECT_EQ(report.factionNames,
              (std::map<int32_t, std::string>{{-1, "-parteigetarnt"}, {0, "-Monster"}}));
    EXPECT_EQ(report.regions().report(), &report);
    EXPECT_EQ(report.regions().size(), 0u);
    EXPECT_FALSE(report.regions().hasBox());
}

TEST_F(ReportModelTest, LoaderFillsNamedReportsAndListTracksLiveOnes) {
    setReportLoader(&fakeLoader);
    auto unnamed = std::make_unique<CReport>("");
    // An empty loadedName alone would not prove that the loader stayed idle, since it would also
    // store an empty name; the loaded flag settles it.
    EXPECT_EQ(loadedName, "");
    EXPECT_FALSE(unnamed->loaded);
    auto named = std::make_unique<CReport>("a.cr");
    EXPECT_EQ(loadedName, "a.cr");
    EXPECT_EQ(named->fileName, "a.cr");
    EXPECT_TRUE(named->loaded);
    EXPECT_EQ(named->turn, 321);
    EXPECT_TRUE(isLive(unnamed.get()));
    EXPECT_TRUE(isLive(named.get()));
    const CReport* gone = unnamed.get();
    unnamed.reset();
    EXPECT_FALSE(isLive(gone));
    EXPECT_TRUE(isLive(named.get()));
}

TEST_F(ReportModelTest, FactionsKeepTheirNumberAndAllianceStatus) {
    CPartei faction(36829);
    faction.allianceStatus[23108] = 24;
    EXPECT_EQ(faction.number(), 36829);
    // The constructor's number also serves as the first header value, so both must agree.
    EXPECT_EQ(faction.headerInt(0), 36829);
    EXPECT_EQ(faction.typeName(), "PARTEI");
    EXPECT_EQ(faction.allianceStatus.at(23108), 24);
}

}  // namespace
}  // namespace tavelin
