// The built-ins that depend on the run: LocalUnit against an installed
// current region, time() against an injected clock, and random() with the
// MT11213B generator, its seeding and its seed line.
#include "script/builtin_context.h"

#include <memory>

#include "block/report_reader.h"
#include "builtin_test_support.h"
#include "output/output_channel.h"
#include "report/einheit.h"
#include "report/region.h"
#include "script/random_service.h"
#include "script/script_clock.h"
#include "text/regex.h"

namespace tavelin::testing {
namespace {

using T = ValueType;

// The sources and the random service outlive a single test, so both are reset here. A source left
// installed could refer to a region that its test has already destroyed.
class BuiltinContext : public BuiltinTest {
  protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        resetRandomService();
    }
    void TearDown() override {
        setCurrentRegionSource(nullptr);
        setElapsedSource(nullptr);
        setInputWaitSource(nullptr);
        resetRandomService();
        BuiltinTest::TearDown();
    }
};

// A region holding the units 5, 1295 and 21, in that order.
std::unique_ptr<CRegion> regionWithUnits() {
    auto region = std::make_unique<CRegion>("Ebene", 0, 0, 0, 1);
    CReportReader reader(inMemoryText, "EINHEIT 5\nEINHEIT 1295\nEINHEIT 21\n");
    // The reader must stand on the first block before the loop starts. Building a CEinheit moves
    // it past that unit's block, which is what brings the loop to its end.
    reader.advance();
    while (!reader.atEnd()) region->unitList.push_back(std::make_unique<CEinheit>(reader, *region));
    return region;
}

TEST_F(BuiltinContext, LocalUnitNamesTheUnitsOfTheCurrentRegion) {
    std::unique_ptr<CRegion> region = regionWithUnits();
    ASSERT_EQ(region->unitList.size(), 3u);
    const std::string range = "Index ausserhalb des gueltigen Bereichen fuer 'localunit(idx)'!";
    const std::string parameter = "Falscher Parameter fuer 'localunit(idx)'!";
    struct Case {
        int base;
        const char* text;
        CallOutcome expected;
    };
    // The result is the unit number written in the source's base: 1295 is 35 * 36 + 35, hence
    // "zz", and 21 is the single digit "L" in base 36 but "21" in base 10. An index must be an
    // integer, so even 1.0 is refused, with a different message from an index out of range.
    const Case cases[] = {
        {36, "LocalUnit(0)", ok(T::String, "5")},   {36, "LocalUnit(1)", ok(T::String, "zz")},
        {36, "LocalUnit(2)", ok(T::String, "L")},   {10, "LocalUnit(2)", ok(T::String, "21")},
        {36, "LocalUnit(3)", refused(range)},       {36, "LocalUnit(-1)", refused(range)},
        {36, "LocalUnit(1.0)", refused(parameter)}, {36, "LocalUnit('1')", refused(parameter)},
    };
    for (const Case& c : cases) {
        // The lambda refers to the loop's own c, so it is valid only within this round; the next
        // round or the lines after the loop replace it.
        setCurrentRegionSource([&] { return CurrentRegion{region.get(), c.base}; });
        EXPECT_EQ(run(c.text), c.expected) << c.text << " base " << c.base;
    }
    // An empty CurrentRegion and a missing source both act like a region without units: even index
    // 0 is out of range.
    setCurrentRegionSource([] { return CurrentRegion{}; });
    EXPECT_EQ(run("LocalUnit(0)"), refused(range));
    setCurrentRegionSource(nullptr);
    EXPECT_EQ(run("LocalUnit(0)"), refused(range));
    // Function names are case-sensitive, so the lower-case spelling is unknown although the
    // messages use it.
    EXPECT_EQ(run("localunit(0)"), refused("Unbekannte Funktion: localunit"));
}

TEST_F(BuiltinContext, TimeIsTheElapsedTimeLessTheInputWait) {
    setElapsedSource([] { return int64_t{5000}; });
    EXPECT_EQ(run("time()"), ok(T::Integer, "5000"));
    setInputWaitSource([] { return int64_t{1200}; });
    EXPECT_EQ(run("time()"), ok(T::Integer, "3800"));
    // Without injected sources the value cannot be predicted, so only its sign and order are
    // checked.
    setElapsedSource(nullptr);
    setInputWaitSource(nullptr);
    int64_t first = scriptMillis();
    EXPECT_GE(first, 0);
    EXPECT_GE(scriptMillis(), first);
}

TEST(RandomGenerator, IsMt11213b) {
    Mt11213b engine;
    // Skips 9999 numbers so that the next call yields the 10000th of the default seed, a usual
    // check value for such generators.
    engine.discard(9999);
    EXPECT_EQ(engine(), 3809585648u);
}

TEST_F(BuiltinContext, RandomSeedsOnceFromTheRseedValueAndSaysSo) {
    struct Case {
        unsigned long seed;
        const char* line;
    };
    const Case cases[] = {{7, "Random used, seed: 0x7\n"},
                          {0x10, "Random used, seed: 0x10\n"},
                          {0xDEADBEEF, "Random used, seed: 0xDEADBEEF\n"}};
    for (const Case& c : cases) {
        settings().randomSeed = c.seed;
        for (int round = 0; round < 2; ++round) {  // a second run repeats the sequence
            // Forgets the earlier seeding, so the next random() seeds again and writes its line
            // into the new capture.
            resetRandomService();
            ChannelCapture trace("trace");
            // A second generator with the same seed runs alongside. Every random() must use up
            // exactly one number, or the two drift apart; the mask clears the top bit, so results
            // are never negative.
            Mt11213b expected(static_cast<uint32_t>(c.seed));
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(run("random()"), ok(T::Integer, std::to_string(expected() & 0x7FFFFFFFu)))
                    << c.seed << " draw " << i;
            // Five draws leave a single line, so seeding happened only once.
            EXPECT_EQ(trace.text(), c.line);
        }
    }
}

TEST_F(BuiltinContext, RandomWithoutRseedSeedsFromTheClock) {
    settings().randomSeed.reset();
    ChannelCapture trace("trace");
    EXPECT_FALSE(randomSeeded());
    int32_t value = randomNumber();
    EXPECT_TRUE(randomSeeded());
    EXPECT_GE(value, 0);
    randomNumber();
    EXPECT_TRUE(regexMatch("^Random used, seed: 0x[0-9A-F]+\n$", trace.text())) << trace.text();
}

TEST_F(BuiltinContext, AnExplicitSeedIsNotReplacedAtTheFirstNumber) {
    settings().randomSeed = 1;
    ChannelCapture trace("trace");
    // The configured seed 1 would be reported as 0x1; the expected line shows 0x63, which is 6 *
    // 16 + 3 = 99.
    seedRandom(99);
    Mt11213b expected(99);
    EXPECT_EQ(randomNumber(), static_cast<int32_t>(expected() & 0x7FFFFFFFu));
    EXPECT_EQ(trace.text(), "Random used, seed: 0x63\n");
}

}  // namespace
}  // namespace tavelin::testing
