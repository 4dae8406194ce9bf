// The fixture of the built-in tests: a registry holding exactly the core
// built-ins, fresh variable stores and a local map, and run(), which
// evaluates one expression text the way a statement does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "output/diagnostics.h"
#include "output/settings.h"
#include "script/builtins.h"
#include "script/evaluator.h"
#include "script/function_registry.h"
#include "script/variables.h"

namespace tavelin::testing {

// What one expression gave: the code of evaluate(), the value's type and
// its text form (the message of an error value).
struct CallOutcome {
    int code;
    ValueType type;
    std::string text;
};

inline bool operator==(const CallOutcome& a, const CallOutcome& b) {
    return a.code == b.code && a.type == b.type && a.text == b.text;
}

inline std::ostream& operator<<(std::ostream& out, const CallOutcome& o) {
    return out << "{" << o.code << ", type " << static_cast<int>(o.type) << ", '" << o.text << "'}";
}

// A successful result of the type with that text form.
inline CallOutcome ok(ValueType type, std::string text) {
    return {0, type, std::move(text)};
}
// A built-in's refusal: code -1 and the message as the whole text.
inline CallOutcome refused(std::string message) {
    return {-1, ValueType::Error, std::move(message)};
}

class BuiltinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = settings();
        settings().switches.clear();
        resetVariableStores();
        resetDiagnostics();
        clearBuiltins();
        registerCoreBuiltins();
        setScriptFunctionCaller(nullptr);
        locals_.clear();
    }

    void TearDown() override {
        clearBuiltins();
        resetVariableStores();
        resetDiagnostics();
        settings() = saved_;
    }

    CallOutcome run(const std::string& text, VariableMap* locals) {
        CValue result;
        bool isAssignment = false;
        int code = evaluate(locals, text, result, isAssignment, false, false);
        return {code, result.type(), result.text()};
    }
    CallOutcome run(const std::string& text) { return run(text, &locals_); }

    // A table of expressions and what each must give.
    struct Case {
        const char* text;
        CallOutcome expected;
    };
    template <size_t N>
    void expectAll(const Case (&cases)[N]) {
        for (const Case& c : cases) EXPECT_EQ(run(c.text), c.expected) << c.text;
    }

    VariableMap locals_;

  private:
    RunSettings saved_;
};

}  // namespace tavelin::testing
