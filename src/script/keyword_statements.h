// The keyword statements, one function each, grouped in files by kind
// (blocks and loops, counters, declarations, messages, input, sorting, the
// report statements). Each starts with the keyword as the current word and
// leaves the word that ends its statement as the current word, or stops at
// a word the end-of-statement check will skip after an error it reported.
#pragma once

#include <string>

#include "output/settings.h"
#include "script/run_context.h"

namespace tavelin::statements {

// --- helpers shared by the statement files ---
// Fetches the next argument word with evaluation; false (without moving)
// when the statement has ended.
bool argument(RunContext& context);
// Moves to the word that ends the statement (evaluating a surplus word).
void finishStatement(RunContext& context);
// After the block of a condition: an optional else block, then the end.
void conditionalBlocks(RunContext& context, bool truth);
// The same for a statement that refused to run: neither block runs.
void skippedBlocks(RunContext& context);
// -fd: variables must be declared (asked for every word evaluated).
inline bool declarationsRequired() {
    static const RunSettings& s = settings();  // one object for the whole run
    return s.switches.on(Switch::DeclareVariables) || s.declareVariables;
}
// Appends a line to the run's output list (when there is one).
void writeLine(RunContext& context, std::string line);

// --- blocks and loops ---
void ifStatement(RunContext& context);
void ifRegion(RunContext& context);
void ifUnit(RunContext& context);
void forever(RunContext& context);
void whileLoop(RunContext& context);
void breakStatement(RunContext& context);
void continueStatement(RunContext& context);
void returnStatement(RunContext& context);

// --- counters ---
void after(RunContext& context);
void next(RunContext& context);
void every(RunContext& context);

// --- declarations ---
void declareContainers(RunContext& context, bool dictionary);
void declareVariables(RunContext& context);

// --- messages ---
void message(RunContext& context);
void error(RunContext& context);
void warning(RunContext& context);
void assertion(RunContext& context);
void debug(RunContext& context);

// --- console, sorting, report, trace ---
void input(RunContext& context);
void sort(RunContext& context);
void tag(RunContext& context);
void defaultOrders(RunContext& context);
void trace(RunContext& context);
void notrace(RunContext& context);

}  // namespace tavelin::statements
