// Drawing names from parsed expressions: selection counts, references
// resolved at drawing time, repeatable draws under a fixed seed, and the
// bounds that stop a runaway draw.
#include "names/name_node.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "names/name_expression.h"
#include "names/name_random.h"
#include "names/name_rule_table.h"

namespace tavelin {
namespace {

// Parses the first element and drops whatever follows it. The check for a node does not stop the
// test, so blank text would hand a null pointer to the caller. A syntax error leaves as a
// CRNEException.
NodePointer parsed(const std::string& text) {
    const char* cursor = text.data();
    NodePointer node = parseElement(cursor, text.data() + text.size());
    EXPECT_TRUE(node) << text;
    return node;
}

// Every distinct name of `draws` draws.
std::set<std::string> drawnNames(const std::string& text, int draws = 200) {
    // The expression is parsed once and drawn repeatedly. Comparing the result with a full set
    // works because 200 draws are plenty for the handful of names each case allows; a case with
    // many possible names would need more draws.
    NodePointer node = parsed(text);
    std::set<std::string> names;
    for (int i = 0; i < draws; ++i) names.insert(node->generate());
    return names;
}

// Checks what parsed expressions produce when names are drawn from them. The rule table and the
// random source are shared by the whole process, so each test starts with an empty table and a
// fixed seed, and leaves no rules behind for the next one.
class NameDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        clearNameRules();
        seedNameRandom(1234);
    }
    void TearDown() override { clearNameRules(); }

    void rule(const char* name, const char* text) { setNameRule(name, parsed(text)); }
};

TEST_F(NameDrawing, SelectionCounts) {
    using Names = std::set<std::string>;
    // A single number is a maximum with a minimum of zero, so "[a]3" can also give the empty text.
    // "2:2" fixes the count, and no number at all means exactly one pick. The # comes out as a
    // blank.
    struct Case {
        const char* text;
        Names names;
    } cases[] = {
        {"[a|b]0", {""}},
        {"[a]3", {"", "a", "aa", "aaa"}},
        {"[a]2:2", {"aa"}},
        {"[a]1:2", {"a", "aa"}},
        {"[a|b]", {"a", "b"}},
        {"[Ar|Bel]2:2", {"ArAr", "ArBel", "BelAr", "BelBel"}},
        // A maximum below the minimum, also by exactly one, picks the minimum.
        {"[a]3:2", {"aaa"}},
        {"[a]4:1",
         {"aaa"
          "a"}},
        {"[a]2:", {"aa"}},
        // Without alternatives there is nothing to pick.
        {"[]3", {""}},
        {"(Tal#[a|b])", {"Tal a", "Tal b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(drawnNames(c.text), c.names) << c.text;
}

TEST_F(NameDrawing, ReferencesUseTheRuleOfDrawingTime) {
    // The node is parsed once, before the rule exists, and is not parsed again. An unknown rule
    // draws "-", and later definitions show up in the same node.
    NodePointer name = parsed("(Tal#$ort)");
    EXPECT_EQ(name->generate(), "Tal -");
    rule("ort", "[Dorf]");
    EXPECT_EQ(name->generate(), "Tal Dorf");
    rule("ort", "Heim");
    EXPECT_EQ(name->generate(), "Tal Heim");
}

TEST_F(NameDrawing, FixedSeedRepeatsTheDraws) {
    NodePointer node = parsed("([Ar|Bel|Cor][an|on|is]3)");
    auto draw = [&](unsigned seed) {
        seedNameRandom(seed);
        std::vector<std::string> names;
        for (int i = 0; i < 30; ++i) names.push_back(node->generate());
        return names;
    };
    const std::vector<std::string> first = draw(7);
    EXPECT_EQ(draw(7), first);
    // Guards against a generator that repeats itself trivially. The expression allows 3 * (1 + 3 +
    // 9 + 27) = 120 different names, so 30 draws should give well over five.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 5u);
}

TEST_F(NameDrawing, RunawayDrawsEndWithAnError) {
    rule("selbst", "([a|b]$selbst)");
    rule("leer", "[a]0");
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"$selbst", kTooDeep},
        {"[a]2000000000:2147483647", kTooLong},
        {"[$leer]2000000000:2000000000", kTooLong},
    };
    for (const Case& c : cases) {
        NodePointer node = parsed(c.text);
        try {
            node->generate();
            // Without this line a draw that returned normally would pass unnoticed.
            ADD_FAILURE() << c.text << " drew a name";
        } catch (const CRNEException& error) {
            EXPECT_EQ(error.message(), c.message) << c.text;
        }
    }
}

}  // namespace
}  // namespace tavelin
