// The closing lines of a run.
#include "driver/summary.h"

#include "output/stopwatch.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"

namespace tavelin {

// Turns a run's times and message counts into its closing lines and traces them; input wait is
// split off the run time, so 5000 ms with 2000 ms of waiting shows as 3000 plus 2000.
std::string totalTimeLine(int64_t runMillis, int64_t inputWaitMillis) {
    if (inputWaitMillis != 0)
        return formatText("Zeit ueber alles (%1.2f sek. + %1.2f sek. fuer Eingaben)\n",
                          timingSeconds(runMillis - inputWaitMillis),
                          timingSeconds(inputWaitMillis));
    return formatText("Zeit ueber alles (%1.2f sek.)\n", timingSeconds(runMillis));
}

std::string summaryLine(uint32_t errors, uint32_t warnings) {
    if (errors && warnings)
        return formatText("Es traten %u Fehler und %u Warnungen auf!\n", errors, warnings);
    // Only the verb changes: 1 gives "Es trat 1 Fehler auf!", 3 gives "Es traten 3 Fehler auf!".
    if (errors) return formatText("Es trat%s %u Fehler auf!\n", errors == 1 ? "" : "en", errors);
    if (warnings) return formatText("Es traten %u Warnungen auf!\n", warnings);
    return std::string();
}

void writeClosingLines(int64_t runMillis, int64_t inputWaitMillis) {
    summariseRepeatedWarnings();
    if (settings().timing) trace(totalTimeLine(runMillis, inputWaitMillis));
    // The counts are read only after the repeated warnings are summarised; with both at 0 the text
    // is empty.
    trace(summaryLine(errorCount(), warningCount()));
    trace("\n");
}

}  // namespace tavelin
