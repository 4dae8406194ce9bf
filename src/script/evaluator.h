// The expression evaluator: turns one expression text into a CValue.
//
// Expression texts are the words of statements, #const values and texts of
// the program itself. The evaluator reads variables from
// the stores of variables.h, calls script functions and built-ins through
// function_registry.h, and hands object paths and configuration paths to
// the services of object_access.h. All arithmetic is CValue's.
//
// An Evaluator is made for one text and is cheap: the parsed tree of a text
// comes from the word's own slot (statement words) or the expression cache,
// so a word evaluated for every unit of a report is parsed once. Texts of definitions with inplace expansion that
// contain "$(" are parsed and evaluated in one go instead, because the
// expansion must see the effects of what comes before it in the text; the
// same happens when a text fails to parse, so that what the text did before
// its fault is done, as it would be when reading it from left to right.
//
// Failures leave as an error value in the result and a returned code (see
// expression_error.h); the evaluator writes no diagnostics except the
// --version2 warnings and the element diagnostics of CValue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "block/object_path.h"
#include "script/expression.h"
#include "script/expression_error.h"
#include "script/expression_parser.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "value/value.h"

namespace tavelin {

// Function calls from expressions nested deeper than this fail with error
// 10 (runaway recursion of script functions would exhaust the stack).
inline constexpr int kMaxCallDepth = 400;

class Evaluator : private NodeFolder, private InplaceExpander {
  public:
    // `locals` may be null (no local map); `inplace` enables "$(...)".
    Evaluator(VariableMap* locals, std::string_view text, bool declarationsRequired, bool inplace)
        : locals_(locals),
          text_(text),
          declarationsRequired_(declarationsRequired),
          inplace_(inplace) {}

    // Where the parsed tree of the text is kept between evaluations (a slot
    // of the word it came from; see Definition::trees). The slot must stay
    // with the same text for as long as it holds a tree.
    void useTreeSlot(std::shared_ptr<const Node>* slot) { treeSlot_ = slot; }

    // The caller does not want the value of an assignment to a plain
    // variable (an assignment statement): evaluate() then gives a none value
    // for it, unless the value is an error value.
    void discardAssignedValue() { resultUnused_ = true; }

    // The position named in warnings; `file` must outlive the evaluator.
    // Without it, the position of the running statement is used.
    void setPosition(std::string_view file, long line) {
        file_ = file;
        line_ = line;
        positionSet_ = true;
    }

    // Evaluates the text. Returns 0 on success or the error code (-1 for a
    // failure with a message of its own); `result` always receives a value,
    // on failure an error value with the message. A text that completes with
    // an error value (1+'a') returns 0 with that error value.
    int evaluate(CValue& result, bool& isAssignment);

    // After evaluate(): when the text was one path that designates a variable,
    // a container or an existing element, that value; else nullptr.
    CValue* designated() const { return designated_; }

    // For built-ins and the match variables.
    VariableMap* locals() const { return locals_; }
    bool declarationsRequired() const { return declarationsRequired_; }
    bool inplace() const { return inplace_; }
    std::string_view text() const { return text_; }
    std::string_view file() const;
    long line() const;

    // The container path (`$a`, `$a[1]`, `$d['x'][2]`) that the text names:
    // every index descends, the last one too, and the value reached is
    // returned (for no index, the container variable itself); nullptr when
    // the text is no such path or a step does not exist.
    CValue* resolveContainerPath();
    // The text as a block path (REGION[1,2], EINHEIT[abc]): the name with its
    // evaluated indices and members. Returns an error code as evaluate does.
    int readBlockPath(ObjectPath& path, CValue* failure = nullptr);

  private:
    struct StepValues {
        std::vector<CValue> indices;
        std::string name;
    };

    NodePtr fold(NodePtr node) override;
    void expand(std::string& text, size_t position) override;
    int fail(const CExpressionException& e, CValue& result);
    [[noreturn]] void raise(const CExpressionException& failure, std::string_view token);
    CValue evaluateEagerly(bool inner, size_t* consumed);

    CValue eval(const Node& node);
    CValue evalChain(const ChainNode& chain);
    CValue operate(BinaryOp op, const CValue& left, const CValue& right);
    const CValue* borrowedOperand(const Node& left, const Node& right);
    static bool isPlainVariable(const Node& node);
    CValue evalPrefix(const PrefixNode& prefix);
    CValue evalArray(const ArrayLiteralNode& array);
    // The variable a '$' head names (local map, then global map); `local`
    // tells where it was found. The node remembers a local variable's place.
    CValue* lookUp(const PathNode& path, bool& local);
    CValue evalPath(const PathNode& path);
    CValue evalContainerPath(const PathNode& path, CValue* container);
    CValue elementOf(const PathNode& path, CValue* container, const CValue& index);
    CValue evalNamed(const PathNode& path, CValue* variable, bool local);
    const CValue* globalOrConstant(const PathNode& path);
    CValue evalArg(const ObjectPath& parts);
    CValue evalCall(const PathNode& path);
    CValue evalObject(const ObjectPath& parts);
    CValue evalAssignment(const AssignmentNode& assignment);
    CValue assignTo(const PathNode& target, std::vector<StepValues>& steps, CValue* value,
                    bool discard);

    std::vector<StepValues> evaluateSteps(const PathNode& path);
    // Walks the evaluated steps from `container`, descending where a single
    // index is followed by more; returns the container reached and the path.
    CValue* walk(const PathNode& path, std::vector<StepValues>& steps, CValue* container,
                 bool continuesAfter, ObjectPath& parts);
    std::string memberName(const MemberName& member);
    void indexInto(std::vector<CValue>& indices, const std::vector<NodePtr>& nodes);
    void buildParts(const PathNode& path, ObjectPath& parts);
    CValue* argumentTarget(const CValue& index);
    void warn(const char* text);

    VariableMap* locals_;
    std::string_view text_;
    bool declarationsRequired_;
    bool inplace_;
    std::string_view file_;
    long line_ = 0;
    bool positionSet_ = false;
    bool isAssignment_ = false;
    CValue* designated_ = nullptr;
    CValue* pathDesignated_ = nullptr;
    std::string failedToken_;             // where the last failure arose, for the error record
    ExpressionParser* parser_ = nullptr;  // while parsing eagerly (for the nesting depth)
    int nesting_ = 0;                     // depth an inplace expansion starts at
    std::shared_ptr<const Node>* treeSlot_ = nullptr;
    bool resultUnused_ = false;
    const Node* root_ = nullptr;  // the tree being evaluated
};

// The variable a '$' path head names, as an evaluation finds it: the local
// map (through the place the node remembers while the map's identity holds),
// then the global map; `local` tells where it was found.
CValue* lookUpVariableByName(VariableMap* locals, const PathNode& path, bool& local);
inline CValue* lookUpVariable(VariableMap* locals, const PathNode& path, bool& local) {
    if (locals && path.place.map == locals->identity()) {
        local = true;
        return path.place.variable;
    }
    return lookUpVariableByName(locals, path, local);
}

// Two integers under an operator whose rule for them is plain integer
// arithmetic or ordering, the bulk of loop counters and sums: the result
// CValue's rules would give, without walking through them. False for all
// other cases (a zero divisor too), which take the general way.
inline bool integerStep(BinaryOp op, int64_t a, int64_t b, int32_t& result) {
    switch (op) {
        case BinaryOp::Add: result = static_cast<int32_t>(a + b); return true;
        case BinaryOp::Sub: result = static_cast<int32_t>(a - b); return true;
        case BinaryOp::Mul: result = static_cast<int32_t>(a * b); return true;
        case BinaryOp::Div:
        case BinaryOp::Mod:
            if (b == 0 || (a == INT32_MIN && b == -1)) return false;
            result = static_cast<int32_t>(op == BinaryOp::Div ? a / b : a % b);
            return true;
        case BinaryOp::Less: result = a < b; return true;
        case BinaryOp::Greater: result = a > b; return true;
        case BinaryOp::LessEqual: result = a <= b; return true;
        case BinaryOp::GreaterEqual: result = a >= b; return true;
        default: return false;
    }
}

// What variable.assign(CValue(n)) does, without a call for a variable that
// holds an integer already (its type lock, if any, allows one).
inline void storeInteger(CValue& variable, int32_t n) {
    if (variable.type() == ValueType::Integer)
        variable = CValue(n);
    else
        variable.assign(CValue(n));
}

// What a name without '$' (a path head) stands for as a global variable or
// a constant, as an evaluation finds it; null when neither holds it.
const CValue* globalOrConstantOf(const PathNode& path);

// A function call from an expression made now would nest too deep (error
// 10 in the evaluator).
bool expressionCallsAtLimit();

// The value of `node` when it is made of integer literals and plain
// variables holding integers under the operators of integer arithmetic and
// ordering alone: what its evaluation would give, without making values.
// False, with nothing changed, for anything else (a zero divisor too), so
// that the caller can evaluate the node the general way instead.
bool integerValue(VariableMap* locals, const Node& node, int32_t& result);

// An assignment statement ($i=$i+1, its value not wanted) whose value is such
// an integer expression and whose target is a plain variable that exists
// and is no container: stores the value as the statement would. False, with
// nothing changed, for every other assignment.
bool assignInteger(VariableMap* locals, const AssignmentNode& assignment);

// evaluate() of an Evaluator made for the text.
int evaluate(VariableMap* locals, std::string_view text, CValue& result, bool& isAssignment,
             bool declarationsRequired, bool inplace);
// Evaluator::resolveContainerPath for the text.
CValue* resolveContainerPath(VariableMap* locals, std::string_view text);
// Evaluator::readBlockPath for the text.
int readBlockPath(VariableMap* locals, std::string_view text, ObjectPath& path);

// Installs the evaluator's path reading as the object-path parser of the
// block model (done at start-up; evaluator.cpp also does it when linked).
void installObjectPathParser();

}  // namespace tavelin
