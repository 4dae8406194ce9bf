// A game name that many entities share, kept once for the whole run.
//
// Units, regions and buildings carry names from a small vocabulary: items,
// skills, luxuries, races, building and ship types. A large report holds
// them hundreds of thousands of times, and as std::string each entry cost
// 32 bytes (and a heap block when longer than the short-string buffer).
// An InternedName is one pointer to the one copy of its exact bytes in a
// process-wide table that is never cleared, so copying it is free and two
// names of the same bytes are equal by address.
//
// It reads like the text it holds: it converts to `const std::string&` and
// to std::string_view, and compares with texts, so code that read the
// former std::string fields keeps working. Names are interned exactly
// (letter case and spelling kept); matching game names the lenient way
// stays with namesEqual and lookupKey.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavelin {

class InternedName {
  public:
    InternedName() = default;
    // Interns the exact bytes (the empty text is the empty name). Texts
    // convert implicitly, as they did to the std::string fields this type
    // replaces.
    InternedName(std::string_view text);
    InternedName(const std::string& text) : InternedName(std::string_view(text)) {}
    InternedName(const char* text) : InternedName(std::string_view(text)) {}

    const std::string& str() const { return text_ ? *text_ : emptyText(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }

    bool empty() const { return text_ == nullptr; }
    size_t size() const { return str().size(); }
    size_t length() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    char operator[](size_t i) const { return str()[i]; }
    auto begin() const { return str().begin(); }
    auto end() const { return str().end(); }

    friend bool operator==(const InternedName& a, const InternedName& b) { return a.text_ == b.text_; }
    friend bool operator==(const InternedName& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const InternedName& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const InternedName& a, const char* b) { return a.str() == b; }
    friend bool operator<(const InternedName& a, const InternedName& b) { return a.str() < b.str(); }
    friend std::string operator+(const InternedName& a, std::string_view b) {
        std::string s(a.str());
        s.append(b);
        return s;
    }
    friend std::string operator+(std::string_view a, const InternedName& b) {
        std::string s(a);
        s.append(b.str());
        return s;
    }

  private:
    static const std::string& emptyText();

    const std::string* text_ = nullptr;  // null for the empty name
};

// Test support: how many different names the table holds.
size_t internedNameCount();

}  // namespace tavelin
