// The evaluator's own diagnostics: the --version2 warnings, with the
// position of the text, and nothing without the switch.
#include <gtest/gtest.h>

#include "output/output_test_support.h"
#include "script/evaluator.h"
#include "script/variables.h"

namespace tavelin {
namespace {

// Checks the warnings through the captured error output rather than through evaluate()'s result,
// which does not show them.
class EvaluatorWarningTest : public testing::OutputTest {
  protected:
    // err() keeps what earlier calls wrote, so the length is noted first and just the text added
    // by this evaluation is returned.
    std::string warningsOf(const char* text, bool inplace) {
        resetDiagnostics();
        size_t before = err().size();
        Evaluator evaluator(&locals_, text, false, inplace);
        // The warnings begin with this position, as skript.txt(7).
        evaluator.setPosition("skript.txt", 7);
        CValue result;
        bool assignment = false;
        evaluator.evaluate(result, assignment);
        return err().substr(before);
    }
    VariableMap locals_;
};

// Each single & or | warns separately, so 1|0|1 expects the message twice. $RETURN warns when read
// and when assigned.
TEST_F(EvaluatorWarningTest, Version2Warnings) {
    const char* kSingle =
        "skript.txt(7) : Warnung: Ab Version 2.0 wird statt & bzw. | nur noch && bzw. || "
        "akzeptiert!\n\n";
    const char* kInplace =
        "skript.txt(7) : Warnung: Inplace wird ab Version 2.0 nicht mehr "
        "unterstuetzt!\n\n";
    const char* kReturn =
        "skript.txt(7) : Warnung: Statt $RETURN wird ab Version 2.0 nur noch "
        "#return unterstuetzt!\n\n";
    struct {
        const char* text;
        bool inplace;
        std::string expected;
    } cases[] = {
        {"1&0", false, kSingle},     {"1|0|1", false, std::string(kSingle) + kSingle},
        {"1&&0||1", false, ""},      {"1+$(2)", true, kInplace},
        {"$RETURN", false, kReturn}, {"$RETURN=1", false, kReturn},
    };
    // This loop must run before the switch is added, since nothing here removes it again.
    for (const auto& c : cases) EXPECT_EQ(warningsOf(c.text, c.inplace), "") << c.text;
    settings().switches.add(Switch::Version2Warnings);
    for (const auto& c : cases) EXPECT_EQ(warningsOf(c.text, c.inplace), c.expected) << c.text;
}

}  // namespace
}  // namespace tavelin
