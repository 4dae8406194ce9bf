#include "output/diagnostics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "output/output.h"
#include "output/output_channel.h"
#include "output_test_support.h"

namespace tavelin {
namespace {

using testing::OutputTest;

class Diagnostics : public OutputTest {};

struct Classification {
    const char* text;
    uint32_t errors;
    uint32_t warnings;
};

TEST_F(Diagnostics, ClassifiedByWordingAndWrittenToStderr) {
    const Classification cases[] = {
        {"FEHLER: Datei fehlt", 1, 0},
        {"a.scr(3) : FEHLER: x", 1, 0},
        {"Fehler: Keine Zeichenkonvertierung", 1, 0},
        {"Error: x", 1, 0},
        {"Warnung: y", 0, 1},
        {"wArNuNg: y", 0, 1},
        {"Line 7, Warnung: z", 0, 1},
        {"WARNING:w", 0, 1},
        {"Warnung: ein Fehler: beides", 1, 1},
        {"Fehler beim Einlesen!", 0, 0},  // no colon after the word
        {"Warnung ohne Doppelpunkt", 0, 0},
        {"\nTavelin 1.7.5-x [Build 567],\n", 0, 0},
    };
    std::string expected;
    for (const Classification& c : cases) {
        // The counters keep running across the cases, so each case is judged by the difference it
        // makes.
        uint32_t errors = errorCount(), warnings = warningCount();
        report(c.text);
        EXPECT_EQ(errorCount() - errors, c.errors) << c.text;
        EXPECT_EQ(warningCount() - warnings, c.warnings) << c.text;
        expected += std::string(c.text) + "\n";
    }
    EXPECT_EQ(err(), expected);
    EXPECT_EQ(out(), "");
}

TEST_F(Diagnostics, WallAndWfirst) {
    settings().switches.add(Switch::NoWarnings);
    settings().switches.add(Switch::WarnOnce);
    report("Warnung: doppelt");
    report("Warnung: doppelt");
    report("FEHLER: doppelt");
    report("FEHLER: doppelt");
    report("FEHLER: anders\n");
    EXPECT_EQ(warningCount(), 0u);
    EXPECT_EQ(errorCount(), 2u);
    EXPECT_EQ(err(), "FEHLER: doppelt\nFEHLER: anders\n\n");
}

TEST_F(Diagnostics, RepeatsAreShownWithoutWfirst) {
    report("Warnung: w");
    report("Warnung: w");
    settings().switches.add(Switch::WarnOnce);
    report("Warnung: w");  // remembered from before -wfirst
    EXPECT_EQ(warningCount(), 2u);
    EXPECT_EQ(err(), "Warnung: w\nWarnung: w\n");
}

class ListContext : public DiagnosticContext {
public:
    void appendDiagnostic(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST_F(Diagnostics, RepeatsOfAWarningAreSummarisedAfterTheFirstFew) {
    // A new tag on every unit: one warning text with another line number
    // on every record. The first five are written, the rest is counted
    // (the closing summary counts them all) and summarised in one line.
    std::string expected;
    for (int line = 1; line <= 100; ++line) {
        const std::string text =
            "Line " + std::to_string(line) + ", Warnung: Unbekannte Feldkennung: Farbe";
        report(text);
        if (line <= 5) expected += text + "\n";
        if (line <= 2) {
            report("Line " + std::to_string(line) + ", Warnung: Unbekannte Feldkennung: Glanz");
            expected +=
                "Line " + std::to_string(line) + ", Warnung: Unbekannte Feldkennung: Glanz\n";
        }
        if (line % 10 == 0) {
            // Script positions count as line numbers too; errors are never held back.
            report("a(1).tav(" + std::to_string(line) + ") : Warnung: Variable $x ungenutzt");
            report("FEHLER: jedes Mal");
            if (line <= 50)
                expected +=
                    "a(1).tav(" + std::to_string(line) + ") : Warnung: Variable $x ungenutzt\n";
            expected += "FEHLER: jedes Mal\n";
        }
    }
    // Another number than the line number makes another text.
    for (int n = 1; n <= 7; ++n) report("Warnung: " + std::to_string(n) + " Einheiten zu viel");
    for (int n = 1; n <= 7; ++n)
        expected += "Warnung: " + std::to_string(n) + " Einheiten zu viel\n";
    EXPECT_EQ(err(), expected);
    EXPECT_EQ(warningCount(), 100u + 2u + 10u + 7u);
    EXPECT_EQ(errorCount(), 10u);

    summariseRepeatedWarnings();
    expected +=
        "Die Warnung 'Unbekannte Feldkennung: Farbe' trat noch 95 weitere Male auf (nicht "
        "einzeln ausgegeben).\n"
        "Die Warnung 'Variable $x ungenutzt' trat noch 5 weitere Male auf (nicht einzeln "
        "ausgegeben).\n";
    EXPECT_EQ(err(), expected);
    // The summary is no diagnostic: it counts nothing.
    EXPECT_EQ(warningCount(), 119u);
    EXPECT_EQ(errorCount(), 10u);
    // After a summary the count starts anew, and nothing is left to summarise.
    report("Line 101, Warnung: Unbekannte Feldkennung: Farbe");
    summariseRepeatedWarnings();
    EXPECT_EQ(err(), expected + "Line 101, Warnung: Unbekannte Feldkennung: Farbe\n");
}

TEST_F(Diagnostics, HeldBackRepeatsStillFollowWallAndWfirst) {
    settings().switches.add(Switch::WarnOnce);
    for (int round = 0; round < 3; ++round)
        for (int line = 1; line <= 8; ++line)
            report("Line " + std::to_string(line) + ", Warnung: x");
    EXPECT_EQ(warningCount(), 8u);  // -wfirst: each text once
    summariseRepeatedWarnings();
    EXPECT_EQ(err(),
              "Line 1, Warnung: x\nLine 2, Warnung: x\nLine 3, Warnung: x\nLine 4, Warnung: x\n"
              "Line 5, Warnung: x\nDie Warnung 'x' trat noch 3 weitere Male auf (nicht einzeln "
              "ausgegeben).\n");
    resetDiagnostics();
    settings().switches.add(Switch::NoWarnings);
    for (int line = 1; line <= 8; ++line) report("Line " + std::to_string(line) + ", Warnung: y");
    summariseRepeatedWarnings();
    EXPECT_EQ(warningCount(), 0u);
    const std::string written = err();
    EXPECT_EQ(written.substr(written.size() - 13), "ausgegeben).\n");  // nothing after the first
}

TEST_F(Diagnostics, ContextsReceiveEveryRepeat) {
    // A unit's comment lines in the template are no flood of the console.
    ListContext context;
    for (int line = 1; line <= 8; ++line)
        report(&context, "Line " + std::to_string(line) + ", Warnung: z");
    EXPECT_EQ(context.lines.size(), 8u);
}

// While a script runs, an error it repeats word for word is written once
// and counted; the count follows when the outermost run ends, in the list
// of that run and on the channel. Other texts, warnings and everything
// outside a run are written as before.
TEST_F(Diagnostics, AnErrorRepeatedInOneRunIsWrittenOnceWithItsCount) {
    ListContext home, nested;
    {
        RepeatedErrorsHeld run(&home);
        {
            RepeatedErrorsHeld inner(&nested);
            for (int i = 0; i < 4; ++i) report(&home, "t(3) : FEHLER: x");
            report(&home, "t(4) : FEHLER: x");
            report(&nested, "t(5) : FEHLER: y");
            report(&nested, "t(5) : FEHLER: y");
            report(&home, "t(6) : Warnung: w");
            report(&home, "t(6) : Warnung: w");
        }
        EXPECT_EQ(home.lines.size(), 4u);  // nothing summarised before the outermost ends
    }
    const std::string x = "Der Fehler 't(3) : FEHLER: x' trat noch 3 weitere Male auf (nicht "
                          "einzeln ausgegeben).\n";
    const std::string y = "Der Fehler 't(5) : FEHLER: y' trat noch ein weiteres Mal auf (nicht "
                          "einzeln ausgegeben).\n";
    EXPECT_EQ(home.lines, (std::vector<std::string>{"; t(3) : FEHLER: x\n", "; t(4) : FEHLER: x\n",
                                                    "; t(6) : Warnung: w\n",
                                                    "; t(6) : Warnung: w\n", "; " + x}));
    EXPECT_EQ(nested.lines, std::vector<std::string>{"; t(5) : FEHLER: y\n"});
    EXPECT_EQ(err(), "t(3) : FEHLER: x\nt(4) : FEHLER: x\nt(5) : FEHLER: y\nt(6) : Warnung: w\n"
                     "t(6) : Warnung: w\n" +
                         x + y);
    EXPECT_EQ(errorCount(), 7u);
    report(&home, "t(3) : FEHLER: x");
    report(&home, "t(3) : FEHLER: x");
    EXPECT_EQ(home.lines.size(), 7u);
}

TEST_F(Diagnostics, AMessageIsCutToAFewThousandBytes) {
    report("FEHLER: " + std::string(3'000'000, 'x') + "\n");
    const std::string written = err();
    ASSERT_EQ(written.size(), 2000u + 4u);
    EXPECT_EQ(written.substr(0, 12), "FEHLER: xxxx");
    EXPECT_EQ(written.substr(2000), "...\n");
    EXPECT_EQ(errorCount(), 1u);
}

TEST_F(Diagnostics, ContextReceivesCommentLine) {
    ListContext context;
    report(&context, "FEHLER: in Einheit");
    settings().switches.add(Switch::NoWarnings);
    report(&context, "Warnung: weg");
    settings().switches.add(Switch::WarnOnce);
    report(&context, "FEHLER: in Einheit");
    EXPECT_EQ(context.lines, std::vector<std::string>{"; FEHLER: in Einheit\n"});
}

TEST_F(Diagnostics, EtRequestsBreak) {
    report("FEHLER: ohne -et");
    EXPECT_FALSE(breakRequest());
    settings().switches.add(Switch::BreakOnScriptError);
    report("Warnung: mit -et");
    EXPECT_TRUE(breakRequest());
}

// At namespace scope so that the counter lambda can read it without a capture; the tests move it
// to simulate running statements.
uint64_t statementCount = 0;

TEST_F(Diagnostics, LastErrorStatementFollowsNonWarnings) {
    setStatementCounter([] { return statementCount; });
    statementCount = 41;
    report("FEHLER: a");
    statementCount = 50;
    report("Warnung: b");
    EXPECT_EQ(lastErrorStatement(), 41u);
    statementCount = 60;
    settings().switches.add(Switch::WarnOnce);
    report("FEHLER: a");  // suppressed, but still the last error
    EXPECT_EQ(lastErrorStatement(), 60u);
}

TEST_F(Diagnostics, ErrorFileHoldsEveryTextAndExistsWhenEmpty) {
    auto file = path("err.txt");
    OutputChannel* channel = createFile(file.string(), true);
    ASSERT_TRUE(channel->isOpen());
    // From here the file replaces err_ as the target of diagnostics, which is why err() stays
    // empty at the end.
    registerChannel("stderr", channel);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(testing::fileContents(file), "");
    report("FEHLER: Datei 'a' konnte nicht fuer die Ausgabe geoeffnet werden!\n");
    report("FEHLER: zweiter");
    EXPECT_EQ(
        testing::fileContents(file),
        "FEHLER: Datei 'a' konnte nicht fuer die Ausgabe geoeffnet werden!\n\nFEHLER: zweiter\n");
    EXPECT_EQ(err(), "");
}

TEST_F(Diagnostics, OpenProgressLineIsClosedBeforeDiagnostic) {
    settings().switches.remove(Switch::NoConsole);
    setConsoles(false, true);
    createStandardChannels(out_, err_);
    progressLine("\rEinheiten:  50% - OnInit");
    report("FEHLER: jetzt");
    // Both channels share one stream here: the progress text, then the
    // closing line feed, then the diagnostic.
    EXPECT_EQ(err(), "\rEinheiten:  50% - OnInit\nFEHLER: jetzt\n");
    EXPECT_FALSE(progressLineOpen());
}

}  // namespace
}  // namespace tavelin
