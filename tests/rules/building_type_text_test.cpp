/*
 * Checks which type text is shown for a building, above all for castles, whose stage may have to
 * be worked out from their size. With that option on, the type Burg is replaced by a stage from
 * the Castles chapter of the active rules, and by a built-in stage where the chapter gives none;
 * other types pass unchanged. Active rules and option are global, so they are set before the call
 * that depends on them.
 */
#include "rules/building_type_text.h"

#include <gtest/gtest.h>

#include "rules/rules_test_support.h"

namespace tavelin {
namespace {

using BuildingTypeText = testing::RulesTest;

TEST(BuiltInCastleStage, FollowsTheGamesStages) {
    struct Case {
        int size;
        const char* stage;
    };
    // The rows stand on both sides of each limit: 9 is still Befestigung, 10 is Turm. Grundmauern
    // holds for size 1 alone; zero and negative sizes give Befestigung.
    const Case cases[] = {
        {-3, "Befestigung"}, {0, "Befestigung"}, {1, "Grundmauern"}, {2, "Befestigung"},
        {9, "Befestigung"},  {10, "Turm"},       {49, "Turm"},       {50, "Burg"},
        {249, "Burg"},       {250, "Festung"},   {1249, "Festung"},  {1250, "Zitadelle"},
    };
    for (const Case& c : cases) EXPECT_STREQ(builtInCastleStage(c.size), c.stage) << c.size;
}

TEST_F(BuildingTypeText, OldReportsNameTheCastleStageBySize) {
    struct Case {
        const char* rules;
        const char* type;
        int size;
        bool stageFromSize;
        const char* text;
    };
    const std::string game = gameFile, other = otherFile;
    // The sizes are chosen so that chapter and built-in stages differ: size 20 is Befestigung by
    // the chapter but Turm built in, and 300 is Burg by the chapter but Festung built in.
    const Case cases[] = {
        {"game", "Burg", 300, false, "Burg"},  // current reports name the stage
        {"game", "Burg", 300, true, "Burg"},   // stage "Burg" of the chapter
        {"game", "burg", 5000, true, "Festung"},
        {"game", "Burg", 20, true, "Befestigung"},
        {"game", "Burg", 1, true, "Grundmauern"},  // no chapter stage below 1
        {"game", "Turm", 300, true, "Turm"},
        {"other", "Burg", 300, true, "Festung"},  // no Castles chapter: built-in
        {"other", "Burg", 300, false, "Burg"},
        {"other", "Leuchtturm", 2, true, "Leuchtturm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rules) + " " + c.type + " " + std::to_string(c.size));
        setActiveRulesPath(std::string(c.rules) == "game" ? game : other);
        EXPECT_EQ(buildingTypeText(c.type, c.size, c.stageFromSize), c.text);
        // The two-argument form takes the option from this global setting and must agree with the
        // explicit form above.
        setCastleStageFromSize(c.stageFromSize);
        EXPECT_EQ(buildingTypeText(c.type, c.size), c.text);
    }
    // The Burg row that needs a stage from the other file asks twice, once per form, yet the
    // missing chapter is reported once.
    EXPECT_EQ(err(), missingChapter("Castles", other));
}

}  // namespace
}  // namespace tavelin
