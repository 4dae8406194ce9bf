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
// limit: the assignment that would end them is inside the refused block.
// They once ran until the run-time limit stopped them (re-testing a
// condition counted no statement, so at first not even that could); now
// the refusal ends each loop around it, and the script goes on to its end.
// The limit stays set, one millisecond per statement, so that a relapse
// fails instead of hanging.
TEST_F(FuzzRegressionTest, ARefusedBlockEndsTheLoopsAroundIt) {
    const std::string text = fuzzFixture("while_depth_overflow.tav");
    ASSERT_FALSE(text.empty());
    setRunLimitClock([] { return static_cast<int64_t>(statementCount()); });
    settings().runtimeLimit = 1;
    ASSERT_TRUE(load(text));
    CValArray out;
    EXPECT_NO_THROW(callProcedure("OnInit", &out));
    EXPECT_EQ(testing::joinLines(out),
              "; t(2003) : FEHLER: Ueberlauf der Rekursionstiefe.\n; fertig");
}

}  // namespace
}  // namespace tavelin
