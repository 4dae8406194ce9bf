/*
 * Checks the two ways to a castle stage: by name, where an unknown name gives a shared fallback,
 * and by size, where a size too small for any stage gives null. The caller of the size lookup
 * therefore has to test the result, the caller of the name lookup does not.
 */
#include "rules/castle_info.h"

#include <gtest/gtest.h>

#include "rules/rules_test_support.h"

namespace tavelin {
namespace {

using CastleRules = testing::RulesTest;

TEST_F(CastleRules, StagesAreFoundByName) {
    const CBurgInfo& tower = castleRule("turm");
    EXPECT_STREQ(tower.className(), "CBurgInfo");
    EXPECT_EQ(tower.name(), "Turm");
    // This is the size to be exceeded, not the first size of the stage: 49 is still Befestigung
    // and 50 is Turm in the table below.
    EXPECT_EQ(tower.size(), 49);
    EXPECT_EQ(tower.bonus(), 2);
    EXPECT_EQ(tower.attribute("Groesse").intPart(), 49);
    // The umlaut spelling reaches the same value. The literal is split because the final e would
    // otherwise be read as part of the hex escape.
    EXPECT_TRUE(tower
                    .attribute("Gr\xF6\xDF"
                               "e")
                    .isInteger());
    EXPECT_EQ(tower.attribute("Bonus").intPart(), 2);

    const CBurgInfo& unknown = castleRule("Palast");
    EXPECT_EQ(&unknown, &castleFallback());
    EXPECT_EQ(unknown.attribute("Name").text(), "Unbekannt");
    EXPECT_EQ(unknown.attributeCount(), 1u);
}

TEST_F(CastleRules, SizeSelectsTheHighestStageItExceeds) {
    // The chapter lists its stages out of size order, and alphabetically
    // "Turm" comes last: neither order may decide.
    struct Case {
        int size;
        const char* stage;  // nullptr: no stage
    };
    // A size equal to a limit does not reach the stage: 1 gives none and 2 gives Handelsposten. A
    // size of 300 exceeds several limits, and the highest of them, that of Burg, wins.
    const Case cases[] = {
        {-5, nullptr},        {0, nullptr},        {1, nullptr},        {2, "Handelsposten"},
        {9, "Handelsposten"}, {10, "Befestigung"}, {49, "Befestigung"}, {50, "Turm"},
        {250, "Burg"},        {300, "Burg"},       {1250, "Festung"},   {99999, "Festung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const CBurgInfo* stage = castleRuleForSize(c.size);
        if (!c.stage) {
            EXPECT_EQ(stage, nullptr);
        } else {
            ASSERT_NE(stage, nullptr);
            EXPECT_EQ(stage->name(), c.stage);
        }
    }
}

}  // namespace
}  // namespace tavelin
