// The attributes of a block, kept compact.
//
// A large report holds millions of attributes, nearly all of them integers
// or short texts read from tag lines, and a script value (CValue, 48 bytes
// with its vtable pointer) per attribute made them the largest single part
// of a loaded report. So a block keeps its attributes in one allocation: a
// short head, the entries sorted by key id at 16 bytes each (the key, a tag
// byte and 11 bytes of payload: an integer, a text of up to 11 bytes
// inline, the place of a longer text in the same allocation, or a pointer
// to a boxed CValue for the rare other kinds a script may store), and then
// the bytes of the longer texts. An empty store is one null pointer.
//
// Readers hand integers and texts straight to the store; a CValue is made
// only when someone asks for one. Lookups answer with an AttributeView, a
// small non-owning view that reads like the `const CValue*` it replaces
// (`if (v) ... v->intPart() ... *v`), without copying the text. A view is
// valid until the store is changed.
//
// A generic block gathers its records in an AttributeBatch and builds its
// store from it in one allocation of the exact size. Blocks that get a few
// attributes later (the loader marks every message with its region) grow by
// an eighth (two at least), so that little capacity stays unused; a block
// that nearly always gets one more (a message its "_used" mark) reserves
// that entry when it is built, which is less than the growth would add.
// The allocation comes from the block pools of entity_pool.h, which serve
// the many small stores of a report without a call of the general heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "block/attribute_keys.h"
#include "value/value.h"

namespace tavelin {

class AttributeView {
  public:
    AttributeView() = default;  // no attribute
    static AttributeView none() { return AttributeView(Form::None); }
    static AttributeView integer(int32_t value);
    static AttributeView string(std::string_view text);
    static AttributeView boxed(const CValue& value);

    explicit operator bool() const { return form_ != Form::Missing; }
    friend bool operator==(const AttributeView& view, std::nullptr_t) { return !view; }
    // Call sites read as they did with a pointer to the value.
    const AttributeView* operator->() const { return this; }
    CValue operator*() const { return value(); }

    // As CValue answers them; a missing attribute answers like a none value.
    ValueType kind() const;
    bool isNone() const { return kind() == ValueType::None; }
    bool isInteger() const { return kind() == ValueType::Integer; }
    bool isFloat() const { return kind() == ValueType::Float; }
    bool isNumber() const { return isInteger() || isFloat(); }
    bool isString() const { return kind() == ValueType::String; }
    bool isError() const { return kind() == ValueType::Error; }
    int32_t intPart() const;
    double number() const;
    // A string's bytes (an error's message), else empty.
    std::string_view str() const;
    std::string text() const;
    CValue value() const;

  private:
    enum class Form : uint8_t { Missing, None, Integer, String, Boxed };
    explicit AttributeView(Form form) : form_(form) {}

    Form form_ = Form::Missing;
    int32_t int_ = 0;
    uint32_t size_ = 0;
    union {
        const char* data_ = nullptr;
        const CValue* boxed_;
    };
};

struct AttributeEntry {
    AttributeKey key;
    AttributeView value;
};

// Records gathered for one block before its store is built.
class AttributeBatch {
  public:
    void clear() {
        items_.clear();
        bytes_.clear();
    }
    bool empty() const { return items_.empty(); }
    void addInteger(AttributeKey key, int32_t value) {
        items_.push_back({key, kInteger, value, 0, 0});
    }
    void addString(AttributeKey key, std::string_view text);

  private:
    friend class AttributeStore;
    static constexpr uint32_t kInteger = 0, kString = 1;
    struct Item {
        AttributeKey key;
        uint32_t kind;
        int32_t integer;
        size_t offset;  // of the text in bytes_
        size_t length;
    };
    // Orders the items by key; of items with the same key the later stays.
    void order();

    std::vector<Item> items_;
    std::string bytes_;
};

class AttributeStore {
  public:
    class Iterator {
      public:
        Iterator(const AttributeStore* store, size_t i) : store_(store), i_(i) {}
        AttributeEntry operator*() const { return store_->at(i_); }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

      private:
        const AttributeStore* store_;
        size_t i_;
    };

    AttributeStore() = default;
    AttributeStore(const AttributeStore&) = delete;
    AttributeStore& operator=(const AttributeStore&) = delete;
    AttributeStore(AttributeStore&& other) noexcept = default;
    AttributeStore& operator=(AttributeStore&& other) noexcept;
    ~AttributeStore();

    size_t size() const;
    bool empty() const { return size() == 0; }
    // The attribute of that key, or a view that tests false.
    AttributeView find(AttributeKey key) const;
    // The n-th attribute in key order (n < size()).
    AttributeEntry at(size_t n) const;
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

    // Insert or overwrite. A reference is stored as a copy of its target.
    void set(AttributeKey key, CValue value);
    void setInteger(AttributeKey key, int32_t value);
    void setString(AttributeKey key, std::string_view text);
    // Takes the batch's records (a later record of a key wins); the batch
    // is left empty. Into an empty store in one allocation of exact size,
    // with room for `spare` more entries that the caller knows will follow.
    void take(AttributeBatch& batch, uint32_t spare = 0);

  private:
    struct Head;
    struct Entry;

    Head* head() const;
    Entry* entries() const;
    char* bytes() const;
    size_t lowerBound(AttributeKey key) const;
    AttributeView viewOf(const Entry& e) const;
    // The entry for the key, inserted if new, with room for `textBytes`
    // more bytes of long text; its old content is released.
    Entry& place(AttributeKey key, size_t textBytes);
    void setNone(AttributeKey key);
    void setBoxed(AttributeKey key, std::unique_ptr<CValue> value);
    // Moves everything into a fresh allocation of the given capacities,
    // dropping the bytes of texts no longer used.
    void rebuild(uint32_t capacity, uint32_t bytesCapacity);
    size_t liveTextBytes() const;
    void releaseBoxes();

    // Gives a buffer back to the block pool (entity_pool.h), by the size
    // its head records.
    struct BufferRelease {
        void operator()(std::byte* buffer) const;
    };
    std::unique_ptr<std::byte[], BufferRelease> buffer_;
};

}  // namespace tavelin
