// Loading script files: character sets, comments and continuation lines,
// global declarations and constants, definitions with their headers and
// bodies, duplicate definitions, includes and the errors that stop a load.
#include <gtest/gtest.h>

#include <fstream>

#include "script/definition_registry.h"
#include "script/variables.h"
#include "script_test_support.h"

namespace tavelin {
namespace {

// Script texts are loaded as pseudo files or real files, and the tests then inspect what is left
// behind: the registry of definitions, the global variables and constants, the procedure output
// and the exact error text. Two kinds of trouble are kept apart. Some errors are reported while
// the load still returns true and goes on, and others end it with false, so that later lines are
// not read. Line numbers in the expected messages count from the first line of each text, so
// adding a line to a script shifts them.
class ScriptLoaderTest : public testing::ScriptTest {
protected:
    // Binary mode keeps each "\n" as a single byte on any platform. The temporary stream is
    // destroyed at the end of its statement, so the file is flushed and closed before the caller
    // gets the path.
    std::string write(const char* name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name).string();
    }
};

// The same two letters arrive as UTF-8 (C3 BC, C3 9F) in A and as Latin-1 (FC, DF) in B, and both
// come out as Latin-1. An #encoding line governs the lines after it, so one text can mix both. The
// literals are split before "e" because a C++ hex escape would otherwise take the e as a further
// digit.
TEST_F(ScriptLoaderTest, ByteOrderMarkSelectsUtf8UntilAnotherEncoding) {
    ASSERT_TRUE(load("\xEF\xBB\xBF#proc A\n{\n#message 'Gr\xC3\xBC\xC3\x9F" "e'\n}\n"
                     "#encoding iso-8859-1\n#proc B\n{\n#message 'Gr\xFC\xDF" "e'\n}\n"
                     "#encoding UTF8\n#proc C\n{\n#message '\xC3\xA4'\n}\n"));
    EXPECT_EQ(runProcedure("A"), "; Gr\xFC\xDF" "e");
    EXPECT_EQ(runProcedure("B"), "; Gr\xFC\xDF" "e");
    EXPECT_EQ(runProcedure("C"), "; \xE4");
    EXPECT_EQ(err(), "");
}

TEST_F(ScriptLoaderTest, GlobalDeclarationsAndConstants) {
    EXPECT_TRUE(load("#var $a $b ; zwei\n#var $a\n#var a $c\n#array $l\n#dict $d\n"
                     "#const MAX 3*4\n#const MAX\n#const 1x 2\n#const TEXT 'a b'+1\n"
                     "#encoding klingonisch\n"));
    EXPECT_EQ(globalVariables().size(), 5u);
    EXPECT_TRUE(globalVariables().at("$l").isArray());
    EXPECT_TRUE(globalVariables().at("$d").isDictionary());
    EXPECT_EQ(constantValues().at("MAX").typeCode(), 2);
    EXPECT_EQ(constantValues().at("MAX").text(), "12");
    // Constants are evaluated on loading: a string plus a number joins them as text, while 3*4
    // above is computed to 12.
    EXPECT_EQ(constantValues().at("TEXT").text(), "a b1");
    EXPECT_EQ(err(),
              "t(2) : FEHLER: Im globalen Kontext existiert bereits ein Bezeichner '$a'!\n"
              "t(3) : FEHLER: 'a' ist kein gueltiger Bezeichner!\n"
              "t(7) : FEHLER: Falsche Anzahl von Argumenten fuer '#const <name> <value>'!\n"
              "t(8) : FEHLER: Ungueltiger Bezeichner '1x' fuer '#const <name> <value>'!\n"
              "t(10) : FEHLER: Encoding 'klingonisch' wird nicht unterstuetzt!\n");
}

TEST_F(ScriptLoaderTest, CommentsAndContinuationLines) {
    ASSERT_TRUE(load("#proc Main ; Kopf\n{\nLERNE Taktik ; Kommentar\n#message 'a;b' ; c\n"
                     "#message 'ab\\\n     cd'\n; ganz\n   \n}\n"));
    // A ';' inside quotes is text, not a comment. The backslash at the line end joins the next
    // line and its leading blanks are dropped, which makes 'ab' and 'cd' one word. The comment
    // line and the blank line leave no output.
    EXPECT_EQ(runProcedure(), "LERNE Taktik \n; a;b\n; abcd");
}

TEST_F(ScriptLoaderTest, DefinitionHeaders) {
    ASSERT_TRUE(load("#func F $x ...\n{\n#return $x\n}\n"
                     "#proc P $a 'note'\n{\n$a\n}\n"
                     "#func G &$r\n{\n#return 1\n}\n"
                     "#func H &...\n{\n}\n"
                     "#proc V $a &...\n{\n}\n"));
    EXPECT_EQ(findDefinition("F")->parameterCount, 1);
    // A refused header is still registered. F has one named parameter plus '...', and its first
    // word is 2; V has the same shape with '&...' and gets -2, so the sign tells the reference
    // form apart.
    EXPECT_EQ(findDefinition("F")->words[0], "2");
    EXPECT_EQ(findDefinition("P")->parameterCount, 1);
    EXPECT_TRUE(findDefinition("G"));
    EXPECT_EQ(findDefinition("V")->words[0], "-2");
    EXPECT_TRUE(findDefinition("V")->referenceVariadic);
    EXPECT_TRUE(isProcedure("P"));
    EXPECT_FALSE(isProcedure("F"));
    EXPECT_EQ(err(),
              "t(1) : FEHLER: Es wurde '...' ohne #proc verwendet!\n"
              "t(9) : FEHLER: Funktionen koennen nicht mit Referenzparametern arbeiten!\n"
              "t(13) : FEHLER: Funktionen koennen nicht mit Referenzparametern arbeiten!\n"
              "t(13) : FEHLER: Es wurde '...' ohne #proc verwendet!\n");
}

TEST_F(ScriptLoaderTest, BraceOnTheHeaderDoesNotOpenTheBody) {
    EXPECT_FALSE(load("#proc Foo $x {\nARBEITE\n}\n"));
    EXPECT_EQ(err(), "t(3) : FEHLER: Unerwartete Zeichen: }\n");
}

TEST_F(ScriptLoaderTest, AHugeStrayLineIsQuotedInPart) {
    EXPECT_FALSE(load(std::string(1'000'000, 'A') + "\n"));
    // The quote is cut after 300 characters and closed with "...", so a million characters do not
    // flood the message.
    EXPECT_EQ(err(), "t(1) : FEHLER: Unerwartete Zeichen: " + std::string(300, 'A') + "...\n");
}

struct Refusal {
    const char* text;
    // The expected result of load(): true also covers texts whose errors were reported without
    // stopping the load.
    bool loads;
    const char* diagnostics;
    // Independent of loads: a definition closed before the stopping error stays registered, and
    // one that is itself broken is missing even though the load succeeds.
    bool defined = false;  // P
};

class ScriptLoaderRefusalTest : public testing::ScriptTest,
                                public ::testing::WithParamInterface<Refusal> {};

TEST_P(ScriptLoaderRefusalTest, Reports) {
    EXPECT_EQ(load(GetParam().text), GetParam().loads);
    EXPECT_EQ(err(), GetParam().diagnostics);
    EXPECT_EQ(findDefinition("P") != nullptr, GetParam().defined);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptLoaderRefusalTest,
    ::testing::Values(
        Refusal{"#proc P\n{\nA\n}\n}\n#proc Q\n{\n}\n", false, "t(5) : FEHLER: Unerwartete Zeichen: }\n",
                true},
        Refusal{"#proc P\n{\nA\n} }\n", true, "t(4) : FEHLER: Ein ueberzaehliges '}' gefunden!\n"},
        Refusal{"#proc P\n{\n#if 1 {\nA\n}\n", true,
                "t(1) : FEHLER: Die Definition 'P' ist am Dateiende nicht abgeschlossen, es fehlt "
                "ein '}'!\n"},
        Refusal{"#proc\n", true, ""},
        Refusal{"#foo bar\n#proc P\n{\n}\n", false,
                "t(1) : FEHLER: Unbekannter oder ausserhalb von Funktionen oder Prozeduren "
                "unerlaubter Befehl '#foo'!\n"},
        Refusal{"ARBEITE\n", false, "t(1) : FEHLER: Unerwartete Zeichen: ARBEITE\n"}));

TEST_F(ScriptLoaderTest, DuplicateDefinitionsWarnExceptForTheInternalLibrary) {
    // The library has to be in place first, so that EMR_int in file 'a' really is a second
    // definition.
    ASSERT_TRUE(scriptSetUp());
    ASSERT_TRUE(load("#func EMR_int $v\n{\n#return 1\n}\n#proc P\n{\n}\n#proc P\n{\nA\n}\n", "a"));
    ASSERT_TRUE(load("#func P\n{\n}\n", "b"));
    // EMR_int draws no warning. The second message still says Prozedur although 'b' defines P with
    // #func.
    EXPECT_EQ(err(),
              "a(8) : Warnung: Mehrfache Definition der Prozedur P in Datei 'a', die letzte wird "
              "verwendet!\n"
              "b(1) : Warnung: Mehrfache Definition der Prozedur P in Datei 'a' und 'b', die "
              "letzte wird verwendet!\n");
    EXPECT_EQ(findDefinition("EMR_int")->file, "a");
    EXPECT_TRUE(findDefinition("P")->isFunction());
    EXPECT_EQ(constantValues().at("TOOLVERSION").text(), "1.7.5");
    EXPECT_EQ(constantValues().at("BUILDNUMBER").text(), "567");
    // A name can be imported once, even if the new text is empty. Comparing only the end of err()
    // lets the warnings above stand in front.
    EXPECT_FALSE(importPseudoFile("a", ""));
    EXPECT_TRUE(err().ends_with("Import of pseudo file with duplicate name 'a'!\n"));
}

TEST_F(ScriptLoaderTest, InternalLibraryFunctionsRun) {
    ASSERT_TRUE(scriptSetUp());
    // The string '0' picks the second choice, just as the number 0 would in a condition, and 1
    // picks the first.
    EXPECT_EQ(runMain("EMR_int(4) EMR_eq(1,1) EMR_if('0','a','b') EMR_if(1,'a','b')"),
              "4 1 b a ");
    EXPECT_EQ(err(), "");
}

TEST_F(ScriptLoaderTest, IncludesFilesAndRefusesCycles) {
    write("lib.tav", "#proc Lib\n{\nLIB\n}\n");
    std::string main = write("main.tav", "#include " + path("lib.tav").string() + "\n");
    EXPECT_TRUE(loadScriptFile(main));
    EXPECT_EQ(runProcedure("Lib"), "LIB ");

    std::string self = path("self.tav").string();
    write("self.tav", "#include " + self + "\n");
    // The file is still being read when its own #include line asks for it, which is what the cycle
    // check detects.
    EXPECT_FALSE(loadScriptFile(self));
    EXPECT_EQ(err(), self + "(1) : FEHLER: #include '" + self +
                         "' bindet eine Datei ein, die gerade gelesen wird!\n");
}

TEST_F(ScriptLoaderTest, MissingFilesStopTheLoad) {
    EXPECT_FALSE(loadScriptFile(path("nix.tav").string()));
    write("inc.tav", "#include " + path("nix.tav").string() + "\n#proc P\n{\n}\n");
    EXPECT_FALSE(loadScriptFile(path("inc.tav").string()));
    // The failed #include ends inc.tav at its first line, so the definition below it is never
    // reached.
    EXPECT_FALSE(findDefinition("P"));
    const std::string message =
        "Auf die Skript-Datei '" + path("nix.tav").string() + "' kann nicht zugegriffen werden!\n";
    const std::string text = err();
    size_t first = text.find(message);
    ASSERT_NE(first, std::string::npos);
    // The message is due twice, once for the direct load and once for the #include, hence the
    // second search starting behind the first hit.
    EXPECT_NE(text.find(message, first + 1), std::string::npos);
}

TEST_F(ScriptLoaderTest, ScriptFilesOfTheCommandLineLoadInOrder) {
    settings().timing = false;
    settings().scriptFiles = {write("1.tav", "#var $x\n"), write("2.tav", "#var $x\n")};
    // The second $x is a reported error that does not stop the load. That it names 2.tav shows
    // that 1.tav was read before it.
    EXPECT_TRUE(loadScriptFiles());
    settings().scriptFiles.push_back(path("fehlt.tav").string());
    EXPECT_FALSE(loadScriptFiles());
    EXPECT_NE(err().find("2.tav(1) : FEHLER: Im globalen Kontext existiert bereits"), std::string::npos);
}

}  // namespace
}  // namespace tavelin
