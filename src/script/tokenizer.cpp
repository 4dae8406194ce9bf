// Reading the tokens of an expression text.
#include "script/tokenizer.h"

#include "output/format.h"
#include "script/expression_error.h"
#include "text/latin1.h"

namespace tavelin {
namespace {}  // namespace

// Each first character that formsPair() accepts must be in this list too, because next() tries for
// a pair only after this test has passed.
bool isOperatorChar(char c) {
    switch (c) {
        case '!':
        case '%':
        case '&':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case '-':
        case '.':
        case '/':
        case '<':
        case '=':
        case '>':
        case '[':
        case ']':
        case '^':
        case '|':
            return true;
        default:
            return false;
    }
}

namespace {

// The second characters that make a two-character operator.
bool formsPair(char first, char second) {
    // Other neighbours stay two tokens: "<=" is one operator, while "=<" gives "=" and then "<".
    switch (first) {
        case '<':
        case '=':
        case '>':
        case '!':
            return second == '=';
        case '&':
            return second == '&';
        case '|':
            return second == '|';
        default:
            return false;
    }
}

// The characters after '$' that make the two-character match variables.
bool isMatchVariableChar(char c) {
    // The cast matters where char is signed: the byte 0xB4 would then be negative and never equal
    // the constant.
    return c == '&' || c == '+' || c == '`' || static_cast<unsigned char>(c) == 0xB4;
}

}  // namespace

// '$' and digits are not letters here, so "a$b" is cut into the names "a" and "$b"; the readers
// allow digits themselves after the first character.
bool isNameLetter(char c) {
    switch (static_cast<unsigned char>(c)) {
        case '@':
        case '_':
        case '~':
        case 0xC4:
        case 0xD6:
        case 0xDC:
        case 0xDF:
        case 0xE4:
        case 0xF6:
        case 0xFC:
            return true;
        default:
            return latin1::isAlpha(c);
    }
}

// The expander is not owned and must outlive the tokenizer; with null, "$(" stays in the text as
// written. The original length is kept because expansions resize text_, and consumedOriginal()
// subtracts the unread rest from it.
Tokenizer::Tokenizer(std::string_view text, InplaceExpander* expander)
    : text_(text), originalLength_(text.size()), expander_(expander) {}

void Tokenizer::skipWhite() {
    while (position_ < text_.size() && latin1::isSpace(text_[position_])) ++position_;
}

char Tokenizer::look() {
    skipWhite();
    // The position stays put after an expansion, so a result that itself begins with "$(" is
    // expanded in the next round.
    while (expander_ && position_ + 1 < text_.size() && text_[position_] == '$' &&
           text_[position_ + 1] == '(') {
        // The count runs over the tokenizer's whole life, not per position; the 257th expansion
        // throws before the expander is called.
        if (++expansions_ > kMaxInplaceExpansions) throw CExpressionException(kRecursionDepth);
        expander_->expand(text_, position_);
        skipWhite();
    }
    return position_ < text_.size() ? text_[position_] : '\0';
}

// The second character is taken raw: neither white space nor "$(" after the first one is
// processed.
char Tokenizer::lookSecond() {
    look();
    return position_ + 1 < text_.size() ? text_[position_ + 1] : '\0';
}

Token Tokenizer::next() {
    char c = look();
    // The end is judged by the position, since look() would also answer '\0' for a zero byte
    // inside the text.
    if (position_ >= text_.size()) return Token{TokenType::Operator, {}, position_};
    if (c == '\'') return readString();
    if (latin1::isDigit(c)) return readNumber();
    if (c == '$' || isNameLetter(c)) return readName();
    if (isOperatorChar(c)) {
        Token token{TokenType::Operator, std::string(1, c), position_};
        ++position_;
        // No white space is skipped here, so "< =" gives two operators.
        if (position_ < text_.size() && formsPair(c, text_[position_])) {
            token.text += text_[position_];
            ++position_;
        }
        return token;
    }
    throw CExpressionException(
        kSyntax, formatText("Invalides Zeichen: 0x%02x", static_cast<unsigned char>(c)));
}

// Scans without look(), so "$(" inside a literal is not expanded. The position moves only once the
// closing quote is found; on an error it still points at the opening one.
Token Tokenizer::readString() {
    Token token{TokenType::String, {}, position_};
    const char* data = text_.data();
    const size_t n = text_.size();
    size_t i = position_ + 1;
    for (;;) {
        // Plain runs are copied in one piece; literals can be megabytes long.
        size_t run = i;
        while (run < n && data[run] != '\\' && data[run] != '\'') ++run;
        token.text.append(data + i, run - i);
        i = run;
        if (i >= n) throw CExpressionException(kSyntax);  // no closing quote
        if (data[i] == '\'') break;
        if (++i >= n) throw CExpressionException(kSyntax);  // a backslash at the very end
        if (latin1::isDigit(data[i])) {
            int code = 0;
            // At most three decimal digits form a character code: '\065' is "A", and '\0651' is
            // "A1".
            for (int digits = 0; digits < 3 && i < n && latin1::isDigit(data[i]); ++digits)
                code = code * 10 + (data[i++] - '0');
            token.text += static_cast<char>(code);
        } else if (data[i] == '\'' || data[i] == '\\') {
            token.text += data[i++];
        } else {
            // Any other escape stays as written, so that a regular expression
            // such as '(\d+)' reaches the matcher with its backslash.
            token.text += '\\';
            token.text += data[i++];
        }
    }
    position_ = i + 1;
    return token;
}

// Entered on a digit only, so ".5" is the operator "." and the integer 5, while "5." is a float
// that keeps its dot.
Token Tokenizer::readNumber() {
    Token token{TokenType::Integer, {}, position_};
    size_t i = position_;
    const size_t n = text_.size();
    while (i < n && (latin1::isDigit(text_[i]) || text_[i] == '.')) {
        if (text_[i] == '.') {
            if (token.type == TokenType::Float) throw CExpressionException(kBadFloat);
            token.type = TokenType::Float;
        }
        ++i;
    }
    // A letter directly after the number overrides Integer and Float alike: "1.5x" becomes one
    // Word.
    if (i < n && isNameLetter(text_[i])) {
        token.type = TokenType::Word;
        while (i < n && (isNameLetter(text_[i]) || latin1::isDigit(text_[i]))) ++i;
    }
    token.text.assign(text_, position_, i - position_);
    position_ = i;
    return token;
}

Token Tokenizer::readName() {
    Token token{TokenType::Name, {}, position_};
    size_t i = position_;
    const size_t n = text_.size();
    // These variables are exactly two characters long, so "$&a" gives "$&" and then the name "a".
    if (text_[i] == '$' && i + 1 < n && isMatchVariableChar(text_[i + 1])) {
        i += 2;
    } else {
        // Taken unchecked, so a lone '$' becomes the name "$", and "$1" is a name as well.
        ++i;  // '$' or the first letter
        while (i < n && (isNameLetter(text_[i]) || latin1::isDigit(text_[i]))) ++i;
    }
    token.text.assign(text_, position_, i - position_);
    position_ = i;
    return token;
}

}  // namespace tavelin
