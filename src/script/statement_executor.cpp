// The statement loop, the word step and text lines.
//
// The loop works on the words as split by the loader and on what finish()
// decided about them, so the only per-word work at run time is the
// evaluation itself (whose parsed tree each word keeps in its definition).
// Once a word has its tree, the commonest statements take shorter ways
// that end in the same state: an assignment goes straight to its variable,
// an integer sum or comparison is computed without values, a function that
// only returns such a sum skips the statement loop (and, called from an
// integer sum being assigned, the evaluator too), and a #while whose body is
// assignments alone runs its passes without the general statement loop.
// With a debugger hook installed every statement takes the general way.
#include "script/statement_executor.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "output/diagnostics.h"
#include "output/format.h"
#include "output/settings.h"
#include "script/definition_registry.h"
#include "script/evaluator.h"
#include "script/external_statements.h"
#include "script/keyword_statements.h"
#include "script/keyword_table.h"
#include "script/run_limit.h"
#include "script/script_calls.h"
#include "script/script_debugger_hooks.h"

namespace tavelin {
namespace {

CValArray*& outputSlot() {
    static CValArray* output = nullptr;
    return output;
}

// Keeps the executing statement's output list for calls made from it.
class OutputScope {
public:
    explicit OutputScope(CValArray* output) : saved_(outputSlot()) { outputSlot() = output; }
    ~OutputScope() { outputSlot() = saved_; }
    OutputScope(const OutputScope&) = delete;
    OutputScope& operator=(const OutputScope&) = delete;

private:
    CValArray* saved_;
};

// Blocks and calls nest on the machine stack; deeper than this a block is
// refused, so that a script nesting without end cannot exhaust the stack.
constexpr int kMaxRunDepth = 1000;

int& runDepth() {
    static int depth = 0;
    return depth;
}

// When the outermost run ends no script statement executes any more, and
// messages of the program must not carry the last statement's position.
// While a run lasts, an error it repeats is counted, not written again.
class RunDepth {
public:
    RunDepth() { ++runDepth(); }
    ~RunDepth() {
        if (--runDepth() == 0) currentScriptPosition() = ScriptPosition();
    }
    RunDepth(const RunDepth&) = delete;
    RunDepth& operator=(const RunDepth&) = delete;

private:
    RepeatedErrorsHeld held_{outputSlot()};
};

// Makes the next word the current word, except for its text in c.word.
[[gnu::always_inline]] inline void step(RunContext& c) {
    const size_t size = c.definition->words.size();
    c.wordIndex = c.position < size ? c.position++ : size;
    c.value = CValue();
    c.designated = nullptr;
    c.wordFailed = false;
    c.wordWasAssignment = false;
}

// Makes the next word the current word without looking at it.
void advance(RunContext& c) {
    const size_t size = c.definition->words.size();
    c.wordIndex = c.position < size ? c.position++ : size;
    c.word.assign(c.rawWord());
    c.value = CValue();
    c.designated = nullptr;
    c.wordFailed = false;
    c.wordWasAssignment = false;
}

// The file changes with the definition; comparing the texts for every word
// would cost more than the word. A call goes from the caller's definition to
// the callee's and back, mostly within one file: then the texts are equal,
// and the other string is remembered as one that needs no copy either, while
// the definitions stay as they are (a new one may take a freed one's place,
// with another file name of the same length).
struct FileMemory {
    const std::string* last = nullptr;   // what position.file was copied from or found equal to
    const std::string* other = nullptr;  // another string found equal to position.file
    uint64_t lastGeneration = 0;         // the definitions' generation when `last` was set
    uint64_t otherGeneration = 0;        // the definitions' generation when `other` was found
};

[[gnu::noinline]] void changeFile(ScriptPosition& position, FileMemory& memory,
                                  const std::string& file) {
    const uint64_t generation = definitionGeneration();
    if (position.file.size() == file.size() && memory.other == &file &&
        memory.otherGeneration == generation && memory.lastGeneration == generation) {
        std::swap(memory.last, memory.other);
        return;
    }
    if (position.file == file) {
        memory.other = memory.lastGeneration == generation ? memory.last : nullptr;
        memory.otherGeneration = generation;
    } else {
        position.file = file;
        memory.other = nullptr;
    }
    memory.last = &file;
    memory.lastGeneration = generation;
}

// The position of word `line` of `file`: where diagnostics of the program
// say the script stands.
inline void updatePosition(const std::string& file, long line) {
    static FileMemory memory;
    static ScriptPosition& position = currentScriptPosition();
    const uint64_t generation = definitionGeneration();
    if (memory.last == &file && memory.lastGeneration == generation &&
        position.file.size() == file.size()) [[likely]] {
    } else if (memory.other == &file && position.file.size() == file.size() &&
               memory.otherGeneration == generation && memory.lastGeneration == generation) {
        std::swap(memory.last, memory.other);  // a call into a function of the same file, or back
    } else {
        changeFile(position, memory, file);
    }
    position.line = line;
}

inline void updatePosition(const RunContext& c) { updatePosition(c.fileName(), c.line()); }

// A word that ends a statement belongs to that statement: a message about
// a missing argument names the statement's line, not the next one, where
// the ":" that ends a line stands.
std::string where(const RunContext& c) {
    long line = c.atTerminator() && c.wordIndex > 0 ? c.lineOf(c.wordIndex - 1) : c.line();
    return formatText("%s(%ld) : ", c.fileName().c_str(), line);
}

// A text-line word: strings with '|' as a double quote, floats as their
// integer part, everything else as the word's text.
void contribute(const RunContext& c, std::string& line) {
    const CValue& v = c.value;
    if (!c.wordFailed && v.isString()) {
        for (char ch : v.str()) line += ch == '|' ? '"' : ch;
    } else if (!c.wordFailed && v.isFloat()) {
        line += std::to_string(v.intPart());
    } else {
        line += c.word;
    }
    line += ' ';
}

void textLine(RunContext& c) {
    std::string line;
    bool failed = false;
    int depth = 0;
    while (!c.atEnd()) {
        WordClass k = c.wordClass();
        if (k == WordClass::Separator && depth == 0) break;
        if (k == WordClass::Close) {
            if (depth == 0) break;
            --depth;
        }
        if (k == WordClass::Open) ++depth;
        contribute(c, line);
        failed |= c.wordFailed;
        fetchWord(c, true);
    }
    if (line.empty()) return;
    statements::writeLine(c, failed ? "; " + line : std::move(line));
}

void externalStatement(RunContext& c) {
    if (const KeywordStatement* handler = keywordStatement(c.rawWord())) {
        (*handler)(c);
        return;
    }
    reportAt(c, formatText("FEHLER: '%s' ist kein gueltiger Befehl!", c.word.c_str()));
}

void keywordStatement(RunContext& c, Keyword k) {
    using namespace statements;
    switch (k) {
        case Keyword::After: after(c); break;
        case Keyword::Array: declareContainers(c, false); break;
        case Keyword::Assert: assertion(c); break;
        case Keyword::Break: breakStatement(c); break;
        case Keyword::Call: callStatement(c); break;
        case Keyword::Config: externalStatement(c); break;
        case Keyword::Continue: continueStatement(c); break;
        case Keyword::Debug: debug(c); break;
        case Keyword::Default: defaultOrders(c); break;
        case Keyword::Dict: declareContainers(c, true); break;
        case Keyword::Error: error(c); break;
        case Keyword::Every: every(c); break;
        case Keyword::Forever: forever(c); break;
        case Keyword::If: ifStatement(c); break;
        case Keyword::IfRegion: ifRegion(c); break;
        case Keyword::IfUnit: ifUnit(c); break;
        case Keyword::Input: input(c); break;
        case Keyword::Message: message(c); break;
        case Keyword::Next: next(c); break;
        case Keyword::NoTrace: notrace(c); break;
        case Keyword::Return: returnStatement(c); break;
        case Keyword::Sort: sort(c); break;
        case Keyword::Table: externalStatement(c); break;
        case Keyword::Tag: tag(c); break;
        case Keyword::Trace: trace(c); break;
        case Keyword::Var: declareVariables(c); break;
        case Keyword::Warning: warning(c); break;
        case Keyword::While: whileLoop(c); break;
        case Keyword::Count: break;
    }
}

void unevaluatedFirstWord(RunContext& c) {
    int k = c.definition->keywords[c.wordIndex];
    if (k >= 0) {
        keywordStatement(c, static_cast<Keyword>(k));
        return;
    }
    std::string_view w = c.rawWord();
    if (w.starts_with('{')) {
        reportAt(c, "FEHLER: Unerwarteter Beginn eines Befehlsblocks!");
    } else if (!w.starts_with('#')) {
        textLine(c);
    } else if (w == "#proc" || w == "#func" || w == "#const" || w == "#include") {
        reportAt(c, formatText("FEHLER: '%s' Ist nicht innerhalb von Bloecken erlaubt! Vermutlich "
                               "fehlt davor ein schliessendes '}'.",
                               c.word.c_str()));
    } else {
        reportAt(c, formatText("FEHLER: '%s' ist kein gueltiger Befehl!", c.word.c_str()));
    }
}

// The statement at the next word is one assignment ($s=$s+1) that the word
// list ends right after: the commonest statement of loop bodies. Known only
// once the word has been evaluated (its tree is kept then); a word with
// inplace expansion or one that failed to parse never gets a tree.
const AssignmentNode* assignmentAt(const Definition& d, size_t i) {
    if (i + 1 >= d.words.size() || i >= d.trees.size() || d.classes[i] != WordClass::Expression)
        return nullptr;
    const WordClass next = d.classes[i + 1];
    if (next != WordClass::Separator && next != WordClass::Close) return nullptr;
    const Node* root = d.trees[i].get();
    if (!root || root->kind != NodeKind::Assignment) return nullptr;
    return static_cast<const AssignmentNode*>(root);
}

const AssignmentNode* assignmentStatement(const RunContext& c) {
    return assignmentAt(*c.definition, c.position);
}

// An operand of a chain (0 the first).
const Node& operandAt(const ChainNode& chain, size_t i) {
    return i == 0 ? *chain.first : *chain.rest[i - 1].operand;
}

// Folds operands [from, to) of `chain` into `value` (to an empty `value`
// for from 0) while they are integers; false as soon as one is not.
bool integerOperands(VariableMap* locals, const ChainNode& chain, size_t from, size_t to,
                     int32_t& value) {
    for (size_t i = from; i < to; ++i) {
        int32_t operand = 0;
        if (!integerValue(locals, operandAt(chain, i), operand)) return false;
        if (i == 0)
            value = operand;
        else if (!integerStep(chain.rest[i - 1].op, value, operand, value))
            return false;
    }
    return true;
}

constexpr size_t kMaxPreparedArguments = 8;

// $s=$s+f($i%100), with f a function that only returns an integer sum: the
// whole statement in integers, f's bookkeeping included. Everything that
// could send it the general way (an operand that is no integer, a constant
// named f, a refused call, a zero divisor, a missing target) is checked
// before the call counts, since the general way would call f again: false
// then, with nothing done that anyone could see.
bool assignWithIntegerCall(RunContext& c, const AssignmentNode& node) {
    const PathNode& target = *node.target;
    if (!node.value || node.value->kind != NodeKind::Chain || !target.isVariable ||
        target.isReturn || !target.steps.empty() || target.hasCall)
        return false;
    const auto& chain = static_cast<const ChainNode&>(*node.value);
    if (chain.callOperand < 0 || siteFunctionCaller() != &callFunctionAt) return false;
    const size_t at = static_cast<size_t>(chain.callOperand);
    const auto& call = static_cast<const PathNode&>(operandAt(chain, at));
    int32_t value = 0;
    if (!integerOperands(c.locals, chain, 0, at, value)) return false;
    const CValue* known = globalOrConstantOf(call);
    if ((known && !known->isNone()) || call.arguments.size() > kMaxPreparedArguments) return false;
    int32_t arguments[kMaxPreparedArguments];
    for (size_t i = 0; i < call.arguments.size(); ++i)
        if (!integerValue(c.locals, *call.arguments[i], arguments[i])) return false;
    IntegerCall prepared;
    if (expressionCallsAtLimit() ||
        !prepared.prepare(call.site, call.head, arguments, call.arguments.size()))
        return false;
    if (at == 0)
        value = prepared.value();
    else if (!integerStep(chain.rest[at - 1].op, value, prepared.value(), value))
        return false;
    if (!integerOperands(c.locals, chain, at + 1, chain.rest.size() + 1, value)) return false;
    bool local = false;
    CValue* variable = lookUpVariable(c.locals, target, local);
    if (!variable || variable->isContainer()) return false;
    prepared.commit();
    storeInteger(*variable, value);
    return true;
}

// Runs such a statement: what fetching the word with evaluation and then its
// terminator does, without the word's text (nobody looks at it). An integer
// value goes straight into its variable; the others through the evaluator.
void assignment(RunContext& c, const AssignmentNode& node) {
    step(c);
    updatePosition(c);
    const bool withCall = node.value && node.value->kind == NodeKind::Chain &&
                          static_cast<const ChainNode&>(*node.value).callOperand >= 0;
    if (!(withCall ? assignWithIntegerCall(c, node) : assignInteger(c.locals, node))) {
        const Definition& d = *c.definition;
        const std::string& raw = d.words[c.wordIndex];
        Evaluator evaluator(c.locals, raw, statements::declarationsRequired(), d.inplace);
        evaluator.setPosition(c.fileName(), c.line());
        evaluator.useTreeSlot(&d.trees[c.wordIndex]);
        evaluator.discardAssignedValue();
        bool isAssignment = false;
        int code = evaluator.evaluate(c.value, isAssignment);
        if (code != 0 || c.value.isError()) {
            c.word.assign(raw);
            reportAt(c, formatText("FEHLER: Ausdruck ungueltig '%s': %s", c.word.c_str(),
                                   c.value.str().c_str()));
        }
    }
    step(c);  // to the terminator, whose text nobody looks at either
    updatePosition(c);
}

// Runs statements until "}" or the end; `reportStrayClose` for the
// outermost level of a run from position 0.
void runStatements(RunContext& c, bool reportStrayClose) {
    OutputScope scope(c.output);
    RunDepth depth;
    for (;;) {
        ScriptDebugger* debugger = scriptDebugger();
        if (debugger) debugger->beforeStatement(c);
        beginStatement();
        const AssignmentNode* assigned = debugger ? nullptr : assignmentStatement(c);
        if (assigned) {
            assignment(c, *assigned);  // ends at its terminator
        } else {
            fetchWord(c, true, true);
            if (c.wordWasAssignment || c.wordFailed) {
                fetchWord(c, true, false);
            } else if (!c.atTerminator()) {
                if (c.wordClass() == WordClass::Unevaluated || c.wordClass() == WordClass::Open)
                    unevaluatedFirstWord(c);
                else
                    textLine(c);
            }
        }
        if (c.unwind != Unwind::None) return;  // #break, #continue, #return
        if (!c.atTerminator()) {
            if (lastErrorStatement() != statementCount())
                reportAt(c, "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!");
            while (!c.atTerminator()) advance(c);
        }
        if (c.atEnd()) return;
        if (c.wordClass() == WordClass::Close) {
            if (reportStrayClose) reportAtLine(c, c.line(), "FEHLER: Unerwartetes '}' gefunden!");
            return;
        }
    }
}

}  // namespace

void reportAt(const RunContext& context, const std::string& text) {
    report(context.output, where(context) + text);
}

void reportAtLine(const RunContext& context, long line, const std::string& text) {
    report(context.output, formatText("%s(%ld) : ", context.fileName().c_str(), line) + text);
}

void reportAtWithoutContext(const RunContext& context, const std::string& text) {
    report(nullptr, where(context) + text);
}

CValArray* currentOutputList() { return outputSlot(); }

// fetchWord and fetchValue; `wantText` false leaves an evaluated word's own
// text in c.word instead of its value's text.
void fetch(RunContext& c, bool evaluate, bool allowAssignment, bool wantText);

long leadingInteger(std::string_view text) {
    std::string s(text.substr(0, 64));
    return std::strtol(s.c_str(), nullptr, 10);
}

void fetchWord(RunContext& c, bool evaluate, bool allowAssignment) {
    fetch(c, evaluate, allowAssignment, true);
}

void fetchValue(RunContext& c) { fetch(c, true, false, false); }

void fetch(RunContext& c, bool evaluate, bool allowAssignment, bool wantText) {
    step(c);
    const Definition& d = *c.definition;
    if (c.wordIndex >= d.words.size()) {
        c.word.clear();
        return;
    }
    const std::string& raw = d.words[c.wordIndex];
    const WordClass kind = d.classes[c.wordIndex];
    // An expression evaluated successfully gets its value's text as its
    // word; its own text is copied only when that is what the word is.
    if (!evaluate || kind != WordClass::Expression) c.word.assign(raw);
    updatePosition(c);
    switch (kind) {
        case WordClass::Separator:
        case WordClass::Open:
        case WordClass::Close:
        case WordClass::Unevaluated:
            return;
        case WordClass::PlainVariable: {
            CValue* variable = findVariable(c.locals, c.word);
            if (!variable) {
                if (evaluate) {
                    reportAt(c, formatText("FEHLER: Unbekannte Variable '%s'!", c.word.c_str()));
                    c.wordFailed = true;
                    c.value = CValue::error("Unbekannte Variable");
                }
                return;
            }
            c.designated = variable;
            if (evaluate) {
                c.value = variable->deref();
                if (wantText) {
                    c.word.clear();
                    c.value.appendText(c.word);
                }
            }
            return;
        }
        case WordClass::Expression:
            break;
    }
    if (!evaluate) {
        c.designated = resolveContainerPath(c.locals, raw);
        return;
    }
    if (c.wordIndex < d.trees.size()) {
        // A sum or comparison of integers (a loop condition, a #return value):
        // what the evaluator would give, without one.
        const Node* root = d.trees[c.wordIndex].get();
        int32_t n = 0;
        if (root && root->kind == NodeKind::Chain && integerValue(c.locals, *root, n)) {
            c.value = CValue(n);
            if (wantText) {
                c.word.clear();
                c.value.appendText(c.word);
            }
            return;
        }
    }
    Evaluator evaluator(c.locals, raw, statements::declarationsRequired(), d.inplace);
    evaluator.setPosition(c.fileName(), c.line());
    if (c.wordIndex < d.trees.size()) evaluator.useTreeSlot(&d.trees[c.wordIndex]);
    // An assignment statement's value and text are never looked at.
    if (allowAssignment) evaluator.discardAssignedValue();
    bool assignment = false;
    int code = evaluator.evaluate(c.value, assignment);
    const bool keepsItsText = !wantText || (assignment && allowAssignment);
    if (code != 0 || c.value.isError() || keepsItsText) c.word.assign(raw);
    if (code != 0 || c.value.isError()) {
        reportAt(c, formatText("FEHLER: Ausdruck ungueltig '%s': %s", c.word.c_str(),
                               c.value.str().c_str()));
        c.wordFailed = true;
        if (!c.value.isError()) c.value = CValue::error(c.value.text());
    } else if (keepsItsText) {
        c.designated = evaluator.designated();
    } else {
        c.word.clear();
        c.value.appendText(c.word);
        c.designated = evaluator.designated();
    }
    if (assignment) {
        c.wordWasAssignment = true;
        if (!allowAssignment) reportAt(c, "FEHLER: Zuweisung in Anweisung oder Ausdruck verwendet!");
    }
}

namespace {

constexpr size_t kMaxPreparedStatements = 16;

// The body of a #while whose condition stands at `condition`, when it is
// "{" and then up to kMaxPreparedStatements assignment statements alone
// (each one that assignmentStatement finds, into `statements`): their
// number, else 0.
size_t assignmentBody(const Definition& d, size_t condition, const AssignmentNode** statements) {
    const size_t open = condition + 1;
    if (open >= d.words.size() || d.classes[open] != WordClass::Open) return 0;
    size_t i = open + 1;
    for (size_t n = 0; n < kMaxPreparedStatements;) {
        statements[n] = assignmentAt(d, i);
        if (!statements[n++]) return 0;
        if (d.classes[i + 1] == WordClass::Close) return n;
        i += 2;
    }
    return 0;
}

// What runBlock does once its statements have run.
bool blockEnd(RunContext& c) {
    if (c.unwind != Unwind::None) return false;
    if (c.atEnd() || c.wordClass() != WordClass::Close) {
        reportAt(c, "FEHLER: '}' am Ende eines Komandoblocks erwartet!");
        return false;
    }
    return true;
}

}  // namespace

int preparedLoopPass(RunContext& c, size_t condition) {
    const Definition& d = *c.definition;
    if (scriptDebugger() || condition >= d.trees.size() ||
        d.classes[condition] != WordClass::Expression || runDepth() >= kMaxRunDepth)
        return -1;
    const Node* test = d.trees[condition].get();
    int32_t truth = 0;
    if (!test || test->kind != NodeKind::Chain || !integerValue(c.locals, *test, truth) ||
        truth == 0)
        return -1;
    const AssignmentNode* statements[kMaxPreparedStatements];
    const size_t count = assignmentBody(d, condition, statements);
    if (count == 0) return -1;
    const size_t close = condition + 2 * count + 1;
    // Where fetching the condition and then the "{" leaves the context.
    c.wordIndex = condition;
    updatePosition(c);
    c.wordIndex = condition + 1;
    c.position = condition + 2;
    c.value = CValue();
    c.designated = nullptr;
    c.wordFailed = false;
    c.wordWasAssignment = false;
    if (c.word.size() != 1 || c.word[0] != '{') c.word.assign("{");
    updatePosition(c);
    {
        // The statement loop of the block, one assignment after the other.
        OutputScope scope(c.output);
        RunDepth depth;
        for (size_t i = 0; i < count; ++i) {
            if (scriptDebugger()) break;  // installed by a statement: it sees the others
            beginStatement();
            assignment(c, *statements[i]);
        }
    }
    if (c.position < close) runStatements(c, false);
    return blockEnd(c) ? 1 : 0;
}

void run(RunContext& context, size_t start) {
    context.position = start;
    if (start == 0 && !context.definition->words.empty() && context.definition->words[0] == "//")
        context.position = 1;
    runStatements(context, start == 0);
}

namespace {
uint64_t refusalCount = 0;
}  // namespace

uint64_t depthRefusals() { return refusalCount; }
void countDepthRefusal() { ++refusalCount; }

bool runBlock(RunContext& c, bool execute) {
    fetchWord(c, false);
    if (c.atEnd() || c.wordClass() != WordClass::Open) {
        reportAt(c, "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!");
        return false;
    }
    if (execute && runDepth() >= kMaxRunDepth) {
        countDepthRefusal();
        reportAt(c, "FEHLER: Ueberlauf der Rekursionstiefe.");
        execute = false;
    }
    if (execute) {
        runStatements(c, false);
    } else {
        int depth = 1;
        for (;;) {
            advance(c);
            if (c.atEnd()) break;
            if (c.wordClass() == WordClass::Open) ++depth;
            if (c.wordClass() == WordClass::Close && --depth == 0) break;
        }
    }
    return blockEnd(c);
}

namespace {

// The word of `d`'s body that a body made of "{ #return <expression> }"
// returns, or null for any other body.
const Node* returnedExpression(const Definition& d) {
    const size_t open = d.bodyStart;
    if (open + 3 >= d.words.size() || d.trees.size() != d.words.size()) return nullptr;
    if (d.classes[open] != WordClass::Open || d.classes[open + 3] != WordClass::Close ||
        d.keywords[open + 1] != static_cast<int8_t>(Keyword::Return) ||
        d.classes[open + 2] != WordClass::Expression)
        return nullptr;
    return d.trees[open + 2].get();
}

}  // namespace

bool integerReturnValue(const Definition& d, VariableMap& locals, int32_t& value) {
    if (scriptDebugger() || runDepth() >= kMaxRunDepth || !d.isFunction()) return false;
    const Node* returned = returnedExpression(d);
    return returned && returned->kind == NodeKind::Chain && integerValue(&locals, *returned, value);
}

// What the statement loop does on its way: one level of blocks, one
// statement counted (where the run-time limit may strike, at the "{"), and
// the position of the last word it fetched.
void countIntegerReturn(const Definition& d) {
    updatePosition(d.file, d.lines[d.bodyStart]);
    RunDepth depth;
    beginStatement();
    updatePosition(d.file, d.lines[d.bodyStart + 2]);
}

bool runIntegerReturn(const Definition& d, VariableMap& locals, int32_t& value) {
    if (!integerReturnValue(d, locals, value)) return false;
    countIntegerReturn(d);
    return true;
}

void runMetaCommand(std::string& text, const std::string& file, long line, CValArray* output,
                    MetaHome home) {
    std::shared_ptr<const Definition> definition = preparedMetaCommand(text);
    VariableMap locals;
    MetaCommand meta;
    meta.text = &text;
    meta.home = home;
    RunContext context;
    context.definition = definition.get();
    context.file = &file;
    context.lineOffset = line;
    context.locals = &locals;
    context.output = output;
    context.meta = &meta;
    run(context, 0);
}

}  // namespace tavelin
