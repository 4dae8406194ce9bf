// The call mechanism: lookup, the callee's locals, the call stack, the
// depth limit and the write-back of reference parameters.
//
// Reference parameters are written back by looking the caller's variable or
// container up again by its word after the body has run, not through a
// pointer kept from before: the body may have changed the containers that
// such a pointer pointed into. A function's local map outlives its call and
// serves the next one (see KeptFrame): small functions called in loops are
// the commonest calls, and building their map anew cost more than the body.
// A call from an expression finds its definition through the call site's
// memory (callFunctionAt), so a loop looks no name up; a statement that adds
// a small function's integer result to integers calls it through
// IntegerCall, which works the value out before anything counts.
#include "script/script_calls.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output_channel.h"
#include "script/definition_registry.h"
#include "script/evaluator.h"
#include "script/function_registry.h"
#include "script/keyword_statements.h"
#include "script/script_debugger_hooks.h"
#include "script/script_exceptions.h"
#include "script/statement_executor.h"

namespace tavelin {

// The local map of a finished function call, kept for the next call of the
// same function. A call fills it with the same names as a fresh map would
// get, so the variables stay where they are and the places that the body's
// expressions remembered for them stay right (VariableMap's identity). A
// map is only reused while it holds exactly those names (same identity,
// same size) and no value carries a type lock, which an assignment would
// keep; otherwise the call starts from an empty map.
struct KeptFrame {
    DefinitionPtr definition;  // keeps the address from being reused for another one
    std::unique_ptr<VariableMap> locals;  // on the heap: moving a map changes its identity
    size_t size = 0;
    uint64_t identity = 0;
    // The variables the call's assignments went to, in their order; empty
    // while the map is to be filled by name.
    std::vector<CValue*> slots;
};

namespace {

// One running call. A function call from an expression keeps its name and
// arguments and is described only when the stack is listed (that is rare,
// the calls are many); the others keep their description.
struct CallRecord {
    const std::string* name = nullptr;              // function calls only
    const std::vector<CValue>* arguments = nullptr;  // function calls only
    std::string description;
};

// At namespace scope: a function's static would be checked on every call.
constinit std::vector<CallRecord> runningCalls;

std::vector<CallRecord>& stack() { return runningCalls; }

class CallFrame {
public:
    explicit CallFrame(std::string description) {
        stack().push_back(CallRecord{nullptr, nullptr, std::move(description)});
    }
    CallFrame(const std::string& name, const std::vector<CValue>& arguments) {
        CallRecord& record = stack().emplace_back();
        record.name = &name;
        record.arguments = &arguments;
        // A reference argument's target may change while the call runs; the
        // description shows the value it had when the call was made.
        for (const CValue& argument : arguments) {
            if (argument.isReference()) {
                record.description = describe(record);
                record.name = nullptr;
                break;
            }
        }
    }
    ~CallFrame() { stack().pop_back(); }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

    static std::string describe(const CallRecord& record) {
        if (!record.name) return record.description;
        std::string text = "#func " + *record.name;
        for (const CValue& argument : *record.arguments) {
            text += ' ';
            argument.deref().appendText(text);
        }
        return text;
    }
};

bool tooDeep() { return stack().size() >= static_cast<size_t>(kMaxScriptCallDepth); }

constexpr const char* kTooDeep = "Ueberlauf der Rekursionstiefe.";

// "#ARG<i>" and "#REF<i>": made once per number, not for every call.
const std::string& numbered(const char* prefix, size_t i) {
    static std::deque<std::string> names[2];  // a deque keeps the texts in place as it grows
    std::deque<std::string>& known = names[prefix[1] == 'A' ? 0 : 1];
    while (known.size() <= i) known.push_back(prefix + std::to_string(known.size()));
    return known[i];
}

const std::string kReturn = "$RETURN";

// Where a function's $RETURN lives in its local map, while the map has the
// identity noted (no variable has left it).
struct ReturnSlot {
    CValue* variable = nullptr;
    uint64_t identity = 0;
};

// Runs the body of `definition` in a fresh context; #return ends it. The
// value of a function's #return goes to $RETURN, through `slot` when it is
// still right.
void runBody(const Definition& definition, VariableMap& locals, CValArray* output,
             ReturnSlot slot = {}) {
    RunContext callee;
    callee.definition = &definition;
    callee.locals = &locals;
    callee.output = output;
    callee.position = definition.bodyStart;
    runBlock(callee, true);
    if (callee.unwind == Unwind::Return && definition.isFunction())
        (slot.identity == locals.identity() ? *slot.variable : locals[kReturn]) =
            std::move(callee.returnValue);
    if (ScriptDebugger* debugger = scriptDebugger()) debugger->callReturned(callee);
}

// How an argument word of #call named something the body may write back.
struct ArgumentWord {
    size_t index;
    std::string word;
    enum class Names { Nothing, Variable, Container } names;
};

CValue* lookUpAgain(VariableMap* locals, const ArgumentWord& a) {
    if (a.names == ArgumentWord::Names::Variable) return findVariable(locals, a.word);
    return resolveContainerPath(locals, a.word);
}

// Appends the text of a value as a word of a meta-command, as the next run
// reads it back: a string quoted, an array as its literal. False for what
// no word can hold (a dictionary, or an array holding one or nothing).
bool appendWord(std::string& out, const CValue& value, bool inArray) {
    const CValue& v = value.deref();
    if (v.isString()) {
        out += '\'';
        for (char ch : v.str()) {
            if (ch == '\'' || ch == '\\') out += '\\';
            out += ch;
        }
        out += '\'';
        return true;
    }
    if (v.isArray()) {
        out += '[';
        bool first = true;
        for (const CValue& element : v.items()) {
            if (!first) out += ',';
            first = false;
            if (!appendWord(out, element, true)) return false;
        }
        out += ']';
        return true;
    }
    if (v.isDictionary() || (inArray && (v.isNone() || v.isError()))) return false;
    out += v.text();
    return true;
}

// `refused` reports a value that cannot be written into the command; its
// word then stays as it was.
void writeBack(RunContext& caller, const Definition& callee, VariableMap& locals,
               const std::vector<ArgumentWord>& args,
               const std::function<void(const std::string&)>& refused) {
    const size_t declared = static_cast<size_t>(callee.parameterCount);
    const size_t last = callee.referenceVariadic ? std::max(declared, args.size()) : declared;
    for (size_t j = 1; j <= last; ++j) {
        const bool isDeclared = j <= declared;
        if (isDeclared ? !callee.parameterIsReference(static_cast<int>(j - 1))
                       : !callee.referenceVariadic)
            continue;
        const CValue* final =
            isDeclared ? findVariable(&locals, callee.parameterName(static_cast<int>(j - 1)))
                       : findVariable(&locals, numbered("#ARG", j));
        if (!final || j > args.size()) continue;
        const ArgumentWord& a = args[j - 1];
        if (a.names != ArgumentWord::Names::Nothing) {
            if (CValue* target = lookUpAgain(caller.locals, a)) target->assign(*final);
        } else if (caller.meta) {
            std::string word;
            if (appendWord(word, *final, false))
                replaceWord(caller.meta->replaced, a.index, std::move(word));
            else
                refused(isDeclared ? std::string(callee.parameterName(static_cast<int>(j - 1)))
                                   : numbered("#ARG", j));
        }
    }
    if (caller.meta) *caller.meta->text = joinWords(*caller.definition, caller.meta->replaced);
}

constexpr size_t kKeptFrames = 16;

// Oldest first; a frame is on the heap so that taking and keeping it moves
// one pointer.
constinit std::vector<std::unique_ptr<KeptFrame>> frameStore;

std::vector<std::unique_ptr<KeptFrame>>& keptFrames() { return frameStore; }

// Asked when the call has ended, while whatever its values refer to still
// exists.
bool reusable(const KeptFrame& frame) {
    const VariableMap& locals = *frame.locals;
    if (locals.identity() != frame.identity || locals.size() != frame.size) return false;
    for (const auto& entry : locals)
        if (entry.second.isReference() || entry.second.typeLocked()) return false;
    return true;
}

// A frame of its own for a call of `name`; it holds the registry's
// definition of `name` (the same one: the caller just found it).
std::unique_ptr<KeptFrame> newFrame(const std::string& name) {
    auto frame = std::make_unique<KeptFrame>();
    frame->definition = findDefinition(name);
    frame->locals = std::make_unique<VariableMap>();
    return frame;
}

// Where the kept frame of `definition` lies in the store; the store's size
// when there is none.
size_t keptIndex(const Definition& definition) {
    const std::vector<std::unique_ptr<KeptFrame>>& frames = keptFrames();
    for (size_t i = frames.size(); i-- > 0;)
        if (frames[i]->definition.get() == &definition) return i;
    return frames.size();
}

// Puts a frame fit for the next call into the store, which forgets its
// oldest one when full.
void storeFrame(std::unique_ptr<KeptFrame> frame) {
    std::vector<std::unique_ptr<KeptFrame>>& frames = keptFrames();
    if (frames.size() >= kKeptFrames) frames.erase(frames.begin());
    frames.push_back(std::move(frame));
}

// The kept frame of `definition`, taken out of the store, or a new one.
std::unique_ptr<KeptFrame> takeFrame(const Definition& definition, const std::string& name) {
    std::vector<std::unique_ptr<KeptFrame>>& frames = keptFrames();
    const size_t i = keptIndex(definition);
    if (i == frames.size()) return newFrame(name);
    std::unique_ptr<KeptFrame> frame = std::move(frames[i]);
    frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
    return frame;
}

// The kept frame of `definition` left in the store, or a new one put there.
KeptFrame& frameInPlace(const Definition& definition, const std::string& name) {
    std::vector<std::unique_ptr<KeptFrame>>& frames = keptFrames();
    if (const size_t i = keptIndex(definition); i < frames.size()) return *frames[i];
    storeFrame(newFrame(name));
    return *frames.back();
}

// insert_or_assign without making a key when the name is there already;
// gives the variable.
CValue* setLocal(VariableMap& locals, std::string_view name, const CValue& value) {
    auto it = locals.find(name);
    if (it != locals.end())
        it->second = value;
    else
        it = locals.emplace(std::string(name), value).first;
    return &it->second;
}

void keepFrame(std::unique_ptr<KeptFrame> frame) {
    if (!reusable(*frame)) {
        frame->locals->clear();
        frame->slots.clear();
    }
    storeFrame(std::move(frame));
}

// The refusals of a function call, as an error value in `result`; false
// when the call may go ahead.
bool refused(const Definition& definition, const std::string& name,
             const std::vector<CValue>& arguments, CValue& result) {
    if (!definition.isFunction()) {
        result = CValue::error(formatText(
            "Die Prozedur '#proc %s' kann nicht als Funktion aufgerufen werden!", name.c_str()));
        return true;
    }
    if (tooDeep()) {
        countDepthRefusal();
        result = CValue::error(kTooDeep);
        return true;
    }
    const size_t declared = static_cast<size_t>(definition.parameterCount);
    if (arguments.size() > declared) {
        result = CValue::error(formatText("Ueberzaehliges Argument '%s' fuer Funktion '%s'!",
                                          arguments[declared].deref().text().c_str(),
                                          name.c_str()));
        return true;
    }
    if (arguments.size() < declared) {
        result = CValue::error(formatText("Zu wenig Argumente fuer Funktion '%s'!", name.c_str()));
        return true;
    }
    return false;
}

// Puts the call's arguments (argument(i) for i from 0, already looked
// through references) into the frame: the same assignments, in the same
// order, to the same variables every time.
template <typename Argument>
void fillFrame(KeptFrame& kept, const Definition& definition, size_t count, Argument argument) {
    VariableMap& locals = *kept.locals;
    std::vector<CValue*>& slots = kept.slots;
    if (slots.empty()) {
        for (size_t i = 1; i <= count; ++i) {
            const CValue& value = argument(i - 1);
            slots.push_back(setLocal(locals, numbered("#ARG", i), value));
            slots.push_back(
                setLocal(locals, definition.parameterName(static_cast<int>(i - 1)), value));
        }
        slots.push_back(
            setLocal(locals, numbered("#ARG", 0), CValue::integer(static_cast<int32_t>(count))));
        slots.push_back(setLocal(locals, kReturn, CValue()));
    } else {
        size_t k = 0;
        for (size_t i = 0; i < count; ++i) {
            const CValue& value = argument(i);
            *slots[k++] = value;
            *slots[k++] = value;
        }
        *slots[k++] = CValue::integer(static_cast<int32_t>(count));
        *slots[k] = CValue();
    }
    kept.size = locals.size();
    kept.identity = locals.identity();
}

// callFunction once the definition is found.
bool callDefinition(const Definition& definition, const std::string& name,
                    const std::vector<CValue>& arguments, CValue& result) {
    if (refused(definition, name, arguments, result)) return false;
    std::unique_ptr<KeptFrame> kept = takeFrame(definition, name);
    VariableMap& locals = *kept->locals;
    fillFrame(*kept, definition, arguments.size(),
              [&arguments](size_t i) -> const CValue& { return arguments[i].deref(); });
    {
        CallFrame frame(name, arguments);
        int32_t value = 0;
        if (runIntegerReturn(definition, locals, value)) {
            result = CValue(value);
            // $RETURN, given away at once, ends as none, and no statement
            // touched the map, so it stays fit for the next call.
            storeFrame(std::move(kept));
            return true;
        }
        // $RETURN stays where it was put while no variable leaves the map.
        runBody(definition, locals, currentOutputList(),
                ReturnSlot{kept->slots.back(), kept->identity});
    }
    CValue& returned = locals.identity() == kept->identity ? *kept->slots.back() : locals[kReturn];
    if (returned.isReference())
        result = returned.deref();
    else
        result = std::move(returned);
    keepFrame(std::move(kept));
    return true;
}

// The definition a call site names now (see CallSite).
const Definition* siteDefinition(CallSite& site, const std::string& name) {
    const uint64_t generation = definitionGeneration();
    if (site.generation != generation) {
        site.definition = findDefinition(name).get();
        site.generation = generation;
    }
    return site.definition;
}

}  // namespace

std::vector<std::string> callStack() {
    std::vector<std::string> calls;
    calls.reserve(stack().size());
    for (const CallRecord& record : stack()) calls.push_back(CallFrame::describe(record));
    return calls;
}

bool callFunction(const std::string& name, const std::vector<CValue>& arguments, CValue& result) {
    DefinitionPtr definition = findDefinition(name);
    if (!definition) return false;
    return callDefinition(*definition, name, arguments, result);
}

bool callFunctionAt(CallSite& site, const std::string& name, const std::vector<CValue>& arguments,
                    CValue& result) {
    const Definition* definition = siteDefinition(site, name);
    if (!definition) return false;
    return callDefinition(*definition, name, arguments, result);
}

// The checks of callDefinition and runIntegerReturn, in the same order, with
// every refusal left to the general way. The call stack record is left out,
// as nothing can list the stack while the value is worked out, and the kept
// frame is used where it lies: the body makes no call that could want it
// meanwhile, and it stays as fit for the next call as a frame given back.
bool IntegerCall::prepare(CallSite& site, const std::string& name, const int32_t* arguments,
                          size_t count) {
    const Definition* definition = siteDefinition(site, name);
    if (!definition || !definition->isFunction() || tooDeep() ||
        count != static_cast<size_t>(definition->parameterCount))
        return false;
    KeptFrame& kept = frameInPlace(*definition, name);
    CValue argument;
    fillFrame(kept, *definition, count, [&](size_t i) -> const CValue& {
        argument = CValue(arguments[i]);
        return argument;
    });
    if (!integerReturnValue(*definition, *kept.locals, value_)) return false;
    definition_ = definition;
    return true;
}

void IntegerCall::commit() { countIntegerReturn(*definition_); }

bool callProcedure(const std::string& name, CValArray* output) {
    DefinitionPtr definition = findDefinition(name);
    if (!definition) return false;
    if (tooDeep()) {
        countDepthRefusal();
        report(output, std::string("FEHLER: ") + kTooDeep);
        return true;
    }
    VariableMap locals;
    CallFrame frame("#proc " + name);
    runBody(*definition, locals, output);
    return true;
}

void callStatement(RunContext& c) {
    fetchWord(c, true);
    const long callLine = c.line();
    const std::string name = c.atTerminator() ? std::string() : c.word;
    bool failed = c.wordFailed;
    DefinitionPtr definition = findDefinition(name);
    const bool procedure = definition && !definition->isFunction();
    const size_t declared = procedure ? static_cast<size_t>(definition->parameterCount) : 0;
    const bool variadic = procedure && definition->variadic;
    auto at = [&](const std::string& text) {
        report(c.output, formatText("%s(%ld) : ", c.fileName().c_str(), callLine) + text);
    };

    VariableMap locals;
    std::string description = "#proc " + name;
    std::vector<ArgumentWord> args;
    while (statements::argument(c)) {
        const size_t i = args.size() + 1;
        description += ' ' + c.word;
        failed |= c.wordFailed;
        ArgumentWord a{c.wordIndex, std::string(c.rawWord()), ArgumentWord::Names::Nothing};
        if (c.designated)
            a.names = c.wordClass() == WordClass::PlainVariable ? ArgumentWord::Names::Variable
                                                                : ArgumentWord::Names::Container;
        args.push_back(std::move(a));
        const CValue value = c.value.deref();
        locals[numbered("#ARG", i)] = value;
        if (i <= declared) {
            std::string parameter(definition->parameterName(static_cast<int>(i - 1)));
            locals[numbered("#REF", i)] = CValue(parameter);
            locals[std::move(parameter)] = value;
        } else if (procedure && !variadic) {
            at(formatText("Warnung: Ueberzaehliges Argument '%s' fuer Prozedur '%s'!", c.word.c_str(),
                          name.c_str()));
        }
    }
    locals["#ARG0"] = CValue::integer(static_cast<int32_t>(args.size()));
    locals["#REF0"] = CValue::integer(static_cast<int32_t>(declared));
    if (procedure && args.size() < declared) {
        if (!variadic) at(formatText("Warnung: Zu wenig Argumente fuer Prozedur '%s'!", name.c_str()));
        for (size_t j = args.size(); j < declared; ++j)
            locals[std::string(definition->parameterName(static_cast<int>(j)))] = CValue::integer(0);
    }
    if (definition && definition->isFunction()) {
        at(formatText("FEHLER: Funktion '#func %s' kann nicht mit #call aufgerufen werden!",
                      name.c_str()));
        return;
    }
    if (!definition) {
        at(formatText("FEHLER: Unbekannte Prozedur '%s'!", name.c_str()));
        return;
    }
    if (failed) return;
    if (tooDeep()) {
        countDepthRefusal();
        at(std::string("FEHLER: ") + kTooDeep);
        return;
    }
    {
        CallFrame frame(std::move(description));
        runBody(*definition, locals, c.output);
    }
    writeBack(c, *definition, locals, args, [&](const std::string& parameter) {
        at(formatText("FEHLER: Der Wert von '%s' laesst sich nicht in den Befehl '#call %s' "
                      "zurueckschreiben, das Argument bleibt unveraendert!",
                      parameter.c_str(), name.c_str()));
    });
}

void installScriptCalls() {
    setScriptFunctionCaller(
        [](const std::string& name, const std::vector<CValue>& arguments, CValue& result) {
            return callFunction(name, arguments, result);
        });
    setSiteFunctionCaller(&callFunctionAt);
    setLineFilterCaller([](const std::string& function, const std::string& line) {
        FilterResult outcome;
        CValue result;
        try {
            // A body that fails hands back its error value: that is a
            // failed call too, not a line to write.
            const bool ran = callFunction(function, {CValue(line)}, result);
            if (result.isError()) {
                outcome.error = result.str();
            } else if (ran) {
                outcome.ok = true;
                outcome.text = result.text();
            }
        } catch (const CTimeoutException&) {
            // The limit strikes again at the next statement of the template
            // loop; here the line is written as it is and the filter stays.
            outcome.ok = true;
            outcome.text = line;
        }
        return outcome;
    });
}

}  // namespace tavelin
