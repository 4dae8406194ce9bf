/*
 * Checks the item rules of the fixture's game file. Listed items must be found under several
 * spellings and give the same values through the accessors and through the attributes scripts
 * know. Items that are not listed share one fallback object.
 */
#include "rules/item_info.h"

#include <gtest/gtest.h>

#include "rules/rules_test_support.h"

namespace tavelin {
namespace {

using ItemRules = testing::RulesTest;

TEST_F(ItemRules, EntriesGiveWeightCapacityAndPlural) {
    struct Case {
        const char* asked;
        const char* name;
        double weight;
        double capacity;  // 0: no attribute
        const char* plural;
    };
    const Case cases[] = {
        {"Pferd", "Pferd", 50, 20, "Pferd"},
        {"PFERD", "Pferd", 50, 20, "Pferd"},
        {"Wagen", "Wagen", 40, 140, "Wagen"},
        {"Stein", "Stein", 60, 0, "Steine"},
        {"Silber", "Silber", 0.01, 0, "Silber"},
        {"Schwert", "Schwert", 1, 0, "Schwert"},  // empty plural field
        {"Kraeuterbeutel", "Kr\xE4uterbeutel", 0.5, 0, "Kr\xE4uterbeutel"},
        {"Kr\x84uterbeutel", "Kr\xE4uterbeutel", 0.5, 0, "Kr\xE4uterbeutel"},  // code page 437
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const CGegenstandsInfo& item = itemRule(c.asked);
        EXPECT_STREQ(item.className(), "CGegenstandsInfo");
        EXPECT_EQ(item.name(), c.name);
        EXPECT_DOUBLE_EQ(item.weight(), c.weight);
        EXPECT_DOUBLE_EQ(item.capacity(), c.capacity);
        // The weight is a float even where it is whole, such as 50 for "Pferd". Race rows differ:
        // there a whole 20 stays an integer.
        CValue weight = item.attribute("Gewicht");
        EXPECT_TRUE(weight.isFloat());
        EXPECT_DOUBLE_EQ(weight.number(), c.weight);
        EXPECT_EQ(item.attribute("Name").text(), c.name);
        EXPECT_EQ(item.attribute("Plural").text(), c.plural);
        // One attribute under every spelling of its key.
        for (const char* key : {"Kapazit\xE4t", "Kapazitaet", "kapazitaet"}) {
            // A missing capacity is a null attribute, while capacity() answers 0 for it. Whoever
            // uses findAttribute has to test the pointer first, as the ASSERT does here before the
            // value is read.
            AttributeView capacity = item.findAttribute(key);
            if (c.capacity > 0) {
                ASSERT_NE(capacity, nullptr) << key;
                EXPECT_TRUE(capacity->isFloat());
                EXPECT_DOUBLE_EQ(capacity->number(), c.capacity);
            } else {
                EXPECT_EQ(capacity, nullptr) << key;
            }
        }
    }
    EXPECT_EQ(err(), "");
}

TEST_F(ItemRules, UnlistedItemGetsTheFallbackWithOnlyItsName) {
    const CGegenstandsInfo& item = itemRule("Drachenei");
    // Compared by address: the lookup gives the shared fallback itself, not a copy.
    EXPECT_EQ(&item, &itemFallback());
    EXPECT_EQ(item.attribute("Name").text(), "Unbekannt");
    EXPECT_EQ(item.attributeCount(), 1u);
    // The fallback has no weight attribute, so lookup returns the default passed in, 7, whereas
    // weight() gives 0.
    EXPECT_EQ(item.lookup("Gewicht", CValue(7)).intPart(), 7);
    EXPECT_DOUBLE_EQ(item.weight(), 0.0);
    // Unlike itemRule, findItem returns null for an unlisted name, which tells the two cases
    // apart.
    EXPECT_EQ(activeRules().findItem("Drachenei"), nullptr);
    EXPECT_EQ(err(), "");
}

}  // namespace
}  // namespace tavelin
