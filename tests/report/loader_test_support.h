// A fixture for the tests of the loader, the report set, the databases and
// islands: the configuration of tests/fixtures/loader (tavelin.cfg for the
// hierarchy, eressea.cfg and optionsspiel.cfg as game files), and every
// process-wide table of reading put back before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "block/hierarchy.h"
#include "config/config_file.h"
#include "config/config_paths.h"
#include "output/output_test_support.h"
#include "report/karte.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/report_set.h"
#include "rules/building_type_text.h"
#include "rules/rule_tables.h"

namespace tavelin::testing {

// Puts every process-wide table of reading back as a fresh process has it:
// the reports, the loader, the rule tables, the configuration files read,
// the hierarchy and the world box.
inline void resetReadingState() {
    releaseReports();
    resetLoaderState();
    resetRuleTables();
    resetConfigFileMemory();
    resetHierarchy();
    setActiveRulesPath("");
    setCastleStageFromSize(false);
    worldBox() = RegionBox();
}

inline std::string loaderFixture(const char* name) {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/loader/" + name;
}

class LoaderTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        savedConfigPath_ = configurationPath();
        fresh();
        setConfigurationPath(loaderFixture("tavelin.cfg"));
        loadHierarchy(loaderFixture("tavelin.cfg"));
    }
    void TearDown() override {
        fresh();
        setConfigurationPath(savedConfigPath_);
        OutputTest::TearDown();
    }
    static void fresh() { resetReadingState(); }

    // A report loaded from a text held in memory.
    std::unique_ptr<CReport> loadReport(const std::string& text) {
        auto report = std::make_unique<CReport>("");
        loadText(*report, text);
        return report;
    }

    // Writes a report file into the test's directory.
    std::string writeReport(const char* name, const std::string& text) {
        std::string file = path(name).string();
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }

    // Diagnostics written since the last call.
    std::string newDiagnostics() {
        std::string all = err();
        std::string fresh = all.substr(seen_);
        seen_ = all.size();
        return fresh;
    }

private:
    std::string savedConfigPath_;
    size_t seen_ = 0;
};

// The header block of an Eressea report of a turn.
inline std::string eresseaHeader(int version, int turn) {
    return "VERSION " + std::to_string(version) + "\n\"Eressea\";Spiel\n" + std::to_string(turn) +
           ";Runde\n";
}

}  // namespace tavelin::testing
