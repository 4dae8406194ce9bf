// Places named by messages; see message_places.h.
#include "report/message_places.h"

#include <climits>
#include <string>
#include <vector>

#include "block/block_base.h"
#include "text/latin1.h"
#include "text/number_text.h"

namespace tavelin {
namespace {

// The integers of "x,y[,z]" and how many there were (0 to 3).
int readCoordinateText(std::string_view text, int32_t (&values)[3]) {
    // Zeroed up front, so a text of two numbers leaves the third at 0.
    values[0] = values[1] = values[2] = 0;
    int count = 0;
    size_t p = 0;
    while (count < 3) {
        const DecimalRead number = readDecimal(text, p, LeadingSpace::Blanks);
        if (!number.found) break;
        values[count++] = number.value;
        p = latin1::skipBlanks(text, number.end);
        // The number is already counted when a missing comma ends the loop: "3,4" gives 2, and
        // "3,4,7,9" gives 3 with the rest ignored.
        if (p >= text.size() || text[p] != ',') break;
        ++p;
    }
    return count;
}

// The attributes that old reports wrote as a text place.
bool isTextPlace(AttributeKey key) {
    static const AttributeKey kPlaces[] = {internAttributeKey("region"),
                                           internAttributeKey("start"), internAttributeKey("end")};
    for (AttributeKey place : kPlaces)
        if (key == place) return true;
    return false;
}

int32_t shifted(int32_t value, int32_t offset) {
    // Added in 64 bits, so the sum of two 32-bit numbers cannot overflow before it is bounded.
    return boundedCoordinate(int64_t{value} + offset);
}

}  // namespace

bool parseCoordinateText(std::string_view text, Coordinates& c) {
    int32_t values[3];
    // On failure c keeps its old value.
    if (readCoordinateText(text, values) < 2) return false;
    c = {values[0], values[1], values[2]};
    return true;
}

void shiftMessagePlaces(CBlockBase& message, int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0) return;
    // Collected first: setting an attribute may move the store.
    struct Triple {
        AttributeKey x, y;
    };
    std::vector<Triple> triples;
    std::vector<std::pair<AttributeKey, std::string>> texts;
    for (const auto& [key, value] : message.attributes()) {
        const std::string_view name = attributeKeyText(key);
        // A name with a colon is a later part of a triple. "region:1" moves only as the partner of
        // "region"; taken on its own it would be shifted again.
        if (name.empty() || name.find(':') != std::string_view::npos) continue;
        if (value->isInteger()) {
            const AttributeKey second = findAttributeKey(std::string(name) + ":1");
            if (second != 0 && message.findAttribute(second)->isInteger())
                triples.push_back({key, second});
        } else if (value->isString() && isTextPlace(key)) {
            // The text is copied, because a view into the store would not outlast the changes
            // below.
            texts.emplace_back(key, std::string(value->str()));
        }
    }
    for (const Triple& t : triples) {
        message.setAttribute(t.x, shifted(message.findAttribute(t.x)->intPart(), dx));
        message.setAttribute(t.y, shifted(message.findAttribute(t.y)->intPart(), dy));
    }
    for (const auto& [key, text] : texts) {
        int32_t values[3];
        const int count = readCoordinateText(text, values);
        // A text such as "Nebelwald" or "12" is no place and stays as it is.
        if (count < 2) continue;
        std::string place =
            std::to_string(shifted(values[0], dx)) + "," + std::to_string(shifted(values[1], dy));
        // The third number goes back unmoved and only if it was there: with offsets 10 and -2,
        // "3,4" becomes "13,2" and "3,4,1" becomes "13,2,1".
        if (count == 3) place += "," + std::to_string(values[2]);
        message.setAttribute(key, CValue(std::string_view(place)));
    }
}

}  // namespace tavelin
