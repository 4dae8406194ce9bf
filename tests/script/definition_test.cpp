// The rewritten text of a meta-command: words replaced by index, one
// replacement per word, the last one given winning.
#include "script/definition.h"

#include <gtest/gtest.h>

namespace tavelin {
namespace {

TEST(DefinitionWords, ReplacedWordsJoinIntoTheText) {
    Definition definition;
    definition.words = {"#zaehler", "3", "MACHE", "Holz"};
    struct Case {
        std::vector<std::pair<size_t, const char*>> replacements;
        const char* text;
        size_t kept;
    };
    const Case cases[] = {
        {{}, "#zaehler 3 MACHE Holz", 0},
        {{{1, "2"}}, "#zaehler 2 MACHE Holz", 1},
        // A second replacement of the same word replaces the first.
        {{{1, "2"}, {1, "1"}}, "#zaehler 1 MACHE Holz", 1},
        {{{3, "Stein"}, {0, "; abgelaufen #zaehler"}, {3, "Eisen"}},
         "; abgelaufen #zaehler 3 MACHE Eisen",
         2},
        // An index beyond the words is kept but shows nowhere.
        {{{9, "x"}}, "#zaehler 3 MACHE Holz", 1},
    };
    for (const Case& c : cases) {
        std::vector<WordReplacement> replaced;
        for (const auto& [index, text] : c.replacements) replaceWord(replaced, index, text);
        EXPECT_EQ(joinWords(definition, replaced), c.text);
        EXPECT_EQ(replaced.size(), c.kept) << c.text;
    }
}

}  // namespace
}  // namespace tavelin
