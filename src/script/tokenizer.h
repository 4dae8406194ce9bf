// The tokenizer of expression texts.
//
// It cuts one expression text into tokens: string literals, integer and
// float literals, words that start with digits, names ("$var", identifiers)
// and operators. It reads a single name, not a whole path; putting names,
// indices and members together is the parser's work. The text it works on
// is a working copy because inplace expansion ("$(" ... ")") replaces parts
// of it while it is read: whenever the tokenizer looks at a new position it
// first hands every "$(" found there to the expander, then reads what the
// substitution left.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavelin {

// Token types, with fixed numbers.
enum class TokenType : int {
    Undeclared = 1,  // a '$' variable that is not found (declarations required)
    Name = 2,        // a resolved name: variable, constant, bare word, path, function
    Identifier = 3,  // a bare identifier (inside path reading)
    Operator = 4,    // operator or punctuation; also the end of the text (empty text)
    Integer = 5,
    Float = 6,
    Word = 7,  // starts with digits and continues with letters ("3abc")
    String = 8,
};

struct Token {
    TokenType type = TokenType::Operator;
    std::string text;  // literal content, name, number text or operator; empty at the end
    size_t begin = 0;  // where it started in the working text

    bool atEnd() const { return type == TokenType::Operator && text.empty(); }
    bool is(std::string_view op) const { return type == TokenType::Operator && text == op; }
};

// Performs one inplace expansion: `text` holds "$(" at `position`; the
// expander replaces "$(...)" there by the text form of its value (or throws).
class InplaceExpander {
  public:
    virtual ~InplaceExpander() = default;
    virtual void expand(std::string& text, size_t position) = 0;
};

// One of ! % & ( ) * + , - . / < = > [ ] ^ |
bool isOperatorChar(char c);

// The letter rule of names: Latin-1 letters, the German umlauts and sharp s,
// and '@', '_', '~'.
bool isNameLetter(char c);

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view text, InplaceExpander* expander = nullptr);

    // Skips white space and performs the expansions at the new position;
    // returns the character there, or '\0' at the end.
    char look();
    // look() and the character after it (for "=" versus "==").
    char lookSecond();
    // Reads the next token (throws CExpressionException on an invalid
    // character, an open string literal or a number with two dots).
    Token next();
    // look(), and whether the text ends there.
    bool atEnd() {
        look();
        return position_ >= text_.size();
    }
    // Consumes one character that look() returned.
    void skip() { ++position_; }

    size_t position() const { return position_; }
    void setPosition(size_t position) { position_ = position; }
    const std::string& text() const { return text_; }
    // How much of the original text lies before the current position:
    // substitutions only ever change the text at or before it.
    size_t consumedOriginal() const { return originalLength_ - (text_.size() - position_); }

  private:
    void skipWhite();
    Token readString();
    Token readNumber();
    Token readName();

    std::string text_;
    size_t position_ = 0;
    size_t originalLength_;
    InplaceExpander* expander_;
    unsigned expansions_ = 0;
};

// The limit of inplace expansions in one text; a text that keeps expanding
// into new "$(" is stopped with error 10 instead of running forever.
inline constexpr unsigned kMaxInplaceExpansions = 256;

}  // namespace tavelin
