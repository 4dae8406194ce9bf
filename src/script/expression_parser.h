// The parser of expression texts: grammar and precedence, from the lowest
// level to the highest:
//   1. assignment, only at the very start: target=value, target=
//   2. && || & |            (one level, left to right)
//   3. < > <= >= == != =     (one level; a lone '=' drops its right operand)
//   4. + -
//   5. * / %
//   6. ^                     (at most once: a second '^' ends the expression)
//   7. one prefix - + !
//   8. primary: (expr), [array], literals, names read as paths, calls
// After the whole expression only the end or an operator may follow; an
// operator ends the expression and the rest of the text is ignored.
//
// Parsing normally builds a tree that is evaluated afterwards (and kept for
// the next evaluation of the same text). Texts with inplace expansion are
// different: an expansion may depend on what the text before it did, so the
// parser is given a folder that evaluates every finished operand at once,
// before the next token is read. The same grammar code serves both.
#pragma once

#include <memory>

#include "script/expression.h"
#include "script/tokenizer.h"

namespace tavelin {

// Evaluates a finished subtree while parsing and returns it as a literal.
class NodeFolder {
  public:
    virtual ~NodeFolder() = default;
    virtual NodePtr fold(NodePtr node) = 0;
};

// More nested readings than this fail with error 10; the limit keeps deep
// nesting of any kind from exhausting the stack.
inline constexpr int kMaxNesting = 64;

class ExpressionParser {
  public:
    // `nesting` is the depth already reached (an inplace expansion continues
    // the depth of the text it sits in).
    explicit ExpressionParser(Tokenizer& tokenizer, NodeFolder* folder = nullptr, int nesting = 0);

    // The whole text: error 8 when it holds no token, the trailing rule after it.
    NodePtr parseWhole();
    // An expression that ends before the first token that cannot continue it
    // (the inside of "$(...)"); the tokenizer is left on that token.
    NodePtr parseInner();
    // A name with its indices and members and nothing else (block paths);
    // nullptr when the text does not start with a name or goes on after it.
    std::unique_ptr<const PathNode> parsePathOnly();

    // The current depth of nested readings.
    int nesting() const { return nesting_; }

  private:
    class Nesting;

    NodePtr parseTop();             // level 1
    NodePtr parseLogical();         // level 2
    NodePtr parseCompare();         // level 3
    NodePtr parseAdditive();        // level 4
    NodePtr parseMultiplicative();  // level 5
    NodePtr parseLevel(int level, NodePtr (ExpressionParser::*operand)());
    NodePtr parsePower();    // levels 6 and 7
    NodePtr parsePrimary();  // level 8
    NodePtr parseNamePrimary(std::unique_ptr<PathNode> path);

    std::unique_ptr<PathNode> parsePath(Token name);
    void parseBracket(PathStep& step);
    void parseMember(PathStep& step);
    std::vector<NodePtr> parseArguments();
    NodePtr parseArrayLiteral();

    // Joins left and right with op (a new link, or a folded pair).
    NodePtr combine(NodePtr left, BinaryOp op, NodePtr right);
    NodePtr fold(NodePtr node);
    // Reads the next token if it is one of the operators of a level.
    bool takeOperator(int level, BinaryOp& op);

    Tokenizer& tokens_;
    NodeFolder* folder_;
    int nesting_;
    std::unique_ptr<PathNode> pending_;  // the first name, read before assignment was ruled out
};

}  // namespace tavelin
