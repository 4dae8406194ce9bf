// #input: a prompt on the console and one line read into a variable.
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "script/console_input.h"
#include "script/keyword_statements.h"
#include "script/statement_executor.h"

namespace tavelin::statements {

// Shows a prompt, waits for one line on the console and stores it in the variable named by the
// second argument. Without arguments it is a plain pause, and without a target the line is read
// and dropped. Both refusals return before the read, so they leave the target variable unchanged.
void input(RunContext& c) {
    if (on(Switch::Restricted)) {
        reportAt(c, "FEHLER: #input ist im Restricted-Modus deaktiviert!");
        return;
    }
    std::string target;
    CValue* targetVariable = nullptr;
    if (!argument(c)) {
        if (on(Switch::ProgressDisplay)) {
            if (!on(Switch::NoConsole)) progressLine("\r[Weiter mit der Eingabetaste]");
        } else {
            consoleMessage("\n[Weiter mit der Eingabetaste]\n");
        }
    } else {
        consoleMessage("\n" + c.word + "\n");
        fetchWord(c, false);
        if (!c.atTerminator()) {
            target.assign(c.rawWord());
            targetVariable = c.designated;
        }
    }
    if (on(Switch::NoConsole)) {
        reportAt(c, "FEHLER: #input bei umgeleiteten Ausgabekanaelen verwendet!");
        return;
    }
    std::string line = readScriptInputLine();
    if (!target.empty()) {
        // A variable that the target word already designates is overwritten in place. An unknown
        // name becomes a local, or, where declarations are required, an error that discards the
        // line.
        if (targetVariable)
            targetVariable->assign(CValue(std::move(line)));
        else if (!declarationsRequired())
            storeLocal(c.locals, target, CValue(std::move(line)));
        else
            reportAt(c, formatText("FEHLER: Undefinierte Variable '%s' als Ziel fuer #input verwendet!",
                                   target.c_str()));
    }
    finishStatement(c);
}

}  // namespace tavelin::statements
