// The fixture of the report object tests: two reports of one faction (turn
// 300 and 299) from tests/fixtures/objects, loaded with the real loader,
// the databases built, the object model installed, and expressions
// evaluated as scripts write them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "objects/db_object.h"
#include "objects/object_evaluator.h"
#include "objects/script_context.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_set.h"
#include "report/loader_test_support.h"
#include "script/evaluator.h"
#include "script/object_access.h"
#include "script/script_report_model.h"

namespace tavelin::testing {

inline std::string objectsFixture(const char* name) {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/objects/" + name;
}

// What an expression gave: its type and text form (the message of an
// error value).
struct Outcome {
    ValueType type;
    std::string text;
};

class ObjectsTest : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        savedHandler_ = objectHandler();
        savedLookup_ = configurationLookup();
        savedModel_ = scriptReportModel();
        resetHierarchy();
        setConfigurationPath(objectsFixture("tavelin.cfg"));
        loadHierarchy(objectsFixture("tavelin.cfg"));
        installObjectModel();
        resetDatabaseCursors();
        base_ = readReport(objectsFixture("objects.cr")).report;
        ASSERT_NE(base_, nullptr);
        ASSERT_NE(readReport(objectsFixture("objects_old.cr")).report, nullptr);
        buildDatabases(newestTurn(), reportPointers());
        setBaseReport(base_);
    }
    void TearDown() override {
        setBaseReport(nullptr);
        resetDatabaseCursors();
        setObjectHandler(savedHandler_);
        setConfigurationLookup(savedLookup_);
        setScriptReportModel(savedModel_);
        LoaderTest::TearDown();
    }

    CRegion* regionAt(int x, int y, int z = 0) { return base_->regions().at(Coordinates{x, y, z}); }

    static Outcome eval(const std::string& text) {
        CValue result;
        bool isAssignment = false;
        evaluate(nullptr, text, result, isAssignment, false, false);
        return {result.kind(), result.text()};
    }

    CReport* base_ = nullptr;

  private:
    ObjectHandler savedHandler_;
    ConfigurationLookup savedLookup_;
    ScriptReportModel* savedModel_ = nullptr;
};

// One row of a table: an expression and what it must give.
struct ObjectCase {
    const char* expression;
    ValueType type;
    std::string text;
};

inline void expectCases(const std::vector<ObjectCase>& cases,
                        Outcome (*eval)(const std::string&)) {
    for (const ObjectCase& c : cases) {
        Outcome got = eval(c.expression);
        EXPECT_EQ(got.text, c.text) << c.expression;
        EXPECT_EQ(static_cast<int>(got.type), static_cast<int>(c.type)) << c.expression;
    }
}

constexpr ValueType kInt = ValueType::Integer;
constexpr ValueType kStr = ValueType::String;
constexpr ValueType kErr = ValueType::Error;
constexpr ValueType kNone = ValueType::None;
constexpr ValueType kFloat = ValueType::Float;

}  // namespace tavelin::testing
