// Field conversions shared by the rule readers.
#include "rules/rule_fields.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "config/config_file.h"
#include "text/latin1.h"

namespace tavelin {

// Converts configuration fields and texts to script numbers, and tells which fields exist or are
// numeric. Both converters take an integer and a float reading and keep the integer only when the
// two agree: the text 5.4 reads as 5 and 5.4, so the float stays.
CValue numberField(const CConfigFile& config, size_t i) {
    int whole = config.integer(i);
    double real = config.real(i);
    if (std::fabs(real - whole) <= 0.00001) return CValue(static_cast<int32_t>(whole));
    return CValue(real);
}

CValue numberText(std::string_view text) {
    double real = 0;
    std::from_chars(text.data(), text.data() + text.size(), real);
    long long whole = 0;
    std::from_chars(text.data(), text.data() + text.size(), whole);
    // Clamping keeps the later cast in range; 3000000000 becomes 2147483647, which differs from
    // the float reading, so the float is returned.
    if (whole > INT_MAX) whole = INT_MAX;
    if (whole < INT_MIN) whole = INT_MIN;
    if (std::fabs(real - static_cast<double>(whole)) <= 0.00001)
        return CValue(static_cast<int32_t>(whole));
    return CValue(real);
}

bool hasField(const CConfigFile& config, size_t i) {
    return config.isString(i) || !config.text(i).empty();
}

bool isNumberField(const CConfigFile& config, size_t i) {
    if (config.isString(i)) return false;
    std::string text = config.text(i);
    return !text.empty() && (latin1::isDigit(text[0]) || text[0] == '+' || text[0] == '-');
}

}  // namespace tavelin
