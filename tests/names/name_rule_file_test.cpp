// Loading name rule files: what enters the rule table, and every error with
// its exact text, file name and line.
#include "names/name_rule_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "names/name_random.h"
#include "names/name_rule_table.h"
#include "output/diagnostics.h"
#include "output/output_test_support.h"

namespace tavelin::testing {
namespace {

// Each test writes rule text to a real file, has loadNameRules read it, and then checks the two
// things a load changes: the rule table, seen through form(), and the error text collected by
// err(). The table is global and outlives a load, so it is emptied before and after each test;
// otherwise rules of one test would show up in the counts and lookups of the next.
class NameRuleFile : public OutputTest {
  protected:
    void SetUp() override {
        OutputTest::SetUp();
        clearNameRules();
    }
    void TearDown() override {
        clearNameRules();
        OutputTest::TearDown();
    }

    // Binary mode keeps "\r\n" and single Latin-1 bytes exactly as the test spells them. The
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is returned. Writing the same name again replaces the old content.
    std::string write(const char* name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name).string();
    }
    // A rule that is not in the table gives "<missing>", so a failed lookup shows up as a text
    // mismatch instead of a null access.
    static std::string form(const char* name) {
        const CRNENode* rule = findNameRule(name);
        return rule ? rule->textForm() : "<missing>";
    }
};

TEST_F(NameRuleFile, RulesAndCommentLines) {
    const std::string file = write("namen.txt",
                                   "; Vornamen\n"
                                   "$silbe = [ka|lo|mi]\n"
                                   "\n"
                                   "   \t$name = ($silbe$silbe)\r\n"
                                   "$x = abc def\n"
                                   "$leer =   \n"
                                   "$ mit  Blank \t= [a]2\n");
    EXPECT_TRUE(loadNameRules(file));
    EXPECT_EQ(err(), "");
    EXPECT_EQ(nameRuleCount(), 5u);
    EXPECT_EQ(form("silbe"), "[ka|lo|mi]");
    EXPECT_EQ(form("name"), "($silbe$silbe)");
    // One element makes the rule; the " def" after it is dropped without an error.
    EXPECT_EQ(form("x"), "abc");
    // The name runs from the '$' to the '=' and loses only its trailing blanks and tabs, so the
    // leading blank and the two inner ones belong to the key. The repeat count 2 is not part of
    // the rule text.
    EXPECT_EQ(form(" mit  Blank"), "[a]");
    // A rule without an expression draws the empty text.
    ASSERT_NE(findNameRule("leer"), nullptr);
    EXPECT_EQ(findNameRule("leer")->generate(), "");

    seedNameRandom(3);
    // Both references draw on their own, which gives 3 * 3 = 9 names. Testing for membership keeps
    // the check independent of the order the seed produces.
    const std::set<std::string> nine = {"kaka", "kalo", "kami", "loka", "lolo",
                                        "lomi", "mika", "milo", "mimi"};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(nine.count(findNameRule("name")->generate()), 1u);
}

TEST_F(NameRuleFile, MalformedExpressionsSkipTheirLineOnly) {
    const std::string file = write("r.txt",
                                   "$gut = [a|b]\n"
                                   "$schlecht = [a | b]\n"
                                   "$gut = (a b )\n"
                                   "$auch = (a\n"
                                   "$spaeter = x\n");
    EXPECT_TRUE(loadNameRules(file));
    EXPECT_EQ(err(), file +
                         "(2) : FEHLER: Fehlerhafter Namensausdruck (Erwartete '|' oder ']' "
                         "aber fand beides nicht!)!\n\n" +
                         file +
                         "(3) : FEHLER: Fehlerhafter Namensausdruck (Weder Namenszeichen, "
                         "noch '#' gefunden!)!\n\n" +
                         file +
                         "(4) : FEHLER: Fehlerhafter Namensausdruck (Weder Namenszeichen, "
                         "noch '#' gefunden!)!\n\n");
    EXPECT_EQ(errorCount(), 3u);
    EXPECT_EQ(form("gut"), "[a|b]");
    EXPECT_EQ(form("schlecht"), "<missing>");
    EXPECT_EQ(form("spaeter"), "x");
}

TEST_F(NameRuleFile, ALineThatIsNoRuleEndsTheFile) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"Tal = x", "FEHLER: Erwarte '$' zu Beginn eines Regelnamens!\n"},
        {"$ohne Gleichheitszeichen", "FEHLER: Erwarte '=' in Namensregel!\n"},
    };
    for (const Case& c : cases) {
        clearNameRules();
        resetDiagnostics();
        // The error text may still hold output of the previous pass, so only what follows this
        // mark is compared.
        const std::string before = err();
        const std::string file = write(
            "stop.txt", std::string("$vorher = a\n; Kommentar\n") + c.line + "\n$nachher = b\n");
        EXPECT_TRUE(loadNameRules(file));
        EXPECT_EQ(err().substr(before.size()), file + "(3) : " + c.message + "\n");
        EXPECT_EQ(form("vorher"), "a");
        EXPECT_EQ(form("nachher"), "<missing>");
    }
}

TEST_F(NameRuleFile, Utf8FilesAndByteOrderMarksAreRead) {
    // The same rules as Latin-1, as UTF-8 with and without a byte order
    // mark, and as UTF-8 with a stray Latin-1 byte (which is kept).
    const std::string bom = "\xEF\xBB\xBF";
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it.
    const std::string utf8 =
        "$ort = [M\xC3\xBCnster|Stra\xC3\x9F"
        "e]\n$name = (Gr\xC3\xB6n#$ort)\n";
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"latin-1",
         "$ort = [M\xFCnster|Stra\xDF"
         "e]\n$name = (Gr\xF6n#$ort)\n"},
        {"utf-8", utf8},
        {"bom", bom + utf8},
        {"bom, CR LF", bom + "$ort = [M\xC3\xBCnster|Stra\xC3\x9F"
                             "e]\r\n$name = (Gr\xC3\xB6n#$ort)\r\n"},
        {"bom, a stray byte", bom + "$ort = [M\xFCnster|Stra\xC3\x9F"
                                    "e]\n$name = (Gr\xC3\xB6n#$ort)\n"},
    };
    for (const auto& c : cases) {
        clearNameRules();
        const std::string before = err();
        EXPECT_TRUE(loadNameRules(write("utf8.txt", c.text)));
        EXPECT_EQ(err().substr(before.size()), "") << c.label;
        // Every variant must end up as the same Latin-1 bytes: C3 BC becomes FC, and a lone FC
        // stays as it is.
        EXPECT_EQ(form("ort"),
                  "[M\xFCnster|Stra\xDF"
                  "e]")
            << c.label;
        EXPECT_EQ(form("name"), "(Gr\xF6n#$ort)") << c.label;
    }
    // A file holding just the mark is an empty file, not a line that lacks its '$'.
    clearNameRules();
    EXPECT_TRUE(loadNameRules(write("leer.txt", bom)));
    EXPECT_EQ(nameRuleCount(), 0u);
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(NameRuleFile, UnreadableFileLeavesTheTableAsItWas) {
    loadNameRules(write("a.txt", "$ort = Dorf\n"));
    // A directory exists but cannot be read as a rule file, so it must fail just like a missing
    // path.
    for (const std::string& file : {path("fehlt.txt").string(), dir_.string()}) {
        const std::string before = err();
        EXPECT_FALSE(loadNameRules(file));
        EXPECT_EQ(err().substr(before.size()), "FEHLER: Konnte Regeldatei '" + file +
                                                   "' fuer Namensgenerator nicht oeffnen!\n\n");
    }
    EXPECT_EQ(nameRuleCount(), 1u);
    EXPECT_EQ(form("ort"), "Dorf");
}

TEST_F(NameRuleFile, LaterFilesAddAndReplace) {
    loadNameRules(write("a.txt", "$ort = Dorf\n$fluss = Bach\n"));
    loadNameRules(write("b.txt", "$ort = [Stadt]\n"));
    // Loading merges into the table: the later "$ort" wins, and "$fluss", which the second file
    // does not mention, survives.
    EXPECT_EQ(form("ort"), "[Stadt]");
    EXPECT_EQ(form("fluss"), "Bach");
}

}  // namespace
}  // namespace tavelin::testing
