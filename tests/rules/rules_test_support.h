// A fixture for the rule table tests: the small game of
// tests/fixtures/rules/game.cfg is the active rules file, and every table,
// the configuration file memory and the castle stage flag start afresh.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"
#include "config/config_paths.h"
#include "output/output_test_support.h"
#include "rules/building_type_text.h"
#include "rules/rule_tables.h"

namespace tavelin::testing {

inline std::string rulesFixture(const char* name) {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/rules/" + name;
}

class RulesTest : public OutputTest {
  protected:
    void SetUp() override {
        OutputTest::SetUp();
        savedPath_ = configurationPath();
        fresh();
        setActiveRulesPath(gameFile);
    }
    void TearDown() override {
        fresh();
        setConfigurationPath(savedPath_);
        OutputTest::TearDown();
    }
    static void fresh() {
        resetRuleTables();
        resetConfigFileMemory();
        setCastleStageFromSize(false);
    }

    static std::string missingChapter(const std::string& chapter, const std::string& file) {
        return "FEHLER: Kapitel '[" + chapter + "]' in der Config-Datei '" + file +
               "' nicht gefunden!\n";
    }

    const std::string gameFile = rulesFixture("game.cfg");
    const std::string otherFile = rulesFixture("other.cfg");

  private:
    std::string savedPath_;
};

}  // namespace tavelin::testing
