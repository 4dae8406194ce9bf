// Reading message values; see message_values.h.
#include "messages/message_values.h"

#include "report/message.h"
#include "text/number_text.h"
#include "value/value.h"

namespace tavelin {
namespace {

// Reads a message's attributes by name and turns them into text, integers or coordinates. The
// lookups pass through messageValue, whose view may test false, and the readers turn that into ""
// or 0. Coordinates are read from three integer attributes if present, else from one text; for the
// three, companionKey builds the further keys, so "region" with '1' gives "region:1".
std::string companionKey(std::string_view name, char index) {
    std::string key(name);
    key += ':';
    key += index;
    return key;
}

int32_t integerOf(AttributeView value) {
    if (!value) return 0;
    if (value->isString()) return readDecimal(value->str(), 0, LeadingSpace::Spaces).value;
    return value->intPart();
}

// C atoi of each comma-separated part, up to three, held to the int range.
Coordinates coordinatesFromText(const std::string& text) {
    int32_t parts[3] = {0, 0, 0};
    size_t start = 0;
    // "3,-4" fills parts 0 and 1 and stops for lack of a comma, leaving z at 0. Text after a third
    // part is ignored.
    for (int i = 0; i < 3 && start <= text.size(); ++i) {
        parts[i] = readDecimal(text, start, LeadingSpace::Spaces).value;
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return Coordinates{parts[0], parts[1], parts[2]};
}

}  // namespace

AttributeView messageValue(const CMessage& message, std::string_view name) {
    return message.findAttribute(name);
}

std::string messageValueText(const CMessage& message, std::string_view name) {
    AttributeView value = messageValue(message, name);
    return value ? value->text() : std::string();
}

int32_t messageValueInteger(const CMessage& message, std::string_view name) {
    return integerOf(messageValue(message, name));
}

bool messageValueIsTriple(const CMessage& message, std::string_view name) {
    AttributeView x = messageValue(message, name);
    if (!x || !x->isInteger()) return false;
    AttributeView y = messageValue(message, companionKey(name, '1'));
    // name:2 is not tested, so a value with only name:1 still counts as a triple and its z reads
    // as 0.
    return y && y->isInteger();
}

Coordinates messageValueCoordinates(const CMessage& message, std::string_view name) {
    if (messageValueIsTriple(message, name))
        return Coordinates{messageValueInteger(message, name),
                           messageValueInteger(message, companionKey(name, '1')),
                           messageValueInteger(message, companionKey(name, '2'))};
    return coordinatesFromText(messageValueText(message, name));
}

}  // namespace tavelin
