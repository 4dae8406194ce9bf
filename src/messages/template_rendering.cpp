// Template-format rendering; see template_rendering.h.
//
// The text is scanned once from left to right; a placeholder's replacement
// is appended to the result as it is found, so a long type text costs one
// pass and no temporary copies of the text.
#include "messages/template_rendering.h"

#include "messages/entity_texts.h"
#include "messages/message_values.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "text/names.h"

namespace tavelin {
namespace {

// Types whose "$of" names an amount of silver.
bool isSilverType(int32_t type) {
    return type == 2097 || type == 771334452;
}

// A missing value reads as 0 and so gives "reist", like any mode other than 1 and 2.
std::string travelWord(int32_t mode) {
    if (mode == 1) return "reitet";
    if (mode == 2) return "wandert";
    return "reist";
}

// A missing value reads as 0 and so gives "Arbeit"; numbers outside 0 to 4 take the default.
std::string earnWord(int32_t mode) {
    switch (mode) {
        case 0:
            return "Arbeit";
        case 1:
            return "Unterhaltung";
        case 2:
            return "Steuereinteiben";
        case 3:
            return "Handeln";
        case 4:
            return "Handelssteuern";
        default:
            return "dunklen Gesch\xE4"
                   "ften";
    }
}

// A placeholder "$function value".
std::string applyFunction(const CMessage& message, int32_t type, std::string_view function,
                          std::string_view value) {
    if (function == "$travel") return travelWord(messageValueInteger(message, value));
    if (function == "$travelthru") {
        // The leading blank and the full stop belong to the replacement, so a message without this
        // value leaves no trace of the sentence.
        const std::string through = messageValueText(message, value);
        return through.empty() ? std::string() : " Dabei wurde " + through + " durchquert.";
    }
    if (function == "$of") {
        std::string text;
        // Compared as integers: an amount of 50 against a value of 80 gives "von 80 ", while 80
        // against 80 leaves the phrase out.
        if (messageValueInteger(message, "amount") != messageValueInteger(message, value))
            text = "von " + messageValueText(message, value) + " ";
        if (isSilverType(type)) text += text.empty() ? "Silber" : " Silber";
        return text;
    }
    if (function == "$earn") return earnWord(messageValueInteger(message, value));
    // An unknown function yields the word after the blank itself, not the message value of that
    // name.
    return std::string(value);
}

bool isAnyOf(std::string_view name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (namesEqual(name, candidate)) return true;
    return false;
}

// A placeholder that names a value of the message.
std::string namedValue(const CReport& report, const CMessage& message, std::string_view name) {
    if (isAnyOf(name, {"unit", "target"}))
        return unitText(report, messageValueInteger(message, name));
    if (isAnyOf(name, {"from", "to"}))
        return factionText(report, messageValueInteger(message, name));
    if (namesEqual(name, "building"))
        return buildingText(report, messageValueInteger(message, name));
    if (namesEqual(name, "ship")) return shipText(report, messageValueInteger(message, name));
    // The coordinates may come from three attributes or from a text such as "3,-4"; the other
    // entity kinds are looked up by one integer, 0 when the value is missing.
    if (isAnyOf(name, {"region", "start", "end"}))
        return regionText(report, messageValueCoordinates(message, name));
    return messageValueText(message, name);
}

// `inside` is the placeholder without its braces. It may be empty, as for "{}", so that is tested
// before front() is read.
std::string placeholder(const CReport& report, const CMessage& message, int32_t type,
                        std::string_view inside) {
    if (!inside.empty() && inside.front() == '$') {
        // The last blank splits function from value: "$of wanted" gives "$of" and "wanted".
        // Without a blank the content is kept as text, so "{$of}" becomes "$of".
        const size_t blank = inside.rfind(' ');
        if (blank == std::string_view::npos) return std::string(inside);
        return applyFunction(message, type, inside.substr(0, blank), inside.substr(blank + 1));
    }
    return namedValue(report, message, inside);
}

}  // namespace

std::string renderTemplate(const CReport& report, const CMessage& message, int32_t type,
                           std::string_view typeText) {
    std::string result;
    result.reserve(typeText.size() + 32);
    size_t at = 0;
    while (at < typeText.size()) {
        const size_t open = typeText.find('{', at);
        if (open == std::string_view::npos) break;
        result.append(typeText, at, open - at);
        // The first "}" closes the placeholder, so placeholders do not nest.
        const size_t close = typeText.find('}', open + 1);
        if (close == std::string_view::npos) {
            // The parameter `report` hides the function of that name, hence the qualified call.
            tavelin::report(formatText("Fehler: Syntaktischer Fehler in Message-Typ: %s",
                                       excerpt(typeText).c_str()));
            // The text before the brace is already in the result. Moving on to the brace lets the
            // append after the loop copy the rest unchanged, without repeating that part.
            at = open;
            break;
        }
        result += placeholder(report, message, type, typeText.substr(open + 1, close - open - 1));
        // Scanning goes on behind the brace in the type text, so braces inside a replaced value
        // are never read as placeholders.
        at = close + 1;
    }
    // Copies what follows the last placeholder, or the whole text if it has none.
    if (at < typeText.size()) result.append(typeText, at, std::string_view::npos);
    return result;
}

}  // namespace tavelin
