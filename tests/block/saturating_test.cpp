/*
 * Checks that the saturating 32-bit and 64-bit helpers stop at the limits of their type where the
 * exact result would overflow, and otherwise return that result.
 */
#include "block/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace {

TEST(Saturating, HoldsResultsInTheRange) {
    using namespace tavelin;
    // The literal 2147483648 does not fit a 32-bit int, so the minimum is built by subtraction.
    constexpr int32_t kMax = 2147483647, kMin = -2147483647 - 1;
    // 46341 * 46340 is still below kMax and must come back exact, -7.9 is cut toward zero, and the
    // NaN from 0.0 / 0.0 becomes 0.
    const struct {
        int32_t got, expected;
    } cases[] = {
        {saturatingAdd(kMax, kMax), kMax},
        {saturatingAdd(kMin, -1), kMin},
        {saturatingAdd(kMax, kMin), -1},
        {saturatingSub(kMax, kMin), kMax},
        {saturatingSub(kMin, 1), kMin},
        {saturatingSub(0, kMin), kMax},
        {saturatingMul(kMin, -1), kMax},
        {saturatingMul(kMax, -2), kMin},
        {saturatingMul(46341, 46340), 2147441940},
        {saturated(int64_t{1} << 40), kMax},
        {saturated(1e300), kMax},
        {saturated(-1e300), kMin},
        {saturated(-7.9), -7},
        {saturated(0.0 / 0.0), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
    EXPECT_EQ(saturatingMul64(int64_t{1} << 40, int64_t{1} << 40), INT64_MAX);
    EXPECT_EQ(saturatingMul64(-(int64_t{1} << 40), int64_t{1} << 40), INT64_MIN);
    EXPECT_EQ(saturatingMul64(100, int64_t{3} << 40), int64_t{300} << 40);
}

}  // namespace
