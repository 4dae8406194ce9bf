/*
 * Checks the system layer against the real thing: environment variables, temporary files, pipes,
 * links and a signal, with no console hooks in between. The functions under test answer questions
 * about streams and paths, or turn a signal into a break request. Locale variables, the signal
 * action and the break flag belong to the whole process, so the tests that change them put them
 * back for those that follow.
 */
#include "output/platform.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "output/diagnostics.h"

namespace tavelin {
namespace {

// Sets the three locale variables for one test and puts them back.
class LocaleVariables {
public:
    // The values are copied, since the pointers from getenv may become invalid once the variables
    // are changed.
    LocaleVariables() {
        for (int i = 0; i < 3; ++i)
            if (const char* v = getenv(kNames[i])) saved_[i] = v;
    }
    // Runs on every way out of the test. A variable that was not set before is removed, not set to
    // an empty text.
    ~LocaleVariables() {
        for (int i = 0; i < 3; ++i) set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // Null removes the variable, while an empty text sets it to empty; the cases need both states.
    static void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};

private:
    // Without a value: the variable was not set.
    std::optional<std::string> saved_[3];
};

TEST(Platform, TerminalCharacterSetFromFirstSetVariable) {
    struct Case {
        const char* all;
        const char* ctype;
        const char* lang;
        bool utf8;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", true},
        {nullptr, nullptr, "de_DE.utf8", true},
        {"C", nullptr, "de_DE.UTF-8", false},            // LC_ALL decides
        {"", "de_DE.ISO-8859-1", "de_DE.UTF-8", false},  // empty counts as unset
        {nullptr, "en_US.Utf-8", "C", true},
        {nullptr, nullptr, nullptr, false},
    };
    LocaleVariables restore;
    for (const Case& c : cases) {
        // All three are written in each round, nulls included, so nothing from the previous case
        // or the caller's environment shows through. In the fourth case LC_ALL is empty and passed
        // over, LC_CTYPE names ISO-8859-1 and decides, and the UTF-8 in LANG is no longer looked
        // at.
        LocaleVariables::set("LC_ALL", c.all);
        LocaleVariables::set("LC_CTYPE", c.ctype);
        LocaleVariables::set("LANG", c.lang);
        EXPECT_EQ(terminalIsUtf8(), c.utf8)
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-");
    }
}

TEST(Platform, FilesAreNoConsoles) {
    std::FILE* f = std::tmpfile();
    EXPECT_FALSE(isConsole(f));
    EXPECT_FALSE(windowSize(f).has_value());
    std::fclose(f);
    EXPECT_FALSE(isConsole(nullptr));
}

TEST(Platform, OnlyAnEmptyRegularFileStartsAFile) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(startsEmptyFile(f));
    std::fputs("x", f);  // still in the stream's buffer
    EXPECT_FALSE(startsEmptyFile(f));
    std::fclose(f);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* pipeEnd = fdopen(ends[1], "w");
    // Nothing has been written here either, but a pipe is no regular file.
    EXPECT_FALSE(startsEmptyFile(pipeEnd));
    std::fclose(pipeEnd);
    // Closing pipeEnd has already closed ends[1]; only the reading end is left.
    close(ends[0]);
    EXPECT_FALSE(startsEmptyFile(nullptr));
}

// Decides whether standard output may be buffered: only a regular file that
// standard error does not share, so that "> out 2>&1" keeps its order.
TEST(Platform, RegularFileApartFromTheOtherStream) {
    std::FILE* a = std::tmpfile();
    std::FILE* b = std::tmpfile();
    // A different stream and descriptor on the same file, as with "2>&1": comparing pointers or
    // descriptor numbers would miss it. The dup gives it a descriptor of its own, so both streams
    // can be closed separately.
    std::FILE* sameFileOtherStream = fdopen(dup(fileno(a)), "w");
    std::FILE* devNull = std::fopen("/dev/null", "w");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* pipeEnd = fdopen(ends[1], "w");
    struct Case {
        std::FILE* stream;
        std::FILE* other;
        bool apart;
    };
    const Case cases[] = {
        {a, b, true},
        {a, nullptr, true},
        {a, a, false},
        {a, sameFileOtherStream, false},
        {devNull, b, false},
        {pipeEnd, b, false},
        {nullptr, b, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(isRegularFileApartFrom(cases[i].stream, cases[i].other), cases[i].apart) << i;
    for (std::FILE* f : {a, b, sameFileOtherStream, devNull, pipeEnd}) std::fclose(f);
    close(ends[0]);
}

TEST(Platform, SameFileByIdentityNotBySpelling) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir =
        fs::temp_directory_path() / ("tavelin_samefile_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // Both files get the same content, so a comparison by content would wrongly call them the
    // same.
    std::ofstream(dir / "r.cr") << "VERSION 66\n";
    std::ofstream(dir / "other.cr") << "VERSION 66\n";
    fs::create_hard_link(dir / "r.cr", dir / "hard.cr");
    // A relative link target counts from the link's own directory, not from the working directory.
    fs::create_symlink("r.cr", dir / "soft.cr");
    const std::string d = dir.string();
    struct Case {
        std::string a, b;
        bool same;
    };
    // With one file missing there is no identity to match, so the answer is no. With both missing,
    // "sub/../fehlt.cr" reduces to "fehlt.cr" and matches, while "sub/fehlt.cr" stays another
    // path.
    const Case cases[] = {
        {d + "/r.cr", d + "/r.cr", true},
        {d + "/r.cr", d + "/./sub/../r.cr", true},
        {d + "/r.cr", d + "/hard.cr", true},
        {d + "/soft.cr", d + "/r.cr", true},
        {d + "/r.cr", d + "/other.cr", false},
        {d + "/r.cr", d + "/fehlt.cr", false},            // only one exists
        {d + "/fehlt.cr", d + "/sub/../fehlt.cr", true},  // neither: the path decides
        {d + "/fehlt.cr", d + "/sub/fehlt.cr", false},
    };
    for (const Case& c : cases) EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " " << c.b;
    // A FIFO exists and is no directory, so checking just those two things would let it pass as a
    // file.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_TRUE(isRegularFile(d + "/r.cr"));
    // The link is followed; what it points to counts.
    EXPECT_TRUE(isRegularFile(d + "/soft.cr"));
    for (const std::string& name : {d, d + "/pipe", d + "/fehlt.cr", std::string("/dev/null")})
        EXPECT_FALSE(isRegularFile(name)) << name;
    fs::remove_all(dir);
}

TEST(Platform, ProgramPathAndNullDevice) {
    std::string path = programPath();
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_STREQ(nullDevicePath(), "/dev/null");
}

TEST(Platform, QuitSignalOnlyRequestsABreak) {
    // The current action is saved before the handler goes in, so that it can be put back at the
    // end.
    struct sigaction previous {};
    sigaction(SIGQUIT, nullptr, &previous);
    breakRequest() = false;
    installBreakHandler();
    // By default this signal ends the process. raise returns only after the handler has run, so
    // the flag can be checked without waiting.
    raise(SIGQUIT);  // the program goes on
    EXPECT_TRUE(breakRequest());
    breakRequest() = false;
    sigaction(SIGQUIT, &previous, nullptr);
}

}  // namespace
}  // namespace tavelin
