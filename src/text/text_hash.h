// The hash for tables keyed by text: transparent, so that a lookup with a
// std::string_view (a word of a line being read) finds a std::string key
// without building a string first. Use it with std::equal_to<>.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tavelin {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace tavelin
