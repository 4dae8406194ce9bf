// Running the real tavelin binary as a process in tests: a private
// temporary directory per test, standard input from /dev/null, standard
// output and standard error captured, an environment of the test's own
// (nothing inherited, so a user's TAVELINOPTIONS can't interfere).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavelin::testing {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// How often `what` stands in `text`.
inline size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every byte above 127 belongs to a well-formed UTF-8 sequence.
inline bool isUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// The null-terminated vector posix_spawn takes for arguments or environment.
inline std::vector<char*> spawnVector(std::vector<std::string>& words) {
    std::vector<char*> vector;
    for (std::string& word : words) vector.push_back(word.data());
    vector.push_back(nullptr);
    return vector;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A test with its own empty directory, removed afterwards.
class ProgramTest : public ::testing::Test {
  protected:
    explicit ProgramTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (prefix_ + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs the binary with standard error, and with bothOnTerminal standard
    // output too, on a pseudo-terminal of the given rows (80 columns, raw, so
    // the bytes are those written). What the terminal showed is in `err`.
    RunResult runOnTerminal(std::vector<std::string> args, bool bothOnTerminal, int rows,
                            std::vector<std::string> env = {}) {
        RunResult result;
        int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return result;
        }
        const std::string slavePath = ptsname(master);
        // Held open until the end, so that no output is lost when the child closes its side.
        int slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY);
        struct termios mode {};
        tcgetattr(slave, &mode);
        cfmakeraw(&mode);
        tcsetattr(slave, TCSANOW, &mode);
        struct winsize size {};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = 80;
        ioctl(slave, TIOCSWINSZ, &size);
        fcntl(master, F_SETFL, O_NONBLOCK);

        const std::string outFile = path("stdout.txt");
        args.insert(args.begin(), TAVELIN_BINARY);
        const std::vector<char*> argv = spawnVector(args), envp = spawnVector(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (bothOnTerminal)
            posix_spawn_file_actions_addopen(&actions, 1, slavePath.c_str(), O_WRONLY | O_NOCTTY,
                                             0);
        else
            posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, slavePath.c_str(), O_WRONLY | O_NOCTTY, 0);
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        auto drain = [&] {
            char buffer[65536];
            ssize_t n;
            while ((n = ::read(master, buffer, sizeof buffer)) > 0) result.err.append(buffer, n);
        };
        if (spawned == 0) {
            int status = 0;
            for (;;) {
                struct pollfd ready {
                    master, POLLIN, 0
                };
                poll(&ready, 1, 50);
                drain();
                if (waitpid(pid, &status, WNOHANG) == pid) break;
            }
            drain();
            if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        } else {
            ADD_FAILURE() << "cannot start " << TAVELIN_BINARY;
        }
        ::close(slave);
        ::close(master);
        if (!bothOnTerminal) result.out = readFile(outFile);
        return result;
    }

    // Runs the binary (or a copy of it at `program`) with the arguments;
    // with inDirectory the process starts in the test's directory.
    RunResult runProgram(std::vector<std::string> args, std::vector<std::string> env = {},
                         bool inDirectory = false, std::string program = TAVELIN_BINARY) {
        const std::string outFile = path("stdout.txt"), errFile = path("stderr.txt");
        args.insert(args.begin(), std::move(program));
        const std::vector<char*> argv = spawnVector(args), envp = spawnVector(env);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        const fs::path previous = fs::current_path();
        if (inDirectory) fs::current_path(dir_);
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        if (inDirectory) fs::current_path(previous);
        posix_spawn_file_actions_destroy(&actions);
        RunResult result;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << args.front();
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

  private:
    std::string prefix_;
};

}  // namespace tavelin::testing
