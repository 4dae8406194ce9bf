// Scripts found by fuzzing that once hung the program: each is a file in
// tests/fixtures/fuzz, run as the program runs it, and must end.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "output/settings.h"
#include "script/run_limit.h"
#include "script/script_exceptions.h"
#include "script_test_support.h"

namespace tavelin {
namespace {

std::string fuzzFixture(const char* name) {
    std::ifstream in(std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/fuzz/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzRegressionTest : public testing::ScriptTest {
protected:
    void TearDown() override {
        setRunLimitClock(nullptr);
        ScriptTest::TearDown();
    }
};

// 1000 nested #while loops whose innermost block is refused at the depth
// limit: the loops around it never end by themselves (the assignment that
// would end them is inside the refused block), so only the run-time limit
// can stop them. It once could not, because re-testing a condition counted
// no statement. The clock runs one millisecond per statement.
TEST_F(FuzzRegressionTest, RunTimeLimitEndsLoopsAroundARefusedBlock) {
    const std::string text = fuzzFixture("while_depth_overflow.tav");
    ASSERT_FALSE(text.empty());
    setRunLimitClock([] { return static_cast<int64_t>(statementCount()); });
    settings().runtimeLimit = 1;
    ASSERT_TRUE(load(text));
    CValArray out;
    EXPECT_THROW(callProcedure("OnInit", &out), CTimeoutException);
    ASSERT_GT(out.lineCount(), 0u);
    EXPECT_EQ(out.lines()[0].text(), "; t(2003) : FEHLER: Ueberlauf der Rekursionstiefe.\n");
}

}  // namespace
}  // namespace tavelin
