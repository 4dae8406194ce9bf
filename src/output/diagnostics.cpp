// The diagnostic reporter. A text is classified by its wording alone, so
// every subsystem only has to follow the "FEHLER:"/"Warnung:" convention;
// the two patterns are compiled once (the regex cache keeps them). Diagnostics go to the "stderr"
// channel, whatever -o or -e has made of it.
//
// A large report can raise one warning on every record (a new tag on every
// unit): a warning text, its line number aside, is written the first few
// times; the repeats after them are counted and summarised in one line.
#include "output/diagnostics.h"

#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "text/latin1.h"
#include "text/regex.h"

namespace tavelin {
namespace {

struct State {
    uint32_t errors = 0, warnings = 0;
    uint64_t lastErrorStatement = 0;
    std::set<std::string, std::less<>> reported;
    uint64_t (*counter)() = nullptr;
    int forcedErrors = 0;  // live CountAsError scopes
    // Warning texts without their line number -> times reported since the
    // last summary.
    std::map<std::string, uint32_t, std::less<>> repeats;
    // Live RepeatedErrorsHeld scopes, and the errors reported while they
    // live, in the order of their first report.
    int heldScopes = 0;
    DiagnosticContext* heldHome = nullptr;
    struct HeldError {
        std::string text;
        DiagnosticContext* context;
        uint32_t repeats;
    };
    std::vector<HeldError> held;
    std::map<std::string, size_t, std::less<>> heldIndex;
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

// The bound for any message; what a message quotes is cut to an excerpt
// already where it is formatted.
constexpr size_t kLongestDiagnostic = 2000;

void cutToLongest(std::string& text) {
    if (text.size() <= kLongestDiagnostic) return;
    const bool lineFeed = text.back() == '\n';
    text.resize(kLongestDiagnostic);
    text += "...";
    if (lineFeed) text += '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text with the digits of its line number taken out: "Line 12, " at
// the start, or the "(12) : " that ends a file position (the file name may
// hold parentheses of its own).
std::string withoutLineNumber(const std::string& text) {
    size_t from = 0, end = 0;
    if (text.starts_with("Line ")) {
        from = end = 5;
        while (end < text.size() && isDigit(text[end])) ++end;
        if (text.compare(end, 2, ", ") != 0) return text;
    } else {
        end = text.find(") : ");
        if (end == std::string::npos) return text;
        from = end;
        while (from > 0 && isDigit(text[from - 1])) --from;
        if (from == 0 || text[from - 1] != '(') return text;
    }
    if (from == end) return text;
    return text.substr(0, from) + text.substr(end);
}

// The message of a warning without its position and severity word.
std::string_view warningMessage(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = latin1::toLower(c);
    size_t at = lower.find("warnung:");
    if (at == std::string::npos) at = lower.find("warning:");
    if (at != std::string::npos) text.remove_prefix(at + 8);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Whether `text` was reported already while errors are held (then its
// repeat is counted); otherwise it is noted with the list it goes to.
bool isHeldRepeat(State& s, const std::string& text, DiagnosticContext* context) {
    auto [it, fresh] = s.heldIndex.try_emplace(text, s.held.size());
    if (!fresh) {
        ++s.held[it->second].repeats;
        return true;
    }
    s.held.push_back({text, context, 0});
    return false;
}

void summariseHeldErrors(State& s, DiagnosticContext* home) {
    std::vector<State::HeldError> held = std::move(s.held);
    s.held.clear();
    s.heldIndex.clear();
    for (const State::HeldError& error : held) {
        if (error.repeats == 0) continue;
        std::string message = error.text;
        while (!message.empty() && message.back() == '\n') message.pop_back();
        const std::string line =
            error.repeats == 1
                ? formatText(
                      "Der Fehler '%s' trat noch ein weiteres Mal auf (nicht einzeln "
                      "ausgegeben).\n",
                      message.c_str())
                : formatText(
                      "Der Fehler '%s' trat noch %u weitere Male auf (nicht einzeln "
                      "ausgegeben).\n",
                      message.c_str(), error.repeats);
        if (error.context && error.context == home) home->appendDiagnostic("; " + line);
        writeChannel("stderr", line);
    }
}

}  // namespace

RepeatedErrorsHeld::RepeatedErrorsHeld(DiagnosticContext* home) {
    State& s = state();
    if (s.heldScopes++ == 0) s.heldHome = home;
}

RepeatedErrorsHeld::~RepeatedErrorsHeld() {
    State& s = state();
    if (--s.heldScopes > 0) return;
    try {
        summariseHeldErrors(s, std::exchange(s.heldHome, nullptr));
    } catch (...) {
        // Out of memory while unwinding: the counts are lost, nothing more.
    }
}

void report(DiagnosticContext* context, std::string text) {
    State& s = state();
    bool warning = isWarningText(text);
    if (warning && on(Switch::NoWarnings)) return;
    text += '\n';
    cutToLongest(text);
    if (!(on(Switch::WarnOnce) && s.reported.count(text))) {
        if (on(Switch::BreakOnScriptError)) breakRequest() = true;
        const bool countsAsError = s.forcedErrors > 0 || isErrorText(text);
        const bool repeat = countsAsError && s.heldScopes > 0 && isHeldRepeat(s, text, context);
        if (context && !repeat) context->appendDiagnostic("; " + text);
        if (countsAsError) ++s.errors;
        if (warning) ++s.warnings;
        // Errors are held back only while a script runs.
        if (!repeat &&
            (countsAsError || !warning || ++s.repeats[withoutLineNumber(text)] <= kShownRepeats))
            writeChannel("stderr", text);
    }
    bool error = !warning;
    s.reported.insert(std::move(text));
    if (error) s.lastErrorStatement = s.counter ? s.counter() : 0;
}

void summariseRepeatedWarnings() {
    State& s = state();
    for (const auto& [text, count] : s.repeats) {
        if (count <= kShownRepeats) continue;
        const std::string message(warningMessage(text));
        writeChannel("stderr", formatText("Die Warnung '%s' trat noch %u weitere Male auf "
                                          "(nicht einzeln ausgegeben).\n",
                                          message.c_str(), count - kShownRepeats));
    }
    s.repeats.clear();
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
    s.repeats.clear();
    s.held.clear();
    s.heldIndex.clear();
}

}  // namespace tavelin
