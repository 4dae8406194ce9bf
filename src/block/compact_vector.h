// A vector that costs one pointer in its owner.
//
// Units carry their skills and items, regions their prices, as short lists
// that are read once and then only read. A std::vector costs 24 bytes in
// every owner, empty or not; with hundreds of thousands of units and
// regions those bytes add up. A CompactVector keeps its size and capacity
// in front of its elements, in the one heap block, so the owner holds a
// single pointer (null while empty).
//
// The block comes from the block pools of entity_pool.h: these lists are
// allocated by the hundred thousand and rarely freed.
//
// It offers the part of the std::vector interface that the readers and
// their callers use: iteration, size, indexing, front/back, appending,
// assigning a range or a braced list, clearing, and comparison.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>

#include "block/entity_pool.h"

namespace tavelin {

template <class T>
class CompactVector {
    static_assert(alignof(T) <= 8, "CompactVector keeps its elements 8-byte aligned");

  public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    CompactVector() = default;
    CompactVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    CompactVector(const CompactVector& other) { assign(other.begin(), other.end()); }
    CompactVector(CompactVector&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    CompactVector& operator=(const CompactVector& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    CompactVector& operator=(CompactVector&& other) noexcept {
        if (this != &other) {
            release();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    CompactVector& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.end());
        return *this;
    }
    ~CompactVector() { release(); }

    size_t size() const { return block_ ? header()->size : 0; }
    size_t capacity() const { return block_ ? header()->capacity : 0; }
    bool empty() const { return size() == 0; }

    T* data() { return block_ ? items() : nullptr; }
    const T* data() const { return block_ ? items() : nullptr; }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }

    T& operator[](size_t i) { return items()[i]; }
    const T& operator[](size_t i) const { return items()[i]; }
    const T& at(size_t i) const {
        if (i >= size()) throw std::out_of_range("CompactVector::at");
        return items()[i];
    }
    T& front() { return items()[0]; }
    const T& front() const { return items()[0]; }
    T& back() { return items()[size() - 1]; }
    const T& back() const { return items()[size() - 1]; }

    void reserve(size_t count) {
        if (count > capacity()) reallocate(count);
    }
    void push_back(const T& item) { emplace_back(item); }
    void push_back(T&& item) { emplace_back(std::move(item)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        const size_t n = size();
        if (n == capacity()) {
            // The new element may refer into the old block: build it first.
            T made(std::forward<Args>(args)...);
            reallocate(n == 0 ? 1 : 2 * n);
            T* slot = ::new (static_cast<void*>(items() + n)) T(std::move(made));
            ++header()->size;
            return *slot;
        }
        T* slot = ::new (static_cast<void*>(items() + n)) T(std::forward<Args>(args)...);
        ++header()->size;
        return *slot;
    }
    // Replaces the contents with [first, last), in a block of the exact size.
    template <class It>
    void assign(It first, It last) {
        const size_t count = static_cast<size_t>(std::distance(first, last));
        CompactVector fresh;
        if (count > 0) {
            fresh.reallocate(count);
            for (; first != last; ++first) fresh.emplace_back(*first);
        }
        *this = std::move(fresh);
    }
    // Appends [first, last), growing to the exact size needed.
    template <class It>
    void append(It first, It last) {
        reserve(size() + static_cast<size_t>(std::distance(first, last)));
        for (; first != last; ++first) emplace_back(*first);
    }
    void clear() {
        if (!block_) return;
        std::destroy(begin(), end());
        header()->size = 0;
    }

    friend bool operator==(const CompactVector& a, const CompactVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    struct Header {
        uint32_t size;
        uint32_t capacity;
    };
    static constexpr size_t kItemsOffset = 8;
    static_assert(sizeof(Header) == kItemsOffset);

    Header* header() const { return static_cast<Header*>(block_); }
    T* items() const {
        return std::launder(reinterpret_cast<T*>(static_cast<unsigned char*>(block_) + kItemsOffset));
    }

    // Moves the elements into a block for `count` (>= size) elements.
    void reallocate(size_t count) {
        void* block = allocateBlock(kItemsOffset + count * sizeof(T));
        auto* head = static_cast<Header*>(block);
        head->size = 0;
        head->capacity = static_cast<uint32_t>(count);
        T* to = reinterpret_cast<T*>(static_cast<unsigned char*>(block) + kItemsOffset);
        const size_t n = size();
        for (size_t i = 0; i < n; ++i) {
            ::new (static_cast<void*>(to + i)) T(std::move(items()[i]));
        }
        head->size = static_cast<uint32_t>(n);
        release();
        block_ = block;
    }
    void release() {
        if (!block_) return;
        const size_t bytes = kItemsOffset + capacity() * sizeof(T);
        std::destroy(begin(), end());
        releaseBlock(block_, bytes);
        block_ = nullptr;
    }

    void* block_ = nullptr;
};

}  // namespace tavelin
