// The closing lines: the wording of the summary and the total time line.
#include "driver/summary.h"

#include <gtest/gtest.h>

#include "output/diagnostics.h"
#include "output/output_channel.h"
#include "output/settings.h"

namespace tavelin {
namespace {

// Only a single error without warnings takes the singular verb. Warnings keep the plural form even
// for one, and no counts at all give an empty text without a newline.
TEST(SummaryTest, WordingFollowsTheCounts) {
    const struct {
        uint32_t errors, warnings;
        const char* line;
    } cases[] = {
        {0, 0, ""},
        {1, 0, "Es trat 1 Fehler auf!\n"},
        {2, 0, "Es traten 2 Fehler auf!\n"},
        {0, 1, "Es traten 1 Warnungen auf!\n"},
        {1, 1, "Es traten 1 Fehler und 1 Warnungen auf!\n"},
        {3, 7, "Es traten 3 Fehler und 7 Warnungen auf!\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(summaryLine(c.errors, c.warnings), c.line) << c.errors << "/" << c.warnings;
}

TEST(SummaryTest, TotalTimeShowsTheInputWaitOnlyWhenThereWasOne) {
    // Both arguments are milliseconds. The waiting time is taken out of the total: 5000 with 1500
    // of waiting shows 3.50 plus 1.50 seconds.
    EXPECT_EQ(totalTimeLine(1234, 0), "Zeit ueber alles (1.23 sek.)\n");
    EXPECT_EQ(totalTimeLine(5000, 1500),
              "Zeit ueber alles (3.50 sek. + 1.50 sek. fuer Eingaben)\n");
}

TEST(SummaryTest, ClosingLinesUseTheDiagnosticCounts) {
    settings() = RunSettings{};
    resetDiagnostics();
    {
        ChannelCapture err("stderr");
        // The prefix of the text decides which count goes up, so these three make two errors and
        // one warning.
        report("FEHLER: eins");
        report("Warnung: zwei");
        report("FEHLER: drei");
    }
    {
        ChannelCapture trace("trace");
        writeClosingLines(2000, 0);
        EXPECT_EQ(trace.text(),
                  "Zeit ueber alles (2.00 sek.)\nEs traten 2 Fehler und 1 Warnungen auf!\n\n");
    }
    settings().timing = false;  // -q drops the time, never the summary
    {
        ChannelCapture trace("trace");
        // The counts are unchanged by the first call, so the same summary appears again.
        writeClosingLines(2000, 0);
        EXPECT_EQ(trace.text(), "Es traten 2 Fehler und 1 Warnungen auf!\n\n");
    }
    // Both are process-wide and would otherwise carry over into later tests.
    settings() = RunSettings{};
    resetDiagnostics();
}

}  // namespace
}  // namespace tavelin
