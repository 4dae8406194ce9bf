// The expression evaluator: precedence, paths, containers, assignment and
// removal, calls, object paths, ARG, inplace expansion, nesting limits and
// the failure messages, each as a table of {text, code, type, text form}.
#include "script/evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block/object_path.h"
#include "output/diagnostics.h"
#include "output/settings.h"
#include "script/expression_error.h"
#include "script/function_registry.h"
#include "script/object_access.h"
#include "script/variables.h"

namespace tavelin {
namespace {

using T = ValueType;

// Turns a path into one line of text for comparison: parts joined by dots, indices by commas
// inside brackets, no brackets on a part without indices. Number and text indices look alike here,
// things['Pferd'] becomes things[Pferd], so a test that cares about an index's type must look at
// the index itself.
std::string describe(const ObjectPath& path) {
    std::string out;
    for (const PathPart& part : path) {
        if (!out.empty()) out += '.';
        out += part.name;
        if (part.indices.empty()) continue;
        out += '[';
        for (size_t i = 0; i < part.indices.size(); ++i)
            out += (i ? "," : "") + part.indices[i].text();
        out += ']';
    }
    return out;
}

// Counts the runs of t_count(), which shows whether a text was evaluated once, twice or not at
// all. SetUp() puts it back to 0.
int gCounter = 0;

// Each entry gives the name, the number of arguments, whether the Restricted switch blocks the
// function, and the body. The evaluator refuses a wrong number of arguments with code 6 before the
// body runs, so t_twice can read a[0] unchecked.
const BuiltinFunction kTestBuiltins[] = {
    {"t_twice", 1, false,
     [](Evaluator&, std::vector<CValue>& a) { return CValue::integer(a[0].intPart() * 2); }},
    {"t_blocked", 0, true, [](Evaluator&, std::vector<CValue>&) { return CValue("frei"); }},
    {"t_fails", 0, false, [](Evaluator&, std::vector<CValue>&) { return CValue::error("kaputt"); }},
    {"t_count", 0, false,
     [](Evaluator&, std::vector<CValue>&) { return CValue::integer(++gCounter); }},
    {"t_localcount", 0, false,
     [](Evaluator& e, std::vector<CValue>&) {
         // -1 keeps a missing local map apart from an empty one, which gives 0.
         return CValue::integer(e.locals() ? static_cast<int32_t>(e.locals()->size()) : -1);
     }},
};

// For a failure, result holds the message. The code alone does not tell one: 1+'a' ends with code
// 0 and a value of type Error, so code, type and text are all compared.
struct Case {
    const char* text;
    int code;
    ValueType type;
    const char* result;
};

// What one run gave. The assignment flag is also set when the assignment is only part of the text,
// as in ($x=4)+1.
struct Outcome {
    int code;
    ValueType type;
    std::string text;
    bool assignment;
};

// Gives the evaluator a script function caller, an object handler and a known set of variables.
// The handler notes each request in the members below, so a test can check what the evaluator
// asked for as well as what it made of the answer.
class EvaluatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = settings();
        savedCaller_ = scriptFunctionCaller();
        savedHandler_ = objectHandler();
        savedLookup_ = configurationLookup();
        settings().switches.clear();
        resetVariableStores();
        resetDiagnostics();
        gCounter = 0;
        registerBuiltins(kTestBuiltins, std::size(kTestBuiltins));
        // A false return does not end the call: the evaluator goes on to a built-in of that name,
        // and the error left in result becomes the outcome if there is none.
        setScriptFunctionCaller([this](const std::string& name, const std::vector<CValue>& args,
                                       CValue& result) { return callScript(name, args, result); });
        // Notes the request before answering, so the record also exists for a path that is
        // refused. path[0] is read unchecked, which relies on the path having at least one part.
        setObjectHandler([this](const ObjectPath& path, bool forWriting) {
            lastPath_ = describe(path);
            lastForWriting_ = forWriting;
            flagDuringCall_ = assignmentTargetFlag();
            if (path[0].name == "db") return CValue::error("Objekt ohne Attribut benutzt");
            // The second argument makes the value a reference to output_, so an assignment to
            // unit.output changes that member. Other paths get a plain value, which cannot be
            // assigned to.
            if (forWriting && path.size() == 2 && path[1].name == "output")
                return CValue(output_, true);
            return CValue("obj:" + lastPath_);
        });
        // The test of t_localcount() expects exactly the six locals set below; a further one here
        // changes its result.
        locals_.clear();
        storeConstant("TOOLVERSION", CValue("Tavelin 1.7.5-test"));
        // The values differ from their indices, so a mix-up of element and key shows: $a[2] is 30,
        // $a(2) is 2.
        CValue a(T::Array);
        for (int v : {10, 20, 30}) a.append(CValue::integer(v));
        locals_["$a"] = a;
        CValue d(T::Dictionary);
        d.setElement(CValue("x"), CValue::integer(1));
        locals_["$d"] = d;
        // $m becomes [[1,2],[3,4]]: for row 1, row*2+1 is 3 and row*2+2 is 4, hence $m[1][0] is 3.
        CValue m(T::Array);
        for (int row = 0; row < 2; ++row) {
            CValue r(T::Array);
            r.append(CValue::integer(row * 2 + 1));
            r.append(CValue::integer(row * 2 + 2));
            m.append(r);
        }
        locals_["$m"] = m;
        locals_["$n"] = CValue::integer(5);
        locals_["$s"] = CValue("abc");
        // The text of an object path, which inplace expansion puts into an expression.
        locals_["$R"] = CValue("region[1,2]");
    }

    void TearDown() override {
        setScriptFunctionCaller(savedCaller_);
        setObjectHandler(savedHandler_);
        setConfigurationLookup(savedLookup_);
        resetVariableStores();
        resetDiagnostics();
        settings() = saved_;
    }

    // Script functions: sf(x) gives 100+x; refuse and twice refuse the call.
    bool callScript(const std::string& name, const std::vector<CValue>& args, CValue& result) {
        if (name == "sf") {
            result = CValue::integer(100 + args.at(0).intPart());
            return true;
        }
        // t_twice also exists as a built-in, whose result replaces this refusal; refuse has no
        // built-in behind it, so its message reaches the caller.
        if (name == "refuse" || name == "t_twice") {
            result = CValue::error("Zu wenig Argumente fuer Funktion '" + name + "'!");
            return false;
        }
        // Each call starts a fresh evaluate() of the same text. The inner code is dropped and true
        // returned, so a failure travels outward only as the error value in result.
        if (name == "rec") {
            bool assignment = false;
            evaluate(nullptr, "rec()", result, assignment, false, false);
            return true;
        }
        // result stays untouched for a name not known here, and the evaluator supplies its own
        // "Unbekannte Funktion" message.
        return false;
    }

    Outcome run(std::string_view text, bool declarations = false, bool inplace = false) {
        CValue result;
        bool assignment = false;
        int code = evaluate(&locals_, text, result, assignment, declarations, inplace);
        return {code, result.type(), result.text(), assignment};
    }

    // The rows run in order on the same locals, so a row sees what earlier ones assigned: after
    // ARG[1]='c' the next row reads "c". Reordering rows can change their results.
    void expectCases(const std::vector<Case>& cases, bool declarations, bool inplace) {
        for (const Case& c : cases) {
            Outcome o = run(c.text, declarations, inplace);
            EXPECT_EQ(o.code, c.code) << c.text;
            EXPECT_EQ(o.type, c.type) << c.text;
            EXPECT_EQ(o.text, c.result) << c.text;
        }
    }

    VariableMap locals_;
    CValue output_;
    std::string lastPath_;
    bool lastForWriting_ = false;
    // assignmentTargetFlag() as it stood while the handler ran. It is down again when run()
    // returns, so it has to be caught during the call.
    bool flagDuringCall_ = false;

  private:
    RunSettings saved_;
    ScriptFunctionCaller savedCaller_;
    ObjectHandler savedHandler_;
    ConfigurationLookup savedLookup_;
};

// A sign binds tighter than the power, so -2^2 is 4. && and || share one level and go left to
// right: 1||0&&0 is (1||0)&&0, which is 0. The left operand decides the kind of addition: 'a'+1
// joins to "a1", while 1+'a' needs a number and fails.
TEST_F(EvaluatorTest, PrecedenceAndOperators) {
    // Some rows pin down that the rest of a text is ignored once the expression is complete:
    // 1+2)*3 gives 3, (1)(2) gives 1, and 2^3^2+100 stops after the first power with 8. Integer
    // operands keep integer results, so 7/2 is 3 and 2^-1 is 0, while 7.0/2 is 3.500. A backslash
    // with digits is a decimal character code, 65 being "A".
    const std::vector<Case> cases = {
        {"1+2*3^2", 0, T::Integer, "19"},
        {"2^3^2", 0, T::Integer, "8"},
        {"-2^2", 0, T::Integer, "4"},
        {"2^-1", 0, T::Integer, "0"},
        {"10-2-3", 0, T::Integer, "5"},
        {"(1+2)*3", 0, T::Integer, "9"},
        {"2*-3", 0, T::Integer, "-6"},
        {"-(-5)", 0, T::Integer, "5"},
        {"+4", 0, T::Integer, "4"},
        {"1<2==1", 0, T::Integer, "1"},
        {"0&&1||1", 0, T::Integer, "1"},
        {"1||0&&0", 0, T::Integer, "0"},
        {"1&0|1", 0, T::Integer, "1"},
        {"3!=3", 0, T::Integer, "0"},
        {"2>=2&&1<=0", 0, T::Integer, "0"},
        {"[1]!=5", 0, T::Integer, "1"},
        {"1<2=5", 0, T::Integer, "1"},
        {"7/2", 0, T::Integer, "3"},
        {"7.0/2", 0, T::Float, "3.500"},
        {"-7%3", 0, T::Integer, "-1"},
        {"!0", 0, T::Integer, "1"},
        {"!3", 0, T::Integer, "0"},
        {"!'a'", 0, T::String, "!a"},
        {"!$nix", 0, T::Integer, "0"},
        {"'a'+1", 0, T::String, "a1"},
        {"1+'a'", 0, T::Error, "String kann nicht in numerischen Wert gewandelt werden."},
        {"1+2)*3", 0, T::Integer, "3"},
        {"(1)(2)", 0, T::Integer, "1"},
        {"2^3^2+100", 0, T::Integer, "8"},
        {"99999999999", 0, T::Integer, "-2147483648"},
        {"1.5", 0, T::Float, "1.500"},
        {"12abc", 0, T::String, "12abc"},
        {"'it\\'s'", 0, T::String, "it's"},
        {"'\\65\\66'", 0, T::String, "AB"},
        {"''", 0, T::String, ""},
        {"ARBEITE", 0, T::String, "ARBEITE"},
        {"region", 0, T::String, "region"},
        {"TOOLVERSION", 0, T::String, "Tavelin 1.7.5-test"},
        {"[]", 0, T::Array, "[0 Elements]"},
        {"[1,'b',[2],]", 0, T::Array, "[3 Elements]"},
        {"'x'+[1,2]", 0, T::String, "x"},
    };
    expectCases(cases, false, false);
}

// The code depends on where the fault lies: an unclosed "(" is code 2, but an unclosed "[" of an
// array literal is code 1, and "()" is a missing argument, code 7. Failures of an operation, such
// as a division by zero, carry -1 and their own message. Only one sign or "!" may stand before an
// operand, so --5 fails where -(-5) works.
TEST_F(EvaluatorTest, FailuresGiveCodeAndMessage) {
    const std::vector<Case> cases = {
        {"", 8, T::Error, "Leerer Ausdruck. "},
        {"  \t", 8, T::Error, "Leerer Ausdruck. "},
        {"1 2", 1, T::Error, "Syntaktischer Fehler. "},
        {"1 'x'", 1, T::Error, "Syntaktischer Fehler. "},
        {"?", 1, T::Error, "Syntaktischer Fehler. Invalides Zeichen: 0x3f"},
        {"1+?", 1, T::Error, "Syntaktischer Fehler. Invalides Zeichen: 0x3f"},
        {"'abc", 1, T::Error, "Syntaktischer Fehler. "},
        {"1+", 1, T::Error, "Syntaktischer Fehler. "},
        {"*2", 1, T::Error, "Syntaktischer Fehler. "},
        {"--5", 1, T::Error, "Syntaktischer Fehler. "},
        {"!!1", 1, T::Error, "Syntaktischer Fehler. "},
        {"1.2.3", 13, T::Error, "Fehlerhafte Fliesskommazahl. "},
        {"()", 7, T::Error, "Argument fehlt. "},
        {"(1", 2, T::Error, "Klammerung Fehlerhaft. "},
        {"(1 2)", 2, T::Error, "Klammerung Fehlerhaft. "},
        {"[1 2]", 1, T::Error, "Syntaktischer Fehler. "},
        {"[1", 1, T::Error, "Syntaktischer Fehler. "},
        {"1/0", -1, T::Error, "Division durch Null."},
        {"5%0", -1, T::Error, "Division durch Null."},
        {"5/0.5", -1, T::Error, "Division durch Null."},
        {"1=2", 1, T::Error, "Zuweisung an einen Wert statt einer Referenz."},
        {"'a'=2", 1, T::Error, "Zuweisung an einen Wert statt einer Referenz."},
        {"ARBEITE=1", 1, T::Error,
         "Fehlerhafte Zuweisung, 'ARBEITE' ist kein gueltiges Zuweisungsziel."},
    };
    expectCases(cases, false, false);
}

// Square brackets read an element, round ones the key at a position: $d['x'] is 1, $d(0) is "x".
// An index is cut to an integer, so $a[1.9] reads element 1, and it may be an expression:
// $a[$a[0]-9] is $a[10-9], which is 20. A missing dictionary key gives None with code 0, whereas
// an array index out of range is code 9. Going on into a value that is no container is code 11.
TEST_F(EvaluatorTest, ContainerPaths) {
    const std::vector<Case> cases = {
        {"$a[1]", 0, T::Integer, "20"},
        {"$a[1.9]", 0, T::Integer, "20"},
        {"$a", 0, T::Array, "[3 Elements]"},
        {"$a.size", 0, T::Integer, "3"},
        {"$a.SIZE", 0, T::Integer, "3"},
        {"$a(2)", 0, T::Integer, "2"},
        {"$d(0)", 0, T::String, "x"},
        {"$d(1)", 0, T::None, ""},
        {"$d['x']", 0, T::Integer, "1"},
        {"$d['y']", 0, T::None, ""},
        {"$m[1][0]", 0, T::Integer, "3"},
        {"$m[1].size", 0, T::Integer, "2"},
        {"$m[1](1)", 0, T::Integer, "1"},
        {"$m[1]", 0, T::Array, "[2 Elements]"},
        {"$n+$a[0]", 0, T::Integer, "15"},
        {"$a[$a[0]-9]", 0, T::Integer, "20"},
        {"$a[7]", 9, T::Error, "Index bzw. Schluessel ausserhalb des gueltigen Bereiches"},
        {"$a[-1]", 9, T::Error, "Index bzw. Schluessel ausserhalb des gueltigen Bereiches"},
        {"$a[1,2]", 6, T::Error, "Falsche Anzahl von Parametern. "},
        {"$a[0][1]", 11, T::Error, "Index oder Key ungueltig. "},
        {"$d['y'][0]", 11, T::Error, "Index oder Key ungueltig. "},
        {"$a[$m]", 11, T::Error, "Index oder Key ungueltig. "},
        {"$a[[1]]", 7, T::Error, "Argument fehlt. "},
        {"$a[,1]", 7, T::Error, "Argument fehlt. "},
        {"$a[1,]", 7, T::Error, "Argument fehlt. "},
        {"$a[]", 7, T::Error, "Argument fehlt. "},
        {"$a[1", 2, T::Error, "Klammerung Fehlerhaft. "},
        {"$a(1,2)", 1, T::Error, "Falsche Indizierung im Behaelter '$a'."},
        {"$a(1", 1, T::Error, "Falsche Indizierung im Behaelter '$a'."},
        {"$m[1](0", 1, T::Error, "Falsche Indizierung im Behaelter '$m'."},
        {"$n(1", 2, T::Error, "Klammerung Fehlerhaft. "},
        {"$nix(1", 2, T::Error, "Klammerung Fehlerhaft. "},
        {"$n", 0, T::Integer, "5"},
        {"$nix", 0, T::None, ""},
        {"$n[1]", 11, T::Error, "Index oder Key ungueltig. "},
        {"$nix.x", 11, T::Error, "Index oder Key ungueltig. "},
    };
    expectCases(cases, false, false);
}

// Each row: an assignment, its outcome, then a check expression and its text.
struct AssignCase {
    const char* assignment;
    int code;
    const char* message;  // the result's text form
    const char* check;
    const char* checkResult;
};

// An empty right side removes: $a[0]= leaves [20,30], so $a[0]+$a.size is 20+2. An undefined value
// on the right does the same to a dictionary entry. An array grows by one at the index equal to
// its size: with three elements $a[3] is accepted and $a[5] refused. A variable holding an array
// takes another array but not a number. Each row starts from the variables of SetUp().
TEST_F(EvaluatorTest, AssignmentAndRemoval) {
    const AssignCase cases[] = {
        {"$x=5", 0, "5", "$x", "5"},
        {"$x = 2+3", 0, "5", "$x*2", "10"},
        {"$a[0]=", 0, "", "$a[0]+$a.size", "22"},
        {"$a=", 0, "", "$a.size", "0"},
        {"$a[3]=40", 0, "40", "$a[3]", "40"},
        {"$a[1]='b'", 0, "b", "$a[1]", "b"},
        {"$a=[7]", 0, "[1 Elements]", "$a[0]", "7"},
        {"$a[5]=1", 11, "Falsche Indizierung im Behaelter '$a'.", "$a.size", "3"},
        {"$a=5", 9, "Inkompatible Typen in Zuweisung.", "$a.size", "3"},
        {"$m[1][0]=9", 0, "9", "$m[1][0]", "9"},
        {"$m[1]=", 0, "", "$m.size", "1"},
        {"$d['y']=2", 0, "2", "$d.size", "2"},
        {"$d['x']=$nix", 0, "", "$d.size", "0"},
        {"$n=", 0, "", "isnothing", "isnothing"},
        {"$n[1]=2", 11, "Zuweisung ueber Behaelter/Objekt-Zugriff an Variable '$n'.", "$n", "5"},
        {"$x=1+", 1, "Syntaktischer Fehler. ", "$x", ""},
        {"$x=(1+2", 2, "Klammerung Fehlerhaft. ", "$x", ""},
        // A failed value leaves the variable as it was.
        {"$n=$a(1", 1, "Falsche Indizierung im Behaelter '$a'.", "$n", "5"},
        {"$n=1+'ab'", -1, "String kann nicht in numerischen Wert gewandelt werden.", "$n", "5"},
        {"$a[0]=1+'ab'", -1, "String kann nicht in numerischen Wert gewandelt werden.", "$a[0]",
         "10"},
        {"($x=4)+1", 0, "5", "$x", "4"},
        {"$x=$n==5", 0, "1", "$x", "1"},
    };
    for (const AssignCase& c : cases) {
        SetUp();
        Outcome o = run(c.assignment);
        EXPECT_EQ(o.code, c.code) << c.assignment;
        EXPECT_EQ(o.text, c.message) << c.assignment;
        // The flag is checked for successful rows alone; for failed ones the table leaves it open.
        if (o.code == 0) EXPECT_TRUE(o.assignment) << c.assignment;
        EXPECT_EQ(run(c.check).text, c.checkResult) << c.assignment;
    }
    // The table's row for $n= checks a bare word, which just gives itself, so the effect is
    // checked here: the entry stays in the map with type None, and at() would throw if it had been
    // erased.
    SetUp();
    run("$n=");
    EXPECT_EQ(locals_.at("$n").type(), T::None);
    EXPECT_FALSE(run("$n==5").assignment);
}

TEST_F(EvaluatorTest, StoresFollowLocalsThenGlobals) {
    // $g exists in the global store alone, so the assignment must change it there and must not
    // create a local of the same name.
    globalVariables()["$g"] = CValue::integer(1);
    EXPECT_EQ(run("$g=3").code, 0);
    EXPECT_EQ(globalVariables().at("$g").text(), "3");
    EXPECT_EQ(locals_.count("$g"), 0u);
    // A local of the same name (a parameter) is read before the global one.
    locals_["$g"] = CValue::integer(2);
    EXPECT_EQ(run("$g").text, "2");
    // No local map: reading works, creating a variable does not.
    CValue result;
    // With the local 2 out of reach, $g+1 uses the global 3 and gives 4. A new variable has no map
    // to go into, hence code 4.
    bool assignment = false;
    EXPECT_EQ(evaluate(nullptr, "$g+1", result, assignment, false, false), 0);
    EXPECT_EQ(result.text(), "4");
    EXPECT_EQ(evaluate(nullptr, "$new=1", result, assignment, false, false), 4);
    EXPECT_EQ(result.text(), "Zuweisung an undefinierte Variable '$new'.");
}

// With declarations required, reading or assigning an unknown variable is code 4, and even the
// removal $n2= is refused. An indexed assignment reports the same undeclared variable with code 1.
// $n was put into the locals beforehand and so counts as declared.
TEST_F(EvaluatorTest, DeclarationsRequired) {
    const std::vector<Case> cases = {
        {"$n2=5", 4, T::Error, "Zuweisung an undefinierte Variable '$n2'."},
        {"$n2=", 4, T::Error, "Zuweisung an undefinierte Variable '$n2'."},
        {"$n2", 4, T::Error, "Undeklarierte Variable '$n2' verwendet."},
        {"1+$n2", 4, T::Error, "Undeklarierte Variable '$n2' verwendet."},
        {"$n2[1]=1", 1, T::Error, "Undeklarierte Variable '$n2' verwendet."},
        {"$n=6", 0, T::Integer, "6"},
        {"$n", 0, T::Integer, "6"},
    };
    expectCases(cases, true, false);
    // The refused assignments must not leave an entry behind, or a later use of $n2 would pass as
    // declared.
    EXPECT_EQ(locals_.count("$n2"), 0u);
}

// Script functions are asked first, built-ins second. In sf(t_twice(3))+1 the inner call gives 6,
// sf makes it 106 and the sum is 107. The name f is unknown everywhere, yet its rows expect codes
// 7 and 2: faults in the argument list are reported before the function is looked up.
TEST_F(EvaluatorTest, FunctionCalls) {
    const std::vector<Case> cases = {
        {"sf(2)", 0, T::Integer, "102"},
        {"sf(t_twice(3))+1", 0, T::Integer, "107"},
        {"t_twice(4)", 0, T::Integer, "8"},  // the script function refuses, the built-in takes it
        {"t_twice(1,2)", 6, T::Error, "Falsche Anzahl von Parametern. "},
        {"t_twice()", 6, T::Error, "Falsche Anzahl von Parametern. "},
        {"t_twice(1+'a')", -1, T::Error, "String kann nicht in numerischen Wert gewandelt werden."},
        {"refuse(1)", -1, T::Error, "Zu wenig Argumente fuer Funktion 'refuse'!"},
        {"foo(1)", -1, T::Error, "Unbekannte Funktion: foo"},
        {"t_fails()", -1, T::Error, "kaputt"},
        {"t_blocked()", 0, T::String, "frei"},
        {"t_localcount()", 0, T::Integer, "6"},
        {"f(1,,2)", 7, T::Error, "Argument fehlt. "},
        {"f(,1)", 7, T::Error, "Argument fehlt. "},
        {"f(1,)", 7, T::Error, "Argument fehlt. "},
        {"f(1", 2, T::Error, "Klammerung Fehlerhaft. "},
        {"f(1 2)", 2, T::Error, "Klammerung Fehlerhaft. "},
    };
    expectCases(cases, false, false);
    // The same t_blocked() succeeded in the table above, so the switch must take effect on a text
    // that was already evaluated.
    settings().switches.add(Switch::Restricted);
    EXPECT_EQ(run("t_blocked()").text, "Gesperrte Funktion im Restricted-Modus. ");
    EXPECT_EQ(run("t_blocked()").code, 14);
}

// The text itself is not nested. Each level is a new evaluate() call made by callScript(), so the
// depth has to be counted across calls. The code is left unchecked because callScript() passes on
// just the error value.
TEST_F(EvaluatorTest, RunawayRecursionStopsWithError10) {
    Outcome o = run("rec()");
    EXPECT_EQ(o.type, T::Error);
    EXPECT_EQ(o.text, "Ueberlauf der Rekursionstiefe. ");
}

// A part after the dot may be a variable or an expression in parentheses: Einheit.$s becomes
// Einheit.abc, and unit.($n+1).x becomes unit.6.x. Names keep the case in which they were written.
// Waffen is not passed to the object handler but treated as configuration, which gives 0 as long
// as no lookup is installed.
TEST_F(EvaluatorTest, ObjectAndConfigurationPaths) {
    const std::vector<Case> cases = {
        {"region[1,2]", 0, T::String, "obj:region[1,2]"},
        {"REGION[3,-2].Name", 0, T::String, "obj:REGION[3,-2].Name"},
        {"Einheit.$s", 0, T::String, "obj:Einheit.abc"},
        {"unit.($n+1).x", 0, T::String, "obj:unit.6.x"},
        {"things['Pferd'].Gewicht", 0, T::String, "obj:things[Pferd].Gewicht"},
        {"unit.$nix", 4, T::Error, "Zugriff auf unbekannte Variable. "},
        {"unit.()", 7, T::Error, "Argument fehlt. "},
        {"unit.(1", 2, T::Error, "Klammerung Fehlerhaft. "},
        {"db.x", -1, T::Error, "Objekt ohne Attribut benutzt"},
        {"Waffen['Schwert'].Gewicht", 0, T::Integer, "0"},
    };
    expectCases(cases, false, false);
    EXPECT_FALSE(lastForWriting_);
    // Installed after the first table, which needs the state without a lookup. The answer shows
    // the fallback behind the slash, so the rows also prove that the evaluator passes 0 as
    // fallback. A lone word such as Waffen remains plain text.
    setConfigurationLookup([](const ObjectPath& path, const CValue& fallback) {
        if (path[0].name == "Fehlt")
            return CValue::error("Zugriff auf nicht existierendes Object 'Fehlt'!");
        return CValue("cfg:" + describe(path) + "/" + fallback.text());
    });
    const std::vector<Case> configured = {
        {"Waffen['Schwert'].Gewicht", 0, T::String, "cfg:Waffen[Schwert].Gewicht/0"},
        {"Fehlt.x", -1, T::Error, "Zugriff auf nicht existierendes Object 'Fehlt'!"},
        {"Waffen", 0, T::String, "Waffen"},
    };
    expectCases(configured, false, false);
}

TEST_F(EvaluatorTest, AssignmentThroughObjectReference) {
    // Starts from a value other than 5, so that the later check can only pass through a write to
    // the reference.
    output_ = CValue::integer(1);
    Outcome o = run("unit.output=5");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(output_.text(), "5");
    EXPECT_TRUE(lastForWriting_);
    EXPECT_TRUE(flagDuringCall_);
    EXPECT_FALSE(assignmentTargetFlag());
    // The handler answers unit.name with a plain value, so there is nothing to write to, and the
    // message names the first part of the path.
    o = run("unit.name='x'");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.text, "Fehlerhafte Zuweisung, 'unit' ist kein gueltiges Zuweisungsziel.");
}

// #ARG0 holds the number of arguments and the following #ARG entries their values, so ARG[1] reads
// #ARG2. #REF1 names the variable $p, and ARG[0] reads and writes that variable: after ARG[0]=8,
// $p is 8 too.
TEST_F(EvaluatorTest, ArgumentsOfACall) {
    locals_["#ARG0"] = CValue::integer(3);
    locals_["#REF0"] = CValue::integer(1);
    locals_["#REF1"] = CValue("$p");
    locals_["$p"] = CValue::integer(7);
    locals_["#ARG1"] = CValue::integer(1);
    locals_["#ARG2"] = CValue("b");
    locals_["#ARG3"] = CValue::integer(3);
    const std::vector<Case> cases = {
        {"ARG[0]", 0, T::Integer, "7"},  // the declared parameter, not #ARG1
        {"ARG[1]", 0, T::String, "b"},
        {"ARG[2]*2", 0, T::Integer, "6"},
        {"ARG.SIZE", 0, T::Integer, "3"},
        {"ARG", 0, T::String, "ARG"},
        {"ARG[3]", 11, T::Error, "Index oder Key ungueltig. "},
        {"ARG[-1]", 11, T::Error, "Index oder Key ungueltig. "},
        {"ARG[0,1]", 11, T::Error, "Index oder Key ungueltig. "},
        {"ARG.x", 11, T::Error, "Index oder Key ungueltig. "},
        {"ARG[1]='c'", 0, T::String, "c"},
        {"ARG[1]", 0, T::String, "c"},
        {"ARG[0]=8", 0, T::Integer, "8"},
        {"$p", 0, T::Integer, "8"},
        {"ARG[5]=1", 11, T::Error, "Index oder Key ungueltig. "},
    };
    expectCases(cases, false, false);
    // Index 2 is still within the count in #ARG0 but its entry is gone, which is code 12, distinct
    // from the code 11 of an index beyond the count.
    locals_.erase("#ARG3");
    EXPECT_EQ(run("ARG[2]").code, 12);
    // Without any of these entries the size is 0, and so even index 0 is out of range.
    locals_.clear();
    EXPECT_EQ(run("ARG.size").text, "0");
    EXPECT_EQ(run("ARG[0]").code, 11);
}

// Puts depth copies of open before inner and as many of close behind it: nested("x[", 2, "1", "]")
// gives x[x[1]].
std::string nested(const char* open, int depth, const char* inner, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// 63 levels are accepted and 64 are not; depth 65 guards against a test for equality that would
// let deeper texts through.
TEST_F(EvaluatorTest, NestingIsLimited) {
    const char* kTooDeep = "Ueberlauf der Rekursionstiefe. ";
    EXPECT_EQ(run(nested("x[", 63, "1", "]")).code, 0);
    for (int depth : {64, 65}) {
        Outcome o = run(nested("x[", depth, "1", "]"));
        EXPECT_EQ(o.code, 10) << depth;
        EXPECT_EQ(o.text, kTooDeep);
    }
    EXPECT_EQ(run(nested("(", 63, "1", ")")).text, "1");
    // Every form that can contain an expression must count towards the limit. One left out would
    // recurse 10000 levels deep and could exhaust the stack instead of giving code 10.
    for (auto [open, close] :
         {std::pair{"(", ")"}, {"[", "]"}, {"f(", ")"}, {"x.(", ")"}, {"$a[", "]"}, {"-(", ")"}}) {
        Outcome o = run(nested(open, 10000, "1", close));
        EXPECT_EQ(o.code, 10) << open;
        EXPECT_EQ(o.text, kTooDeep) << open;
    }
    // Kept apart from the loop because $( is an expansion only with the inplace flag.
    EXPECT_EQ(run(nested("$(", 10000, "1", ")"), false, true).code, 10);
    // Long runs on one level are no nesting.
    std::string sum = "1";
    // 20000 additions to the first 1 give 20001. If each operator counted as a level, this sum
    // would hit the limit at once.
    for (int i = 0; i < 20000; ++i) sum += "+1";
    EXPECT_EQ(run(sum).text, "20001");
}

// A literal of 4 MiB must pass through undamaged, one character longer after the addition, and the
// same text without its closing quote must end as an ordinary syntax error.
TEST_F(EvaluatorTest, HugeStrings) {
    std::string big(4 * 1024 * 1024, 'x');
    Outcome o = run("'" + big + "'+'y'");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.text.size(), big.size() + 1);
    EXPECT_EQ(run("'" + big).code, 1);
}

// The value of $(...) is put into the text and read on as part of it: with $R holding region[1,2],
// $($R).name is the path region[1,2].name. Inside quotes nothing is expanded. An unclosed $( is
// code 1, unlike the code 2 of a plain parenthesis.
TEST_F(EvaluatorTest, InplaceExpansion) {
    const std::vector<Case> cases = {
        {"$($R).name", 0, T::String, "obj:region[1,2].name"},
        {"1+$($n)", 0, T::Integer, "6"},
        {"$( $n * 2 )+1", 0, T::Integer, "11"},
        {"$($($s))", 0, T::String, "abc"},
        {"'$(x)'", 0, T::String, "$(x)"},
        {"$(1", 1, T::Error, "Syntaktischer Fehler. "},
        {"$(1 2)", 1, T::Error, "Syntaktischer Fehler. "},
        {"$(?)", 1, T::Error, "Syntaktischer Fehler. Invalides Zeichen: 0x3f"},
        {"$(1/0)", -1, T::Error, "Division durch Null."},
        {"$($x=3)+$x", 0, T::Integer, "6"},
    };
    expectCases(cases, false, true);
    // An expansion sees what the text did before it.
    locals_["$y"] = CValue::integer(1);
    // The first $y is read as 1 before the expansion sets 3, giving 4. Expanding the whole text
    // beforehand would give 6.
    EXPECT_EQ(run("$y+$($y=3)", false, true).text, "4");
    // Without the inplace flag "$(" is the name "$" and a call.
    EXPECT_EQ(run("$($R).name").text, "Unbekannte Funktion: $");
    // The text expands to itself without end, so expansions must count towards the depth limit as
    // well.
    locals_["$L"] = CValue("$($L)");
    EXPECT_EQ(run("$($L)", false, true).code, 10);
}

// The same text is run twice with a changed $n in between: what may be kept from the first run is
// the parsed form, not the value 6.
TEST_F(EvaluatorTest, TextIsParsedOnceAndEvaluatedAfresh) {
    EXPECT_EQ(run("$n+1").text, "6");
    locals_["$n"] = CValue::integer(10);
    EXPECT_EQ(run("$n+1").text, "11");
    // A text that fails to parse still does what comes before its fault, once.
    Outcome o = run("t_count()+'abc");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(gCounter, 1);
    // Two faults in one text: the division fails during evaluation, the open quote comes later.
    // The earlier one is reported, after t_count() has run exactly once more.
    o = run("t_count()+(1/0)+'abc");
    EXPECT_EQ(o.text, "Division durch Null.");
    EXPECT_EQ(gCounter, 2);
    // The stored error keeps the whole text of the expression, not just the part that failed.
    EXPECT_EQ(lastEvaluationError().code, -1);
    EXPECT_EQ(lastEvaluationError().expression, "t_count()+(1/0)+'abc");
}

// designated() gives the address of the variable or element a text stands for, so pointers are
// compared, not values: a copy of equal content would not do. A computed value such as $a[1]+0, or
// a plain word, designates nothing.
TEST_F(EvaluatorTest, DesignatedValues) {
    struct {
        const char* text;
        CValue* expected;
    } cases[] = {
        {"$a", &locals_["$a"]},
        {"$n", &locals_["$n"]},
        {"$a[1]", locals_["$a"].mutableElement(CValue::integer(1))},
        {"$m[1][0]",
         locals_["$m"].mutableElement(CValue::integer(1))->mutableElement(CValue::integer(0))},
        {"$a[1]+0", nullptr},
        {"ARBEITE", nullptr},
    };
    for (auto& c : cases) {
        for (bool inplace : {false, true}) {
            std::string text = c.text;
            // The expansion yields a single blank, which leaves the meaning as it was, so the same
            // pointer is expected on both ways of reading.
            if (inplace) text += "$(' ')";  // read in one go
            Evaluator evaluator(&locals_, text, false, inplace);
            CValue result;
            bool assignment;
            evaluator.evaluate(result, assignment);
            EXPECT_EQ(evaluator.designated(), c.expected) << text;
        }
    }
}

// A container path must start at a container, so $n gives null, while $m[0][1] may end at a plain
// number. Null also comes back for a missing element, for a step into a number, for .size and for
// any text with an operator.
TEST_F(EvaluatorTest, ContainerAndBlockPathsWithoutEvaluation) {
    VariableMap& l = locals_;
    EXPECT_EQ(resolveContainerPath(&l, "$m"), &l["$m"]);
    EXPECT_EQ(resolveContainerPath(&l, "$m[1]"), l["$m"].mutableElement(CValue::integer(1)));
    EXPECT_EQ(resolveContainerPath(&l, "$m[0][1]")->text(), "2");
    EXPECT_EQ(resolveContainerPath(&l, "$d['x']")->text(), "1");
    for (const char* none : {"$n", "$m[5]", "$m[0][1][0]", "$m.size", "$nix", "1+2", "$m[1]+1"})
        EXPECT_EQ(resolveContainerPath(&l, none), nullptr) << none;

    ObjectPath path;
    // Indices of a block path are evaluated, $n becoming 5, while a bare word such as abc stays
    // text. A failed read returns a code other than 0 and leaves the path empty.
    EXPECT_EQ(readBlockPath(&l, "REGION[1,$n]", path), 0);
    EXPECT_EQ(describe(path), "REGION[1,5]");
    EXPECT_EQ(readBlockPath(&l, "EINHEIT[abc]", path), 0);
    EXPECT_EQ(describe(path), "EINHEIT[abc]");
    // describe() prints text and number indices alike, so the type is checked directly.
    ASSERT_EQ(path[0].indices.size(), 1u);
    EXPECT_EQ(path[0].indices[0].type(), T::String);
    EXPECT_NE(readBlockPath(&l, "1+2", path), 0);
    EXPECT_TRUE(path.empty());

    installObjectPathParser();
    // Unlike readBlockPath(), where 0 means success, parseObjectPath() answers true for success.
    EXPECT_TRUE(parseObjectPath("THINGS['Pferd'].Gewicht", path));
    EXPECT_EQ(describe(path), "THINGS[Pferd].Gewicht");
    EXPECT_FALSE(parseObjectPath("a+b", path));
}

// Arbitrary texts of the characters that matter end in a value or a failure,
// never in a crash or a hang (checked best under the sanitizers).
TEST_F(EvaluatorTest, ArbitraryTextsAreSafe) {
    const std::string alphabet = "$$$()[].,,'\\+-*/%^!&|=<>0129.abRxARG @ _";
    // The fixed seed produces the same texts on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    // A linear congruential step; the unsigned multiplication wraps around at 2^32, which is well
    // defined.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // A variable that expands to itself, so that a random $($R) meets the depth limit.
    locals_["$R"] = CValue("$($R)");
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        // The length is 0 to 23, so empty texts occur too. The shift by 8 drops the low bits,
        // which repeat after few steps in such a generator.
        for (uint32_t n = next() % 24; n > 0; --n)
            text += alphabet[(next() >> 8) % alphabet.size()];
        // The two remainders combine to all four settings of the flags within every six texts.
        Outcome o = run(text, i % 3 == 0, i % 2 == 0);
        // Just one direction is checked: a code other than 0 needs an error value, but code 0 may
        // come with one, as 1+'a' shows.
        if (o.code != 0 && o.type != T::Error) ADD_FAILURE() << text;
    }
}

}  // namespace
}  // namespace tavelin
