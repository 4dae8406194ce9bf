// The index quicksort behind #sort: it sorts whatever the input, and its
// stack stays small on the inputs that make a first-element pivot degrade.
#include "script/quicksort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace tavelin {
namespace {

std::vector<int> sortedCopy(std::vector<int> v) {
    hoareQuicksort(
        v.size(), [&](size_t a, size_t b) { return v[a] < v[b]; },
        [&](size_t a, size_t b) { std::swap(v[a], v[b]); });
    return v;
}

TEST(QuicksortTest, SortsEveryShapeOfInput) {
    std::mt19937 random(7);
    std::vector<std::vector<int>> inputs = {{}, {1}, {2, 1}, {1, 2}, {3, 3, 3}, {5, 3, 9, 1, 7, 3}};
    for (size_t n : {17u, 100u, 1000u}) {
        std::vector<int> ascending(n), few(n), any(n);
        for (size_t k = 0; k < n; ++k) {
            ascending[k] = static_cast<int>(k);
            few[k] = static_cast<int>(random() % 3);
            any[k] = static_cast<int>(random() % 1000) - 500;
        }
        std::vector<int> descending(ascending.rbegin(), ascending.rend());
        inputs.insert(inputs.end(), {ascending, descending, few, any});
    }
    for (const auto& input : inputs) {
        std::vector<int> expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sortedCopy(input), expected) << "size " << input.size();
    }
}

// A sorted or reverse-sorted array puts the pivot at one end of every range;
// recursing into the larger part would then go one level deeper per element
// and overflow the stack on large arrays.
TEST(QuicksortTest, StackStaysSmallOnDegenerateInput) {
    const size_t n = 4000;
    for (bool descending : {false, true}) {
        std::vector<int> v(n);
        for (size_t k = 0; k < n; ++k) v[k] = static_cast<int>(descending ? n - k : k);
        uintptr_t top = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        uintptr_t deepest = top;
        hoareQuicksort(
            n,
            [&](size_t a, size_t b) {
                deepest = std::min(deepest, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
                return v[a] < v[b];
            },
            [&](size_t a, size_t b) { std::swap(v[a], v[b]); });
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
        EXPECT_LT(top - deepest, 64u * 1024u) << (descending ? "descending" : "ascending");
    }
}

}  // namespace
}  // namespace tavelin
