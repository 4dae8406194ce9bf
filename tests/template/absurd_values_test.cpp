// Templates of reports whose numbers sit at the limits of their 32-bit
// fields: a turn of 2147483647 after one of -2147483648, units of two
// thousand million persons with as much silver, weight and horses, ships
// and a building at the limits, messages moving the extremes. Sums and
// differences must neither overflow (the sanitizer build aborts on it) nor
// drop a region the faction stands in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/program_runner.h"

namespace {

const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";
const std::string kFixtures = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/template/";

class AbsurdValues : public tavelin::testing::ProgramTest {
  protected:
    AbsurdValues() : ProgramTest("tavelin_absurd_") {}

    std::string run(const std::vector<std::string>& options, bool withPrevious) {
        std::vector<std::string> args = {"--cfgpath", kData, "-q", "-pw", "geheim"};
        args.insert(args.end(), options.begin(), options.end());
        if (withPrevious) args.push_back(kFixtures + "absurd_old.cr");
        args.push_back(kFixtures + "absurd.cr");
        const tavelin::testing::RunResult r = runProgram(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
};

TEST_F(AbsurdValues, RegionsWithOwnUnitsStayInEveryTemplate) {
    const std::vector<std::vector<std::string>> optionSets = {
        {},
        {"-k", "-kl", "-t", "-g", "-l", "-m", "-b", "-hb"},
        {"-u", "-uv", "-up", "-n", "-td", "-m"},
        {"-sb", "-st", "-sk", "-kk", "--kkall"},
        {"-nrzv"},
        {"-i", std::string(TAVELIN_SOURCE_DIR) + "/examples/silber.tav"},
    };
    for (bool withPrevious : {false, true}) {
        for (const auto& options : optionSets) {
            const std::string out = run(options, withPrevious);
            std::string shown;
            for (const std::string& o : options) shown += o + " ";
            const bool plain = !options.empty() && options[0] == "-nrzv";
            // Two units of 2147483647 persons: the sum is held at the limit.
            EXPECT_NE(out.find(plain ? " REGION 0,0 ; Gigant\n"
                                     : " REGION 0,0 ; Gigant (Ebene, 2147483647 Personen, "
                                       "2147483647$ Silber)"),
                      std::string::npos)
                << shown << withPrevious << "\n"
                << out;
            // A unit of -2147483648 persons beside one of a single person:
            // the faction still stands there.
            EXPECT_NE(out.find(plain ? " REGION 1,0 ; Forst\n"
                                     : " REGION 1,0 ; Forst (Wald, -2147483647 Personen, "
                                       "-2147483648$ Silber)"),
                      std::string::npos)
                << shown << withPrevious;
            EXPECT_NE(out.find("EINHEIT 2t"), std::string::npos) << shown;
            EXPECT_NE(out.find("EINHEIT 2y"), std::string::npos) << shown;
        }
    }
}

TEST_F(AbsurdValues, ChangesAgainstThePreviousReportAreExact) {
    const std::string out = run({"-k", "-up", "-td"}, true);
    // Persons summed over all units, then held in the range; the change is
    // the exact difference of the two held sums.
    EXPECT_NE(out.find(" ; Personen: 2147483647 (+2147483646), Einheiten: 4 (+0), Helden: "
                       "2147483647/2147483647 (+4294967295/+4294967295)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("|Bauern:    2147483647 +4294967295|"), std::string::npos) << out;
    EXPECT_NE(out.find("Fremde (2), 2147483647(+4294967295) Personen"), std::string::npos) << out;
}

}  // namespace
