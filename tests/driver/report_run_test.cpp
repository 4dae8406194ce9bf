// The program reading reports: the progress lines, the summary of the
// reading part, the island test, and runs without a usable report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string out, err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string kFixtures = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/loader";
const std::string kIsland = kFixtures + "/insel.cr";

class ReportRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tavelin_run_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The program with the test configuration, nothing inherited.
    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), {TAVELIN_BINARY, "--cfgpath", kFixtures});
        const std::string outFile = (dir_ / "out").string(), errFile = (dir_ / "err").string();
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        char* envp[] = {nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Result result;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << TAVELIN_BINARY;
            return result;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        result.out = readFile(outFile);
        result.err = readFile(errFile);
        return result;
    }

    fs::path dir_;
};

// Timing values vary; they are replaced by "T".
std::string withoutTimes(const std::string& text) {
    return std::regex_replace(text, std::regex("\\([0-9]+\\.[0-9]{2} sek\\.\\)"), "(T sek.)");
}

std::string afterBanner(const std::string& err) {
    size_t at = err.find("lese ");
    return at == std::string::npos ? err : err.substr(at);
}

TEST_F(ReportRun, ReadsReportsBuildsDatabasesAndSummarises) {
    Result r = run({kIsland, "-mr", "100", "0", kIsland});
    EXPECT_EQ(r.exitCode, 0);
    // The reading part; the template runs follow it.
    const std::string reading = "lese '" + kIsland + "'... (T sek.), Partei 7.\n"
                                "lese '" + kIsland + "'... (T sek.), wieder Partei 7.\n"
                                "Aktuelle Runde: 550\n"
                                "Regions- und Einheitendatenbanken werden aufgebaut... (T sek.)\n"
                                "werte 2 Insel Tags aus... (T sek.)\n";
    const std::string err = withoutTimes(afterBanner(r.err));
    EXPECT_EQ(err.substr(0, reading.size()), reading);
    const std::string closing = "Zeit ueber alles (T sek.)\n\n";
    ASSERT_GE(err.size(), closing.size());
    EXPECT_EQ(err.substr(err.size() - closing.size()), closing);
}

TEST_F(ReportRun, NoUsableReport) {
    const std::string missing = (dir_ / "fehlt.cr").string();
    Result r = run({missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(afterBanner(r.err), "lese '" + missing +
                                      "'...Fehler beim Einlesen!\n"
                                      "FEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n\n");
    // -q drops the progress lines but not the failure.
    r = run({"-q", missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Fehler beim Einlesen!\nFEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n\n");
}

TEST_F(ReportRun, IslandTestDrawsTheOverviewMap) {
    Result r = run({"-insel", kIsland});
    EXPECT_EQ(r.exitCode, 1);
    // The map of the example with the empty text as prefix: one blank.
    EXPECT_EQ(r.out,
              "    - - - - - | + + + + \n"
              "    5 4 3 2 1 0 1 2 3 4 \n"
              " +1        G B         +1 \n"
              " +0 - - - S E W - - -  +0 \n"
              " -1        / O O       -1 \n"
              "    - - - | + + + + + + \n"
              "    3 2 1 0 1 2 3 4 5 6 \n");
    EXPECT_EQ(withoutTimes(afterBanner(r.err)),
              "lese '" + kIsland + "'... (T sek.)\nermittle Inseln... 1 gefunden. (T sek.)\n");
}

}  // namespace
