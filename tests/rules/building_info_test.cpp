/*
 * Checks how building rules are looked up by type and how their values are read, either by a
 * dotted path or through typed accessors. An entry's plain values become attributes of the
 * building, while grouped ones such as unterhalt become sub-records that the path enters at the
 * dot. An unknown type gives a shared fallback record instead of null, so callers can read from
 * the result without asking first.
 */
#include "rules/building_info.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rules/rules_test_support.h"

namespace tavelin {
namespace {

using BuildingRules = testing::RulesTest;

TEST_F(BuildingRules, PairsAndGroupsAreReadByPath) {
    struct Case {
        const char* type;
        const char* path;
        CValue expected;  // none: the path gives nothing
    };
    // The rows cover spellings that differ in case or umlaut, missing values in existing entries,
    // a negative and a fractional value, and Mine, a type without an entry, whose fallback answers
    // Unbekannt as its name.
    const Case cases[] = {
        {"Leuchtturm", "kapazitaet", CValue(4)},
        {"leuchtturm", "Kapazit\xE4t", CValue(4)},
        {"Leuchtturm", "talent", CValue(3)},
        {"Leuchtturm", "unterhalt.silber", CValue(100)},
        {"Leuchtturm", "material.eisen", CValue(1)},
        {"Leuchtturm", "material.stein", CValue(2)},
        {"Leuchtturm", "unterhalt.eisen", CValue()},
        {"Leuchtturm", "Name", CValue("Leuchtturm")},
        {"Taverne", "unterhalt.silber", CValue(-5)},
        {"Taverne", "kapazitaet", CValue()},
        {"Krater", "Name", CValue("Krater")},
        {"Krater", "unterhalt.silber", CValue()},
        {"Akademie", "einheiten", CValue(2.5)},
        {"Akademie", "kapazitaet", CValue(25)},
        {"Mine", "Name", CValue("Unbekannt")},
        {"Mine", "kapazitaet", CValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.path);
        const auto& building = buildingRule(c.type);
        ASSERT_TRUE(building);
        EXPECT_STREQ(building->className(), "CBuildingInfo");
        // The default must differ from each real value in the table, or a missing value could pass
        // for a found one; -5 is a real upkeep here.
        CValue value = building->lookup(c.path, CValue(-999));
        if (c.expected.isNone()) {
            EXPECT_EQ(value.intPart(), -999);
        } else {
            // The kind is compared as well, because the number 4 and the text "4" would look alike
            // by text alone.
            EXPECT_EQ(value.kind(), c.expected.kind());
            EXPECT_EQ(value.text(), c.expected.text());
        }
    }
    EXPECT_EQ(err(), "");
}

TEST_F(BuildingRules, GroupsAreSubRecordsAndAccessorsKeepTheirDefaults) {
    const auto& tower = buildingRule("Leuchtturm");
    auto upkeep = tower->findSubBlock("unterhalt");
    ASSERT_TRUE(upkeep.block);
    EXPECT_STREQ(upkeep.block->className(), "BuildingSubObject");
    EXPECT_EQ(tower->capacity(), 4);
    EXPECT_EQ(tower->upkeepSilver(), 100);
    EXPECT_EQ(buildingRule("Taverne")->upkeepSilver(), -5);
    // The argument is the answer for a missing capacity. Krater below shows the built-in default
    // of 0 for missing upkeep.
    EXPECT_EQ(buildingRule("Taverne")->capacity(-1), -1);
    // The rule says 2.5 units; the accessor drops the fraction, whereas the path lookup above
    // keeps it.
    EXPECT_EQ(buildingRule("Akademie")->unitCapacity(), 2);
    EXPECT_EQ(buildingRule("Krater")->upkeepSilver(), 0);

    const auto& unknown = buildingRule("Mine");
    // Same object, not merely equal content: its single attribute is the name.
    EXPECT_EQ(unknown, buildingFallback());
    EXPECT_EQ(unknown->attributeCount(), 1u);
    EXPECT_TRUE(unknown->subBlocks().empty());
}

TEST_F(BuildingRules, ANumberWithoutANameEndsTheEntry) {
    std::string file = path("b.cfg").string();
    // A value stands before its name, so 3 belongs to kapazitaet. The 7 has no name behind it and
    // is dropped, which leaves the capacity at 3.
    std::ofstream(file, std::ios::binary) << "[Buildings]\n\"Hof\", 3, \"kapazitaet\", 7\n";
    setActiveRulesPath(file);
    const auto& yard = buildingRule("Hof");
    EXPECT_EQ(yard->capacity(), 3);
    EXPECT_EQ(yard->attributeCount(), 2u);  // Name and kapazitaet
}

}  // namespace
}  // namespace tavelin
