// Evaluation of expression trees, and the evaluate() entry point with its
// choice between the cached tree and reading the text in one go.
#include "script/evaluator.h"

#include <cstdint>
#include <new>
#include <stdexcept>

#include "output/diagnostics.h"
#include "output/format.h"
#include "output/settings.h"
#include "script/expression_cache.h"
#include "script/expression_error.h"
#include "script/function_registry.h"
#include "script/object_access.h"
#include "text/names.h"

namespace tavelin {
namespace {

using Failure = CExpressionException;

// The copy into a std::string gives "%s" a terminated text, which a string_view does not promise.
// The format must hold exactly one "%s".
Failure named(int code, const char* format, std::string_view name) {
    return Failure::withMessage(code, formatText(format, std::string(name).c_str()));
}

// One message for two codes: assignTo passes kBadIndex when an index cannot be used for storing or
// removing, while evalContainerPath passes kSyntax when the form of the access is wrong.
Failure badContainerIndex(std::string_view name, int code) {
    return named(code, "Falsche Indizierung im Behaelter '%s'.", name);
}

CValue truthValue(bool b) {
    return CValue::integer(b ? 1 : 0);
}

// Shared by all evaluators of the process, because a call's body creates evaluators of its own and
// the limit has to count across them. expressionCallsAtLimit() reads the same number.
int& callDepth() {
    static int depth = 0;
    return depth;
}

// One function call from an expression; too many at once is error 10.
class CallDepth {
  public:
    // The limit is tested before the count goes up: a constructor that throws gets no destructor
    // call, so a count raised first would stay one too high for the rest of the run.
    CallDepth() {
        if (callDepth() >= kMaxCallDepth) throw Failure(kRecursionDepth);
        ++callDepth();
    }
    ~CallDepth() { --callDepth(); }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;
};

// The argument values of one function call. The vectors are kept for the
// next calls (calls nest, so there is a stack of them): a call then
// allocates nothing for its arguments.
struct ArgumentList {
    // Takes over a spare vector together with its capacity, and removes the emptied shell from the
    // stack. A nested call finds the next spare or starts with a fresh vector.
    ArgumentList() {
        if (!spare().empty()) {
            values = std::move(spare().back());
            spare().pop_back();
        }
    }
    // clear() destroys the values at the end of the call but leaves the memory in place for the
    // next one. At most kMaxCallDepth vectors are kept; a further one is simply freed.
    ~ArgumentList() {
        values.clear();
        if (spare().size() < kMaxCallDepth) spare().push_back(std::move(values));
    }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    static std::vector<std::vector<CValue>>& spare() {
        static std::vector<std::vector<CValue>> lists;
        return lists;
    }
    std::vector<CValue> values;
};

// The process-wide flag that tells the object model it resolves a target.
class TargetMode {
  public:
    // Tied to a scope so that the flag falls back to false even when the object handler throws. It
    // is set to false, not to its former value, so two of these must not be nested.
    TargetMode() { assignmentTargetFlag() = true; }
    ~TargetMode() { assignmentTargetFlag() = false; }
    TargetMode(const TargetMode&) = delete;
    TargetMode& operator=(const TargetMode&) = delete;
};

// A missing variable counts as 0. For "#ARG0" that means no arguments, so argumentTarget refuses
// each index instead of looking further.
int32_t integerVariable(VariableMap* locals, std::string_view name) {
    const CValue* v = findVariable(locals, name);
    return v ? v->intPart() : 0;
}

// Works without local variables. On failure `path` comes back empty and the details stand in
// lastEvaluationError().
bool parsePathText(std::string_view text, ObjectPath& path) {
    return readBlockPath(nullptr, text, path) == 0;
}

// The comma expression exists for its side effect: initialising this constant installs the parser
// during static initialisation, without anybody having to call it.
[[maybe_unused]] const bool kPathParserInstalled = (installObjectPathParser(), true);

}  // namespace


std::string_view Evaluator::file() const {
    return positionSet_ ? file_ : std::string_view(currentScriptPosition().file);
}

long Evaluator::line() const {
    return positionSet_ ? line_ : currentScriptPosition().line;
}

// "%.*s" takes the length along because the file name is a view. The message goes in as an
// argument, so a '%' in it prints as it is, and it brings its own line end.
void Evaluator::warn(const char* text) {
    std::string_view f = file();
    report(formatText("%.*s(%ld) : %s", static_cast<int>(f.size()), f.data(), line(), text));
}

// The token must be stored before the throw: fail() copies it into the error record, and
// evaluateEagerly() puts in a token of its own when it finds none. Callers without a return value
// behind this call rely on it not coming back.
void Evaluator::raise(const CExpressionException& failure, std::string_view token) {
    failedToken_.assign(token);
    throw failure;
}

// --- entry points -----------------------------------------------------------

int Evaluator::evaluate(CValue& result, bool& isAssignment) {
    // Finds the tree in three stages: the slot of the word, then the cache shared by text, then
    // the parser. A text that cannot be kept as a tree is read and evaluated in one go. The
    // members are reset first so that nothing of an earlier evaluation shows through.
    isAssignment_ = false;
    designated_ = nullptr;
    failedToken_.clear();
    ExpressionCache::Tree tree;  // holds a tree that the word's slot does not hold yet
    // Null either when no slot was given or when the word has not been parsed yet; the second case
    // fills the slot below.
    const Node* root = treeSlot_ ? treeSlot_->get() : nullptr;
    int code = kOk;
    try {
        if (root) {
            // The word's definition keeps it alive while it runs.
        } else if (!(inplace_ && text_.find("$(") != std::string_view::npos)) {
            // Reached only by texts without an active "$(": an expansion puts current values into
            // the text, so a tree made from it would be wrong on the next run.
            tree = expressionCache().find(text_);
            if (!tree) {
                try {
                    Tokenizer tokens(text_);
                    ExpressionParser parser(tokens);
                    tree = parser.parseWhole();
                    // Stands behind the complete parse, so a faulty text never enters the cache
                    // and is parsed again on each evaluation.
                    expressionCache().insert(text_, tree);
                } catch (const CExpressionException&) {
                    tree = nullptr;  // read it again below, doing what comes before the fault
                }
            }
            // After a failed parse this stores null, which the next run takes for "not parsed
            // yet". After a good one the slot shares ownership, and later runs skip the cache.
            if (treeSlot_) *treeSlot_ = tree;
            root = tree.get();
        }
        if (root) {
            // evalAssignment compares its node with this one to tell a text that is an assignment
            // as a whole from an assignment inside a larger expression.
            root_ = root;
            result = eval(*root);
            // pathDesignated_ holds whatever path was read last; after "$a+$b" that may be $b,
            // although the sum designates nothing. Hence the test that the root itself is a path.
            if (root->kind == NodeKind::Path) designated_ = pathDesignated_;
        } else {
            result = evaluateEagerly(false, nullptr);
        }
    } catch (const CExpressionException& e) {
        code = fail(e, result);
    } catch (const std::bad_alloc&) {
        // Running out of memory, or a text growing beyond what a string can hold, becomes an error
        // of this one expression instead of leaving through the caller.
        code = fail(CExpressionException(kInternal), result);
    } catch (const std::length_error&) {
        code = fail(CExpressionException(kInternal), result);
    }
    // Set after a failure too: evalAssignment raises its flag before doing anything else, so a
    // caller can tell that the failed text was an assignment.
    isAssignment = isAssignment_;
    return code;
}

// The shared end of every failed evaluation: the record keeps code, token and text of the latest
// failure, the result becomes an error value with the message, and designated_ is dropped so that
// nobody writes through a pointer from a half-finished run.
int Evaluator::fail(const CExpressionException& e, CValue& result) {
    LastEvaluationError& record = lastEvaluationError();
    record.code = e.code();
    record.token = failedToken_;
    record.expression.assign(text_);
    result = CValue::error(e.message());
    designated_ = nullptr;
    return e.code();
}

CValue Evaluator::evaluateEagerly(bool inner, size_t* consumed) {
    // The parser is handed this evaluator, so that fold() can evaluate parts while the text is
    // still being read; the tokenizer gets it, for expand(), only in inplace mode. With `inner`
    // the text is the inside of a "$(" and reading ends at its ")".
    Tokenizer tokens(text_, inplace_ ? this : nullptr);
    ExpressionParser parser(tokens, this, nesting_);
    // `parser` lives on this stack frame while parser_ points to it, so both the normal end and
    // the catch block must put the former pointer back. expand() asks parser_ for the current
    // nesting depth.
    ExpressionParser* outer = parser_;
    parser_ = &parser;
    try {
        NodePtr node = inner ? parser.parseInner() : parser.parseWhole();
        CValue value = eval(*node);
        // Folding has turned a path into a literal by now; the variable it stood for survives in
        // the literal's `designated`.
        if (node->kind == NodeKind::Literal)
            designated_ = static_cast<const LiteralNode&>(*node).designated;
        if (inner) {
            if (tokens.look() != ')') throw CExpressionException(kSyntax);
            *consumed = tokens.consumedOriginal();
        }
        parser_ = outer;
        return value;
    } catch (...) {
        parser_ = outer;
        // A token set by raise() is more exact and stays. Otherwise up to 32 characters from the
        // reading position are shown; the position is capped at the text's length because substr
        // throws beyond it.
        if (failedToken_.empty())
            failedToken_ =
                tokens.text().substr(std::min(tokens.position(), tokens.text().size()), 32);
        throw;
    }
}

NodePtr Evaluator::fold(NodePtr node) {
    // Handing a literal back as it is saves a copy and keeps the `designated` pointer an earlier
    // fold may have put there.
    if (node->kind == NodeKind::Literal) return node;
    // Side effects such as calls and assignments happen here, once. Evaluating the resulting
    // literal later just yields the stored value.
    CValue value = eval(*node);
    auto literal = std::make_unique<LiteralNode>(std::move(value));
    if (node->kind == NodeKind::Path) literal->designated = pathDesignated_;
    return literal;
}

void Evaluator::expand(std::string& text, size_t position) {
    // One level deeper than the running parser, or than this evaluator when no parser is active.
    // The limit matters because each "$(" inside another adds an evaluator and a parser to the
    // stack.
    const int depth = (parser_ ? parser_->nesting() : nesting_) + 1;
    if (depth > kMaxNesting) throw CExpressionException(kRecursionDepth);
    if (on(Switch::Version2Warnings))
        warn("Warnung: Inplace wird ab Version 2.0 nicht mehr unterstuetzt!\n");
    // The inner evaluator is given a view into `text` from behind the "$(", so `text` must stay
    // unchanged until it has finished.
    Evaluator inner(locals_, std::string_view(text).substr(position + 2), declarationsRequired_,
                    inplace_);
    // Warnings from the inner text then name the same file and line as those from the outer one.
    inner.file_ = file_;
    inner.line_ = line_;
    inner.positionSet_ = positionSet_;
    inner.nesting_ = depth;
    size_t consumed = 0;
    // A failure inside is not caught here; it passes up to the evaluation of the outer text, which
    // records it.
    CValue value = inner.evaluateEagerly(true, &consumed);
    // Replaces the two characters "$(", the consumed ones and the ")". With "$(1+2)x" at position
    // 0, consumed is 3, so 6 characters give way to "3" and the text reads "3x".
    text.replace(position, 2 + consumed + 1, value.text());
}

CValue* Evaluator::resolveContainerPath() {
    try {
        Tokenizer tokens(text_);
        ExpressionParser parser(tokens);
        std::unique_ptr<const PathNode> path = parser.parsePathOnly();
        // Null means "not a container path" and is no error: nothing is reported or recorded, and
        // the caller has to test for it. Calls are refused, as only variables and their elements
        // can be pointed to.
        if (!path || !path->isVariable || path->hasCall) return nullptr;
        CValue* current = findVariable(locals_, path->head);
        if (!current) return nullptr;
        if (path->steps.empty()) return current->isContainer() ? current : nullptr;
        // Each value is checked for being a container before the step into it, but not after the
        // last step. For "$a[1][2]" both $a and $a[1] must be containers, while the element 2
        // found at the end may hold anything.
        for (const PathStep& step : path->steps) {
            if (!step.isBracket || step.indices.size() != 1 || !current->isContainer())
                return nullptr;
            CValue index = eval(*step.indices[0]);
            if (index.isContainer()) return nullptr;
            current = current->mutableElement(index);
            if (!current) return nullptr;
        }
        return current;
    } catch (const CExpressionException&) {
        return nullptr;
    }
}

int Evaluator::readBlockPath(ObjectPath& path, CValue* failure) {
    // On success the path holds evaluated names and indices, ready for use without this evaluator.
    // On failure it is emptied again, since buildParts may have added some parts before the fault.
    path.clear();
    try {
        Tokenizer tokens(text_);
        ExpressionParser parser(tokens);
        std::unique_ptr<const PathNode> node = parser.parsePathOnly();
        if (!node) throw CExpressionException(kSyntax);
        buildParts(*node, path);
        return kOk;
    } catch (const CExpressionException& e) {
        path.clear();
        CValue result;
        int code = fail(e, result);
        // `failure` is optional; callers that pass none still find the message's code and token in
        // lastEvaluationError().
        if (failure) *failure = std::move(result);
        return code;
    }
}

// --- nodes ------------------------------------------------------------------

CValue Evaluator::eval(const Node& node) {
    switch (node.kind) {
        case NodeKind::Literal:
            // The value is handed out as a copy, because the tree is kept and the same literal is
            // read again on later runs.
            return static_cast<const LiteralNode&>(node).value;
        case NodeKind::Path:
            return evalPath(static_cast<const PathNode&>(node));
        case NodeKind::ArrayLiteral:
            return evalArray(static_cast<const ArrayLiteralNode&>(node));
        case NodeKind::Prefix:
            return evalPrefix(static_cast<const PrefixNode&>(node));
        case NodeKind::Power: {
            const auto& power = static_cast<const PowerNode&>(node);
            CValue base = eval(*power.base);
            // The base is evaluated before the exponent, which shows when either contains a call
            // or an assignment.
            CValue exponent = eval(*power.exponent);
            return base.pow(exponent);
        }
        case NodeKind::Chain:
            return evalChain(static_cast<const ChainNode&>(node));
        case NodeKind::Assignment:
            return evalAssignment(static_cast<const AssignmentNode&>(node));
    }
    return CValue();
}

// A plain variable read as the left operand of an operator: the operators
// only read it, so it need not be copied first (a long text would be). Only
// when the right operand cannot change it (a literal or another plain
// variable); otherwise the value before the right operand counts.
const CValue* Evaluator::borrowedOperand(const Node& left, const Node& right) {
    // In "$a+f(1)" the function could change $a, so such a chain takes the copying way. In "$a+$b"
    // or "$a+1" nothing runs between reading the left side and using it.
    if (right.kind != NodeKind::Literal && !isPlainVariable(right)) return nullptr;
    if (!isPlainVariable(left)) return nullptr;
    bool local = false;
    const CValue* variable = lookUp(static_cast<const PathNode&>(left), local);
    // An unknown variable is left to eval(), which reports it as undeclared or gives the empty
    // value. Containers have their own handling in evalContainerPath.
    if (!variable || variable->isContainer()) return nullptr;
    return variable;
}

bool Evaluator::isPlainVariable(const Node& node) {
    if (node.kind != NodeKind::Path) return false;
    const auto& path = static_cast<const PathNode&>(node);
    // $RETURN is left out because evalPath may have to warn about it, which the shortcuts would
    // skip.
    return path.isVariable && !path.isReturn && path.steps.empty() && !path.hasCall;
}

namespace {

bool integerOperation(BinaryOp op, const CValue& left, const CValue& right, CValue& result) {
    if (!left.isInteger() || !right.isInteger()) return false;
    int32_t n = 0;
    // When integerStep declines the operands, the caller falls back to operate(), where the
    // general operators decide.
    if (!integerStep(op, left.intPart(), right.intPart(), n)) return false;
    // Written last, since evalChain passes the same object as `left` and as `result`.
    result = CValue(n);
    return true;
}

bool isPlainVariablePath(const PathNode& path) {
    // Must accept the same paths as Evaluator::isPlainVariable; otherwise an integer shortcut
    // would pass over steps, a call or the $RETURN warning.
    return path.isVariable && !path.isReturn && path.steps.empty() && !path.hasCall;
}

}  // namespace

CValue* lookUpVariableByName(VariableMap* locals, const PathNode& path, bool& local) {
    // Locals hide globals of the same name. `local` tells the caller which of the two was found,
    // and evalNamed needs that to put a parameter before a global.
    if (locals) {
        local = true;
        auto it = locals->find(path.head);
        if (it != locals->end()) {
            // The address is remembered in the tree node together with the identity of its map,
            // because one tree serves many runs with different locals. Globals are not remembered
            // and are looked up by name each time.
            path.place = VariablePlace{locals->identity(), &it->second};
            return &it->second;
        }
    }
    local = false;
    return findVariable(nullptr, path.head);
}

namespace {

// The integer a variable holds, through a reference; false for any other
// value.
inline bool integerIn(const CValue* variable, int32_t& result) {
    if (!variable) return false;
    const CValue& value = variable->deref();
    // A text that looks like a number is refused here as well; how it counts is for the general
    // operators to decide.
    if (value.type() != ValueType::Integer) return false;
    result = value.intPart();
    return true;
}

// A plain variable's integer. Kept small: it runs for every variable of
// every integer sum, and the lookup by name is the rare case.
inline bool variableInteger(VariableMap* locals, const PathNode& path, int32_t& result) {
    // The remembered address is used only if it came from this very map; a run with other locals
    // goes through the lookup by name, which then remembers its own place.
    if (locals && path.place.map == locals->identity())
        return integerIn(path.place.variable, result);
    bool local = false;
    return integerIn(lookUpVariableByName(locals, path, local), result);
}

// Declared ahead because the functions call each other in a circle: integerChain reads operands
// through shapedOperand, which comes back here for a nested chain.
bool integerChain(VariableMap* locals, const ChainNode& chain, int32_t& result);

// A chain inside a chain ($a*($b+1)) is the rarer operand; kept out of line,
// the common sums need fewer registers saved.
[[gnu::noinline]] bool nestedChain(VariableMap* locals, const Node& node, int32_t& result) {
    return integerChain(locals, static_cast<const ChainNode&>(node), result);
}

// An operand of an integer-shaped chain: the parser saw to it that it is an
// integer literal, a plain variable or such a chain.
inline bool shapedOperand(VariableMap* locals, const Node& node, int32_t& result) {
    if (node.kind == NodeKind::Path)
        return variableInteger(locals, static_cast<const PathNode&>(node), result);
    if (node.kind == NodeKind::Literal) {
        // No type check is needed: a literal in an integer-shaped chain is an integer. The cast in
        // nestedChain leans on the same promise of the parser.
        result = static_cast<const LiteralNode&>(node).value.intPart();
        return true;
    }
    return nestedChain(locals, node, result);
}

bool integerChain(VariableMap* locals, const ChainNode& chain, int32_t& result) {
    // Works from left to right: 7-2-1 holds 7, then 5, then 4. `result` is written at the very
    // end, so a chain given up halfway leaves it untouched.
    int32_t left = 0;
    if (!shapedOperand(locals, *chain.first, left)) return false;
    for (const ChainNode::Link& link : chain.rest) {
        int32_t right = 0;
        if (!shapedOperand(locals, *link.operand, right)) return false;
        if (!integerStep(link.op, left, right, left)) return false;
    }
    result = left;
    return true;
}

}  // namespace

// Integer literals, plain variables holding integers, and chains of them
// under the operators integerStep knows: reading them changes nothing, so
// when a part turns out to be something else the caller evaluates the
// whole node the general way, and the answer is the same.
bool integerValue(VariableMap* locals, const Node& node, int32_t& result) {
    switch (node.kind) {
        case NodeKind::Chain: {
            const auto& chain = static_cast<const ChainNode&>(node);
            // A call, a string, ...: not worth a try.
            return chain.integerShaped && integerChain(locals, chain, result);
        }
        case NodeKind::Literal: {
            const CValue& value = static_cast<const LiteralNode&>(node).value;
            if (value.type() != ValueType::Integer) return false;
            result = value.intPart();
            return true;
        }
        case NodeKind::Path: {
            const auto& path = static_cast<const PathNode&>(node);
            // An unknown variable also answers false, so the undeclared-variable error comes from
            // the general evaluation and not from here.
            return isPlainVariablePath(path) && variableInteger(locals, path, result);
        }
        default:
            return false;
    }
}

bool assignInteger(VariableMap* locals, const AssignmentNode& assignment) {
    const PathNode& target = *assignment.target;
    // A target with steps, and the removal form "$x=", which has no value, need the rules of
    // assignTo. Until the final store nothing has been changed, so after false the caller can run
    // the whole assignment the general way.
    if (!assignment.value || !isPlainVariablePath(target)) return false;
    int32_t n = 0;
    if (!integerValue(locals, *assignment.value, n)) return false;
    // Looked up after the value, as evalAssignment does.
    bool local = false;
    CValue* variable = lookUpVariable(locals, target, local);
    // Creating a variable, or refusing to, is the business of storeLocal; assigning to a container
    // follows the rules for kinds in assignTo.
    if (!variable || variable->isContainer()) return false;
    storeInteger(*variable, n);
    return true;
}

CValue Evaluator::evalChain(const ChainNode& chain) {
    int32_t n = 0;
    // Giving up costs no more than the reading done so far: the attempt makes no calls and changes
    // no value, so starting again below cannot do anything twice.
    if (integerValue(locals_, chain, n)) return CValue(n);
    CValue left;
    auto link = chain.rest.begin();
    const CValue* borrowed =
        link != chain.rest.end() ? borrowedOperand(*chain.first, *link->operand) : nullptr;
    if (borrowed) {
        // The borrowed pointer stays good across this call because borrowedOperand has allowed
        // only a literal or a plain variable on the right.
        CValue right = eval(*link->operand);
        if (!integerOperation(link->op, *borrowed, right, left))
            left = operate(link->op, *borrowed, right);
        ++link;
    } else {
        left = eval(*chain.first);
    }
    for (; link != chain.rest.end(); ++link) {
        // The right operand is evaluated for && and || too; there is no short circuit. In "0 &&
        // f(1)" the function f still runs.
        CValue right = eval(*link->operand);
        if (!integerOperation(link->op, left, right, left)) left = operate(link->op, left, right);
    }
    return left;
}

CValue Evaluator::operate(BinaryOp op, const CValue& left, const CValue& right) {
    static const char kSingleOperator[] =
        "Warnung: Ab Version 2.0 wird statt & bzw. | nur noch && bzw. || akzeptiert!\n";
    switch (op) {
        // "&" and "|" do the same as "&&" and "||"; the switch merely adds the warning. The cases
        // fall through on purpose.
        case BinaryOp::SingleAnd:
            if (on(Switch::Version2Warnings)) warn(kSingleOperator);
            [[fallthrough]];
        case BinaryOp::And:
            return truthValue(CValue::logicalAnd(left, right));
        case BinaryOp::SingleOr:
            if (on(Switch::Version2Warnings)) warn(kSingleOperator);
            [[fallthrough]];
        case BinaryOp::Or:
            return truthValue(CValue::logicalOr(left, right));
        case BinaryOp::Less:
            return truthValue(left.less(right));
        case BinaryOp::Greater:
            return truthValue(left.greater(right));
        case BinaryOp::LessEqual:
            return truthValue(left.lessEqual(right));
        case BinaryOp::GreaterEqual:
            return truthValue(left.greaterEqual(right));
        case BinaryOp::Equal:
            return truthValue(left.equals(right));
        case BinaryOp::NotEqual:
            return truthValue(!left.equals(right));
        case BinaryOp::LoneAssign:
            return left;  // the right operand is read and dropped
        case BinaryOp::Add:
            return left.add(right);
        case BinaryOp::Sub:
            return left.sub(right);
        case BinaryOp::Mul:
            return left.mul(right);
        case BinaryOp::Div: {
            CValue quotient = left.div(right);
            // An error value from the division becomes an exception here, so that the rest of the
            // expression does not go on calculating with it. Mod below does the same.
            if (quotient.isError()) raise(Failure::withMessage(kMessage, quotient.str()), "/");
            return quotient;
        }
        case BinaryOp::Mod: {
            CValue remainder = left.mod(right);
            if (remainder.isError()) raise(Failure::withMessage(kMessage, remainder.str()), "%");
            return remainder;
        }
    }
    return left;
}

CValue Evaluator::evalPrefix(const PrefixNode& prefix) {
    CValue value = eval(*prefix.operand);
    if (prefix.op == '-') return value.neg();
    // '!' before a text does not negate: it yields the text with "!" in front, so !abc gives
    // "!abc". For other values the answer is 1 or 0, as in !0 giving 1.
    if (value.isString()) return CValue("!" + value.str());
    return truthValue(value.isFalse());
}

CValue Evaluator::evalArray(const ArrayLiteralNode& array) {
    CValue result(ValueType::Array);
    for (const NodePtr& element : array.elements) result.append(eval(*element));
    return result;
}

// --- paths ------------------------------------------------------------------

std::string Evaluator::memberName(const MemberName& member) {
    switch (member.source) {
        case MemberName::Source::Text:
            return member.text;
        case MemberName::Source::Variable: {
            const CValue* v = findVariable(locals_, member.text);
            // This is an error even where declarations are not required: an unknown variable has
            // no text that could serve as a member name.
            if (!v) raise(Failure(kUnknownVariable), member.text);
            return v->text();
        }
        case MemberName::Source::Expression:
            return eval(*member.expression).text();
    }
    return {};
}

void Evaluator::indexInto(std::vector<CValue>& indices, const std::vector<NodePtr>& nodes) {
    for (const NodePtr& node : nodes) {
        CValue index = eval(*node);
        // Indices are added behind those already present. buildParts relies on that to gather
        // neighbouring brackets in one part.
        if (index.isContainer()) raise(Failure(kBadIndex), "[");
        indices.push_back(std::move(index));
    }
}

void Evaluator::buildParts(const PathNode& path, ObjectPath& parts) {
    // A bracket belongs to the name before it and a member opens a new part: "a[1][2].b" becomes a
    // with the indices 1 and 2, followed by b without any.
    parts.push_back(PathPart{path.head, {}});
    for (const PathStep& step : path.steps) {
        if (step.isBracket) {
            indexInto(parts.back().indices, step.indices);
        } else {
            std::string name = memberName(step.member);
            parts.push_back(PathPart{std::move(name), {}});
        }
    }
}

std::vector<Evaluator::StepValues> Evaluator::evaluateSteps(const PathNode& path) {
    // One entry per step, in the same order, so that walk() can pair them by position. All
    // evaluation happens here, ahead of the walk, because a call in an index could move or remove
    // elements that walk() already points to.
    std::vector<StepValues> values(path.steps.size());
    for (size_t i = 0; i < path.steps.size(); ++i) {
        const PathStep& step = path.steps[i];
        if (step.isBracket)
            indexInto(values[i].indices, step.indices);
        else
            values[i].name = memberName(step.member);
    }
    return values;
}

CValue* Evaluator::walk(const PathNode& path, std::vector<StepValues>& steps, CValue* container,
                        bool continuesAfter, ObjectPath& parts) {
    parts.push_back(PathPart{path.head, {}});
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!path.steps[i].isBracket) {
            parts.push_back(PathPart{std::move(steps[i].name), {}});
            continue;
        }
        // Containers take one index per bracket; a second level is written as a bracket of its
        // own.
        if (steps[i].indices.size() > 1) raise(Failure(kParameterCount), path.head);
        std::vector<CValue>& indices = parts.back().indices;
        for (CValue& index : steps[i].indices) indices.push_back(std::move(index));
        // A single index is followed into its element only when something comes after it. The last
        // one stays in parts.back(), so the caller can read, set or remove that element, which
        // need not exist yet: for "$a[1][2]=5" this returns $a[1] and leaves the index 2.
        const bool more = i + 1 < steps.size() || continuesAfter;
        if (indices.size() == 1 && more) {
            // The element becomes the designated container: $a[1][2] is
            // element 2 of $a[1].
            CValue* element = container->mutableElement(indices[0]);
            if (!element || !element->isContainer()) raise(Failure(kBadIndex), path.head);
            container = element;
            indices.clear();
        }
    }
    return container;
}

CValue* Evaluator::lookUp(const PathNode& path, bool& local) {
    return lookUpVariable(locals_, path, local);
}

CValue Evaluator::evalPath(const PathNode& path) {
    // Cleared at the start, so a path that designates nothing does not pass on the pointer of an
    // earlier one.
    pathDesignated_ = nullptr;
    if (path.isReturn && on(Switch::Version2Warnings))
        warn("Warnung: Statt $RETURN wird ab Version 2.0 nur noch #return unterstuetzt!\n");
    CValue* variable = nullptr;
    bool local = false;
    if (path.isVariable) variable = lookUp(path, local);
    if (variable && variable->isContainer()) return evalContainerPath(path, variable);
    // Tested after the container branch, because evalContainerPath makes this check itself and
    // answers with its own message.
    if (path.callUnclosed) raise(Failure(kBrackets), path.head);
    if (variable && path.steps.empty() && !path.hasCall) {
        // A plain variable, the commonest operand: what evalNamed would give.
        pathDesignated_ = variable;
        return *variable;
    }
    if (!path.isVariable && path.steps.empty() && path.hasCall) {
        // A call f(...): what evalNamed would do for it.
        const CValue* known = globalOrConstant(path);
        // A global variable or constant that has a value wins over a function of the same name;
        // the arguments are then not evaluated at all.
        if (known && !known->isNone()) return *known;
        return evalCall(path);
    }
    return evalNamed(path, variable, local);
}

CValue Evaluator::evalContainerPath(const PathNode& path, CValue* container) {
    if (path.steps.empty() && !path.hasCall) {
        pathDesignated_ = container;
        return CValue(container->deref());
    }
    if (path.steps.size() == 1 && !path.hasCall) {
        // The common forms $a[i] and $a.size, without building a path.
        const PathStep& step = path.steps[0];
        if (step.isBracket && step.indices.size() == 1) {
            CValue index = eval(*step.indices[0]);
            if (index.isContainer()) raise(Failure(kBadIndex), "[");
            return elementOf(path, container, index);
        }
        if (!step.isBracket && step.member.source == MemberName::Source::Text &&
            namesEqual(step.member.text, "size"))
            return CValue::integer(static_cast<int32_t>(container->size()));
    }
    // The steps and the position are evaluated before the container is walked, for the same reason
    // as in an assignment: their evaluation may change the container.
    std::vector<StepValues> steps = evaluateSteps(path);
    CValue position;
    const bool hasPosition = path.hasCall && path.arguments.size() == 1;
    if (hasPosition) position = eval(*path.arguments[0]);
    ObjectPath parts;
    // Passing hasCall as "continues after" makes "$a[1](0)" enter $a[1] first and then ask it for
    // the key at position 0.
    container = walk(path, steps, container, path.hasCall, parts);
    const PathPart& last = parts.back();
    if (last.indices.size() == 1) return elementOf(path, container, last.indices[0]);
    // At least two parts are needed, so the variable's own name is not mistaken for the member.
    // For "$a[1].size" the walk has entered $a[1] already, and its size is the answer.
    if (parts.size() >= 2 && last.indices.empty() && namesEqual(last.name, "size"))
        return CValue::integer(static_cast<int32_t>(container->size()));
    if (path.hasCall) {
        if (!hasPosition || path.callUnclosed)
            raise(badContainerIndex(path.head, kSyntax), path.head);
        // "$a(i)" gives the key at position i, not the element stored there.
        return container->keyAt(position.intPart());
    }
    if (last.indices.empty()) {
        pathDesignated_ = container;
        return CValue(container->deref());
    }
    raise(badContainerIndex(path.head, kSyntax), path.head);
}

CValue Evaluator::elementOf(const PathNode& path, CValue* container, const CValue& index) {
    const CValue* missing = nullptr;
    CValue* element = container->mutableElement(index, &missing);
    if (element) {
        // The element itself becomes the designated value, so a caller can change it in place. An
        // index without an element gives the empty value, unless the container reports an error
        // through `missing`.
        pathDesignated_ = element;
        return *element;
    }
    if (missing && missing->isError())
        raise(Failure::withMessage(kValueError, missing->str()), path.head);
    return CValue();
}

CValue Evaluator::evalNamed(const PathNode& path, CValue* variable, bool local) {
    const bool hasSteps = !path.steps.empty();
    ObjectPath parts;
    // The names and indices are evaluated before the checks below, so their side effects and
    // errors come first.
    if (hasSteps) buildParts(path, parts);
    // Where declarations are not required, an unknown variable without steps runs through to the
    // end and yields the empty value.
    if (path.isVariable && !variable && declarationsRequired_)
        raise(named(kUnknownVariable, "Undeklarierte Variable '%s' verwendet.", path.head),
              path.head);
    if (path.isArg && hasSteps) return evalArg(parts);
    // Globals and constants first; a local variable of the same name (a
    // parameter) is not hidden by a global one.
    if (!local) {
        const CValue* known = path.isVariable ? variable : globalOrConstant(path);
        // A global that exists but holds nothing does not count as found, and the search goes on
        // with objects, functions and the configuration.
        if (known && !known->isNone()) {
            if (path.isVariable && !hasSteps) pathDesignated_ = variable;
            return *known;
        }
    }
    if (hasSteps && path.isObject) return evalObject(parts);
    if (path.isVariable && hasSteps) raise(Failure(kBadIndex), path.head);
    if (path.hasCall) return evalCall(path);
    if (hasSteps) {
        const ConfigurationLookup& lookup = configurationLookup();
        // A dotted name that is neither variable nor object is a configuration value. The 0 is
        // handed to the lookup as well as used when none is installed.
        CValue value = lookup ? lookup(parts, CValue::integer(0)) : CValue::integer(0);
        if (value.isError()) raise(Failure::withMessage(kMessage, value.str()), path.head);
        return value;
    }
    if (variable) {
        pathDesignated_ = variable;
        return *variable;
    }
    if (path.isVariable) return CValue();
    // A bare word stands for itself: abc evaluates to the text "abc".
    return CValue(path.head);
}

const CValue* Evaluator::globalOrConstant(const PathNode& path) { return globalOrConstantOf(path); }

// A name without '$' that is neither a global variable nor a constant (a
// function's name, a bare word) stays so until a name is added to them, so
// it is looked up once, not on every call.
const CValue* globalOrConstantOf(const PathNode& path) {
    // Only misses are remembered, stamped with the state of the names at the time of the search.
    // Once a name is added the stamps differ and the search is repeated. A name that was found is
    // looked up again each time.
    const NameStamp stamp = nameStamp();
    if (path.unknownAsVariable == stamp) return nullptr;
    const CValue* known = findGlobalOrConstant(path.head);
    if (!known) path.unknownAsVariable = stamp;
    return known;
}

// True when the next CallDepth would throw, so callers outside this unit can test the limit
// beforehand.
bool expressionCallsAtLimit() { return callDepth() >= kMaxCallDepth; }

CValue Evaluator::evalObject(const ObjectPath& parts) {
    const ObjectHandler& handler = objectHandler();
    if (!handler) return CValue();
    // `false` asks for the value; assignTo passes `true` to get a reference it can write through.
    CValue value = handler(parts, false);
    if (value.isError()) raise(Failure::withMessage(kMessage, value.str()), parts[0].name);
    // The reference is resolved here, so that the expression gets the value and not a link into
    // the object.
    if (value.isReference()) return CValue(value.deref());
    return value;
}

CValue* Evaluator::argumentTarget(const CValue& index) {
    // The hidden variables count from 1 and use 0 for the totals, while ARG counts from 0. With 3
    // arguments and 2 declared parameters, ARG[0] reads a parameter's name from "#REF1" and then
    // that variable, ARG[2] is "#ARG3", and ARG[3] is refused.
    const int32_t count = integerVariable(locals_, "#ARG0");
    const int32_t declared = integerVariable(locals_, "#REF0");
    const int32_t i = index.intPart();
    if (i < 0 || i >= count) raise(Failure(kBadIndex), "ARG");
    CValue* target = nullptr;
    if (i < declared) {
        // A declared parameter: the body may have changed it.
        if (const CValue* name = findVariable(locals_, "#REF" + std::to_string(i + 1)))
            target = findVariable(locals_, name->text());
    } else {
        target = findVariable(locals_, "#ARG" + std::to_string(i + 1));
    }
    // The index was within the count, so a variable not found here means the hidden variables
    // contradict each other; that is an internal error and no wrong index.
    if (!target) raise(Failure(kInternal), "ARG");
    return target;
}

CValue Evaluator::evalArg(const ObjectPath& parts) {
    if (parts.size() == 2 && parts[0].indices.empty() && parts[1].indices.empty() &&
        namesEqual(parts[1].name, "size")) {
        // Where no arguments were set up, ARG.size is 0 and not an error.
        const CValue* count = findVariable(locals_, "#ARG0");
        return count ? *count : CValue::integer(0);
    }
    if (parts.size() != 1 || parts[0].indices.size() != 1) raise(Failure(kBadIndex), "ARG");
    return *argumentTarget(parts[0].indices[0]);
}

CValue Evaluator::evalCall(const PathNode& path) {
    ArgumentList list;
    std::vector<CValue>& arguments = list.values;
    arguments.reserve(path.arguments.size());
    for (const NodePtr& node : path.arguments) {
        int32_t n = 0;
        if (node->kind == NodeKind::Chain && integerValue(locals_, *node, n)) {
            arguments.emplace_back(n);  // f($i%100): what eval would give
            continue;
        }
        CValue argument = eval(*node);
        // A failed argument ends the call before the function has started.
        if (argument.isError()) raise(Failure::withMessage(kMessage, argument.str()), path.head);
        arguments.push_back(std::move(argument));
    }
    // Counted only after the arguments: in f(g(1)) the call of g is over before f is counted, so
    // the two do not add up. What counts is functions calling functions from their bodies.
    CallDepth depth;
    CValue result;
    bool refused = false;
    // The site caller takes precedence and also receives the memory kept at this place in the
    // tree; the plain caller is asked only when no site caller is installed.
    if (SiteFunctionCaller atSite = siteFunctionCaller()) {
        if (atSite(path.site, path.head, arguments, result)) return result;
        // The caller declined but left an error. It is held back because a builtin of that name
        // may still take the call, and is raised only if there is none.
        refused = result.isError();
    } else if (const ScriptFunctionCaller& caller = scriptFunctionCaller()) {
        if (caller(path.head, arguments, result)) return result;
        refused = result.isError();
    }
    const BuiltinFunction* builtin = findBuiltin(path.head);
    if (!builtin) {
        if (refused) raise(Failure::withMessage(kMessage, result.str()), path.head);
        raise(Failure::withMessage(kMessage, "Unbekannte Funktion: " + path.head), path.head);
    }
    // Builtins take exactly their declared number of arguments. This and the restriction are
    // checked before the handler, which can rely on both.
    if (builtin->argumentCount != static_cast<int>(arguments.size()))
        raise(Failure(kParameterCount), path.head);
    if (builtin->blockedWhenRestricted && on(Switch::Restricted))
        raise(Failure(kRestricted), path.head);
    CValue value = builtin->handler(*this, arguments);
    if (value.isError()) raise(Failure::withMessage(kMessage, value.str()), path.head);
    return value;
}

// --- assignment -------------------------------------------------------------

CValue Evaluator::evalAssignment(const AssignmentNode& assignment) {
    isAssignment_ = true;
    const PathNode& target = *assignment.target;
    if (target.isReturn && on(Switch::Version2Warnings))
        warn("Warnung: Statt $RETURN wird ab Version 2.0 nur noch #return unterstuetzt!\n");
    // The target's indices are evaluated before the value; the target itself
    // is looked up after it, so that nothing the value's evaluation changes
    // can leave the target pointing at a moved element.
    std::vector<StepValues> steps;
    // Evaluated once and passed on, since evaluating the indices again in assignTo would repeat
    // any calls in them.
    if (!target.steps.empty()) steps = evaluateSteps(target);
    if (!assignment.value) return assignTo(target, steps, nullptr, false);
    CValue value = eval(*assignment.value);
    // Only the whole text's value can be unwanted: ($a=1)+1 uses its part's.
    return assignTo(target, steps, &value, resultUnused_ && &assignment == root_);
}

// `value` (null for the removal form) is the evaluated right-hand side; it is
// given away into the result, or into the variable when the result is not
// wanted.
CValue Evaluator::assignTo(const PathNode& target, std::vector<StepValues>& steps,
                           CValue* value, bool discard) {
    const std::string& name = target.head;
    // A value that failed (a function whose body failed hands back its
    // error) leaves the target as it was; the failure is the statement's.
    if (value && value->isError()) raise(Failure::withMessage(kMessage, value->str()), name);
    const bool hasSteps = !steps.empty();
    bool local = false;
    CValue* variable = target.isVariable ? lookUp(target, local) : nullptr;

    if (discard && !hasSteps && value && variable && !variable->isContainer() &&
        !value->isError()) {
        // $x=<value> as a statement of its own, the commonest case of all
        // below: the value moves into the variable.
        variable->assign(std::move(*value));
        return CValue();
    }
    if (variable && variable->isContainer()) {
        ObjectPath parts;
        // Nothing continues after the target, so a last index stays in `parts` and `container` is
        // the one that holds, or will hold, that element.
        CValue* container = walk(target, steps, variable, false, parts);
        const std::vector<CValue>& indices = parts.back().indices;
        if (!value) {  // "$a=" empties, "$a[i]=" removes
            if (indices.empty())
                container->clear();
            else if (indices.size() == 1)
                container->removeElement(indices[0]);
            else
                raise(badContainerIndex(name, kBadIndex), name);
            return CValue();
        }
        if (indices.size() == 1) {
            // The container takes the value first; afterwards it is given away as the result of
            // the assignment.
            if (!container->setElement(indices[0], *value))
                raise(badContainerIndex(name, kBadIndex), name);
            return std::move(*value);
        }
        // A whole container accepts only its own kind: an array replaces an array, not a
        // dictionary and not a plain value. To get here the target has no index, or more than one,
        // which is refused with the other message.
        if (value->kind() != container->kind()) {
            if (indices.empty())
                raise(Failure::withMessage(kValueError, "Inkompatible Typen in Zuweisung."), name);
            raise(badContainerIndex(name, kBadIndex), name);
        }
        container->assign(*value);
        return std::move(*value);
    }

    // For anything but a container the removal form stores an empty value: "$x=" leaves $x in
    // existence without content.
    CValue none;
    CValue& stored = value ? *value : none;
    ObjectPath parts;
    if (hasSteps) {
        parts.push_back(PathPart{name, {}});
        // Builds the same layout as buildParts, but from the values evaluated before the
        // right-hand side.
        for (size_t i = 0; i < steps.size(); ++i) {
            if (target.steps[i].isBracket) {
                for (CValue& index : steps[i].indices)
                    parts.back().indices.push_back(std::move(index));
            } else {
                parts.push_back(PathPart{std::move(steps[i].name), {}});
            }
        }
    }
    if (target.isArg && hasSteps) {
        if (parts.size() != 1 || parts[0].indices.size() != 1) raise(Failure(kBadIndex), name);
        // Writing to ARG[i] goes to the variable behind it, so for a declared parameter the body
        // sees the new value under the parameter's name too.
        argumentTarget(parts[0].indices[0])->assign(stored);
        return std::move(stored);
    }
    if (target.isVariable && hasSteps) {
        // The variable is no container at this point. If it does not exist and declarations are
        // required, the missing declaration is reported instead of the wrong access.
        if (!variable && declarationsRequired_)
            raise(named(kSyntax, "Undeklarierte Variable '%s' verwendet.", name), name);
        raise(named(kBadIndex, "Zuweisung ueber Behaelter/Objekt-Zugriff an Variable '%s'.", name),
              name);
    }
    if (!target.isVariable) {
        CValue reference;
        if (hasSteps && target.isObject && objectHandler()) {
            // Confines the flag to the one handler call; the store through the reference below
            // already runs without it.
            TargetMode mode;
            reference = objectHandler()(parts, true);
        }
        // The object's own complaint ("Falsche Indizierung in ...") says more
        // than that the target was none.
        if (reference.isError()) raise(Failure::withMessage(kMessage, reference.str()), name);
        // Also the outcome for a bare word, for a name that is no object, and when no object
        // handler is installed, since `reference` then keeps its empty value.
        if (!reference.isReference())
            raise(named(kSyntax, "Fehlerhafte Zuweisung, '%s' ist kein gueltiges Zuweisungsziel.",
                        name),
                  name);
        reference.assign(stored);
        return std::move(stored);
    }
    if (discard && !stored.isError()) {
        // A statement of its own: nobody looks at the value, so it moves
        // into the variable instead of being copied there. (The variable
        // found above is the one the local store would find.)
        if (variable)
            variable->assign(std::move(stored));
        else if (!storeLocal(locals_, name, std::move(stored), !declarationsRequired_))
            raise(named(kUnknownVariable, "Zuweisung an undefinierte Variable '%s'.", name), name);
        return CValue();
    }
    // The result is wanted here, so `stored` must outlive the store and is moved out afterwards.
    // The last argument lets storeLocal create a missing variable when declarations are not
    // required; otherwise its false becomes the error.
    if (!storeLocal(locals_, name, stored, !declarationsRequired_))
        raise(named(kUnknownVariable, "Zuweisung an undefinierte Variable '%s'.", name), name);
    return std::move(stored);
}

// --- free functions ---------------------------------------------------------

int evaluate(VariableMap* locals, std::string_view text, CValue& result, bool& isAssignment,
             bool declarationsRequired, bool inplace) {
    Evaluator evaluator(locals, text, declarationsRequired, inplace);
    return evaluator.evaluate(result, isAssignment);
}

CValue* resolveContainerPath(VariableMap* locals, std::string_view text) {
    Evaluator evaluator(locals, text, false, false);
    return evaluator.resolveContainerPath();
}

int readBlockPath(VariableMap* locals, std::string_view text, ObjectPath& path) {
    Evaluator evaluator(locals, text, false, false);
    // The error value is not asked for; the caller gets the code and finds the rest in
    // lastEvaluationError().
    return evaluator.readBlockPath(path);
}

void installObjectPathParser() {
    setObjectPathParser(&parsePathText);
}

}  // namespace tavelin
