// The regular-expression service of the script engine.
//
// The built-ins after, before, crop, change and match work through here.
// All of them share one Regex, so the last pattern stays compiled and a
// script that applies one pattern to every unit compiles it once (the
// wrapper's cache serves patterns that alternate). Matching never accepts an
// empty match, and match keeps its results in the match variables, where a
// script reads them like any local variable: $& the whole match, $` the text
// before it, $\xB4 (acute accent) the text after it, $+ the last group that
// took part, $1, $2, ... each group.
#pragma once

#include <string>
#include <string_view>

#include "script/variables.h"

namespace tavelin {

enum class PatternState { Compiled, Empty, Invalid };

// The text after the end of the first match; "" without a match.
PatternState textAfter(std::string_view text, std::string_view pattern, std::string& out);
// The text before the first match; the whole text without a match.
PatternState textBefore(std::string_view text, std::string_view pattern, std::string& out);
// The first match; "" without a match.
PatternState firstMatch(std::string_view text, std::string_view pattern, std::string& out);
// Every match replaced, left to right, by `replacement` with its references
// expanded ($& and $0, $n, $+, $`, $'); the search goes on after the
// inserted text. Without a match the text itself.
PatternState replaceMatches(std::string_view text, std::string_view pattern,
                            std::string_view replacement, std::string& out);
// Whether the pattern matches somewhere in the text. The match variables
// are stored into `locals` (nothing when it is null), also without a match:
// then $&, $` and $+ are empty and $\xB4 holds the whole text. A pattern
// that does not compile counts as no match.
PatternState matchText(std::string_view text, std::string_view pattern, VariableMap* locals,
                       bool& matched);

}  // namespace tavelin
