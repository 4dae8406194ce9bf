// A small direct-mapped cache of answers keyed by one or two exact texts.
//
// The readers ask the same few questions millions of times: which known tag
// a tag text is, whether a block lists a tag or a child block. The answers
// go through lookupKey or compactKey, which cost a fresh string and a hash
// of it per call. The texts asked about are few (the tags and block names
// of a game), so the answer to the exact bytes is remembered: a hit costs
// one cheap hash and a byte comparison, and only a miss computes the answer
// the slow way. A slot holds one question; a colliding question replaces
// it, so the cache stays small whatever a report holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

template <class Value, size_t kSlots = 512>
class ExactTextCache {
    static_assert((kSlots & (kSlots - 1)) == 0, "kSlots must be a power of two");

  public:
    // The remembered answer for (a, b), or nullptr.
    const Value* find(std::string_view a, std::string_view b = {}) const {
        const Slot& s = slots_[slotOf(a, b)];
        if (!s.used || s.a != a || s.b != b) return nullptr;
        return &s.value;
    }
    void put(std::string_view a, std::string_view b, const Value& value) {
        Slot& s = slots_[slotOf(a, b)];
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
    };

    static size_t slotOf(std::string_view a, std::string_view b) {
        uint32_t h = 2166136261u;
        for (char c : a) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        h = (h ^ 0xFFu) * 16777619u;
        for (char c : b) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return (h ^ (h >> 15)) & (kSlots - 1);
    }

    std::array<Slot, kSlots> slots_;
};

}  // namespace tavelin
