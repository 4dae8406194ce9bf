/*
 * Checks ship capacities and full sizes. Listed types use their entry, others a capacity chosen by
 * the first letter, and count and damage then scale the result.
 */
#include "rules/ship_info.h"

#include <gtest/gtest.h>

#include <climits>

#include "rules/rules_test_support.h"

namespace tavelin {
namespace {

using ShipRules = testing::RulesTest;

TEST_F(ShipRules, CapacityOfAShipEntry) {
    struct Case {
        const char* type;
        int count;
        int damage;
        int64_t capacity;
    };
    // The result is capacity * count * (100 - damage) / 100, divided last: three "Boot" at 10
    // percent damage give 50 * 3 * 90 / 100 = 135. Damage is not limited to 100, so 150 percent
    // makes the result negative.
    const Case cases[] = {
        {"Karavelle", 1, 0, 3000},
        {"karavelle", 2, 50, 3000},
        {"Boot", 3, 10, 135},
        {"Einbaum", 1, 0, 7},    // listed, whatever its letter says
        {"Kogge", 2, 10, 5400},  // unlisted: by its first letter
        {"kutter", 1, 0, 3000},  // the letter in any case
        {"Drachenschiff", 1, 0, 1000},
        {"Galeone", 1, 1, 19800},
        {"Langboot", 1, 0, 500},
        {"Trireme", 1, 0, 2000},
        {"Xebecke", 5, 0, 0},  // no capacity for the letter
        {"", 5, 0, 0},
        {"Boot", 1, 33, 33},  // 67 * 50 / 100 truncates
        {"Karavelle", 1, 150, -1500},
        {"Galeone", 200000, 0, 4000000000LL},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(shipCapacity(c.type, c.count, c.damage), c.capacity);
    }
    EXPECT_EQ(err(), "");
}

TEST_F(ShipRules, RulesAndFullSizes) {
    EXPECT_EQ(shipRule("KARAVELLE").capacity, 3000);
    EXPECT_EQ(shipRule("Karavelle").fullSize, 250);
    EXPECT_EQ(shipFullSize("Boot"), 5);
    EXPECT_EQ(shipFullSize("Kogge"), 0);
    EXPECT_EQ(shipFullSize(""), 0);
    // The rule itself knows nothing of first letters and holds zeros for an unlisted type. Only
    // the capacity functions apply the letter, giving 3000 for "Kogge".
    const CShipInfo& none = shipRule("Kogge");
    EXPECT_EQ(none.capacity, 0);
    EXPECT_EQ(none.fullSize, 0);
    EXPECT_EQ(shipTypeCapacity("Kogge"), 3000);
}

}  // namespace
}  // namespace tavelin
