// The closing lines of a run: the total time and the error/warning summary.
//
// They are plain text builders so that their wording (singular "trat" for
// exactly one error, the input wait time only when there was one) can be
// checked without running a whole report through the program.
#pragma once

#include <cstdint>
#include <string>

namespace tavelin {

// "Zeit ueber alles (...)": the run time less the input wait time, and the
// wait time itself when it is not 0.
std::string totalTimeLine(int64_t runMillis, int64_t inputWaitMillis);
// "Es traten %d Fehler und %d Warnungen auf!\n" and its variants; empty
// without errors and warnings.
std::string summaryLine(uint32_t errors, uint32_t warnings);

// Writes the closing lines to "trace" (the time only with timing output on)
// and the final "\n".
void writeClosingLines(int64_t runMillis, int64_t inputWaitMillis);

}  // namespace tavelin
