// Tokens of expression texts: types, texts, literal escapes and the
// tokenizer's failures with their codes and messages.
#include "script/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/expression_error.h"

namespace tavelin {
namespace {

// "type:text" for every token up to the end.
std::string tokens(std::string_view text) {
    Tokenizer tokenizer(text);
    std::string out;
    // The bound keeps a tokenizer that never reports its end from hanging the test; the cases here
    // are far shorter than 100 tokens.
    for (int guard = 0; guard < 100; ++guard) {
        Token t = tokenizer.next();
        if (t.atEnd()) break;
        if (!out.empty()) out += ' ';
        // The type goes in as its number, so the expected strings depend on the order of the token
        // types. In the cases below 2 marks names, 4 operators, 5 whole numbers, 6 numbers with a
        // point, 7 words that begin with digits, and 8 quoted strings.
        out += std::to_string(static_cast<int>(t.type)) + ":" + t.text;
    }
    return out;
}

struct TokenCase {
    const char* text;
    const char* expected;
};

TEST(TokenizerTest, ReadsTokensOfEveryKind) {
    const TokenCase cases[] = {
        {"1+2*3", "5:1 4:+ 5:2 4:* 5:3"},
        {"  12 \t\r\n\v\f 3 ", "5:12 5:3"},
        {"1.5", "6:1.5"},
        {"3.", "6:3."},
        {"12abc", "7:12abc"},
        {"1e5", "7:1e5"},
        {"<=>=!===&&||", "4:<= 4:>= 4:!= 4:== 4:&& 4:||"},
        {"<>=!&|^%/", "4:< 4:>= 4:! 4:& 4:| 4:^ 4:% 4:/"},
        {"$a.b[1],(x)", "2:$a 4:. 2:b 4:[ 5:1 4:] 4:, 4:( 2:x 4:)"},
        {"$x1_~@y", "2:$x1_~@y"},
        {"@at _u ~t", "2:@at 2:_u 2:~t"},
        {"$&$+$`$\xB4", "2:$& 2:$+ 2:$` 2:$\xB4"},
        {"$1", "2:$1"},
        {"Gr\xF6\xDF"
         "e \xC4rger",
         "2:Gr\xF6\xDF"
         "e 2:\xC4rger"},
        {"\xE9t\xE9", "2:\xE9t\xE9"},  // any Latin-1 letter
        {"'a b'", "8:a b"},
        {"''", "8:"},
        {"'it\\'s'", "8:it's"},
        {"'\\65\\66'", "8:AB"},
        {"'\\0659'", "8:A9"},
        {"'a\\\\b\\n'", "8:a\\b\\n"},
        {"'(\\d+)\\s\\$\\.'", "8:(\\d+)\\s\\$\\."},
        {"'$(x)'", "8:$(x)"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(tokens(c.text), c.expected) << c.text;
}

struct FailureCase {
    const char* text;
    int code;
    // The text of the code, a blank and the detail. The blank stays when there is no detail, which
    // explains the endings of several expected texts.
    const char* message;
};

TEST(TokenizerTest, FailsWithCodeAndMessage) {
    // In "'abc\'" the backslash escapes the closing quote, so the string never ends and fails like
    // the one without a quote. "1#" fails only on the second token, after the 1 has been read.
    const FailureCase cases[] = {
        {"?", kSyntax, "Syntaktischer Fehler. Invalides Zeichen: 0x3f"},
        {"1#", kSyntax, "Syntaktischer Fehler. Invalides Zeichen: 0x23"},
        {"\xA7", kSyntax, "Syntaktischer Fehler. Invalides Zeichen: 0xa7"},
        {"'abc", kSyntax, "Syntaktischer Fehler. "},
        {"'abc\\'", kSyntax, "Syntaktischer Fehler. "},
        {"'abc\\", kSyntax, "Syntaktischer Fehler. "},
        {"1.2.3", kBadFloat, "Fehlerhafte Fliesskommazahl. "},
    };
    for (const FailureCase& c : cases) {
        try {
            tokens(c.text);
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const CExpressionException& e) {
            EXPECT_EQ(e.code(), c.code) << c.text;
            EXPECT_EQ(e.message(), c.message) << c.text;
        }
    }
}

TEST(TokenizerTest, ErrorTableHoldsEveryCode) {
    const char* texts[] = {"Ok.",
                           "Syntaktischer Fehler.",
                           "Klammerung Fehlerhaft.",
                           "Division durch Null.",
                           "Zugriff auf unbekannte Variable.",
                           "Unbekannte Funktion.",
                           "Falsche Anzahl von Parametern.",
                           "Argument fehlt.",
                           "Leerer Ausdruck.",
                           "Value Fehler.",
                           "Ueberlauf der Rekursionstiefe.",
                           "Index oder Key ungueltig.",
                           "Interner Fehler in Datenstruktur.",
                           "Fehlerhafte Fliesskommazahl.",
                           "Gesperrte Funktion im Restricted-Modus."};
    for (int code = 0; code <= 14; ++code) EXPECT_EQ(expressionErrorText(code), texts[code]);
    // A code behind the last entry gives an empty text instead of reading past the table.
    EXPECT_EQ(expressionErrorText(15), "");
    // kMessage carries a complete text of its own, without a table entry in front. withMessage
    // also replaces the table text, but keeps a regular code.
    EXPECT_EQ(CExpressionException(kMessage, "whole").message(), "whole");
    EXPECT_EQ(CExpressionException::withMessage(4, "own").message(), "own");
}

// The expander sees every "$(" at a position the tokenizer looks at, and
// what it substitutes is read as tokens; the count of expansions is bounded.
class Substitute : public InplaceExpander {
  public:
    explicit Substitute(std::string with) : with_(std::move(with)) {}
    // The text is changed in place from position through the next ')', so the tokenizer goes on
    // reading in what was put there. A ')' has to follow position, as it does in both tests. For
    // "1+$(x)" position is 2 and close is 5; four characters give way to "2*3".
    void expand(std::string& text, size_t position) override {
        size_t close = text.find(')', position);
        text.replace(position, close - position + 1, with_);
        ++calls;
    }
    int calls = 0;

  private:
    std::string with_;
};

TEST(TokenizerTest, InplaceExpansionIsReadAsTokens) {
    Substitute expander("2*3");
    Tokenizer tokenizer("1+$(x)", &expander);
    std::string out;
    for (Token t = tokenizer.next(); !t.atEnd(); t = tokenizer.next()) out += t.text + " ";
    EXPECT_EQ(out, "1 + 2 * 3 ");
    EXPECT_EQ(expander.calls, 1);
    // Progress is counted in the caller's text: all 6 characters of "1+$(x)" are used up, although
    // the expanded "1+2*3" has only 5.
    EXPECT_EQ(tokenizer.consumedOriginal(), 6u);
}

TEST(TokenizerTest, EndlessExpansionStopsWithError10) {
    // The replacement equals what it replaces, so the same "$(" is found again at the same place
    // and no token is ever reached.
    Substitute expander("$(x)");
    Tokenizer tokenizer("$(x)", &expander);
    try {
        tokenizer.next();
        ADD_FAILURE();
    } catch (const CExpressionException& e) {
        EXPECT_EQ(e.code(), kRecursionDepth);
    }
    // The count must match exactly: the expander is called up to the limit, and the next attempt
    // throws without calling it.
    EXPECT_EQ(expander.calls, static_cast<int>(kMaxInplaceExpansions));
}

}  // namespace
}  // namespace tavelin
