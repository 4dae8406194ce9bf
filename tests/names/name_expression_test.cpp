// Parsing name expressions: what each element becomes (shown by its rule
// text), what is left unread, and the syntax errors with their messages.
#include "names/name_expression.h"

#include <gtest/gtest.h>

#include <string>

namespace tavelin {
namespace {

struct Parsed {
    std::string form;  // the element's rule text, or the error message
    std::string rest;  // what the parser left unread
};

Parsed parse(const std::string& text) {
    const char* cursor = text.data();
    try {
        NodePointer node = parseElement(cursor, text.data() + text.size());
        return {node ? node->textForm() : "<none>", std::string(cursor)};
    } catch (const CRNEException& error) {
        return {"!" + error.message(), ""};
    }
}

TEST(NameExpression, ElementsAndTheirRuleText) {
    struct Case {
        const char* text;
        const char* form;
        const char* rest;
    } cases[] = {
        {"[Ar|Bel|Cor]", "[Ar|Bel|Cor]", ""},
        {"([Ar|Bel][an|on]2)", "([Ar|Bel][an|on])", ""},
        {"(Tal#$ort)", "(Tal#$ort)", ""},
        {"  (a b)", "(ab)", ""},
        {"( a\t[x])", "(a[x])", ""},
        {"[a| b]", "[a|b]", ""},
        {"[a|]", "[a]", ""},
        {"[]", "[]", ""},
        {"()", "()", ""},
        {"[a]2:3x", "[a]", "x"},
        {"abc def", "abc", " def"},
        {"Gr\xFCn'dal\xD7z9", "Gr\xFCn'dal\xD7z", "9"},
        {"#Tal#", "#Tal#", ""},
        {"$ort9 x", "$ort9", " x"},
        {"$", "$", ""},
        {"$(a)", "$", "(a)"},
        {" \t ", "<none>", ""},
        {"", "<none>", ""},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.text);
        EXPECT_EQ(p.form, c.form) << c.text;
        EXPECT_EQ(p.rest, c.rest) << c.text;
    }
}

TEST(NameExpression, SyntaxErrors) {
    const std::string noCharacter = std::string("!") + kNoNameCharacter;
    const std::string noBar = std::string("!") + kExpectedBarOrBracket;
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"[a | b]", noBar},
        {"[a;b]", noBar},
        {"(a b )", noCharacter},
        {"[|a]", noCharacter},
        {"(a1)", noCharacter},
        {"9abc", noCharacter},
        {"'abc", noCharacter},
        {"\xD7", noCharacter},
        // The text ends inside an open element.
        {"(a", noCharacter},
        {"[", noCharacter},
        {"[a", noBar},
        {std::string(5000, '('), std::string("!") + kTooDeep},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.text).form, c.message) << c.text.substr(0, 20);
}

}  // namespace
}  // namespace tavelin
