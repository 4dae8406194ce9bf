// The exit routine: -wait, the end of input, and -v's way around the wait.
#include "driver/exit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "output/console_writer.h"
#include "output/diagnostics.h"
#include "output/output_channel.h"
#include "output/settings.h"

namespace tavelin {
namespace {

// The settings and console hooks are shared by the whole process, so each test begins with
// defaults and puts them back at the end.
class ExitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings() = RunSettings{};
        resetDiagnostics();
    }
    void TearDown() override {
        // The hooks set in finish() refer to its parameters by reference and must not be called
        // once it has returned.
        setConsoleHooks({});
        resetConsoleState();
        settings() = RunSettings{};
    }

    // Runs the closing half of the exit routine with a scripted console.
    int finish(ExitRequest request, std::optional<std::string> inputLine, std::string& prompt,
               int& linesRead) {
        linesRead = 0;
        ConsoleHooks hooks;
        hooks.isConsole = [](std::FILE*) { return false; };
        hooks.readLine = [&]() {
            // Counting the calls shows whether the routine waited at all. An empty optional stands
            // for the end of input.
            ++linesRead;
            return inputLine;
        };
        setConsoleHooks(hooks);
        ChannelCapture console("console");
        int code = waitAtExit(request);
        // The text is copied out while the capture still exists.
        prompt = console.text();
        return code;
    }
};

TEST_F(ExitTest, WaitPromptsAndReadsALine) {
    const struct {
        bool wait, noConsole, honourWait;
        std::optional<std::string> input;
        // A line read leaves the exit code as it was, while the end of input turns it into -1.
        int code, expected, lines;
    } cases[] = {
        {true, false, true, "\n", 1, 1, 1},
        {true, false, true, std::nullopt, 0, -1, 1},  // input at its end
        {true, true, true, "\n", 1, 1, 0},            // no console: no prompt
        {false, false, true, "\n", 0, 0, 0},
        {true, false, false, std::nullopt, 0, 0, 0},  // -v ends at once
    };
    for (const auto& c : cases) {
        settings().waitAtExit = c.wait;
        // The settings carry over from row to row, so the switch is removed explicitly when a row
        // doesn't want it.
        if (c.noConsole)
            settings().switches.add(Switch::NoConsole);
        else
            settings().switches.remove(Switch::NoConsole);
        std::string prompt;
        int lines = 0;
        EXPECT_EQ(finish({c.code, c.honourWait}, c.input, prompt, lines), c.expected);
        EXPECT_EQ(lines, c.lines);
        // The prompt must appear exactly when a line is read.
        EXPECT_EQ(prompt, c.lines ? "Fertig, weiter mit der Eingabetaste.\n" : "");
    }
}

TEST_F(ExitTest, FailRunReportsAndEndsWithOne) {
    ChannelCapture err("stderr");
    try {
        failRun("FEHLER: kaputt\n");
        // Reached only if failRun returns instead of throwing.
        FAIL() << "failRun returned";
    } catch (const ExitRequest& request) {
        EXPECT_EQ(request.code, 1);
        // A failed run still honours -wait, unlike -v.
        EXPECT_TRUE(request.honourWait);
    }
    EXPECT_EQ(err.text(), "FEHLER: kaputt\n\n");
    EXPECT_EQ(errorCount(), 1u);
}

}  // namespace
}  // namespace tavelin
