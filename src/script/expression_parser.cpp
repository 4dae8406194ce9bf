// The recursive-descent parser of expression texts.
#include "script/expression_parser.h"

#include <charconv>

#include "script/expression_error.h"
#include "script/object_access.h"

namespace tavelin {
namespace {

// Reads an expression text from the loosest binding operators down to single operands and builds a
// Node tree from it. The binary levels 2 to 5 call each other through parseLevel, then come '^'
// with its prefixes, then the primary, which re-enters at the top for parentheses and arguments. A
// name must be read before an assignment can be told from a value, so parseTop parks the finished
// path in pending_ and the primary picks it up. With a folder, nodes are handed over as soon as
// they are complete, which makes the order of reading the order of evaluation. Failures leave as
// CExpressionException.
bool operatorOfLevel(int level, const std::string& text, BinaryOp& op) {
    struct Entry {
        int level;
        const char* text;
        BinaryOp op;
    };
    static constexpr Entry kTable[] = {
        {2, "&&", BinaryOp::And},       {2, "||", BinaryOp::Or},
        {2, "&", BinaryOp::SingleAnd},  {2, "|", BinaryOp::SingleOr},
        {3, "<", BinaryOp::Less},       {3, ">", BinaryOp::Greater},
        {3, "<=", BinaryOp::LessEqual}, {3, ">=", BinaryOp::GreaterEqual},
        {3, "==", BinaryOp::Equal},     {3, "!=", BinaryOp::NotEqual},
        {3, "=", BinaryOp::LoneAssign}, {4, "+", BinaryOp::Add},
        {4, "-", BinaryOp::Sub},        {5, "*", BinaryOp::Mul},
        {5, "/", BinaryOp::Div},        {5, "%", BinaryOp::Mod},
    };
    for (const Entry& e : kTable) {
        // The level must match as well as the text, and op is written only on a match. In 1+2*3
        // level 5 refuses the '+', and level 4 takes it later.
        if (e.level == level && text == e.text) {
            op = e.op;
            return true;
        }
    }
    return false;
}

// from_chars reads a '.' decimal point whatever the locale. A number outside the range of double
// leaves d untouched, so the result is then 0.
double parseDouble(const std::string& text) {
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

}  // namespace

// One level of nested reading; deeper than kMaxNesting is error 10.
class ExpressionParser::Nesting {
  public:
    explicit Nesting(ExpressionParser& parser) : parser_(parser) {
        if (++parser_.nesting_ > kMaxNesting) {
            // A constructor that throws gets no destructor call, so the count is taken back here.
            --parser_.nesting_;
            throw CExpressionException(kRecursionDepth);
        }
    }
    ~Nesting() { --parser_.nesting_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    ExpressionParser& parser_;
};

// The folder may be null, which gives a plain tree. The count starts at the caller's depth, so a
// parse started inside another one uses up the same limit.
ExpressionParser::ExpressionParser(Tokenizer& tokenizer, NodeFolder* folder, int nesting)
    : tokens_(tokenizer), folder_(folder), nesting_(nesting) {}

NodePtr ExpressionParser::parseWhole() {
    if (tokens_.atEnd()) throw CExpressionException(kEmptyExpression);
    NodePtr node = parseTop();
    // The end or an operator: an operator ends the expression, and it and
    // the rest of the text are ignored.
    if (tokens_.next().type != TokenType::Operator) throw CExpressionException(kSyntax);
    return node;
}

// Whatever follows the expression stays unread, without parseWhole's check of the next token; the
// caller has to deal with it.
NodePtr ExpressionParser::parseInner() {
    return parseTop();
}

// Gives nullptr when the text does not start with a name or goes on after the path: f(1) leaves
// the "(" unread and so is no path. Faults inside an index or member still throw.
std::unique_ptr<const PathNode> ExpressionParser::parsePathOnly() {
    Token name = tokens_.next();
    if (name.type != TokenType::Name) return nullptr;
    std::unique_ptr<PathNode> path;
    {
        Nesting level(*this);
        path = parsePath(std::move(name));
    }
    if (!tokens_.atEnd()) return nullptr;
    return path;
}

// Without a folder the node passes through unchanged, so callers need not tell the two modes
// apart.
NodePtr ExpressionParser::fold(NodePtr node) {
    return folder_ ? folder_->fold(std::move(node)) : std::move(node);
}

NodePtr ExpressionParser::parseTop() {
    tokens_.look();
    const size_t start = tokens_.position();
    Token first = tokens_.next();
    if (first.type == TokenType::Name) {
        std::unique_ptr<PathNode> path;
        {
            // Members such as a.(b.(c)) come back to parseTop without passing parsePrimary, so
            // their depth has to be counted here.
            Nesting level(*this);
            path = parsePath(std::move(first));
        }
        // Only a single '=' directly after the path assigns. $a==1 goes on as a comparison, and in
        // $a=$b=3 the second '=' is read by parseLogical as the operator LoneAssign, not as
        // another assignment.
        if (tokens_.look() == '=' && tokens_.lookSecond() != '=') {
            tokens_.skip();
            auto assignment = std::make_unique<AssignmentNode>();
            assignment->target = std::move(path);
            // The removal form needs the end of the whole text after '='. In ($a=) the ")" is read
            // as a value and fails with kSyntax.
            if (!tokens_.atEnd()) assignment->value = parseLogical();
            return fold(std::move(assignment));
        }
        // The path is already consumed, so it must reach parsePrimary before any other token is
        // read.
        pending_ = std::move(path);
        return parseLogical();
    }
    // Looks only at the token right after the first one: 1=2 is refused here, while 1+1=2 passes
    // and becomes a LoneAssign comparison.
    if (!first.atEnd() && tokens_.look() == '=' && tokens_.lookSecond() != '=')
        throw CExpressionException::withMessage(kSyntax,
                                                "Zuweisung an einen Wert statt einer Referenz.");
    // The first token was read only for the test above; going back lets the levels read it again,
    // prefix included.
    tokens_.setPosition(start);
    return parseLogical();
}

bool ExpressionParser::takeOperator(int level, BinaryOp& op) {
    if (pending_ || !isOperatorChar(tokens_.look())) return false;
    const size_t start = tokens_.position();
    Token token = tokens_.next();
    if (token.type == TokenType::Operator && operatorOfLevel(level, token.text, op)) return true;
    // An operator of another level is put back for the level that owns it.
    tokens_.setPosition(start);
    return false;
}

// Used only with a folder: the pair is folded at once, so 1+2+3 computes 1+2 before the 3 joins
// it. The shape fields keep their defaults.
NodePtr ExpressionParser::combine(NodePtr left, BinaryOp op, NodePtr right) {
    auto chain = std::make_unique<ChainNode>();
    chain->first = std::move(left);
    chain->rest.push_back({op, std::move(right)});
    return fold(std::move(chain));
}

namespace {

// These are the nine operators integerStep can compute. Equal and NotEqual are missing because it
// returns false for them.
bool integerOperator(BinaryOp op) {
    switch (op) {
        case BinaryOp::Add: case BinaryOp::Sub: case BinaryOp::Mul: case BinaryOp::Div:
        case BinaryOp::Mod: case BinaryOp::Less: case BinaryOp::Greater:
        case BinaryOp::LessEqual: case BinaryOp::GreaterEqual:
            return true;
        default:
            return false;
    }
}

bool integerOperandShape(const Node& node) {
    switch (node.kind) {
        case NodeKind::Literal:
            return static_cast<const LiteralNode&>(node).value.type() == ValueType::Integer;
        case NodeKind::Path: {
            const auto& path = static_cast<const PathNode&>(node);
            // The type of the variable is unknown while parsing, so this promises only that
            // integers are possible. $a[1] and $RETURN do not qualify.
            return path.isVariable && !path.isReturn && path.steps.empty() && !path.hasCall;
        }
        case NodeKind::Chain:
            // Relies on the inner chain being finished first, as parseLevel sets its flag before
            // returning it.
            return static_cast<const ChainNode&>(node).integerShaped;
        default:
            // A negated operand is a Prefix node and ends up here, so $i*-1 is not integer shaped.
            return false;
    }
}

bool integerShape(const ChainNode& chain) {
    if (!integerOperandShape(*chain.first)) return false;
    for (const ChainNode::Link& link : chain.rest)
        if (!integerOperator(link.op) || !integerOperandShape(*link.operand)) return false;
    return true;
}

// A call f(...) whose arguments are all integer operands.
bool integerCallShape(const Node& node) {
    if (node.kind != NodeKind::Path) return false;
    const auto& path = static_cast<const PathNode&>(node);
    // A call without arguments qualifies too.
    if (path.isVariable || !path.steps.empty() || !path.hasCall) return false;
    for (const NodePtr& argument : path.arguments)
        if (!integerOperandShape(*argument)) return false;
    return true;
}

// See ChainNode::callOperand.
int callOperandOf(const ChainNode& chain) {
    int call = -1;
    auto consider = [&call](const Node& operand, int index) {
        if (integerOperandShape(operand)) return true;
        // A second call makes the chain unsuitable: 1+f($i) gives 1, f(1)+g(2) gives -1. In
        // 2*f($i)+1 the inner product gets 1, but the outer sum gets -1, because its first operand
        // is a chain and not a call.
        if (call >= 0 || !integerCallShape(operand)) return false;
        call = index;
        return true;
    };
    if (!consider(*chain.first, 0)) return -1;
    int index = 0;
    for (const ChainNode::Link& link : chain.rest)
        if (!integerOperator(link.op) || !consider(*link.operand, ++index)) return -1;
    return call;
}

}  // namespace

// The binary levels share one loop: in a tree the operands of a level are
// collected in one chain node; with a folder every pair is computed at once
// so that the left side is done before the right side is read.
NodePtr ExpressionParser::parseLevel(int level, NodePtr (ExpressionParser::*operand)()) {
    NodePtr result = (this->*operand)();
    std::unique_ptr<ChainNode> chain;
    BinaryOp op;
    while (takeOperator(level, op)) {
        NodePtr right = (this->*operand)();
        if (folder_) {
            result = combine(std::move(result), op, std::move(right));
            continue;
        }
        if (!chain) {
            chain = std::make_unique<ChainNode>();
            chain->first = std::move(result);
        }
        chain->rest.push_back({op, std::move(right)});
    }
    if (chain) {
        // The shape can be judged only once all operands are in. callOperandOf runs just for
        // chains that failed integerShape, so its -1 never stands for a chain of integers alone.
        chain->integerShaped = integerShape(*chain);
        if (!chain->integerShaped) chain->callOperand = callOperandOf(*chain);
        return chain;
    }
    // With no operator on this level the operand goes up as it is, without a chain around it.
    return result;
}

NodePtr ExpressionParser::parseLogical() {
    return parseLevel(2, &ExpressionParser::parseCompare);
}
NodePtr ExpressionParser::parseCompare() {
    return parseLevel(3, &ExpressionParser::parseAdditive);
}
NodePtr ExpressionParser::parseAdditive() {
    return parseLevel(4, &ExpressionParser::parseMultiplicative);
}
NodePtr ExpressionParser::parseMultiplicative() {
    return parseLevel(5, &ExpressionParser::parsePower);
}

NodePtr ExpressionParser::parsePower() {
    // One prefix, then the primary; '^' is applied at most once.
    auto prefixed = [this]() -> NodePtr {
        // With a parked path the next character comes after the name. Without this test the '-' of
        // $a-1 would be taken for a prefix.
        if (pending_) return parsePrimary();
        const char c = tokens_.look();
        // A leading '+' leaves no node, so +$a keeps the integer shape of $a.
        if (c == '+') {
            tokens_.skip();
            return parsePrimary();
        }
        if (c == '-' || (c == '!' && tokens_.lookSecond() != '=')) {
            tokens_.skip();
            NodePtr operand = parsePrimary();
            return fold(std::make_unique<PrefixNode>(c, std::move(operand)));
        }
        return parsePrimary();
    };
    // The prefix belongs to the base, so -2^2 is the square of -2, which is 4. The exponent may
    // carry its own, as in 2^-1.
    NodePtr base = prefixed();
    if (!pending_ && tokens_.look() == '^') {
        tokens_.skip();
        NodePtr exponent = prefixed();
        return fold(std::make_unique<PowerNode>(std::move(base), std::move(exponent)));
    }
    return base;
}

NodePtr ExpressionParser::parsePrimary() {
    // Parentheses, indices, arguments and array elements recurse through here, so holding a level
    // during the whole call bounds them.
    Nesting level(*this);
    if (pending_) return parseNamePrimary(std::move(pending_));
    Token token = tokens_.next();
    switch (token.type) {
        case TokenType::Integer:
            // The digits go through double, so a literal too large for int32 still reaches
            // truncateToInt32 as a number.
            return std::make_unique<LiteralNode>(CValue(truncateToInt32(parseDouble(token.text))));
        case TokenType::Float:
            return std::make_unique<LiteralNode>(CValue(parseDouble(token.text)));
        case TokenType::String:
        case TokenType::Word:
            return std::make_unique<LiteralNode>(CValue(std::move(token.text)));
        case TokenType::Name:
            return parseNamePrimary(parsePath(std::move(token)));
        default:
            break;
    }
    if (token.is("(")) {
        if (tokens_.look() == ')') throw CExpressionException(kArgumentMissing);
        // parseTop allows an assignment inside the parentheses. The inner node is returned bare,
        // since the shape of the tree already holds the grouping.
        NodePtr inner = parseTop();
        if (!tokens_.next().is(")")) throw CExpressionException(kBrackets);
        return inner;
    }
    if (token.is("[")) return parseArrayLiteral();
    throw CExpressionException(kSyntax);
}

NodePtr ExpressionParser::parseNamePrimary(std::unique_ptr<PathNode> path) {
    if (tokens_.look() == '(') {
        tokens_.skip();
        path->hasCall = true;
        try {
            path->arguments = parseArguments();
        } catch (const CExpressionException& e) {
            // Only a '$' path whose text has run out is forgiven: $c(1 becomes a path with
            // callUnclosed set and no arguments, while f(1 still fails with kBrackets. hasCall
            // stays true in the forgiven case.
            if (!path->isVariable || e.code() != kBrackets || !tokens_.atEnd()) throw;
            path->arguments.clear();
            path->callUnclosed = true;
        }
    }
    return fold(std::move(path));
}

// Expects the "(" to be consumed and takes the ")" itself. An empty list is fine, but a gap as in
// f(1,) is kArgumentMissing.
std::vector<NodePtr> ExpressionParser::parseArguments() {
    std::vector<NodePtr> arguments;
    if (tokens_.look() == ')') {
        tokens_.skip();
        return arguments;
    }
    for (;;) {
        char c = tokens_.look();
        if (c == ',' || c == ')') throw CExpressionException(kArgumentMissing);
        if (tokens_.atEnd()) throw CExpressionException(kBrackets);
        arguments.push_back(parseTop());
        Token separator = tokens_.next();
        if (separator.is(",")) continue;
        if (separator.is(")")) return arguments;
        throw CExpressionException(kBrackets);
    }
}

NodePtr ExpressionParser::parseArrayLiteral() {
    auto array = std::make_unique<ArrayLiteralNode>();
    if (tokens_.look() == ']') {
        tokens_.skip();
        return fold(std::move(array));
    }
    for (;;) {
        array->elements.push_back(parseTop());
        Token separator = tokens_.next();
        if (separator.is("]")) break;
        if (!separator.is(",")) throw CExpressionException(kSyntax);
        // [1,2,] has two elements; argument and index lists refuse such a comma.
        if (tokens_.look() == ']') {  // a trailing comma
            tokens_.skip();
            break;
        }
    }
    return fold(std::move(array));
}

std::unique_ptr<PathNode> ExpressionParser::parsePath(Token name) {
    auto path = std::make_unique<PathNode>();
    path->head = std::move(name.text);
    path->isVariable = path->head[0] == '$';
    path->isArg = path->head == "ARG";
    path->isObject = !path->isVariable && isObjectName(path->head);
    path->isReturn = path->head == "$RETURN";
    for (;;) {
        char c = tokens_.look();
        // A "(" ends the path too and is left for parseNamePrimary.
        if (c != '[' && c != '.') break;
        tokens_.skip();
        PathStep step;
        if (c == '[') {
            step.isBracket = true;
            parseBracket(step);
        } else {
            parseMember(step);
        }
        path->steps.push_back(std::move(step));
    }
    return path;
}

void ExpressionParser::parseBracket(PathStep& step) {
    if (tokens_.look() == '[') throw CExpressionException(kArgumentMissing);
    for (;;) {
        char c = tokens_.look();
        if (c == ',' || c == ']') throw CExpressionException(kArgumentMissing);
        if (tokens_.atEnd()) throw CExpressionException(kBrackets);
        // parseLogical rather than parseTop: a '=' inside an index compares and does not assign,
        // so $a[$b=1] leaves $b alone.
        step.indices.push_back(parseLogical());
        Token separator = tokens_.next();
        if (separator.is(",")) continue;
        if (separator.is("]")) return;
        throw CExpressionException(kBrackets);
    }
}

void ExpressionParser::parseMember(PathStep& step) {
    MemberName& member = step.member;
    if (tokens_.look() == '(') {
        tokens_.skip();
        if (tokens_.look() == ')') throw CExpressionException(kArgumentMissing);
        member.source = MemberName::Source::Expression;
        member.expression = parseTop();
        if (!tokens_.next().is(")")) throw CExpressionException(kBrackets);
        return;
    }
    Token token = tokens_.next();
    // The '$' stays part of the stored name; only source tells that the member's name comes from
    // the variable's value.
    if (token.type == TokenType::Name && token.text[0] == '$')
        member.source = MemberName::Source::Variable;
    member.text = std::move(token.text);
}

}  // namespace tavelin
