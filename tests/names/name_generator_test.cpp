// Drawing unused names (the work behind xname): the names of the databases
// and earlier draws count as used, the number of attempts, and the answers
// for empty, blank and malformed expressions.
#include "names/name_generator.h"

#include <gtest/gtest.h>

#include <string>

#include "names/name_random.h"
#include "names/name_rule_table.h"
#include "report/loader_test_support.h"
#include "report/region_database.h"

namespace tavelin::testing {
namespace {

using Kind = DrawnName::Kind;

class NameGenerator : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        clearDatabases();
        clearUsedNames();
        clearNameRules();
        seedNameRandom(99);
    }
    void TearDown() override {
        clearUsedNames();
        clearNameRules();
        clearDatabases();
        LoaderTest::TearDown();
    }

    // How many numbers the last draw took from the random source: the next
    // number is compared with the sequence of `seed`.
    static int numbersTaken(unsigned seed, int next) {
        seedNameRandom(seed);
        for (int taken = 0; taken < 1000; ++taken)
            if (nameRandom() == next) return taken;
        return -1;
    }
};

TEST_F(NameGenerator, AnswersWithoutADraw) {
    struct Case {
        const char* expression;
        Kind kind;
        std::string text;
    } cases[] = {
        {"", Kind::Error, "Fehlende Regelangabe fuer 'xname(rne,maxrep)'!"},
        {"  \t", Kind::None, ""},
        {"[a | b]", Kind::Error,
         "Fehler in Namensausdruck beim Aufruf von xname(rne,maxrep): Erwartete '|' oder ']' aber "
         "fand beides nicht!"},
        {"(a", Kind::Error,
         "Fehler in Namensausdruck beim Aufruf von xname(rne,maxrep): Weder Namenszeichen, noch "
         "'#' gefunden!"},
    };
    for (const Case& c : cases) {
        DrawnName drawn = drawUnusedName(c.expression, 3);
        EXPECT_EQ(drawn.kind, c.kind) << c.expression;
        EXPECT_EQ(drawn.text, c.text) << c.expression;
    }
}

TEST_F(NameGenerator, RunawayRuleIsAnError) {
    setNameRule("kreis", std::make_unique<CRNENode_Reference>("kreis"));
    DrawnName drawn = drawUnusedName("$kreis", 3);
    EXPECT_EQ(drawn.kind, Kind::Error);
    EXPECT_EQ(drawn.text, "Fehler in Namensausdruck beim Aufruf von xname(rne,maxrep): " +
                              std::string(kTooDeep));
}

TEST_F(NameGenerator, ADrawnNameIsUsedButStillReturnedWhenNothingElseComes) {
    DrawnName first = drawUnusedName("[a]", 3);
    EXPECT_EQ(first.kind, Kind::Name);
    EXPECT_EQ(first.text, "a");
    EXPECT_TRUE(nameIsUsed("a"));
    DrawnName second = drawUnusedName("[a] rest", 3);
    EXPECT_EQ(second.kind, Kind::Name);
    EXPECT_EQ(second.text, "a");
    EXPECT_EQ(drawUnusedName("[a|b]", 50).text, "b");
}

TEST_F(NameGenerator, AttemptsFollowMaxrep) {
    drawUnusedName("a", 1);  // now used: every further attempt fails
    // Each attempt at "[a]" takes two numbers: the pick count and the pick.
    struct Case {
        int32_t maxrep;
        int attempts;
    } cases[] = {{1, 1}, {4, 4}, {0, 10}, {-3, 10}};
    for (const Case& c : cases) {
        seedNameRandom(5);
        EXPECT_EQ(drawUnusedName("[a]", c.maxrep).text, "a");
        EXPECT_EQ(numbersTaken(5, nameRandom()), 2 * c.attempts) << c.maxrep;
    }
}

TEST_F(NameGenerator, NamesOfUnitsAndRegionsAreUsed) {
    const std::string regions =
        "REGION 0 0\n\"Ebene\";Terrain\n\"Heim\";Name\nEINHEIT 5\n\"Alrik\";Name\n10;Partei\n"
        "REGION 1 0\n\"Wald\";Terrain\n\"Forst\";Name\n";
    readReport(writeReport("a.cr", eresseaHeader(64, 300) + "PARTEI 10\n" + regions));
    // An older record of the region under another name.
    readReport(writeReport("b.cr", eresseaHeader(64, 299) + "PARTEI 11\n" +
                                       "REGION 1 0\n\"Wald\";Terrain\n\"Altforst\";Name\n"));
    buildDatabases(newestTurn(), reportPointers());
    EXPECT_EQ(drawUnusedName("[Heim|Alrik|Forst|Altforst|Neu]", 100).text, "Neu");
    for (const char* name : {"Heim", "Alrik", "Forst", "Altforst", "Neu"})
        EXPECT_TRUE(nameIsUsed(name)) << name;
}

}  // namespace
}  // namespace tavelin::testing
