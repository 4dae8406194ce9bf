// A fixture for the message tests: the script engine with its internal
// render functions, the report objects, and reports read with the real
// loader (from the shared real reports or from texts held in memory), the
// databases built and the base report set as the scripts see it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "messages/message_renderer.h"
#include "objects/entity_objects.h"
#include "objects/message_object.h"
#include "objects/object_evaluator.h"
#include "objects/script_context.h"
#include "report/loader_test_support.h"
#include "report/message.h"
#include "script/builtins.h"
#include "script/evaluator.h"
#include "script/function_registry.h"
#include "script/object_access.h"
#include "script/run_limit.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "script/script_setup.h"
#include "script/variables.h"

namespace tavelin::testing {

class MessagesTest : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        useShippedConfiguration();
        resetScriptEngine();
        resetVariableStores();
        installScriptCalls();
        setStatementCounter(&statementCount);
        ASSERT_TRUE(scriptSetUp());
        registerCoreBuiltins();
        installObjectPathParser();
        installObjectModel();
        installEntityObjects();
        installMessageRenderer();
    }
    void TearDown() override {
        setBaseReport(nullptr);
        clearDatabases();
        texts_.clear();
        setObjectMessageRenderer(nullptr);
        setObjectHandler(nullptr);
        setConfigurationLookup(nullptr);
        currentScriptPosition() = ScriptPosition();
        resetScriptEngine();
        resetVariableStores();
        setScriptFunctionCaller(nullptr);
        LoaderTest::TearDown();
    }

    // The shipped configuration, which knows every chapter real reports use.
    static void useShippedConfiguration() {
        const std::string file = std::string(TAVELIN_SOURCE_DIR) + "/data/tavelin.cfg";
        resetHierarchy();
        setConfigurationPath(file);
        loadHierarchy(file);
    }

    // A report read from a file or a text, made the base report.
    CReport& useFile(const std::string& file) {
        CReport* report = readReport(file).report;
        EXPECT_NE(report, nullptr);
        return use(*report);
    }
    CReport& useText(const std::string& text) {
        texts_.push_back(std::make_unique<CReport>(""));
        loadText(*texts_.back(), text);
        return use(*texts_.back());
    }

    // Script text of the test (render functions of its own).
    void script(const std::string& text) { ASSERT_TRUE(importPseudoFile("t", text)); }

    CReport* base_ = nullptr;

  private:
    CReport& use(CReport& report) {
        EXPECT_TRUE(report.loaded);
        std::vector<CReport*> all = reportPointers();
        for (const auto& r : texts_) all.push_back(r.get());
        buildDatabases(report.turn, all);
        setBaseReport(&report);
        base_ = &report;
        return report;
    }

    std::vector<std::unique_ptr<CReport>> texts_;
};

// A message block built in the test: type and values.
inline std::shared_ptr<CMessage> messageOfType(int32_t type) {
    auto m = std::make_shared<CMessage>(300);
    m->setAttribute("type", CValue::integer(type));
    return m;
}

}  // namespace tavelin::testing
