// The order of the script engine's name maps: plain unsigned byte order,
// the order std::string's own comparison gives.
//
// Variable and definition names are short ("$i", "#ARG1", "square") and are
// looked up for nearly every operand and call; comparing them in a loop
// here costs less than the library's call to memcmp for every node of the
// map. Transparent, so that lookups by string_view make no string.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavelin {

struct ByteLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            const auto x = static_cast<unsigned char>(a[i]);
            const auto y = static_cast<unsigned char>(b[i]);
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }
};

}  // namespace tavelin
