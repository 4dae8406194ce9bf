/*
 * Exercises writing by channel name: which stream or file a name leads to, how channels on one
 * file share it, what a line filter does to text on its way out, and in which character set the
 * bytes arrive. The fixtures build on OutputTest, which puts the standard channels on two
 * temporary files, so out() and err() read back what was written. A created channel is usually
 * handed to registerChannel, and closeAll in the teardown clears the registry. Filters, pending
 * lines and a stream's encoding carry over from write to write, so the order of calls within a
 * test matters.
 */
#include "output/output_channel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "output/output.h"
#include "output_test_support.h"
#include "text/latin1.h"

namespace tavelin {
namespace {

using testing::fileContents;
using testing::OutputTest;

class OutputChannels : public OutputTest {};

// A different digit per channel makes the routing readable: stdout and tavelin end in one stream,
// the other four in the other. With no console present, console falls to standard error as well.
TEST_F(OutputChannels, StandardChannelsAtStart) {
    writeChannel("stdout", "1");
    writeChannel("tavelin", "2");
    writeChannel("stderr", "3");
    writeChannel("debug", "4");
    writeChannel("trace", "5");
    writeChannel("console", "6");
    EXPECT_EQ(out(), "12");
    EXPECT_EQ(err(), "3456");
    // SetUp clears the switches, so finding this one set means that setting up the channels
    // without a console turned it on.
    EXPECT_TRUE(on(Switch::NoConsole));
    EXPECT_NE(registeredChannel("stdout"), registeredChannel("tavelin"));  // one object each
}

TEST_F(OutputChannels, ConsoleChannelFollowsTheConsole) {
    struct Case {
        bool outConsole, errConsole;
        const char* outText;
        const char* errText;
        bool noConsole;
    };
    const Case cases[] = {
        {true, false, "c", "", false},
        {false, true, "", "c", false},
        {true, true, "c", "", false},
        {false, false, "", "", true},  // skipped by consoleMessage
    };
    for (const Case& c : cases) {
        // SetUp found no console and left this switch on; each case has to start with it off, so
        // that the last check shows what the case's own consoles led to.
        settings().switches.remove(Switch::NoConsole);
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        // The hooks compare stream pointers, so they need this case's o and e and must be in place
        // before the channels are created. With the defaults out_ and err_, neither o nor e would
        // count as a console.
        setConsoles(c.outConsole, c.errConsole, o, e);
        createStandardChannels(o, e);
        consoleMessage("c");
        EXPECT_EQ(testing::streamContents(o), c.outText) << c.outConsole << c.errConsole;
        EXPECT_EQ(testing::streamContents(e), c.errText) << c.outConsole << c.errConsole;
        EXPECT_EQ(on(Switch::NoConsole), c.noConsole);
        // The channels still refer to o and e, so they go before the streams are closed.
        closeAll();
        std::fclose(o);
        std::fclose(e);
    }
}

TEST_F(OutputChannels, UnknownNameReportedOnceThenStandardError) {
    writeChannel("nirgends", "a");
    // WarnOnce is not set, so it is not -wfirst that keeps this second write from reporting again;
    // the unknown name itself is remembered.
    writeChannel("nirgends", "b");
    EXPECT_EQ(err(), "FEHLER: Der interne Ausgabekanal 'nirgends' wurde nicht gefunden!\nab");
    EXPECT_EQ(errorCount(), 1u);
}

TEST_F(OutputChannels, PrintIsNotCut) {
    // Well above the 2000 bytes at which report() cuts a diagnostic. The "|7" behind it shows that
    // the arguments after the long one arrive too.
    std::string line(5000, 'x');
    printChannel("tavelin", "%s|%d\n", line.c_str(), 7);
    EXPECT_EQ(out(), line + "|7\n");
}

TEST_F(OutputChannels, AliasesShareOneFileAndReleaseInOrder) {
    auto file = path("t.txt");
    OutputChannel* first = createFile(file.string(), false);
    registerChannel("eins", first);
    // The same path gives a second channel object, not a second open file. The owner's count
    // covers itself and its aliases: 1 + 1 = 2.
    OutputChannel* second = createFile(file.string(), false);
    registerChannel("zwei", second);
    ASSERT_TRUE(first->isOpen() && second->isOpen());
    EXPECT_EQ(second->alias(), first);
    EXPECT_EQ(first->referenceCount(), 2);
    writeChannel("eins", "a");
    writeChannel("zwei", "b");

    registerChannel("eins", createMemory());  // the registry lets go of the owner
    // The count went from 2 to 1, not to 0: the owner outlives its registration because "zwei"
    // still writes through it, and so first may still be read here.
    EXPECT_EQ(first->referenceCount(), 1);
    writeChannel("zwei", "c");
    EXPECT_EQ(fileContents(file), "abc");

    registerChannel("zwei", createMemory());  // last reference: file closed
    OutputChannel* fresh = createFile(file.string(), false);
    EXPECT_EQ(fresh->alias(), nullptr);  // truncated anew, not an alias
    EXPECT_EQ(fileContents(file), "");
    // This channel never entered the registry, so the test has to give it back itself.
    release(fresh);
}

TEST_F(OutputChannels, CloseAllReleasesAliasesFirst) {
    auto file = path("t.txt");
    // The owner gets the name that sorts first. Releasing in plain name order would reach it while
    // "z" still refers to it and raise the internal error.
    registerChannel("a", createFile(file.string(), false));
    registerChannel("z", createFile(file.string(), false));
    ::testing::internal::CaptureStderr();
    // A complaint from closeAll goes to the process's own standard error, not to err_, hence the
    // capture.
    closeAll();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // An owner whose aliases were never released is an internal error.
    createStandardChannels(out_, err_);
    // One registered owner and two aliases that no name leads to: closeAll cannot find the
    // aliases, so the owner still has references when its turn comes. The message appears once,
    // not once per alias.
    registerChannel("a", createFile(file.string(), false));
    createFile(file.string(), false);
    createFile(file.string(), false);
    ::testing::internal::CaptureStderr();
    closeAll();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "FEHLER: Freigabe eines benutzen Ausgabekanals! (interner Fehler)\n");
}

TEST_F(OutputChannels, PerWriteFileExistsEmptyAndAppends) {
    auto file = path("d.txt");
    std::filesystem::path stale = file;
    {
        // Old content shows that creating the channel empties the file at once, before anything is
        // written.
        std::FILE* f = std::fopen(stale.c_str(), "wb");
        std::fputs("alt", f);
        std::fclose(f);
    }
    OutputChannel* channel = createFile(file.string(), true);
    ASSERT_TRUE(channel->isOpen());
    // A per-write channel keeps no stream between writes. The second write below must therefore
    // append; truncating again would leave only "y".
    EXPECT_EQ(channel->stream(), nullptr);
    EXPECT_EQ(fileContents(file), "");
    registerChannel("debug", channel);
    writeChannel("debug", "x\n");
    writeChannel("debug", "y\n");
    EXPECT_EQ(fileContents(file), "x\ny\n");
}

TEST_F(OutputChannels, UnopenableFileWritesToStandardError) {
    for (bool perWrite : {false, true}) {
        // The directory "fehlt" does not exist, so opening fails in both modes. A usable channel
        // object comes back all the same, and err() ends up with just the two texts, without a
        // diagnostic.
        OutputChannel* channel = createFile(path("fehlt/x.txt").string(), perWrite);
        EXPECT_FALSE(channel->isOpen());
        registerChannel("debug", channel);
        writeChannel("debug", perWrite ? "p" : "k");
    }
    EXPECT_EQ(err(), "kp");
}

TEST_F(OutputChannels, RenameParksAndRestores) {
    renameChannel("tavelin", "tavelin_backup");
    EXPECT_EQ(registeredChannel("tavelin"), nullptr);
    registerChannel("tavelin", createFile(nullDevicePath(), false));
    writeChannel("tavelin", "weg");
    // The name is occupied by the null device channel at this point; the rename replaces that one,
    // so "weg" is gone and "da" reaches the original stream.
    renameChannel("tavelin_backup", "tavelin");
    writeChannel("tavelin", "da");
    // Renaming a name nobody registered must leave the target alone, which the "!" proves.
    renameChannel("gibtsnicht", "tavelin");
    writeChannel("tavelin", "!");
    EXPECT_EQ(registeredChannel("tavelin")->name(), "tavelin");
    EXPECT_EQ(out(), "da!");
}

TEST_F(OutputChannels, CaptureRestoresPreviousChannel) {
    {
        ChannelCapture capture("tavelin");
        writeChannel("tavelin", "innen");
        // Read while the capture lives; its destructor puts the earlier channel back, and "innen"
        // never reaches out().
        EXPECT_EQ(capture.text(), "innen");
    }
    writeChannel("tavelin", "aussen");
    EXPECT_EQ(out(), "aussen");
}

// --- line filters ---

class LineFilters : public OutputTest {
protected:
    // The lambda keeps a pointer to the fixture; the base TearDown removes the caller again, so it
    // does not outlive the test. It looks up answer on each call, so a test can swap the answer
    // after setup.
    void SetUp() override {
        OutputTest::SetUp();
        setLineFilterCaller([this](const std::string& function, const std::string& line) {
            calls.push_back(function + ":" + line);
            return answer(line);
        });
    }
    // Upper case makes filtered text distinguishable from text that went past the filter.
    std::function<FilterResult(const std::string&)> answer = [](const std::string& line) {
        return FilterResult{true, latin1::toUpper(line), std::nullopt};
    };
    std::vector<std::string> calls;
};

TEST_F(LineFilters, CompleteLinesAreFilteredAndTheRestWaits) {
    setFilter("tavelin", "OutputLineFilter");
    writeChannel("tavelin", "a\nb");
    EXPECT_EQ(calls, std::vector<std::string>{"OutputLineFilter:a\n"});
    EXPECT_EQ(out(), "A\n");
    EXPECT_EQ(registeredChannel("tavelin")->pendingLine(), "b");
    // The waiting "b" and the new "c" form one line. A carriage return ends a line just as a line
    // feed does and stays part of what the filter receives.
    writeChannel("tavelin", "c\rd\n");
    EXPECT_EQ(calls, (std::vector<std::string>{"OutputLineFilter:a\n", "OutputLineFilter:bc\r",
                                               "OutputLineFilter:d\n"}));
    writeChannel("stdout", "x\n");  // other channels are not filtered
    EXPECT_EQ(out(), "A\nBC\rD\nx\n");
}

TEST_F(LineFilters, RemovingTheFilterPassesTheHeldTextThroughIt) {
    setFilter("tavelin", "F");
    writeChannel("tavelin", "ende");
    // "ende" has no line end and is still waiting. It is filtered now instead of being dropped,
    // and only then does the filter go, so the following "x" stays lower case.
    setFilter("tavelin", "");
    EXPECT_EQ(filterOf("tavelin"), "");
    writeChannel("tavelin", "x\n");
    EXPECT_EQ(out(), "ENDEx\n");
}

TEST_F(LineFilters, FailureSwitchesTheFilterOffWithoutLosingTheLine) {
    struct Case {
        std::optional<std::string> error;
        const char* diagnostic;
    };
    const Case cases[] = {
        {std::string("Division durch 0"),
         "FEHLER: Fehler in Ausgabefilter 'F', Filter wird abgeschaltet: Division durch 0\n"},
        {std::nullopt, ""},  // e.g. the function does not exist
    };
    for (const Case& c : cases) {
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        createStandardChannels(o, e);
        answer = [&](const std::string&) { return FilterResult{false, "", c.error}; };
        setFilter("tavelin", "F");
        // The call for "a\n" fails and returns an empty text, yet the original line is written.
        // The filter is off from then on, so "b\n" passes without a call.
        writeChannel("tavelin", "a\nb\n");
        EXPECT_EQ(testing::streamContents(o), "a\nb\n");
        EXPECT_EQ(testing::streamContents(e), c.diagnostic);
        EXPECT_EQ(filterOf("tavelin"), "");
        closeAll();
        std::fclose(o);
        std::fclose(e);
    }
    EXPECT_EQ(calls.size(), 2u);  // once per case, then the filter is gone
}

TEST_F(LineFilters, FilterWritingToItsOwnChannelDoesNotRecurse) {
    answer = [](const std::string& line) {
        // A write from inside the filter goes straight out, ahead of the line still being
        // filtered: "[a]" comes before "a". Filtering it again would never end.
        writeChannel("tavelin", "[" + line.substr(0, 1) + "]\n");
        return FilterResult{true, line, std::nullopt};
    };
    setFilter("tavelin", "F");
    writeChannel("tavelin", "a\n");
    EXPECT_EQ(out(), "[a]\na\n");
}

TEST_F(LineFilters, FilterFollowsTheChannelName) {
    setFilter("tavelin", "F");
    // The filter belongs to the name, not to the channel object, so the renamed channel writes
    // unfiltered.
    renameChannel("tavelin", "tavelin_backup");
    writeChannel("tavelin_backup", "x\n");
    EXPECT_TRUE(calls.empty());
}

// --- output character set ---

class OutputEncoding : public OutputTest {};

TEST_F(OutputEncoding, Utf8FilesStartWithByteOrderMark) {
    setOutputEncoding("UTF-8");
    EXPECT_TRUE(outputIsUtf8());
    auto kept = path("o.txt");
    auto perWrite = path("e.txt");
    registerChannel("tavelin", createFile(kept.string(), false));
    registerChannel("stderr", createFile(perWrite.string(), true));
    for (const char* name : {"tavelin", "stderr"}) {
        // The literal is split because a hex escape takes every hex digit that follows: "\xDFe"
        // would be read as one escape. Of the two writes per channel only the first brings the
        // mark, even where the file is not kept open.
        writeChannel(name,
                     "Gr\xF6\xDF"
                     "e ");
        writeChannel(name, "\xA4\n");
    }
    // Byte A4 becomes E2 82 AC, the euro sign, as in ISO-8859-15; plain ISO-8859-1 would give C2
    // A4.
    const std::string expected =
        "\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
        "e \xE2\x82\xAC\n";
    EXPECT_EQ(fileContents(kept), expected);
    EXPECT_EQ(fileContents(perWrite), expected);
}

TEST_F(OutputEncoding, RedirectedStreamGetsOneMarkAndConsoleNone) {
    setOutputEncoding("utf8");
    writeChannel("stdout", "\xE4");
    writeChannel("tavelin", "\xE4");  // a second channel on the same stream
    EXPECT_EQ(out(), "\xEF\xBB\xBF\xC3\xA4\xC3\xA4");

    setConsoles(false, true);  // a console that is not UTF-8: bytes as they are
    // Standard error has had no text so far, so its treatment is still open and the hooks changed
    // just now decide it.
    writeChannel("stderr", "\xE4");
    EXPECT_EQ(err(), "\xE4");
}

TEST_F(OutputEncoding, AStreamKeepsTheEncodingOfItsFirstText) {
    // Begun in ISO-8859-1, standard error stays so when UTF-8 is chosen later.
    writeChannel("stderr", "\xE4");
    setOutputEncoding("utf-8");
    writeChannel("stderr", "\xE4\n");
    EXPECT_EQ(err(), "\xE4\xE4\n");
    // A channel's own encoding decides for a fresh stream, and the stream
    // keeps it when the channel asks for another one.
    setOutputEncoding("latin1");
    setChannelEncoding(registeredChannel("tavelin"), TextEncoding::Utf8);
    writeChannel("tavelin", "\xE4");
    writeChannel("stdout", "\xF6");  // another channel on the same stream
    setChannelEncoding(registeredChannel("tavelin"), TextEncoding::Latin1);
    writeChannel("tavelin", "\xFC");
    // One mark, then three two-byte letters: the text from stdout and the one written after the
    // switch back to Latin1 both follow the stream, which keeps the file in a single character
    // set.
    EXPECT_EQ(out(), "\xEF\xBB\xBF\xC3\xA4\xC3\xB6\xC3\xBC");
}

TEST_F(OutputEncoding, MarkOnlyWhereAFileBegins) {
    setOutputEncoding("utf-8");
    // A file that already holds something (appended to, or shared with the
    // other stream) gets no mark in its middle.
    std::FILE* used = std::tmpfile();
    // This byte may still sit in the stream's buffer, so the file size alone would not show that
    // the file has begun.
    std::fputs("x", used);
    registerChannel("tavelin", createStandard(used));
    writeChannel("tavelin", "\xE4");
    EXPECT_EQ(testing::streamContents(used), "x\xC3\xA4");
    std::fclose(used);
    // Bytes that are already encoded go out as they are, and the stream
    // they began gets no mark afterwards either.
    auto copy = path("copy.cr");
    registerChannel("tavelin", createFile(copy.string(), false));
    writeEncodedToChannel(registeredChannel("tavelin"), "\xEF\xBB\xBFW\xC3\xBC", TextEncoding::Utf8);
    writeChannel("tavelin", "\xFC");
    EXPECT_EQ(fileContents(copy), "\xEF\xBB\xBFW\xC3\xBC\xC3\xBC");
}

TEST_F(OutputEncoding, OtherNamesKeepLatin1) {
    setOutputEncoding("utf-8");
    // UTF-8 is chosen first to show that an unsupported name does not keep the previous choice but
    // falls back to single bytes.
    setOutputEncoding("cp437");
    EXPECT_FALSE(outputIsUtf8());
    writeChannel("tavelin", "\xE4");
    EXPECT_EQ(out(), "\xE4");
}

}  // namespace
}  // namespace tavelin
