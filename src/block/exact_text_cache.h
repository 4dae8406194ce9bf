// A small cache of answers keyed by one or two exact texts.
//
// The readers ask the same few questions millions of times: which known tag
// a tag text is, whether a block lists a tag or a child block. The answers
// go through lookupKey or compactKey, which cost a fresh string and a hash
// of it per call. The texts asked about are few (the tags and block names
// of a game), so the answer to the exact bytes is remembered: a hit costs
// one cheap hash and a byte comparison, and only a miss computes the answer
// the slow way. Questions that hash alike share a pair of slots, so two of
// them do not throw each other out on every line; a third one replaces the
// older of the two, so the cache stays small whatever a report holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "text/unaligned_words.h"

namespace tavelin {

template <class Value, size_t kSlots = 512>
class ExactTextCache {
    static_assert(kSlots >= 2 && (kSlots & (kSlots - 1)) == 0, "kSlots must be a power of two");

  public:
    // The remembered answer for (a, b), or nullptr.
    const Value* find(std::string_view a, std::string_view b = {}) const {
        const size_t i = bucketOf(a, b);
        if (slots_[i].holds(a, b)) return &slots_[i].value;
        if (slots_[i + 1].holds(a, b)) return &slots_[i + 1].value;
        return nullptr;
    }
    void put(std::string_view a, std::string_view b, const Value& value) {
        const size_t i = bucketOf(a, b);
        // The newer question takes the first slot of the pair, the one
        // before it moves to the second.
        if (slots_[i].used && !slots_[i].holds(a, b)) std::swap(slots_[i], slots_[i + 1]);
        Slot& s = slots_[i];
        s.a.assign(a);
        s.b.assign(b);
        s.value = value;
        s.used = true;
    }
    void clear() {
        for (Slot& s : slots_) s.used = false;
    }

  private:
    struct Slot {
        std::string a, b;
        Value value{};
        bool used = false;
        bool holds(std::string_view x, std::string_view y) const {
            return used && a.size() == x.size() && b.size() == y.size() &&
                   sameBytes(a.data(), x.data(), x.size()) && sameBytes(b.data(), y.data(), y.size());
        }
    };

    // Compares in words, like the hash reads: for names of a dozen bytes
    // the call of memcmp would cost more than the comparison.
    static bool sameBytes(const char* p, const char* q, size_t n) {
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                if (load64(p + i) != load64(q + i)) return false;
            return load64(p + n - 8) == load64(q + n - 8);
        }
        if (n >= 4) return load32(p) == load32(q) && load32(p + n - 4) == load32(q + n - 4);
        for (size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }

    // Eight bytes per step: the texts are short names, and a byte-wise hash
    // would cost more than the comparison it guards.
    static uint64_t hashOf(std::string_view s, uint64_t h) {
        constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
        const char* p = s.data();
        const size_t n = s.size();
        uint64_t tail;
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8) h = (h ^ load64(p + i)) * kMul;
            tail = load64(p + n - 8);  // the last word, overlapping the one before
        } else if (n >= 4) {
            tail = load32(p) | (uint64_t{load32(p + n - 4)} << 32);
        } else if (n > 0) {
            tail = static_cast<unsigned char>(p[0]) |
                   (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
                   (uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
        } else {
            tail = 0;
        }
        h = (h ^ tail ^ (uint64_t{n} << 56)) * kMul;
        return h ^ (h >> 31);
    }
    // The first slot of the question's pair.
    static size_t bucketOf(std::string_view a, std::string_view b) {
        uint64_t h = hashOf(a, 0x243F6A8885A308D3ull);
        if (!b.empty()) h = hashOf(b, h);
        return static_cast<size_t>(h >> 20) & (kSlots - 2);
    }

    std::array<Slot, kSlots> slots_;
};

}  // namespace tavelin
