// Interim reporter (counts and writes to standard error); the output module
// replaces it with the full channel-based implementation.
#include "output/diagnostics.h"

#include <cstdio>
#include <set>

#include "output/settings.h"
#include "report/latin1.h"

namespace tavelin {
namespace {

struct State {
    uint32_t errors = 0, warnings = 0;
    uint64_t lastErrorStatement = 0;
    std::set<std::string> reported;
    uint64_t (*counter)() = nullptr;
};
State& state() {
    static State s;
    return s;
}

bool containsWord(const std::string& text, const char* a, const char* b) {
    std::string lower = latin1::toLower(text);
    return lower.find(a) != std::string::npos || lower.find(b) != std::string::npos;
}

}  // namespace

void report(DiagnosticContext* context, std::string text) {
    State& s = state();
    bool warning = containsWord(text, "warnung:", "warning:");
    if (warning && on(Switch::WAll)) return;
    text += '\n';
    if (!(on(Switch::WFirst) && s.reported.count(text))) {
        if (on(Switch::ET)) breakRequest() = true;
        if (context) context->appendDiagnostic("; " + text);
        if (containsWord(text, "fehler:", "error:")) ++s.errors;
        if (warning) ++s.warnings;
        std::fputs(text.c_str(), stderr);
    }
    s.reported.insert(text);
    if (!warning) s.lastErrorStatement = s.counter ? s.counter() : 0;
}

uint32_t errorCount() { return state().errors; }
uint32_t warningCount() { return state().warnings; }
uint64_t lastErrorStatement() { return state().lastErrorStatement; }
void setStatementCounter(uint64_t (*counter)()) { state().counter = counter; }

std::atomic<bool>& breakRequest() {
    static std::atomic<bool> flag{false};
    return flag;
}

ScriptPosition& currentScriptPosition() {
    static ScriptPosition position;
    return position;
}

void resetDiagnostics() {
    State& s = state();
    s.errors = s.warnings = 0;
    s.lastErrorStatement = 0;
    s.reported.clear();
}

}  // namespace tavelin
