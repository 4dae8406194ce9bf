// The answer cache in front of the tag and hierarchy tables: whatever
// questions collide, an answer it gives is the one stored for exactly those
// texts.
#include "block/exact_text_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace tavelin {
namespace {

TEST(ExactTextCache, AnswersOnlyTheExactQuestion) {
    ExactTextCache<int, 8> cache;
    cache.put("EINHEIT", "TALENTE", 1);
    cache.put("EINHEIT", "", 2);
    EXPECT_EQ(*cache.find("EINHEIT", "TALENTE"), 1);
    EXPECT_EQ(*cache.find("EINHEIT"), 2);
    // The same bytes split differently, other case, a prefix: not the same.
    EXPECT_EQ(cache.find("EINHEITTALENTE"), nullptr);
    EXPECT_EQ(cache.find("EINHEI", "TTALENTE"), nullptr);
    EXPECT_EQ(cache.find("einheit", "TALENTE"), nullptr);
    EXPECT_EQ(cache.find("EINHEIT", "TALENT"), nullptr);
    cache.clear();
    EXPECT_EQ(cache.find("EINHEIT", "TALENTE"), nullptr);
}

TEST(ExactTextCache, EveryByteOfBothTextsCounts) {
    // Texts are compared a word at a time: a difference at any position of
    // either text, for every length, makes another question.
    for (size_t length = 1; length <= 24; ++length) {
        const std::string text(length, 'k');
        for (size_t at = 0; at < length; ++at) {
            std::string other = text;
            other[at] = 'K';
            ExactTextCache<int, 8> cache;
            cache.put(text, text, 1);
            EXPECT_EQ(cache.find(other, text), nullptr) << length << " " << at;
            EXPECT_EQ(cache.find(text, other), nullptr) << length << " " << at;
            ASSERT_NE(cache.find(text, text), nullptr);
        }
    }
}

TEST(ExactTextCache, CollidingQuestionsNeverGetAnotherAnswer) {
    // Far more questions than slots, of every length the hash treats apart
    // (0-3, 4-7, 8 and more bytes): a hit must carry the stored answer.
    ExactTextCache<int, 16> cache;
    auto question = [](int i) {
        return std::string(static_cast<size_t>(i % 23), 'a') + std::to_string(i);
    };
    for (int i = 0; i < 400; ++i) cache.put(question(i), i % 3 ? "x" : "", i);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        if (const int* answer = cache.find(question(i), i % 3 ? "x" : "")) {
            EXPECT_EQ(*answer, i) << question(i);
            ++hits;
        }
    }
    EXPECT_GT(hits, 0);
    EXPECT_LE(hits, 16);
    // The two questions asked last both stay, even if they share a slot.
    cache.put("Anzahl", "", 7);
    cache.put("Typ", "", 8);
    EXPECT_EQ(*cache.find("Anzahl"), 7);
    EXPECT_EQ(*cache.find("Typ"), 8);
}

}  // namespace
}  // namespace tavelin
