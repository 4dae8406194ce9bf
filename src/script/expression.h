// The parsed form of an expression text: a small tree that the evaluator
// walks.
//
// Scripts evaluate the same words over and over (every unit of a large
// report, several passes), so a text is parsed once and its tree is kept and
// evaluated again and again. The tree therefore holds only what the text
// says; everything that depends on variables, the report or the functions
// defined is decided when it is evaluated. A run of binary operators of one
// precedence level is one node with a list of operands, evaluated left to
// right in a loop, so a long sum does not make a deep tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/function_registry.h"
#include "script/variables.h"
#include "value/value.h"

namespace tavelin {

struct Node;
using NodePtr = std::unique_ptr<const Node>;

enum class NodeKind : uint8_t {
    Literal,       // a number, string or digit word; also a value computed while parsing
    Path,          // a name read as a path: variable, constant, bare word, object, call, ARG
    ArrayLiteral,  // [a, b, ...]
    Prefix,        // -x, +x, !x
    Power,         // a^b
    Chain,         // operands of one precedence level with their operators
    Assignment,    // target=value, or target= (removal)
};

struct Node {
    explicit Node(NodeKind k) : kind(k) {}
    virtual ~Node() = default;
    const NodeKind kind;
};

struct LiteralNode : Node {
    explicit LiteralNode(CValue v) : Node(NodeKind::Literal), value(std::move(v)) {}
    CValue value;
    // When the value was computed from a path while parsing (inplace texts),
    // what that path designated; see Evaluator::designated().
    CValue* designated = nullptr;
};

// The name of a member after '.': written out, taken from a '$' variable's
// value, or computed from "(expr)".
struct MemberName {
    enum class Source : uint8_t { Text, Variable, Expression };
    Source source = Source::Text;
    std::string text;  // the name, or the variable's name
    NodePtr expression;
};

// One step after the first name: a bracket of indices or a member.
struct PathStep {
    bool isBracket = false;
    std::vector<NodePtr> indices;  // bracket
    MemberName member;             // member
};

// Where the local variable that a '$' head names was found last: the
// identity of the local map and the variable's place in it (see
// VariableMap). Another call's evaluation of the same tree finds another map
// and looks the name up again.
struct VariablePlace {
    uint64_t map = 0;  // no map has identity 0
    CValue* variable = nullptr;
};

struct PathNode : Node {
    PathNode() : Node(NodeKind::Path) {}
    // The tree holds only what the text says; this is a remembered lookup,
    // right whenever its map identity matches.
    mutable VariablePlace place;
    // For a head without '$': the moment it was found to be neither a global
    // variable nor a constant, and what its call found last.
    mutable NameStamp unknownAsVariable;
    mutable CallSite site;
    std::string head;         // "$name" or the identifier as written
    bool isVariable = false;  // head starts with '$'
    bool isArg = false;       // head is exactly ARG
    bool isObject = false;    // head is one of the object names
    bool isReturn = false;    // head is $RETURN
    std::vector<PathStep> steps;
    // "(...)" right after the path: function arguments or a key position.
    bool hasCall = false;
    // "$c(..." whose ")" the text lacks: for a container that is bad
    // indexing, which only the value can tell.
    bool callUnclosed = false;
    std::vector<NodePtr> arguments;
};

struct ArrayLiteralNode : Node {
    ArrayLiteralNode() : Node(NodeKind::ArrayLiteral) {}
    std::vector<NodePtr> elements;
};

struct PrefixNode : Node {
    PrefixNode(char o, NodePtr x) : Node(NodeKind::Prefix), op(o), operand(std::move(x)) {}
    char op;  // '-', '+' or '!'
    NodePtr operand;
};

struct PowerNode : Node {
    PowerNode(NodePtr b, NodePtr e)
        : Node(NodeKind::Power), base(std::move(b)), exponent(std::move(e)) {}
    NodePtr base, exponent;
};

enum class BinaryOp : uint8_t {
    And,
    Or,
    SingleAnd,
    SingleOr,  // one level
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Equal,
    NotEqual,
    LoneAssign,  // one level
    Add,
    Sub,
    Mul,
    Div,
    Mod,
};

struct ChainNode : Node {
    ChainNode() : Node(NodeKind::Chain) {}
    // Every operand an integer literal, a plain '$' variable or such a chain,
    // every operator one of integer arithmetic or ordering (Add to Mod, Less
    // to GreaterEqual): a chain that may evaluate as integers alone.
    bool integerShaped = false;
    // Otherwise, when exactly one operand is a function call f(...) whose
    // arguments all have that shape, and every other operand and operator
    // has it too (the sum around a small function's result): the index of
    // that operand, 0 for the first; -1 for every other chain.
    int callOperand = -1;
    NodePtr first;
    struct Link {
        BinaryOp op;
        NodePtr operand;
    };
    std::vector<Link> rest;
};

struct AssignmentNode : Node {
    AssignmentNode() : Node(NodeKind::Assignment) {}
    std::unique_ptr<const PathNode> target;
    NodePtr value;  // null: the removal form "target="
};

}  // namespace tavelin
