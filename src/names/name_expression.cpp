// A recursive-descent parser over the bytes of one expression.
//
// The nesting depth is bounded: a rule line of thousands of "(" must end in
// a syntax error, not in a stack overflow.
#include "names/name_expression.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "text/latin1.h"
#include "text/number_text.h"

namespace tavelin {
namespace {

constexpr int kMaxNesting = 100;

bool at(const char* cursor, const char* end, char c) {
    return cursor < end && *cursor == c;
}

bool literalByte(char c) {
    return latin1::isAlpha(c) || static_cast<unsigned char>(c) >= 0xC0 || c == '#' || c == '\'';
}

// Decimal digits, saturated at the largest count a selection holds.
int32_t readCount(const char*& cursor, const char* end) {
    const DecimalRead number = readDecimal(
        std::string_view(cursor, static_cast<size_t>(end - cursor)), 0, LeadingSpace::None, false);
    cursor += number.end;
    return number.value;
}

NodePointer parseAt(const char*& cursor, const char* end, int depth);

// An element inside a combination or selection: the text must not end here.
NodePointer innerElement(const char*& cursor, const char* end, int depth) {
    NodePointer element = parseAt(cursor, end, depth + 1);
    if (!element) throw CRNEException(kNoNameCharacter);
    return element;
}

NodePointer literal(const char*& cursor, const char* end) {
    std::string text;
    for (; cursor < end && literalByte(*cursor); ++cursor) text += *cursor == '#' ? ' ' : *cursor;
    return std::make_unique<CRNENode_Literal>(std::move(text));
}

NodePointer reference(const char*& cursor, const char* end) {
    const char* start = ++cursor;
    while (cursor < end && latin1::isAlnum(*cursor)) ++cursor;
    return std::make_unique<CRNENode_Reference>(std::string(start, cursor));
}

// The check for ")" comes before white space is skipped, so "(a )" fails.
NodePointer combination(const char*& cursor, const char* end, int depth) {
    std::vector<NodePointer> children;
    for (++cursor; !at(cursor, end, ')');) children.push_back(innerElement(cursor, end, depth));
    ++cursor;
    return std::make_unique<CRNENode_Combination>(std::move(children));
}

NodePointer selection(const char*& cursor, const char* end, int depth) {
    std::vector<NodePointer> alternatives;
    for (++cursor; !at(cursor, end, ']');) {
        alternatives.push_back(innerElement(cursor, end, depth));
        if (at(cursor, end, '|')) {
            ++cursor;
        } else if (!at(cursor, end, ']')) {
            throw CRNEException(kExpectedBarOrBracket);
        }
    }
    ++cursor;
    int32_t minimum = 1, maximum = 1;
    if (cursor < end && latin1::isDigit(*cursor)) {
        minimum = 0;
        maximum = readCount(cursor, end);
        if (at(cursor, end, ':')) {
            ++cursor;
            minimum = maximum;
            maximum = readCount(cursor, end);
        }
    }
    return std::make_unique<CRNENode_Selection>(std::move(alternatives), minimum, maximum);
}

NodePointer parseAt(const char*& cursor, const char* end, int depth) {
    if (depth > kMaxNesting) throw CRNEException(kTooDeep);
    while (cursor < end && latin1::isSpace(*cursor)) ++cursor;
    if (cursor == end) return nullptr;
    const char c = *cursor;
    if (c == '$') return reference(cursor, end);
    if (c == '(') return combination(cursor, end, depth);
    if (c == '[') return selection(cursor, end, depth);
    if (latin1::isAlpha(c) || c == '#') return literal(cursor, end);
    throw CRNEException(kNoNameCharacter);
}

}  // namespace

NodePointer parseElement(const char*& cursor, const char* end) {
    return parseAt(cursor, end, 0);
}

}  // namespace tavelin
