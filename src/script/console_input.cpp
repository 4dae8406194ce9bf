// Reading a console line and timing the wait.
#include "script/console_input.h"

#include <chrono>

#include "output/console_writer.h"

namespace tavelin {

// Returned by reference because callers both add to the one shared total and reset it.
int64_t& inputWaitMillis() {
    static int64_t millis = 0;
    return millis;
}

std::string readScriptInputLine() {
    using namespace std::chrono;
    // A monotonic clock, so a change of the system time during the wait cannot distort the total.
    auto begin = steady_clock::now();
    std::string line = readConsoleLine();
    inputWaitMillis() += duration_cast<milliseconds>(steady_clock::now() - begin).count();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace tavelin
