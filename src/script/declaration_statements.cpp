// #array, #dict and #var inside runs.
//
// Their words are taken as written; #var then evaluates every word, so
// "#var $n=5" declares and initialises in one. The messages go without the
// output-list context: a declaration error is a fault of the script, not
// something to show in the unit's template lines.
#include "output/format.h"
#include "script/definition.h"
#include "script/evaluator.h"
#include "script/keyword_statements.h"
#include "script/statement_executor.h"

namespace tavelin::statements {
namespace {

// The declaration words up to the end of the statement, as written.
template <typename Each>
void eachWord(RunContext& c, Each each) {
    while (!c.atTerminator()) {
        fetchWord(c, false);
        if (c.atTerminator()) break;
        each(std::string(c.rawWord()));
    }
}

bool existsLocally(const RunContext& c, const std::string& name) {
    return c.locals && c.locals->count(name);
}

}  // namespace

void declareContainers(RunContext& c, bool dictionary) {
    eachWord(c, [&](const std::string& name) {
        if (!isVariableIdentifier(name)) {
            reportAtWithoutContext(c, formatText("FEHLER: '%s' ist kein gueltiger Bezeichner!", name.c_str()));
            return;
        }
        if (existsLocally(c, name)) {
            reportAtWithoutContext(
                c, formatText("FEHLER: Im lokalen Kontext existiert bereits ein Bezeichner '%s'!",
                              name.c_str()));
            return;
        }
        storeLocal(c.locals, name, dictionary ? CValue::dictionary() : CValue::array());
    });
}

void declareVariables(RunContext& c) {
    eachWord(c, [&](const std::string& word) {
        if (isVariableIdentifier(word)) {
            if (existsLocally(c, word)) {
                reportAtWithoutContext(
                    c, formatText("FEHLER: Im lokalen Kontext existiert bereits ein Bezeichner '%s'!",
                                  word.c_str()));
            } else {
                storeLocal(c.locals, word, CValue());
            }
        }
        Evaluator evaluator(c.locals, word, false, true);
        evaluator.setPosition(c.fileName(), c.line());
        CValue value;
        bool assignment = false;
        if (evaluator.evaluate(value, assignment) != 0 || value.isError())
            reportAtWithoutContext(c, formatText("FEHLER: Ausdruck ungueltig '%s': %s", word.c_str(),
                                                 value.str().c_str()));
    });
}

}  // namespace tavelin::statements
