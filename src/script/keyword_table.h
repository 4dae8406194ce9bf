// The keywords of statements, in their fixed order.
//
// A statement whose first word (taken as written, not evaluated) is one of
// these runs the keyword's statement; the words are exact and case-sensitive.
// The order is the index that the dispatch uses.
#pragma once

#include <array>
#include <string_view>

namespace tavelin {

enum class Keyword : int {
    After, Array, Assert, Break, Call, Config, Continue, Debug, Default, Dict, Error, Every,
    Forever, If, IfRegion, IfUnit, Input, Message, Next, NoTrace, Return, Sort, Table, Tag,
    Trace, Var, Warning, While,
    Count
};

inline constexpr std::array<std::string_view, static_cast<size_t>(Keyword::Count)> kKeywords = {
    "#after", "#array", "#assert", "#break", "#call", "#config", "#continue", "#debug",
    "#default", "#dict", "#error", "#every", "#forever", "#if", "#ifregion", "#ifunit",
    "#input", "#message", "#next", "#notrace", "#return", "#sort", "#table", "#tag",
    "#trace", "#var", "#warning", "#while",
};

// The index of `word` in the table, or -1.
inline int keywordIndex(std::string_view word) {
    if (word.size() < 3 || word[0] != '#') return -1;
    for (size_t i = 0; i < kKeywords.size(); ++i)
        if (kKeywords[i] == word) return static_cast<int>(i);
    return -1;
}

}  // namespace tavelin
