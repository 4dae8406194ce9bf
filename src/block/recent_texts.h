// A tiny memo of answers to questions asked by one or two short texts.
//
// The readers ask the same few questions line after line: the id of the
// tag "type", the interned copy of "Silber", whether "RESOURCE" ends a
// resource block. The tables behind those answers hash the whole text and
// compare it through memcmp, which costs a hundred instructions or so for
// a name of a dozen bytes. This memo sits in front of such a table. A text
// of up to 16 bytes is taken as two words read from its two ends (they
// overlap for shorter texts, so that with the length they hold every
// byte): its slot comes from one multiply of those words, and a question
// is answered by comparing them, with no loop and no call. A question that
// misses goes to the table and is put here; two questions that pick the
// same slot share a pair of slots (the newer first), so they do not throw
// each other out on every line. Longer texts are never kept, so the memo
// stays the same small size whatever a report holds.
//
// It answers only what was put in; callers whose table can change clear it
// then.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "text/unaligned_words.h"

namespace tavelin {

// A text of up to 16 bytes as its length and two words; longer texts are
// marked as such and never equal another.
struct ShortText {
    static constexpr uint32_t kTooLong = UINT32_MAX;

    uint64_t head = 0, tail = 0;
    uint32_t length = kTooLong;

    static ShortText of(std::string_view s) {
        ShortText t;
        const size_t n = s.size();
        if (n > 16) return t;
        const char* p = s.data();
        t.length = static_cast<uint32_t>(n);
        if (n >= 8) {
            t.head = load64(p);
            t.tail = load64(p + n - 8);
        } else if (n >= 4) {
            t.head = load32(p);
            t.tail = load32(p + n - 4);
        } else if (n > 0) {
            const auto* b = reinterpret_cast<const unsigned char*>(p);
            t.head = uint64_t{b[0]} | (uint64_t{b[n / 2]} << 8) | (uint64_t{b[n - 1]} << 16);
        }
        return t;
    }
    bool fits() const { return length != kTooLong; }
    bool operator==(const ShortText& o) const {
        return length == o.length && head == o.head && tail == o.tail;
    }
    uint64_t mixed() const {
        return (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ length;
    }
};

// Answers by one text (kTwoTexts false) or by a pair of texts.
template <class Value, size_t kSlots = 128, bool kTwoTexts = false>
class RecentTexts {
    static_assert(kSlots >= 2 && (kSlots & (kSlots - 1)) == 0, "kSlots must be a power of two");

  public:
    // The answer put for (a, b), or nullptr.
    const Value* find(std::string_view a, std::string_view b = {}) const {
        const Question q = question(a, b);
        if (!q.fits()) return nullptr;
        const size_t i = pairOf(q);
        if (slots_[i].question == q) return &slots_[i].value;
        if (slots_[i + 1].question == q) return &slots_[i + 1].value;
        return nullptr;
    }
    // Remembers the answer, unless a text is too long to keep.
    void put(std::string_view a, std::string_view b, const Value& value) {
        const Question q = question(a, b);
        if (!q.fits()) return;
        const size_t i = pairOf(q);
        // The newer question takes the first slot; the one there moves on.
        if (slots_[i].question.fits() && !(slots_[i].question == q))
            std::swap(slots_[i], slots_[i + 1]);
        slots_[i].question = q;
        slots_[i].value = value;
    }
    void put(std::string_view a, const Value& value) { put(a, {}, value); }
    void clear() { slots_.fill(Slot{}); }

  private:
    struct One {
        ShortText a;
        bool fits() const { return a.fits(); }
        bool operator==(const One& o) const { return a == o.a; }
        uint64_t mixed() const { return a.mixed(); }
    };
    struct Two {
        ShortText a, b;
        bool fits() const { return a.fits() && b.fits(); }
        bool operator==(const Two& o) const { return a == o.a && b == o.b; }
        uint64_t mixed() const { return a.mixed() ^ (b.mixed() * 0xFF51AFD7ED558CCDull); }
    };
    using Question = std::conditional_t<kTwoTexts, Two, One>;

    struct Slot {
        Question question;  // an empty slot holds a question too long to ask
        Value value{};
    };

    static Question question(std::string_view a, std::string_view b) {
        if constexpr (kTwoTexts) {
            return Two{ShortText::of(a), ShortText::of(b)};
        } else {
            // One text only: a second one is a question this memo cannot hold.
            return b.empty() ? One{ShortText::of(a)} : One{};
        }
    }
    // The first slot of the question's pair, from the high bits of the
    // multiply, which depend on every bit of the words.
    static size_t pairOf(const Question& q) {
        const uint64_t h = q.mixed() * 0x2545F4914F6CDD1Dull;
        return static_cast<size_t>(h >> 40) & (kSlots - 2);
    }

    std::array<Slot, kSlots> slots_{};
};

}  // namespace tavelin
