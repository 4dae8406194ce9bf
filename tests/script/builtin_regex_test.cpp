// The regular-expression built-ins through the evaluator: results, the
// references of change, the match variables, and the refusals of empty and
// broken patterns. (In a script literal a backslash escapes only a quote,
// a backslash or a decimal code; a pattern's \d may be written \d or \\d.)
#include "builtin_test_support.h"
#include "script/run_limit.h"
#include "script/script_exceptions.h"

namespace tavelin::testing {
namespace {

using T = ValueType;

// Evaluates after, before, crop, change and match as script calls. The first four only return a
// text; match returns 1 or 0 and also leaves its findings as variables in the local map that run()
// passes along. The tests read these back either from the map or by a following expression, so the
// order of calls within a test matters. Empty and broken patterns are checked separately, because
// match treats the two differently.
class BuiltinRegex : public BuiltinTest {
  protected:
    // An absent variable gives a marker instead of an empty text, because match may set a variable
    // to an empty text and the tables must tell the two apart.
    std::string local(const std::string& name) {
        auto it = locals_.find(name);
        return it == locals_.end() ? "<unset>" : it->second.text();
    }
};

TEST_F(BuiltinRegex, AfterBeforeCropAndChange) {
    const Case cases[] = {
        {"after('a=b=c','=')", ok(T::String, "b=c")},
        {"after('abc','x')", ok(T::String, "")},
        {"before('a=b=c','=')", ok(T::String, "a")},
        {"before('abc','x')", ok(T::String, "abc")},
        {"crop('Schwert 12 Stk','[0-9]+')", ok(T::String, "12")},
        {"crop('abc','x')", ok(T::String, "")},
        {"crop('abc','x*')", ok(T::String, "")},
        {"after('abc','x*')", ok(T::String, "")},
        {R"x(change('a1b22','(\\d+)','<$1>'))x", ok(T::String, "a<1>b<22>")},
        {"change('abc','x*','-')", ok(T::String, "abc")},
        {"change('aaa','a','aa')", ok(T::String, "aaaaaa")},
        {R"x(change('abc','b','[$`|$&|$0|$\']'))x", ok(T::String, "a[a|b|b|c]c")},
        {"change('xy','(x)(z)?','<$+>')", ok(T::String, "<x>y")},
        {"change('xy','(x)','<$7>')", ok(T::String, "<>y")},
        {"change('a-b','-','$')", ok(T::String, "a$b")},
        {"change(1234,'[13]','.')", ok(T::String, ".2.4")},
        {"crop('\\196rger','(?i)\\\\w+')", ok(T::String, "\xC4rger")},
        {R"x(change('a1b22','(\d+)','<$1>'))x", ok(T::String, "a<1>b<22>")},
        {R"x(crop('Schwert 12 Stk','\s\w+\s'))x", ok(T::String, " 12 ")},
        {R"x(change('a.b','\.','\\'))x", ok(T::String, "a\\b")},
    };
    expectAll(cases);
}

// A text of megabytes with a match every few bytes: the result is built
// in one pass, not by replacing in place match by match.
TEST_F(BuiltinRegex, ChangeOverMegabytesOfText) {
    std::string text, expected;
    for (int i = 0; text.size() < 2'000'000; ++i) {
        text += "Bauer " + std::to_string(i) + ";";
        expected += "Bauer <" + std::to_string(i) + ">;";
    }
    locals_["$t"] = CValue(text);
    EXPECT_EQ(run(R"x(change($t,'(\d+)','<$1>'))x"), ok(T::String, expected));
}

// The run-time limit reaches into a long replacement: it need not wait for
// the statement that follows.
TEST_F(BuiltinRegex, ChangeStopsAtTheRunTimeLimit) {
    int64_t clock = 0;
    setRunLimitClock([&clock] { return clock += 1; });
    resetRunLimit();
    settings().runtimeLimit = 0;
    locals_["$t"] = CValue(std::string(100'000, 'a'));
    EXPECT_THROW(run("change($t,'a','b')"), CTimeoutException);
    settings().runtimeLimit.reset();
    EXPECT_EQ(run("length(change($t,'a','bc'))"), ok(T::Integer, "200000"));
    setRunLimitClock(nullptr);
    resetRunLimit();
}

// The message names the function with its parameters, so each function needs its own rows. match
// refuses only the empty pattern; a broken one gives it the ordinary result 0.
TEST_F(BuiltinRegex, EmptyAndBrokenPatternsAreRefusedWithTheFunctionsMessage) {
    const Case cases[] = {
        {"after('a','')", refused("Leerer regulaerer Ausdruck fuer 'after(val,regx)'!")},
        {"before('a','')", refused("Leerer regulaerer Ausdruck fuer 'before(val,regx)'!")},
        {"crop('a','')", refused("Leerer regulaerer Ausdruck fuer 'crop(val,regx)'!")},
        {"change('a','','b')", refused("Leerer regulaerer Ausdruck fuer 'change(val,regx,rep)'!")},
        {"match('a','')", refused("Leerer regulaerer Ausdruck fuer 'match(val,regx)'!")},
        {"after('a','(')", refused("Fehlerhafter regulaerer Ausdruck fuer 'after(val,regx)'!")},
        {"before('a','[')", refused("Fehlerhafter regulaerer Ausdruck fuer 'before(val,regx)'!")},
        {"crop('a','a{2,1}')", refused("Fehlerhafter regulaerer Ausdruck fuer 'crop(val,regx)'!")},
        {"change('a','(','b')",
         refused("Fehlerhafter regulaerer Ausdruck fuer 'change(val,regx,rep)'!")},
        {"match('a','(')", ok(T::Integer, "0")},
    };
    expectAll(cases);
}

// Matching searches the whole text, as after and before do: without (?i)
// the pattern still finds the lower-case run "iebwaffen 5".
TEST_F(BuiltinRegex, MatchSearchesAndSetsTheMatchVariables) {
    struct MatchCase {
        const char* text;
        const char* result;
        const char* whole;   // $&
        const char* before;  // $`
        const char* after;   // $´
        const char* last;    // $+
        const char* first;   // $1
        const char* second;  // $2
    };
    const MatchCase cases[] = {
        {R"x(match('Hiebwaffen 5','(?i)([a-z]+) (\\d)'))x", "1", "Hiebwaffen 5", "", "", "5",
         "Hiebwaffen", "5"},
        {R"x(match('Hiebwaffen 5','([a-z]+) (\\d)'))x", "1", "iebwaffen 5", "H", "", "5",
         "iebwaffen", "5"},
        {R"x(match('Hiebwaffen 5','(?i)([a-z]+) (\d)'))x", "1", "Hiebwaffen 5", "", "", "5",
         "Hiebwaffen", "5"},
        {"match('x=1;y=2','(y)=(3)?')", "1", "y=", "x=1;", "2", "y", "y", "<unset>"},
        {"match('Schwert','[0-9]')", "0", "", "", "Schwert", "", "<unset>", "<unset>"},
        {"match('Schwert','(')", "0", "", "", "Schwert", "", "<unset>", "<unset>"},
    };
    for (const MatchCase& c : cases) {
        locals_.clear();
        EXPECT_EQ(run(c.text), ok(T::Integer, c.result)) << c.text;
        EXPECT_EQ(local("$&"), c.whole) << c.text;
        EXPECT_EQ(local("$`"), c.before) << c.text;
        EXPECT_EQ(local("$\xB4"), c.after) << c.text;
        EXPECT_EQ(local("$+"), c.last) << c.text;
        EXPECT_EQ(local("$1"), c.first) << c.text;
        EXPECT_EQ(local("$2"), c.second) << c.text;
    }
}

TEST_F(BuiltinRegex, ScriptsReadTheMatchVariablesByName) {
    // An ASSERT, because the next expression reads the variables this call leaves in locals_.
    ASSERT_EQ(run("match('Bauern: 1200','([0-9]+)$')"), ok(T::Integer, "1"));
    // The pattern matches up to the end of the text, so the middle term is empty and the sum is $1
    // followed by what stood before the match.
    EXPECT_EQ(run("$1+$\xB4+$`"), ok(T::String, "1200Bauern: "));
}

// A reference parameter may stand for one of the match variables itself.
TEST_F(BuiltinRegex, MatchOnAMatchVariableKeepsItsText) {
    locals_["$&"] = CValue("abc");
    // The subject is read through $r from $&, which match itself overwrites. Without a match $&
    // becomes empty and the after-match variable gets the subject, so the text must be taken
    // before $& is written, or both would end up empty.
    locals_["$r"] = CReference(locals_["$&"]);
    EXPECT_EQ(run("match($r,'x')"), ok(T::Integer, "0"));
    EXPECT_EQ(local("$\xB4"), "abc");
    EXPECT_EQ(local("$&"), "");
}

// The result is still computed without a local map, but the match variables do not fall back to
// the global store, even where a global of that name exists.
TEST_F(BuiltinRegex, MatchWithoutLocalMapStoresNothing) {
    storeGlobal("$&", CValue("alt"));
    EXPECT_EQ(run("match('abc','b')", nullptr), ok(T::Integer, "1"));
    EXPECT_EQ(globalVariables().at("$&").text(), "alt");
    EXPECT_EQ(globalVariables().count("$\xB4"), 0u);
}

}  // namespace
}  // namespace tavelin::testing
