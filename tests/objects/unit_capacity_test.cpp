// Carrying capacities: the worked example, horses, wagons and pulling
// races, Verdanon's smaller lead factor, and the hook with its error.
#include "objects/unit_capacity.h"

#include <gtest/gtest.h>

#include "objects/economy_test_support.h"
#include "report/talent.h"

namespace tavelin::testing {
namespace {

using Capacities = EconomyTest;

void expectCapacities(const UnitCapacities& c, const UnitCapacities& want, const char* label) {
    EXPECT_DOUBLE_EQ(c.riding, want.riding) << label;
    EXPECT_DOUBLE_EQ(c.freeRiding, want.freeRiding) << label;
    EXPECT_EQ(c.horsesLeftRiding, want.horsesLeftRiding) << label;
    EXPECT_DOUBLE_EQ(c.walking, want.walking) << label;
    EXPECT_DOUBLE_EQ(c.freeWalking, want.freeWalking) << label;
    EXPECT_EQ(c.horsesLeftWalking, want.horsesLeftWalking) << label;
}

TEST_F(Capacities, WorkedExampleOfTenRidersWithTwoHorses) {
    useFixture();
    const CEinheit& riders = unit(13368);  // 10 Elfen (no race rule), Reiten 1, 2 Pferd
    EXPECT_DOUBLE_EQ(riders.weight(), 200.0);
    expectCapacities(unitCapacities(riders), {40, -60, 0, 94, 94, 0}, "example");
    EXPECT_EQ(err(), "");
}

// A unit of the race, persons, riding level, horses and wagons given.
struct Loadout {
    const char* label;
    const char* race;
    int32_t persons, riding, horses, wagons;
    UnitCapacities want;
};

TEST_F(Capacities, HorsesWagonsAndPullingPersons) {
    useFixture();
    CEinheit& u = unit(13368);
    const Loadout cases[] = {
        // without riding skill nobody rides: every horse is left over
        {"no riding", "Elfen", 10, 0, 2, 0, {0, 0, 2, 94, 94, 0}},
        // two horses draw the wagon riding and walking
        {"wagon drawn", "Elfen", 2, 1, 4, 1, {180, 160, 0, 190.8, 190.8, 0}},
        // one rider rides two of five horses and leads all five
        {"many horses", "Elfen", 1, 1, 5, 0, {40, 30, 3, 105.4, 105.4, 0}},
        {"too many to lead", "Elfen", 1, 1, 7, 0, {40, 30, 5, 105.4, 105.4, 2}},
        // two dwarves pull the wagon the horses cannot: one person is left free
        {"dwarves pull", "Zwerge", 3, 0, 0, 1, {0, 0, 0, 145.4, 145.4, 0}},
        // a negative level (a damaged report) is no riding skill at all
        {"negative riding", "Zwerge", 3, -1, 0, 1, {0, 0, 0, 145.4, 145.4, 0}},
        {"lowest riding", "Zwerge", 3, -2147483647 - 1, 2, 1, {0, 0, 2, 56.2, 16.2, 0}},
        // humans have no pulling rule: the wagon stays a load
        {"humans cannot pull", "Menschen", 3, 0, 0, 1, {0, 0, 0, 16.2, -23.8, 0}},
    };
    for (const Loadout& c : cases) {
        u.race = c.race;
        u.persons = c.persons;
        u.skills = {CTalent{"Reiten", 0, c.riding, 0}};
        u.items = {{"Pferd", c.horses}, {"Wagen", c.wagons}};
        expectCapacities(unitCapacities(u), c.want, c.label);
    }
}

TEST_F(Capacities, GoodsReduceTheFreeCapacity) {
    useFixture();
    CEinheit& u = unit(2);  // 3 Zwerge with a wagon, 3 Schwert and 500 Silber
    EXPECT_DOUBLE_EQ(u.weight(), 78.0);
    expectCapacities(unitCapacities(u), {0, 0, 0, 145.4, 137.4, 0}, "goods");
}

TEST_F(Capacities, VerdanonLeadsThreeHorsesPerLevel) {
    CReport& report = useFixture();
    CEinheit& u = unit(13368);
    u.persons = 1;
    u.items = {{"Pferd", 5}};
    report.gameName = "Verdanon";
    expectCapacities(unitCapacities(u), {40, 30, 3, 85.4, 85.4, 1}, "verdanon");
}

TEST_F(Capacities, HookWithSixValuesReplacesTheComputation) {
    useFixture();
    ASSERT_TRUE(
        load("#func CalcUnitCapacities $nr\n{\n#array $a\n"
             "$a[0]=1.5: $a[1]=2: $a[2]=3.9: $a[3]=4: $a[4]=5: $a[5]=6\n"
             "#if $nr=='abc' { $a[3]=40 }\n#return $a\n}\n"));
    expectCapacities(unitCapacities(unit(13368)), {1.5, 2, 3, 40, 5, 6}, "hook");
    EXPECT_EQ(err(), "");
}

TEST_F(Capacities, HookWithAnotherAnswerIsReportedAndComputedInstead) {
    useFixture();
    ASSERT_TRUE(
        load("#func CalcUnitCapacities $nr\n{\n#array $a\n"
             "$a[0]=1: $a[1]=2: $a[2]=3: $a[3]=4: $a[4]=5\n#return $a\n}\n"));
    expectCapacities(unitCapacities(unit(13368)), {40, -60, 0, 94, 94, 0}, "five values");
    EXPECT_EQ(err(), std::string(kCapacityHookError) + "\n");
}

}  // namespace
}  // namespace tavelin::testing
