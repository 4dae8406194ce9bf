// The variable stores of the script language: the local map of the running
// procedure, function or meta-command, the process-wide global map and the
// process-wide constant map.
//
// Variable names keep their '$' (the maps hold "$name"); constant names have
// none; the special locals of calls ("#ARG1", "#REF0", ...) have neither and
// are only reached through ARG. The maps are ordered by plain byte
// comparison, and std::map keeps every variable at one address for its whole
// life, which the evaluator relies on when a path designates a variable or
// one of its elements while further expressions are evaluated.
//
// Storing is the script's assignment (CValue::assign): a variable that holds
// a reference writes through to its target, and a type-locked array refuses
// another type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "script/byte_less.h"
#include "value/value.h"

namespace tavelin {

// The nodes of variable maps come from a free list of the process: every
// call makes and drops a local map with a handful of variables, and this
// spares the allocator those few blocks each time. (The script engine runs
// on one thread.)
template <typename T>
class VariableNodeAllocator {
public:
    using value_type = T;
    VariableNodeAllocator() = default;
    template <typename U>
    VariableNodeAllocator(const VariableNodeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        Free*& head = freeList();
        if (n == 1 && head) {
            Free* block = head;
            head = block->next;
            --kept();
            return reinterpret_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && kept() < kKeep) {
            Free* block = reinterpret_cast<Free*>(p);
            block->next = freeList();
            freeList() = block;
            ++kept();
            return;
        }
        ::operator delete(p);
    }
    friend bool operator==(const VariableNodeAllocator&, const VariableNodeAllocator&) {
        return true;
    }

private:
    static constexpr std::size_t kKeep = 4096;
    struct Free {
        Free* next;
    };
    static_assert(sizeof(T) >= sizeof(Free));
    static Free*& freeList() {
        static Free* head = nullptr;
        return head;
    }
    static std::size_t& kept() {
        static std::size_t n = 0;
        return n;
    }
};

using VariableMapBase = std::map<std::string, CValue, ByteLess,
                                 VariableNodeAllocator<std::pair<const std::string, CValue>>>;

// A variable map with an identity: every map has a number that no other map
// has had or will have, and a map that loses a variable (clear, erase, or
// being assigned or moved) takes a new one. Code that remembers where a
// variable of a map lives can so tell whether that place is still the
// variable's: while the number is the same, every variable it found stays
// where it was.
class VariableMap : public VariableMapBase {
    using Base = VariableMapBase;

public:
    using Base::Base;
    VariableMap() = default;
    VariableMap(const VariableMap& other) : Base(other) {}
    VariableMap(VariableMap&& other) noexcept : Base(std::move(other)) { other.renew(); }
    VariableMap& operator=(const VariableMap& other) {
        Base::operator=(other);
        renew();
        return *this;
    }
    VariableMap& operator=(VariableMap&& other) noexcept {
        Base::operator=(std::move(other));
        renew();
        other.renew();
        return *this;
    }
    void clear() noexcept {
        Base::clear();
        renew();
    }
    template <typename... Args>
    auto erase(Args&&... args) {
        renew();
        return Base::erase(std::forward<Args>(args)...);
    }
    template <typename... Args>
    auto extract(Args&&... args) {
        renew();
        return Base::extract(std::forward<Args>(args)...);
    }
    void swap(VariableMap& other) noexcept {
        Base::swap(other);
        renew();
        other.renew();
    }

    uint64_t identity() const { return identity_; }

private:
    static uint64_t nextIdentity() {
        static uint64_t last = 0;
        return ++last;
    }
    void renew() { identity_ = nextIdentity(); }

    uint64_t identity_ = nextIdentity();
};

VariableMap& globalVariables();
VariableMap& constantValues();

// Reading: the local map (if any), then the global map; nullptr if missing.
CValue* findVariable(VariableMap* locals, std::string_view name);

// Local store: into the local map if the name is there, else into the global
// map if it is there, else a new variable in the local map unless `mayCreate`
// is false or there is no local map. Returns the variable, or nullptr when
// nothing was stored.
CValue* storeLocal(VariableMap* locals, std::string_view name, const CValue& value,
                   bool mayCreate = true);
// The same for a value that is given away (moved, not copied, into the
// variable).
CValue* storeLocal(VariableMap* locals, std::string_view name, CValue&& value,
                   bool mayCreate = true);
// Global store: into the global map, creating the variable unless forbidden.
CValue* storeGlobal(std::string_view name, const CValue& value, bool mayCreate = true);
// Constants are created or overwritten (raw replacement, no type lock).
void storeConstant(std::string_view name, const CValue& value);

// The lookup of a bare name: the global map, then the constant map.
const CValue* findGlobalOrConstant(std::string_view name);

// The names of the global and the constant map as they stand: while the
// stamp stays equal, no name was added (the sizes would differ) or removed
// (the identities would), so a name missing from both still is.
struct NameStamp {
    uint64_t globals = 0;  // no map has identity 0
    size_t globalCount = 0;
    uint64_t constants = 0;
    size_t constantCount = 0;
    bool operator==(const NameStamp&) const = default;
};
NameStamp nameStamp();

// Test support: empties the global and the constant map.
void resetVariableStores();

}  // namespace tavelin
