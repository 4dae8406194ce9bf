/*
 * Exercises a vector that takes up a single pointer in its owner, so size and capacity cannot lie
 * beside that pointer. The tests compare it with a std::vector given the same elements while it
 * grows, is copied, moved and cleared, and check where its capacity must be exact.
 */
#include "block/compact_vector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavelin {
namespace {

std::vector<std::string> contents(const CompactVector<std::string>& v) {
    return std::vector<std::string>(v.begin(), v.end());
}

TEST(CompactVector, OnePointerInItsOwner) {
    EXPECT_EQ(sizeof(CompactVector<std::string>), sizeof(void*));
    const CompactVector<int> none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.begin(), none.end());
}

TEST(CompactVector, GrowsKeepingItsElements) {
    // Texts too long for the short-string buffer: moved, not lost, when the
    // block grows; an element appended from the vector itself survives the
    // growth that the append causes.
    CompactVector<std::string> v;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        const std::string text = "ein recht langer Eintrag Nummer " + std::to_string(i);
        v.push_back(text);
        expected.push_back(text);
    }
    // Filling up to the capacity makes the push_back after this loop grow for certain, while its
    // argument refers to an element in the block about to be replaced.
    while (v.size() != v.capacity()) {
        v.push_back(v[0]);
        expected.push_back(expected[0]);
    }
    v.push_back(v[0]);
    expected.push_back(expected[0]);
    EXPECT_EQ(contents(v), expected);
    EXPECT_EQ(v.front(), expected.front());
    EXPECT_EQ(v.back(), expected.back());
    EXPECT_THROW(v.at(v.size()), std::out_of_range);
}

TEST(CompactVector, AssignAppendCopyMoveClear) {
    const std::vector<std::string> read = {"Schwert", "Schild", "Pferd"};
    CompactVector<std::string> v;
    v.assign(read.begin(), read.end());
    EXPECT_EQ(v.capacity(), 3u);  // exact size
    v.append(read.begin(), read.begin() + 1);
    EXPECT_EQ(contents(v), (std::vector<std::string>{"Schwert", "Schild", "Pferd", "Schwert"}));
    // Appending one element to the full vector of 3 grows it to exactly 4, not by a factor.
    EXPECT_EQ(v.capacity(), 4u);

    CompactVector<std::string> copy = v;
    EXPECT_EQ(copy, v);
    CompactVector<std::string> moved = std::move(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved, v);
    moved = {"Wagen"};
    EXPECT_EQ(contents(moved), (std::vector<std::string>{"Wagen"}));
    EXPECT_FALSE(moved == v);

    v.clear();
    EXPECT_TRUE(v.empty());
    // A cleared vector can be filled again; the arguments go to the string constructor, giving
    // xxx.
    v.emplace_back(3, 'x');
    EXPECT_EQ(contents(v), (std::vector<std::string>{"xxx"}));
}

}  // namespace
}  // namespace tavelin
