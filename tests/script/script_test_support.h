// A fixture for running scripts: the script engine is connected and empty,
// scripts are loaded as pseudo files named "t", and a procedure's output
// list comes back as its lines (diagnostics included, as the comment lines
// they become), one per line of text.
#pragma once

#include <string>

#include "output/output_test_support.h"
#include "script/function_registry.h"
#include "script/run_limit.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "script/script_setup.h"
#include "script/variables.h"

namespace tavelin::testing {

inline std::string joinLines(const CValArray& list) {
    std::string text;
    for (size_t i = 0; i < list.lineCount(); ++i) {
        std::string s = list.lines()[i].text();
        if (s.ends_with('\n')) s.pop_back();
        if (i) text += '\n';
        text += s;
    }
    return text;
}

class ScriptTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        resetScriptEngine();
        resetVariableStores();
        installScriptCalls();
        setStatementCounter(&statementCount);
    }
    void TearDown() override {
        resetScriptEngine();
        resetVariableStores();
        setScriptFunctionCaller(nullptr);
        OutputTest::TearDown();
    }

    bool load(const std::string& text, const std::string& name = "t") {
        return importPseudoFile(name, text);
    }
    // Runs the procedure and returns its output lines.
    std::string runProcedure(const std::string& name = "Main") {
        CValArray out;
        callProcedure(name, &out);
        return joinLines(out);
    }
    // Loads "#proc Main\n{\n" + body + "\n}\n" and runs it.
    std::string runMain(const std::string& body, const std::string& before = "") {
        if (!load(before + "#proc Main\n{\n" + body + "\n}\n")) return "<load failed>";
        return runProcedure();
    }
};

}  // namespace tavelin::testing
