// Formatting of elapsed times for the timing lines.
#include "output/stopwatch.h"

#include "output/format.h"

namespace tavelin {

double timingSeconds(int64_t millis) {
    return static_cast<double>(millis) / 1000.0;
}

std::string secondsLine(int64_t millis) {
    return formatText(" (%1.2f sek.)\n", timingSeconds(millis));
}

}  // namespace tavelin
