// A fixture for the tests of the report model: the small game of
// tests/fixtures/report/entities.cfg gives the rules, known tags and tag
// hierarchy; regions are read from texts held in memory into a report of
// the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "block/hierarchy.h"
#include "block/report_reader.h"
#include "config/config_file.h"
#include "output/output_test_support.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/report.h"
#include "rules/building_type_text.h"
#include "rules/rule_tables.h"

namespace tavelin::testing {

inline std::string entitiesFixture() {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/report/entities.cfg";
}

class EntityTest : public OutputTest {
  protected:
    void SetUp() override {
        OutputTest::SetUp();
        fresh();
        setActiveRulesPath(entitiesFixture());
        loadHierarchy(entitiesFixture());
        loadKnownTags(entitiesFixture());
        report_ = std::make_unique<CReport>("");
        report_->factionNumber = 7;
        report_->turn = 100;
    }
    void TearDown() override {
        report_.reset();
        fresh();
        OutputTest::TearDown();
    }
    static void fresh() {
        resetRuleTables();
        resetConfigFileMemory();
        resetHierarchy();
        setCastleStageFromSize(false);
        worldBox() = RegionBox();
    }

    CReport& report() { return *report_; }

    // Reads every region block of `text` (turn 100) into the report; the
    // reader is left where the last region ended.
    void readRegions(const std::string& text) {
        reader_ = std::make_unique<CReportReader>(inMemoryText, text);
        reader_->advance();
        int index = 0;
        while (!reader_->atEnd() && reader_->isHeader()) {
            last_ = report().regions().add(
                std::make_unique<CRegion>(*reader_, report().regions(), report().turn, index++));
        }
    }
    // Reads the region blocks and returns the region at the coordinates of
    // the last one.
    CRegion& readRegion(const std::string& text) {
        readRegions(text);
        return *last_;
    }
    CReportReader& reader() { return *reader_; }

    // Diagnostics written since the last call.
    std::string newDiagnostics() {
        std::string all = err();
        std::string fresh = all.substr(seen_);
        seen_ = all.size();
        return fresh;
    }

  private:
    std::unique_ptr<CReport> report_;
    std::unique_ptr<CReportReader> reader_;
    CRegion* last_ = nullptr;
    size_t seen_ = 0;
};

}  // namespace tavelin::testing
