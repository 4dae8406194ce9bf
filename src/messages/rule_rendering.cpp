// Rule-format rendering; see rule_rendering.h.
//
// A recursive-descent reader over the rule text: each element appends its
// text to the caller's string. The reader always makes progress, also on
// rules the game would not write (a ")" inside a quoted string is copied
// as a character, a stray character after an argument's element joins the
// argument), and nesting is bounded, so no type text of a report, however
// damaged, can make it loop or exhaust the stack.
#include "messages/rule_rendering.h"

#include <vector>

#include "messages/message_values.h"
#include "messages/render_functions.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "text/latin1.h"

namespace tavelin {
namespace {

// Deeper nesting than any real rule has; beyond it the rest is dropped.
constexpr int kMaxNesting = 64;

bool endsLiteral(char c) {
    return c == '"' || c == '$' || c == ')' || c == ',';
}

class RuleReader {
  public:
    RuleReader(const CMessage& message, std::string_view rule) : message_(message), rule_(rule) {}

    std::string firstElement() {
        std::string text;
        element(text);
        return text;
    }

  private:
    bool atEnd() const { return at_ >= rule_.size(); }
    char current() const { return atEnd() ? '\0' : rule_[at_]; }

    void skipBlanks() {
        while (!atEnd() && latin1::isBlank(rule_[at_])) ++at_;
    }

    void element(std::string& out) {
        if (atEnd()) return;
        if (depth_ >= kMaxNesting) {
            at_ = rule_.size();
            return;
        }
        ++depth_;
        if (current() == '"')
            quoted(out);
        else if (current() == '$')
            dollar(out);
        else
            literal(out);
        --depth_;
    }

    void quoted(std::string& out) {
        ++at_;
        while (!atEnd() && current() != '"') {
            if (current() == ',' || current() == ')')
                out += rule_[at_++];
            else
                element(out);
        }
        if (!atEnd()) ++at_;
    }

    void literal(std::string& out) {
        const size_t start = at_;
        while (!atEnd() && !endsLiteral(rule_[at_])) ++at_;
        out.append(rule_, start, at_ - start);
    }

    std::string_view name() {
        const size_t start = at_;
        while (!atEnd() && latin1::isAlnum(rule_[at_])) ++at_;
        return rule_.substr(start, at_ - start);
    }

    void dollar(std::string& out) {
        ++at_;
        if (current() == '{') {
            ++at_;
            const std::string_view value = name();
            if (current() == '}') ++at_;
            out += messageValueText(message_, value);
            return;
        }
        const std::string_view function = name();
        if (current() == '(') {
            call(function, out);
            return;
        }
        value(function, out);
    }

    // $name: the value, or an object path for coordinates, which render
    // functions such as EMR_region look up.
    void value(std::string_view name, std::string& out) {
        if (!messageValueIsTriple(message_, name)) {
            out += messageValueText(message_, name);
            return;
        }
        const Coordinates c = messageValueCoordinates(message_, name);
        out += "REGION[" + std::to_string(c.x) + "," + std::to_string(c.y) + "," +
               std::to_string(c.z) + "]";
    }

    void call(std::string_view function, std::string& out) {
        ++at_;  // "("
        std::vector<std::string> arguments;
        skipBlanks();
        if (current() == ')') {
            ++at_;
        } else {
            readArguments(function, arguments);
        }
        if (function == "if" && arguments.size() == 2) arguments.emplace_back();
        out += callRenderFunction(function, arguments);
    }

    void readArguments(std::string_view function, std::vector<std::string>& arguments) {
        for (;;) {
            arguments.push_back(argument());
            if (atEnd()) {
                report(formatText("Fehler: Fehlende Klammer fuer Funktion '%s' in Renderregel!",
                                  renderFunctionName(function).c_str()));
                return;
            }
            const char separator = rule_[at_++];
            if (separator == ')') return;
        }
    }

    // One argument: its elements up to the next "," or ")" at this level,
    // joined by "." with optional blanks around it.
    std::string argument() {
        std::string text;
        skipBlanks();
        while (!atEnd() && current() != ',' && current() != ')') {
            element(text);
            const size_t afterElement = at_;
            skipBlanks();
            if (current() == '.') {
                ++at_;
                skipBlanks();
            } else if (!atEnd() && current() != ',' && current() != ')') {
                at_ = afterElement;
            }
        }
        return text;
    }

    const CMessage& message_;
    std::string_view rule_;
    size_t at_ = 0;
    int depth_ = 0;
};

}  // namespace

std::string renderRule(const CMessage& message, std::string_view rule) {
    return RuleReader(message, rule).firstElement();
}

}  // namespace tavelin
