// Rendering a message in template format: the type text with every
// placeholder {...} replaced by a value of the message.
//
// A placeholder names a value ({unit}, {region}, {amount}) or applies one of
// a few fixed functions to a value ({$travel mode}); units, factions,
// buildings, ships and regions are shown by name and number from the base
// report. Text outside placeholders is copied unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

class CMessage;
class CReport;

// `typeText` is the text of the message's type `type`. A "{" without a
// closing "}" is reported as an error; the rest of the text from that "{"
// on is then copied unchanged.
std::string renderTemplate(const CReport& report, const CMessage& message, int32_t type,
                           std::string_view typeText);

}  // namespace tavelin
