/*
 * Checks how text reaches a console: paging with a prompt, wrapping, character conversion and the
 * progress line, together with reading input. Hooks play the terminal, so temporary files can pass
 * for consoles and be read back afterwards. A stream the hooks do not call a console gets its text
 * unchanged and unpaged. The lines on the page, the column and the open progress line carry over
 * from one write to the next, so the order of the writes matters in these tests.
 */
#include "output/console_writer.h"

#include <gtest/gtest.h>

#include <deque>

#include "output_test_support.h"

namespace tavelin {
namespace {

// The prompt has no line feed of its own, so in the expected texts the next line follows directly
// behind it.
constexpr const char* kPrompt = "[Weiter mit der Eingabetaste]";

class ConsoleWriter : public testing::OutputTest {
  protected:
    // The stream (out_ by default) is a console, and stdin when asked.
    void console(std::optional<WindowSize> size, bool utf8 = false, bool stdinConsole = false,
                 std::FILE* stream = nullptr) {
        ConsoleHooks hooks;
        std::FILE* out = stream ? stream : out_;
        // The stream and the flags are captured by value, because the hooks are still called after
        // this function has returned.
        hooks.isConsole = [=](std::FILE* f) { return f == out || (f == stdin && stdinConsole); };
        hooks.windowSize = [=](std::FILE*) { return size; };
        hooks.terminalIsUtf8 = [=] { return utf8; };
        // Counts each prompt or read and hands out the queued lines in order; an empty queue means
        // end of input. It works on the fixture's members, so these hooks may only be called while
        // the fixture lives.
        hooks.readLine = [this]() -> std::optional<std::string> {
            ++reads;
            if (input.empty()) return std::nullopt;
            std::string line = input.front();
            input.pop_front();
            return line;
        };
        setConsoleHooks(std::move(hooks));
    }
    int reads = 0;
    std::deque<std::string> input;
};

// One row is kept for the prompt, so 24 rows page after 23 lines and 6 rows after 5. Over 30 lines
// that makes 30/23 = 1 and 30/5 = 6 prompts. The input queue stays empty, which shows that end of
// input at a prompt does not stop the output.
TEST_F(ConsoleWriter, PagesAfterAScreenful) {
    struct Case {
        std::optional<WindowSize> size;
        bool more;
        int promptEvery;  // 0: never
    };
    const Case cases[] = {
        {WindowSize{80, 24}, true, 23}, {WindowSize{80, 6}, true, 5},
        {WindowSize{80, 5}, true, 0},  // too small to page
        {std::nullopt, true, 24},      // 80x25 when the size is unknown
        {WindowSize{80, 24}, false, 0},
    };
    for (const Case& c : cases) {
        std::FILE* o = std::tmpfile();
        // Each case expects its page to start empty, although the first one ends with 30 - 23 = 7
        // lines on its last page.
        console(c.size, false, false, o);
        reads = 0;
        if (c.more)
            settings().switches.add(Switch::PauseEachScreen);
        else
            settings().switches.remove(Switch::PauseEachScreen);
        std::string expected;
        for (int i = 1; i <= 30; ++i) {
            consoleWrite(o, "zeile\n");
            expected += "zeile\n";
            if (c.promptEvery && i % c.promptEvery == 0) expected += kPrompt;
        }
        EXPECT_EQ(testing::streamContents(o), expected) << c.promptEvery;
        EXPECT_EQ(reads, c.promptEvery ? 30 / c.promptEvery : 0);
        std::fclose(o);
    }
}

// Only out_ is a console here, so err_ gets 20 lines without a prompt although the terminal has
// just 6 rows.
TEST_F(ConsoleWriter, RedirectedStreamIsNeverPaged) {
    settings().switches.add(Switch::PauseEachScreen);
    console(WindowSize{80, 6});
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        consoleWrite(err_, "\xE4\n");
        expected += "\xE4\n";
    }
    EXPECT_EQ(err(), expected);
    EXPECT_EQ(reads, 0);
}

// The terminal is ten columns wide. KLM ends at column 3, the tab fills up to column 8 with five
// spaces, the form feed is dropped, and x and y complete the ten columns. That makes three lines
// without a prompt. The second text is written in two pieces but wraps as one line after j, adding
// the fourth and fifth lines.
TEST_F(ConsoleWriter, WrapsExpandsTabsAndCountsWrappedLines) {
    settings().switches.add(Switch::PauseEachScreen);
    console(WindowSize{10, 6});
    consoleWrite(out_, "abcdefghijKLM\tx\fy\rz\n");
    EXPECT_EQ(out(), "abcdefghij\nKLM     xy\n\rz\n");
    EXPECT_EQ(reads, 0);
    consoleWrite(out_, "ab");  // ends inside a line: written, column kept
    consoleWrite(out_, "cdefghijk\n");
    // The fifth line, wrapped or not, fills the page of six rows.
    EXPECT_EQ(out(), std::string("abcdefghij\nKLM     xy\n\rz\n") + "abcdefghij\nk\n" + kPrompt);
    EXPECT_EQ(reads, 1);
}

// The 40 lines would pass the limit of 23, but reading after the first 20 starts the count again,
// so no prompt appears. An empty line comes back as a line feed and end of input as an empty
// string, which keeps the two apart.
TEST_F(ConsoleWriter, ReadingALineStartsANewPage) {
    settings().switches.add(Switch::PauseEachScreen);
    console(WindowSize{80, 24});
    input = {"\n"};
    for (int i = 0; i < 20; ++i) consoleWrite(out_, "x\n");
    EXPECT_EQ(readConsoleLine(), "\n");
    for (int i = 0; i < 20; ++i) consoleWrite(out_, "x\n");
    EXPECT_EQ(out().find(kPrompt), std::string::npos);
    EXPECT_EQ(readConsoleLine(), "");  // end of input
}

TEST_F(ConsoleWriter, Utf8TerminalGetsUtf8) {
    // The pass without paging has to come first, since the switch set in the second pass is not
    // removed here.
    for (bool more : {false, true}) {
        std::FILE* o = std::tmpfile();
        console(WindowSize{2, 100}, true, false, o);
        if (more) settings().switches.add(Switch::PauseEachScreen);
        consoleWrite(o, "\xE4\xF6\xFC");
        // Paging counts characters, not bytes: two umlauts fill the line.
        EXPECT_EQ(testing::streamContents(o),
                  more ? "\xC3\xA4\xC3\xB6\n\xC3\xBC" : "\xC3\xA4\xC3\xB6\xC3\xBC");
        std::fclose(o);
    }
}

// Input is converted only when stdin is a console and the terminal uses UTF-8: C3 A4 then becomes
// E4. In the other two cases the bytes arrive as they were typed or piped.
TEST_F(ConsoleWriter, InputIsConvertedFromAUtf8Console) {
    struct Case {
        bool stdinConsole;
        bool utf8;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, "\xE4\n"},
        {true, false, "\xC3\xA4\n"},
        {false, true, "\xC3\xA4\n"},
    };
    for (const Case& c : cases) {
        console(WindowSize{80, 25}, c.utf8, c.stdinConsole);
        input = {"\xC3\xA4\n"};
        EXPECT_EQ(readConsoleLine(), c.expected);
    }
}

TEST_F(ConsoleWriter, ProgressLineIsClosedOnTheConsoleThatShowsIt) {
    // The progress line stands on out_. A line feed for a console closes it
    // there first; text for a redirected stream leaves the terminal alone.
    struct Case {
        // True when both streams show on the same terminal, so that a warning would otherwise land
        // behind the progress text.
        bool errIsConsole;
        const char* out;  // what out_ holds afterwards
        const char* err;
        // Whether the progress line still counts as open after the warning; it does when the
        // warning went to a redirected stream.
        bool openAfter;
    };
    const Case cases[] = {
        {true, "\rEinheiten:  10% - OnInit\rEinheiten:  20% - OnInit\n", "Warnung: x\ny\n", false},
        {false, "\rEinheiten:  10% - OnInit\rEinheiten:  20% - OnInit", "Warnung: x\ny\n", true},
    };
    for (const Case& c : cases) {
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        ConsoleHooks hooks;
        // By value: the hooks outlive this pass of the loop.
        hooks.isConsole = [o, e, errIsConsole = c.errIsConsole](std::FILE* f) {
            return f == o || (f == e && errIsConsole);
        };
        hooks.terminalIsUtf8 = [] { return false; };
        setConsoleHooks(std::move(hooks));
        consoleWrite(o, "\rEinheiten:  10% - OnInit");
        // The mark is set after the first progress text. The update that follows begins with a
        // carriage return and has no line feed, so it overwrites the line and leaves it open.
        markProgressLineOpen(o);
        consoleWrite(o, "\rEinheiten:  20% - OnInit");  // no line feed: stays open
        EXPECT_TRUE(progressLineOpen());
        consoleWrite(e, "Warnung: x\n");
        EXPECT_EQ(progressLineOpen(), c.openAfter);
        // The second line must not add another line feed to the progress stream, as the first one
        // has closed it already.
        consoleWrite(e, "y\n");
        EXPECT_EQ(testing::streamContents(o), c.out) << c.errIsConsole;
        EXPECT_EQ(testing::streamContents(e), c.err) << c.errIsConsole;
        std::fclose(o);
        std::fclose(e);
    }
}

// The count runs across both streams: 10 lines on err_, the finished progress line and 11 more on
// out_ make 22, one short of the prompt.
TEST_F(ConsoleWriter, ConsolesShareOnePage) {
    // Both streams show on one terminal of 24 rows: the prompt comes after
    // 23 lines, however they are shared out, and a finished progress line
    // does not start a new page.
    settings().switches.add(Switch::PauseEachScreen);
    ConsoleHooks hooks;
    hooks.isConsole = [this](std::FILE* f) { return f == out_ || f == err_; };
    hooks.windowSize = [](std::FILE*) { return std::optional<WindowSize>(WindowSize{80, 24}); };
    hooks.terminalIsUtf8 = [] { return false; };
    hooks.readLine = [this]() -> std::optional<std::string> {
        ++reads;
        return std::nullopt;
    };
    setConsoleHooks(std::move(hooks));
    for (int i = 0; i < 10; ++i) consoleWrite(err_, "lese\n");
    consoleWrite(out_, "\rEinheiten:  50% - OnInit");
    markProgressLineOpen(out_);
    // Drops the mark without writing a line feed, so the final progress text can still overwrite
    // the line and end it itself.
    forgetProgressLine();
    consoleWrite(out_, "\rEinheiten: 100% \n");  // the 11th line
    for (int i = 0; i < 11; ++i) consoleWrite(out_, "zeile\n");
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(out().find(kPrompt), std::string::npos);
    consoleWrite(out_, "zeile\n");  // the 23rd line
    EXPECT_EQ(reads, 1);
    // The prompt goes to the stream whose line filled the page.
    EXPECT_TRUE(out().ends_with(std::string("zeile\n") + kPrompt)) << out();
}

// On a UTF-8 terminal the two bytes C3 A4 of an argument become the single byte E4; on another
// terminal the argument stays as it is.
TEST_F(ConsoleWriter, ArgumentsAreShownInTheProgramsCharacterSet) {
    for (bool utf8 : {true, false}) {
        console(WindowSize{80, 25}, utf8);
        EXPECT_EQ(fromTerminal("b\xC3\xA4r.cr"), utf8 ? "b\xE4r.cr" : "b\xC3\xA4r.cr");
    }
}

// The encoding argument says that the text is UTF-8 already. A UTF-8 terminal gets it unchanged,
// and another gets C3 BC as the single byte FC. Without the argument each byte would count as a
// character of its own and be encoded again on a UTF-8 terminal.
TEST_F(ConsoleWriter, Utf8TextIsShownInTheTerminalsCharacterSet) {
    for (bool utf8 : {true, false}) {
        std::FILE* o = std::tmpfile();
        console(WindowSize{80, 25}, utf8, false, o);
        consoleWrite(o, "W\xC3\xBCste\n", TextEncoding::Utf8);
        EXPECT_EQ(testing::streamContents(o), utf8 ? "W\xC3\xBCste\n" : "W\xFCste\n");
        std::fclose(o);
    }
}

}  // namespace
}  // namespace tavelin
