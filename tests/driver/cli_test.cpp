// The real program, run as a process: what a user sees on standard output
// and standard error, and the exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string kBanner =
    "\nTavelin 1.7.5-posix [Build 567],\nZugvorlagen fuer Eressea, ohne jede Gew\xE4hr.\n\n";
const std::string kVersion =
    "\nTavelin 1.7.5-posix,\nZugvorlagen fuer Eressea, ohne jede Gew\xE4hr.\n";

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tavelin_cli_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with the arguments and an environment of its own
    // (nothing inherited, so a user's TAVELINOPTIONS can't interfere).
    RunResult run(std::vector<std::string> args, std::vector<std::string> env = {}) {
        const std::string outFile = path("stdout.txt"), errFile = path("stderr.txt");
        args.insert(args.begin(), TAVELIN_BINARY);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        RunResult result;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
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

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

std::string usageFixture() {
    return readFile(fs::path(TAVELIN_SOURCE_DIR) / "tests/fixtures/driver/usage.txt");
}

TEST_F(CliTest, UsageWithoutReport) {
    RunResult r = run({});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, usageFixture());
    EXPECT_EQ(r.err, kBanner + "\n");
}

TEST_F(CliTest, UsageGoesIntoTheErrorFile) {
    RunResult r = run({"-e", path("err.txt"), "-wait"});  // no console: no prompt
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(path("err.txt")), kBanner + usageFixture());
    EXPECT_EQ(r.err, "\n");
}

TEST_F(CliTest, VersionOnTraceAlsoWithQuiet) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-v"}, {"-q", "-v"}, {"-wait", "-v", "r.cr"}}) {
        RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, kVersion);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CliTest, UnknownOptionEndsWithOne) {
    RunResult r = run({"-q", "-x", "r.cr"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "FEHLER: Unbekannte Option '-x'!\n\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTest, OptionsVariableComesBeforeTheCommandLine) {
    RunResult r = run({"r.cr"}, {"TAVELINOPTIONS=-q  -y"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "FEHLER: Unbekannte Option '-y'!\n\n");
}

TEST_F(CliTest, MessagesGoToStandardOutputWithOutputFile) {
    RunResult r = run({"-q", "-o", path("zug.txt"), "-x"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "FEHLER: Unbekannte Option '-x'!\n\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, NoReadableReport) {
    const std::string missing = path("fehlt.cr");
    RunResult r = run({missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, kBanner + "lese '" + missing +
                         "'...Fehler beim Einlesen!\n"
                         "FEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n\n");
    // -q drops the timing lines, never the read failure.
    r = run({"-q", missing, missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "Fehler beim Einlesen!\nFehler beim Einlesen!\n"
              "FEHLER: Kein Tavelinntauglicher Basisreport gefunden!\n\n");
}

TEST_F(CliTest, IslandTestNeedsNoReportNameAndEndsWithOne) {
    RunResult r = run({"-q", "-insel", path("insel.cr")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Fehler beim Einlesen!\n");
}

TEST_F(CliTest, OffsetsAtTheEndEndSilently) {
    RunResult r = run({"-q", path("a.cr"), "-mr", "1", "2"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Fehler beim Einlesen!\n");
    r = run({"-q", path("a.cr"), "-mr", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.err,
        "Fehler beim Einlesen!\nFEHLER: Nur ein Koordinatenoffset fuer die Option '-mr'!\n\n");
}

}  // namespace
