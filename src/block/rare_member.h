// A member that most objects leave empty, kept behind one pointer.
//
// Regions and units of a large report number in the hundreds of thousands,
// and most of their lists and texts (descriptions, effects, travel lists,
// attached messages, template output lists, ...) stay empty. A std::string
// costs 32 bytes and a vector 24 even when empty; a RareMember costs 8 and
// allocates its value on the first write. Reading an absent value answers a
// shared empty one, so readers never allocate.
//
// The wrapper reads like the value it holds: it converts to `const T&`,
// compares with T, and forwards the container operations that callers use
// (iteration, size, indexing, appending). Reading goes through the const
// forms, writing through `edit()` or the forwarding mutators, so a lookup
// on a non-const object does not allocate either.
//
// The values come from a slot pool of their type (entity_pool.h): a report
// writes some hundred thousand of them while it is read, and from the
// general heap each cost a call of the allocator and a block header.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "block/entity_pool.h"
#include "block/lasting.h"

namespace tavelin {

template <class T>
class RareMember {
    // Gives a value back to the pool it came from.
    struct Release {
        void operator()(T* value) const {
            value->~T();
            poolOf<T>().release(value, sizeof(T));
        }
    };
    using Owner = std::unique_ptr<T, Release>;

    template <class... Args>
    static Owner make(Args&&... args) {
        void* slot = poolOf<T>().allocate(sizeof(T));
        try {
            return Owner(::new (slot) T(std::forward<Args>(args)...));
        } catch (...) {
            poolOf<T>().release(slot, sizeof(T));
            throw;
        }
    }

  public:
    RareMember() = default;
    RareMember(const RareMember& other) : value_(other.value_ ? make(*other.value_) : nullptr) {}
    RareMember(RareMember&&) noexcept = default;
    RareMember& operator=(const RareMember& other) {
        if (this != &other) assign(other.get());
        return *this;
    }
    RareMember& operator=(RareMember&&) noexcept = default;
    RareMember& operator=(const T& value) {
        assign(value);
        return *this;
    }
    RareMember& operator=(T&& value) {
        if (value_) {
            *value_ = std::move(value);
        } else if (!isEmpty(value)) {
            value_ = make(std::move(value));
        }
        return *this;
    }
    template <class U>
        requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, T> &&
                 !std::is_same_v<std::decay_t<U>, RareMember>)
    RareMember& operator=(U&& value) {
        return *this = T(std::forward<U>(value));
    }

    // The value, or a shared empty one.
    const T& get() const { return value_ ? *value_ : emptyValue(); }
    operator const T&() const { return get(); }
    // The value for writing; allocates it on first use.
    T& edit() {
        if (!value_) value_ = make();
        return *value_;
    }
    // Whether the value has ever been written.
    bool allocated() const { return static_cast<bool>(value_); }

    // --- what readers of strings and containers use ---
    bool empty() const { return get().empty(); }
    size_t size() const { return get().size(); }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    decltype(auto) operator[](size_t i) const { return get()[i]; }
    decltype(auto) front() const { return get().front(); }
    decltype(auto) back() const { return get().back(); }
    decltype(auto) at(size_t i) const { return get().at(i); }
    const char* c_str() const
        requires std::is_same_v<T, std::string>
    {
        return get().c_str();
    }
    operator std::string_view() const
        requires std::is_same_v<T, std::string>
    {
        return get();
    }

    // --- what writers use ---
    template <class... Args>
    void push_back(Args&&... args) {
        edit().push_back(std::forward<Args>(args)...);
    }
    template <class... Args>
    decltype(auto) emplace_back(Args&&... args) {
        return edit().emplace_back(std::forward<Args>(args)...);
    }
    // Output lists: appending a line and reading them.
    void appendLine(std::string line)
        requires requires(T& t, std::string s) { t.appendLine(std::move(s)); }
    {
        edit().appendLine(std::move(line));
    }
    decltype(auto) lines() const
        requires requires(const T& t) { t.lines(); }
    {
        return get().lines();
    }
    void clear() {
        if (value_) value_->clear();
    }

    friend bool operator==(const RareMember& a, const RareMember& b) { return a.get() == b.get(); }
    friend bool operator==(const RareMember& a, const T& b) { return a.get() == b; }
    friend bool operator<(const RareMember& a, const RareMember& b) { return a.get() < b.get(); }
    friend T operator+(const RareMember& a, const T& b) { return a.get() + b; }
    friend T operator+(const T& a, const RareMember& b) { return a + b.get(); }

  private:
    // Never destroyed: so that holders of incomplete element types (a list
    // of units read where only the region is known) need no destructor
    // here, and so that readers at exit still find it.
    static const T& emptyValue() {
        static Lasting<T> empty;
        return empty.get();
    }
    // Output lists have no empty(); a written one is always kept.
    static bool isEmpty(const T& value) {
        if constexpr (requires { value.empty(); }) {
            return value.empty();
        } else {
            return false;
        }
    }
    void assign(const T& value) {
        if (value_) {
            *value_ = value;
        } else if (!isEmpty(value)) {
            value_ = make(value);
        }
    }

    Owner value_;
};

}  // namespace tavelin
