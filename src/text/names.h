// Comparing and keying game names.
//
// Game names reach Tavelin in ISO-8859-1 and in code page 437, with umlauts
// or with their two-letter spellings (Hoehle / Höhle), in any letter case and
// sometimes with blanks or '~' for blanks. Every comparison and every map key
// of a game name goes through these three functions so that all spellings of
// one name meet.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// Loose equality: letter case (A-Z and the code page 437 letters) folded,
// blanks and '~' ignored, an umlaut equal to its two-letter spelling.
bool namesEqual(std::string_view a, std::string_view b);

// Map key: at most 251 bytes, umlauts spelled out, letters folded; blanks
// and '~' are kept.
std::string lookupKey(std::string_view name);

// Key without blanks, tabs and '~', umlauts spelled out, lower case as in a
// German Windows-1252 locale (Latin-1 capitals and 0x8A, 0x8C, 0x9F).
std::string compactKey(std::string_view name);

}  // namespace tavelin
