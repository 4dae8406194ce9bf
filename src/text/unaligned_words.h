// Machine words read from any byte address.
//
// The text scanners and the small text caches look at eight (or four)
// bytes at a time. Copying the bytes into a word is how C++ reads from an
// address that need not be aligned, and the compiler makes one load of it.
#pragma once

#include <cstdint>
#include <cstring>

namespace tavelin {

inline uint64_t load64(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline uint32_t load32(const char* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

}  // namespace tavelin
