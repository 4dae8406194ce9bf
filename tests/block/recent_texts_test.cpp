// The memo in front of the name tables: it must never answer a question it
// was not given, whatever the texts share, and it keeps no long text.
#include "block/recent_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelin {
namespace {

TEST(RecentTexts, TellsApartTextsThatDifferInOneByteOrTheirLength) {
    // Texts of every length up to the limit, and neighbours that share the
    // bytes a shorter text's words read twice.
    const std::vector<std::string> texts = {
        "",          "a",         "b",          "ab",         "ba",          "abc",
        "abd",       "aac",       "abcd",       "abce",       "abcde",       "abdde",
        "Silber",    "Silbe",     "Silberr",    "Seide",      "Steine",      "abcdefg",
        "abcdefgh",  "abcdefgi",  "bbcdefgh",   "abcdefghi",  "abcdefghj",   "abcdefxhi",
        "Gew\xFCrz", "Gewurz",    "0123456789abcdef", "0123456789abcdeg", "1123456789abcdef",
        "0123456789Abcdef"};
    RecentTexts<int, 256> memo;
    for (size_t i = 0; i < texts.size(); ++i) memo.put(texts[i], static_cast<int>(i));
    for (size_t i = 0; i < texts.size(); ++i) {
        const int* found = memo.find(texts[i]);
        // A pair of slots may have lost an older question, never mixed two.
        if (found) EXPECT_EQ(*found, static_cast<int>(i)) << texts[i];
    }
    ASSERT_NE(memo.find(texts.back()), nullptr);  // the latest question stays
    EXPECT_EQ(memo.find("abcdeh"), nullptr);
    EXPECT_EQ(memo.find(std::string_view("abc\0", 4)), nullptr);
}

TEST(RecentTexts, ManyQuestionsGiveOnlyTheirOwnAnswers) {
    RecentTexts<int, 64> memo;
    std::vector<std::string> texts;
    for (int i = 0; i < 500; ++i) texts.push_back("tag" + std::to_string(i * 7919 % 1000));
    for (size_t i = 0; i < texts.size(); ++i) memo.put(texts[i], static_cast<int>(i));
    size_t kept = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (const int* found = memo.find(texts[i])) {
            EXPECT_EQ(texts[static_cast<size_t>(*found)], texts[i]);
            ++kept;
        }
    }
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, 64u);
    // The latest question is always kept.
    ASSERT_NE(memo.find(texts.back()), nullptr);
    EXPECT_EQ(*memo.find(texts.back()), 499);
}

TEST(RecentTexts, LongTextsAreNeverKeptAndClearForgets) {
    RecentTexts<int> memo;
    const std::string sixteen(16, 'x');
    const std::string seventeen(17, 'x');
    memo.put(sixteen, 1);
    memo.put(seventeen, 2);
    ASSERT_NE(memo.find(sixteen), nullptr);
    EXPECT_EQ(*memo.find(sixteen), 1);
    EXPECT_EQ(memo.find(seventeen), nullptr);
    // A one-text memo holds no question of two texts.
    memo.put("a", "b", 3);
    EXPECT_EQ(memo.find("a", "b"), nullptr);
    memo.clear();
    EXPECT_EQ(memo.find(sixteen), nullptr);
}

TEST(RecentTexts, PairsAreTheirOwnQuestions) {
    RecentTexts<bool, 64, true> memo;
    memo.put("EINHEIT", "TALENTE", true);
    memo.put("EINHEIT", "EINHEIT", false);
    memo.put("A", "BC", true);
    memo.put("AB", "C", false);
    ASSERT_NE(memo.find("EINHEIT", "TALENTE"), nullptr);
    EXPECT_TRUE(*memo.find("EINHEIT", "TALENTE"));
    ASSERT_NE(memo.find("EINHEIT", "EINHEIT"), nullptr);
    EXPECT_FALSE(*memo.find("EINHEIT", "EINHEIT"));
    ASSERT_NE(memo.find("A", "BC"), nullptr);
    EXPECT_TRUE(*memo.find("A", "BC"));
    ASSERT_NE(memo.find("AB", "C"), nullptr);
    EXPECT_FALSE(*memo.find("AB", "C"));
    EXPECT_EQ(memo.find("TALENTE", "EINHEIT"), nullptr);
    EXPECT_EQ(memo.find("EINHEIT", std::string(17, 'T')), nullptr);
}

}  // namespace
}  // namespace tavelin
