// The diagnostic reporter. A text is classified by its wording alone, so
// every subsystem only has to follow the "FEHLER:"/"Warnung:" convention;
// the two patterns are compiled once (the regex cache keeps them). Diagnostics go to the "stderr"
// channel, whatever -o or -e has made of it.
#include "output/diagnostics.h"

#include <set>

#include "output/output.h"
#include "output/settings.h"
#include "report/regex.h"

namespace tavelin {
namespace {

struct State {
    uint32_t errors = 0, warnings = 0;
    uint64_t lastErrorStatement = 0;
    std::set<std::string, std::less<>> reported;
    uint64_t (*counter)() = nullptr;
    int forcedErrors = 0;  // live CountAsError scopes
};

State& state() {
    static State s;
    return s;
}

constexpr const char* kWarningPattern = "(?i)(Warnung|Warning):";
constexpr const char* kErrorPattern = "(?i)(Fehler|Error):";

bool isWarningText(const std::string& text) {
    return regexMatch(kWarningPattern, text);
}
bool isErrorText(const std::string& text) {
    return regexMatch(kErrorPattern, text);
}

}  // namespace

void report(DiagnosticContext* context, std::string text) {
    State& s = state();
    bool warning = isWarningText(text);
    if (warning && on(Switch::NoWarnings)) return;
    text += '\n';
    if (!(on(Switch::WarnOnce) && s.reported.count(text))) {
        if (on(Switch::BreakOnScriptError)) breakRequest() = true;
        if (context) context->appendDiagnostic("; " + text);
        if (s.forcedErrors > 0 || isErrorText(text)) ++s.errors;
        if (warning) ++s.warnings;
        writeChannel("stderr", text);
    }
    bool error = !warning;
    s.reported.insert(std::move(text));
    if (error) s.lastErrorStatement = s.counter ? s.counter() : 0;
}

CountAsError::CountAsError() {
    ++state().forcedErrors;
}
CountAsError::~CountAsError() {
    --state().forcedErrors;
}

uint32_t errorCount() {
    return state().errors;
}
uint32_t warningCount() {
    return state().warnings;
}
uint64_t lastErrorStatement() {
    return state().lastErrorStatement;
}
void setStatementCounter(uint64_t (*counter)()) {
    state().counter = counter;
}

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
