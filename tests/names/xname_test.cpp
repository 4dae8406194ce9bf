// The script function xname(rne,maxrep): called from expressions in
// process, and from a script of a real run whose rules come with -xn.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "driver/program_runner.h"
#include "names/name_generator.h"
#include "names/name_random.h"
#include "names/name_rule_table.h"
#include "script/builtin_test_support.h"

namespace tavelin::testing {
namespace {

// Tests xname at two levels. This fixture evaluates calls in process, with the used names, the
// rules and the random seed reset so that no earlier draw affects the result. The fixture further
// down runs the program with a rule file and a script and looks at its output.
class XnameBuiltin : public BuiltinTest {
  protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        clearUsedNames();
        clearNameRules();
        seedNameRandom(11);
    }
    void TearDown() override {
        clearUsedNames();
        clearNameRules();
        BuiltinTest::TearDown();
    }
};

TEST_F(XnameBuiltin, Results) {
    using T = ValueType;
    // Each valid expression here can give just one name, so the results do not depend on the seed.
    // A maxrep that is no number, or is zero, still gives a name. Blank text returns no value,
    // while empty text is refused.
    expectAll({
        {"xname('[a]2:2', 3)", ok(T::String, "aa")},
        {"xname('[a]2:2', 'viele')", ok(T::String, "aa")},
        {"xname('$fehlt', 3)", ok(T::String, "-")},
        {"xname(('(Tal#'+'[Dorf])'), 0)", ok(T::String, "Tal Dorf")},
        {"xname('   ', 3)", ok(T::None, "")},
        {"xname('', 3)", refused("Fehlende Regelangabe fuer 'xname(rne,maxrep)'!")},
        {"xname('(a b )', 3)",
         refused("Fehler in Namensausdruck beim Aufruf von xname(rne,maxrep): Weder "
                 "Namenszeichen, noch '#' gefunden!")},
    });
    EXPECT_NE(run("xname('[a]')").code, 0);  // two arguments or none
}

class XnameRun : public ProgramTest {
  protected:
    XnameRun() : ProgramTest("tavelin_xname_") {}
};

TEST_F(XnameRun, ScriptDrawsFromTheRuleFile) {
    const std::string fixtures = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/";
    RunResult r = runProgram({"-q", "-xn", fixtures + "names/namen.txt", "-i",
                              fixtures + "names/namen.tav", fixtures + "passes/base.cr"});
    // A malformed rule is reported with its file and line and costs only
    // that rule: the run goes on to its templates.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find(fixtures + "names/namen.txt(6) : FEHLER: Fehlerhafter Namensausdruck "
                                    "(Erwartete '|' oder ']' aber fand beides nicht!)!\n\n"),
              std::string::npos)
        << r.err;
    const std::regex line("    ; frei:(..)(..)\n");
    int units = 0;
    for (std::sregex_iterator m(r.out.begin(), r.out.end(), line), end; m != end; ++m, ++units) {
        for (int part : {1, 2})
            EXPECT_TRUE((*m)[part] == "ka" || (*m)[part] == "lo" || (*m)[part] == "mi") << m->str();
    }
    EXPECT_GT(units, 0) << r.out;
    EXPECT_NE(r.out.find("    ; fest:Tal Dorf\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tavelin::testing
