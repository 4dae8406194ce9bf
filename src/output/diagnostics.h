// The one diagnostic reporter: every error and warning of the program.
//
// A text is classified by its wording ("FEHLER:"/"Error:" counts an error,
// "Warnung:"/"Warning:" a warning, in any letter case), -wall drops warnings,
// -wfirst reports a text once, -et sets the break request at each text
// reported, and a context (the output list of the unit or region being
// written) receives the text as a comment line. A warning repeated with
// nothing but another line number is written the first few times only; the
// repeats after them are counted and summarised in one line.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace tavelin {

// An output list that takes diagnostics as comment lines. The script
// engine's type-locked output arrays implement it.
class DiagnosticContext {
public:
    virtual ~DiagnosticContext() = default;
    // Appends one line ("; " + text) and marks the list as changed.
    virtual void appendDiagnostic(const std::string& line) = 0;
};

void report(DiagnosticContext* context, std::string text);
inline void report(std::string text) { report(nullptr, std::move(text)); }

// While one lives, every reported text counts as an error whatever its
// wording: for failures whose own texts carry no "FEHLER:" (a failed
// #assert), which must still show in the closing summary.
class CountAsError {
public:
    CountAsError();
    ~CountAsError();
    CountAsError(const CountAsError&) = delete;
    CountAsError& operator=(const CountAsError&) = delete;
};

// A warning whose text, its line number aside, has been reported this
// often since the last summary is counted but no longer written.
inline constexpr uint32_t kShownRepeats = 5;
// Writes one line for each warning that was held back since the last call,
// with the number of its repeats; run at the end of each report's load and
// of the run.
void summariseRepeatedWarnings();

// While one lives (the script engine keeps one for each outermost script
// run), an error reported again with the very same text, position and all,
// is counted but not written again, neither to the channel nor into an
// output list; when the last one ends, each such error gets one line with
// the number of its repeats on the channel, and in the output list `home`
// of the outermost scope too if the error went there (a list of a nested
// run may be gone by then). An error inside a loop or an endless recursion
// so writes two lines, not thousands.
class RepeatedErrorsHeld {
public:
    explicit RepeatedErrorsHeld(DiagnosticContext* home);
    ~RepeatedErrorsHeld();
    RepeatedErrorsHeld(const RepeatedErrorsHeld&) = delete;
    RepeatedErrorsHeld& operator=(const RepeatedErrorsHeld&) = delete;
};

uint32_t errorCount();
uint32_t warningCount();
// The script engine's statement counter when the last error was reported.
uint64_t lastErrorStatement();

// Hooks filled by the script engine (it sits above this layer).
void setStatementCounter(uint64_t (*counter)());

// Set by -et and by the break signal. Nothing in the program reads it: it is
// the flag for a debugger installed through script/script_debugger_hooks.h.
std::atomic<bool>& breakRequest();

// Where a script statement is executing, for messages that carry a
// "%s(%ld) : " position prefix (file empty, line 0 when none runs).
struct ScriptPosition {
    std::string file;
    long line = 0;
};
ScriptPosition& currentScriptPosition();

// Test support: forget counts and reported texts.
void resetDiagnostics();

}  // namespace tavelin
