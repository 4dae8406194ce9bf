// Rule format: quoted strings, literal text, values, coordinates as object
// paths, render-function calls with their arguments, and the errors of
// missing functions and missing parentheses.
#include "messages/rule_rendering.h"

#include <gtest/gtest.h>

#include "messages/messages_test_support.h"

namespace tavelin::testing {
namespace {

// Renders one message, of type 7, by rules that the tests supply. SetUp defines script functions
// that wrap their arguments in visible marks, so the result shows which function was called and
// with what. render stores the rule in the fixture's own report and passes that report along.
// Errors collect in err(), which the tests compare in full.
class RuleRendering : public MessagesTest {
  protected:
    void SetUp() override {
        // Has to come first: it sets up the script engine that script() loads the functions into.
        MessagesTest::SetUp();
        // Render functions that show what they were called with.
        script(
            "#func EMR_unit $n\n{\n#return 'U<'+$n+'>'\n}\n"
            "#func EMR_int $n\n{\n#return 'I<'+$n+'>'\n}\n"
            "#func EMR_cat $a $b $c\n{\n#return $a+'|'+$b+'|'+$c\n}\n");
        report_.messageTypeFormat = 2;
        message_ = messageOfType(7);
        message_->setAttribute("unit", CValue::integer(12345));
        message_->setAttribute("amount", CValue::integer(50));
        message_->setAttribute("region", CValue::integer(3));
        message_->setAttribute("region:1", CValue::integer(-4));
        message_->setAttribute("region:2", CValue::integer(0));
        message_->setAttribute("name", CValue::string("Hugo"));
    }

    std::string render(const std::string& rule) {
        report_.messageTypeTexts[7] = rule;
        return renderReportMessage(*message_, &report_);
    }

    CReport report_{""};
    std::shared_ptr<CMessage> message_;
};

TEST_F(RuleRendering, ElementsAndCalls) {
    struct Case {
        const char* rule;
        const char* text;
    };
    // In a call the commas separate arguments and a dot joins parts: $name . "x" gives Hugox,
    // ${amount}.$int(2) gives 50I<2>, and $cat puts bars between them. Quotes protect commas and
    // parentheses inside an argument. A rule without quotes ends at its first $.
    const Case cases[] = {
        {"\"$unit($unit) verdient $int($amount) Silber.\"", "U<12345> verdient I<50> Silber."},
        {"\"$region\"", "REGION[3,-4,0]"},
        {"\"${name}: ${missing}.$missing\"", "Hugo: ."},
        {"Ohne Anfuehrung $int(1) bleibt der Rest weg", "Ohne Anfuehrung "},
        {"\"a, b) (c. d\"", "a, b) (c. d"},
        {"\"$cat($name . \"x\" ,  ${amount}.$int(2), 3)\"", "Hugox|50I<2>|3"},
        {"\"$cat( $int( $amount ) , , )\"", "I<50>||"},
        {"\"$cat(\"a,b\",\"(c)\",\"\")\"", "a,b|(c)|"},
        {"\"$if($eq(1,1),\"ja\")/$if($eq(1,2),\"ja\")/$if(0,\"ja\",\"nein\")\"", "ja//nein"},
    };
    for (const Case& c : cases) EXPECT_EQ(render(c.rule), c.text) << c.rule;
    EXPECT_EQ(err(), "");
}

TEST_F(RuleRendering, MissingFunctionIsReportedOncePerRendering) {
    // EMR_cat exists, but with three parameters; called with two it counts as not found. The
    // arguments are dropped from the text in both cases.
    EXPECT_EQ(render("\"[$nix($amount)] [$cat(1,2)]\""), "[$nix()] [$cat()]");
    EXPECT_EQ(err(),
              "Fehler: Benoetigte Render-Funktion 'EMR_nix' nicht gefunden!\n"
              "Fehler: Benoetigte Render-Funktion 'EMR_cat' nicht gefunden!\n");
    EXPECT_EQ(errorCount(), 2u);
}

TEST_F(RuleRendering, MissingParenthesisUsesTheArgumentsReadSoFar) {
    // Neither the parenthesis nor the quote is closed, yet the function is still called with the
    // 50 already read.
    EXPECT_EQ(render("\"$int($amount"), "I<50>");
    EXPECT_EQ(err(), "Fehler: Fehlende Klammer fuer Funktion 'EMR_int' in Renderregel!\n");
}

TEST_F(RuleRendering, DeepNestingEnds) {
    // 100000 calls opened inside one another and none closed. The test asks only that rendering
    // returns and that the outermost call has produced its text.
    std::string rule = "\"";
    for (int i = 0; i < 100000; ++i) rule += "$int(";
    EXPECT_TRUE(render(rule).starts_with("I<"));
}

}  // namespace
}  // namespace tavelin::testing
