// The item pool of a region: amounts summed under the lookup key, shown
// with the game's own spelling (umlauts kept), in scripts and in the
// template's material pool line.
#include "objects/item_pool.h"

#include "driver/program_runner.h"
#include "objects/objects_test_support.h"
#include "rules/rule_tables.h"

namespace tavelin::testing {
namespace {

class ItemPoolTest : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // Unit 100 carries "Oel" and "Wei\xDF" "dorn", unit 101 "\xD6l" and
        // "Weissdorn"; the Things chapter lists "\xD6l" only.
        pool_ = readReport(objectsFixture("pool.cr")).report;
        ASSERT_NE(pool_, nullptr);
        setActiveRulesPath(pool_->configPath);
        setBaseReport(pool_);
        scriptContext().region = pool_->regions().at(Coordinates{0, 0, 0});
    }

    CReport* pool_ = nullptr;
};

TEST_F(ItemPoolTest, SpellingsMeetUnderOneKeyAndKeepTheGameName) {
    const ItemPool& pool = itemPool(*pool_, 1234, *scriptContext().region);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool.at("oel"), 4);
    EXPECT_EQ(pool.at("weissdorn"), 6);
    // The Things chapter's name wins over the first spelling of a report;
    // an item the rules do not list keeps the report's first spelling.
    EXPECT_EQ(poolItemName("oel"), "\xD6l");
    EXPECT_EQ(poolItemName("weissdorn"),
              "Wei\xDF"
              "dorn");
    EXPECT_EQ(poolItemName("gibtesnicht"), "gibtesnicht");
    expectCases(
        {
            {"REGION.POOL.\xD6l", kInt, "4"},
            {"REGION.POOL.Weissdorn", kInt, "6"},
            {"REGION.POOL[0].name", kStr, "oel"},  // scripts see the key
            {"REGION.POOL[1].anzahl", kInt, "6"},
        },
        eval);
}

class MaterialPoolLine : public ProgramTest {
  protected:
    MaterialPoolLine() : ProgramTest("tavelin_pool_") {}
};

TEST_F(MaterialPoolLine, PrintsTheGameNamesWithUmlauts) {
    const RunResult run =
        runProgram({"--cfgpath", objectsFixture(""), "-m", objectsFixture("pool.cr")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(" ; Materialpool: 4 \xD6l, 6 Wei\xDF"
                           "dorn\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace tavelin::testing
