// #message, #error, #warning, #assert and #debug.
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "script/keyword_statements.h"
#include "script/statement_executor.h"
#include "text/names.h"

namespace tavelin::statements {
namespace {

// Turns the arguments of the message keywords into report lines, output-list lines or channel
// text. The handlers pull their words through argument(), which evaluates one into the context or
// returns false at the end of the statement. After false the ending word is already current, so
// the early returns need no finishStatement().
void reportText(RunContext& c, const char* prefix, const char* missing) {
    if (!argument(c)) {
        reportAt(c, missing);
        return;
    }
    reportAt(c, prefix + c.word);
    finishStatement(c);
}

}  // namespace

void message(RunContext& c) {
    if (!argument(c)) {
        writeLine(c, "");
        return;
    }
    // The text "Hallo" becomes the line "; Hallo", while a bare #message gives an empty line
    // without the semicolon.
    writeLine(c, "; " + c.word);
    finishStatement(c);
}

void error(RunContext& c) {
    reportText(c, "FEHLER: ", "FEHLER: Keine Fehlermeldung fuer #error!");
}

void warning(RunContext& c) {
    reportText(c, "Warnung: ", "FEHLER: Keine Fehlermeldung fuer #warning!");
}

void assertion(RunContext& c) {
    if (!argument(c)) return;
    // Saved now because fetching the optional text below replaces the current value.
    const bool failed = c.value.isFalse();
    // A failed assertion is an error of the run, although its text has no
    // "FEHLER:".
    if (!argument(c)) {
        if (failed) {
            CountAsError asError;
            reportAt(c, "#assert fehlgeschlagen!");
        }
        return;
    }
    if (failed) {
        CountAsError asError;
        reportAt(c, "#assert fehlgeschlagen: " + c.word);
    }
    finishStatement(c);
}

void debug(RunContext& c) {
    std::string text;
    bool progress = false;
    if (argument(c)) {
        if (namesEqual(c.word, "progress")) {
            progress = true;
            if (argument(c)) text = c.word;
        } else {
            text = c.word;
        }
    }
    if (progress) {
        // Progress text is dropped when the progress display is off, even in debug mode.
        if (on(Switch::ProgressDisplay)) progressLine("\r" + text);
    } else if (on(Switch::DebugMode)) {
        writeChannel("debug", text + "\n");
    }
    finishStatement(c);
}

}  // namespace tavelin::statements
