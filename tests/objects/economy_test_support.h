// A fixture for the economy and the unit, ship and building objects: the
// report tests/fixtures/economy/economy.cr (turn 300, faction 1000 = "rs")
// read with the real loader and the rules of the same directory, the
// databases built, the report objects installed, and the script engine
// ready for hook functions and expressions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/db_object.h"
#include "objects/entity_objects.h"
#include "objects/object_evaluator.h"
#include "objects/script_context.h"
#include "report/einheit.h"
#include "block/hierarchy.h"
#include "report/loader_test_support.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/report_set.h"
#include "rules/building_type_text.h"
#include "config/config_file.h"
#include "config/config_paths.h"
#include "objects/report_economy.h"
#include "rules/rule_tables.h"
#include "script/evaluator.h"
#include "script/object_access.h"
#include "script/script_test_support.h"

namespace tavelin::testing {

inline std::string economyFixture(const char* name) {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/economy/" + name;
}

// What an expression gave: its type and text form (an error's message).
struct EntityOutcome {
    ValueType type;
    std::string text;
};

struct EntityCase {
    const char* expression;
    ValueType type;
    std::string text;
};

class EconomyTest : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        savedConfigPath_ = configurationPath();
        fresh();
        setConfigurationPath(economyFixture("tavelin.cfg"));
        loadHierarchy(economyFixture("tavelin.cfg"));
        installObjectModel();
        installEntityObjects();
    }
    void TearDown() override {
        fresh();
        texts_.clear();
        setConfigurationPath(savedConfigPath_);
        // Tests of the layers below expect no object model and no script
        // position in their messages.
        setObjectHandler(nullptr);
        setConfigurationLookup(nullptr);
        currentScriptPosition() = ScriptPosition();
        ScriptTest::TearDown();
    }
    static void fresh() {
        setBaseReport(nullptr);
        resetEconomy();
        resetDatabaseCursors();
        clearDatabases();
        resetReadingState();
    }

    // Reads the fixture report (or a report text held in memory) as the
    // base report of the scripts.
    CReport& useFixture() { return use(readReport(economyFixture("economy.cr")).report); }
    CReport& useText(const std::string& text) {
        texts_.push_back(std::make_unique<CReport>(""));
        loadText(*texts_.back(), text);
        return use(texts_.back().get());
    }

    static EntityOutcome eval(const std::string& text) {
        CValue result;
        bool isAssignment = false;
        evaluate(nullptr, text, result, isAssignment, false, false);
        return {result.kind(), result.text()};
    }
    static void expectCases(const std::vector<EntityCase>& cases) {
        for (const EntityCase& c : cases) {
            const EntityOutcome got = eval(c.expression);
            EXPECT_EQ(got.text, c.text) << c.expression;
            EXPECT_EQ(static_cast<int>(got.type), static_cast<int>(c.type)) << c.expression;
        }
    }

    CEinheit& unit(int32_t number) {
        CEinheit* found = base_->units.at(number);
        return *found;
    }
    CRegion& region(int x, int y) { return *base_->regions().at(Coordinates{x, y, 0}); }

    CReport* base_ = nullptr;

  private:
    CReport& use(CReport* report) {
        EXPECT_NE(report, nullptr);
        base_ = report;
        setActiveRulesPath(report->configPath);
        std::vector<CReport*> all = reportPointers();
        for (const auto& text : texts_) all.push_back(text.get());
        buildDatabases(report->turn, all);
        setBaseReport(report);
        return *report;
    }

    std::string savedConfigPath_;
    std::vector<std::unique_ptr<CReport>> texts_;
};

constexpr ValueType kInteger = ValueType::Integer;
constexpr ValueType kString = ValueType::String;
constexpr ValueType kError = ValueType::Error;
constexpr ValueType kNoValue = ValueType::None;
constexpr ValueType kReal = ValueType::Float;

}  // namespace tavelin::testing
