// Arithmetic on numbers read from reports.
//
// A report field holds any 32-bit number, and a damaged or hand-made report
// carries the extremes: a turn of -2147483648, units of two thousand million
// persons, weights and loads at the limit. Sums, differences and products of
// such numbers are computed wide and then held at the nearest limit of the
// 32-bit range, so that they never overflow and a sum of positive numbers
// never turns negative.
#pragma once

#include <cstdint>
#include <limits>

namespace tavelin {

constexpr int32_t saturated(int64_t value) {
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

// A double (a weight of fractional units, a product with a rule factor)
// held in the range; NaN counts as 0.
constexpr int32_t saturated(double value) {
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return value == value ? static_cast<int32_t>(value) : 0;
}

constexpr int32_t saturatingAdd(int32_t a, int32_t b) {
    return saturated(int64_t{a} + b);
}
constexpr int32_t saturatingSub(int32_t a, int32_t b) {
    return saturated(int64_t{a} - b);
}
constexpr int32_t saturatingMul(int32_t a, int32_t b) {
    return saturated(int64_t{a} * b);
}

// Adds to a total in place: total += add, held in the range.
constexpr void addSaturating(int32_t& total, int32_t add) {
    total = saturatingAdd(total, add);
}

// 64-bit totals of many 32-bit numbers (a faction's silver over all its
// units) cannot overflow before 2^32 terms; products of two report numbers
// fit as well. Only a product of three needs care.
constexpr int64_t saturatingMul64(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                                  : std::numeric_limits<int64_t>::max();
    return product;
}

}  // namespace tavelin
