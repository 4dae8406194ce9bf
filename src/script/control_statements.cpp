// Blocks, conditions, loops and #return, with the small helpers that all
// keyword statements share.
//
// Conditions take the truth value of their word: a non-empty string or a
// non-zero integer part. A condition that failed to evaluate is false, so
// that a mistyped condition never runs the orders of its block.
#include <optional>

#include "output/format.h"
#include "output/settings.h"
#include "script/keyword_statements.h"
#include "script/script_report_model.h"
#include "script/statement_executor.h"

namespace tavelin::statements {
namespace {

bool conditionTruth(const RunContext& c) { return !c.wordFailed && c.value.truth(); }

// The condition word of a block statement; false (reported) when the
// statement ends before it.
bool conditionWord(RunContext& c) {
    fetchWord(c, true);
    if (!c.atTerminator()) return true;
    reportAt(c, "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!");
    return false;
}

bool nextIsElse(const RunContext& c) {
    const std::vector<std::string>& words = c.definition->words;
    return c.position < words.size() && (words[c.position] == "else" || words[c.position] == "#else");
}

// Keeps the loop depth right whichever way a loop is left.
class LoopLevel {
public:
    explicit LoopLevel(RunContext& c) : c_(c) { ++c_.loopDepth; }
    ~LoopLevel() { --c_.loopDepth; }
    LoopLevel(const LoopLevel&) = delete;
    LoopLevel& operator=(const LoopLevel&) = delete;

private:
    RunContext& c_;
};

}  // namespace

bool argument(RunContext& c) {
    if (c.atTerminator()) return false;
    fetchWord(c, true);
    return !c.atTerminator();
}

void finishStatement(RunContext& c) {
    if (!c.atTerminator()) fetchWord(c, true);
}


void writeLine(RunContext& c, std::string line) {
    if (c.output) c.output->appendLine(std::move(line));
}

namespace {

void blockAndElse(RunContext& c, bool first, bool second) {
    if (!runBlock(c, first)) return;
    if (nextIsElse(c)) {
        fetchWord(c, false);
        if (!runBlock(c, second)) return;
    }
    fetchWord(c, true);  // past the block's "}" to the end of the statement
}

}  // namespace

void conditionalBlocks(RunContext& c, bool truth) { blockAndElse(c, truth, !truth); }

void skippedBlocks(RunContext& c) { blockAndElse(c, false, false); }

void ifStatement(RunContext& c) {
    if (!conditionWord(c)) return;
    conditionalBlocks(c, conditionTruth(c));
}

void ifRegion(RunContext& c) {
    if (!conditionWord(c)) return;
    std::optional<std::string> name;
    if (ScriptReportModel* model = scriptReportModel()) name = model->currentRegionName();
    bool truth = false;
    if (!name)
        reportAt(c, "FEHLER: #ifregion ausserhalb eines Regionskontextes benutzt!");
    else
        truth = !c.wordFailed && *name == c.word;
    conditionalBlocks(c, truth);
}

void ifUnit(RunContext& c) {
    if (!conditionWord(c)) return;
    bool truth = false;
    if (ScriptReportModel* model = scriptReportModel(); model && !c.wordFailed)
        truth = model->unitInCurrentRegion(c.word).value_or(false);
    conditionalBlocks(c, truth);
}

void forever(RunContext& c) { conditionalBlocks(c, true); }

namespace {

// The condition of #while: the leading integer of the word's text (an
// integer's text is its decimal form, so it needs no text).
long loopCondition(RunContext& c) {
    if (c.wordFailed) return 0;
    return c.value.isInteger() ? c.value.intPart() : leadingInteger(c.value.text());
}

}  // namespace

void whileLoop(RunContext& c) {
    if (c.inMetaCommand()) reportAt(c, "FEHLER: #while ist nur in Prozeduren erlaubt!");
    const size_t conditionPosition = c.position;
    LoopLevel level(c);
    for (;;) {
        c.position = conditionPosition;
        bool ran = false;
        // A pass in which a block or a call was refused at the depth limit
        // ends the loop: what was refused cannot change the condition, and
        // every further pass would only be refused again (or, with a loop
        // at each level of a recursion, multiply the passes without end).
        const uint64_t refusals = depthRefusals();
        if (const int pass = preparedLoopPass(c, conditionPosition); pass >= 0) {
            ran = pass == 1;
        } else {
            fetchValue(c);
            if (c.atTerminator()) {
                reportAt(c, "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!");
                return;
            }
            if (loopCondition(c) == 0) {
                if (!runBlock(c, false)) return;
                break;
            }
            ran = runBlock(c, true);
        }
        if (ran && depthRefusals() != refusals) break;
        if (ran) continue;
        if (c.unwind == Unwind::Continue) {
            c.unwind = Unwind::None;
            continue;
        }
        if (c.unwind != Unwind::Break) return;  // a missing brace (reported), or #return
        c.unwind = Unwind::None;
        c.position = conditionPosition;
        fetchWord(c, true);
        if (!runBlock(c, false)) return;
        break;
    }
    fetchWord(c, true);
}

void breakStatement(RunContext& c) {
    if (c.loopDepth > 0) {
        c.unwind = Unwind::Break;
        return;
    }
    reportAt(c, "FEHLER: #break ausserhalb von Schleifen benutzt!");
}

void continueStatement(RunContext& c) {
    if (c.loopDepth > 0) {
        c.unwind = Unwind::Continue;
        return;
    }
    reportAt(c, "FEHLER: #continue ausserhalb von Schleifen benutzt!");
}

void returnStatement(RunContext& c) {
    if (c.inFunction()) {
        fetchValue(c);
        if (c.atTerminator())
            c.returnValue = CValue();
        else if (c.value.isReference())
            c.returnValue = c.value.deref();
        else
            c.returnValue = std::move(c.value);
        c.unwind = Unwind::Return;
        return;
    }
    if (c.inMetaCommand()) {
        reportAt(c, "FEHLER: #return direkt im Zug verwendet!");
        return;
    }
    if (!c.nextIsTerminator()) {
        reportAt(c, "FEHLER: #return <expr> ausserhalb von Funktionen benutzt!");
        return;
    }
    c.returnValue = CValue();
    c.unwind = Unwind::Return;
}

}  // namespace tavelin::statements
