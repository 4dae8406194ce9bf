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
