// The process-wide variable stores and the store operations on them.
#include "script/variables.h"

namespace tavelin {
namespace {

// A null map counts as an empty one, so callers pass `locals` on without checking it. The pointer
// stays good until that variable is erased or its map cleared.
CValue* lookup(VariableMap* map, std::string_view name) {
    if (!map) return nullptr;
    auto it = map->find(name);
    return it == map->end() ? nullptr : &it->second;
}

// A new variable takes the contents, never a reference: created empty, then
// assigned.
CValue* create(VariableMap& map, std::string_view name, const CValue& value) {
    CValue& slot = map.emplace(std::string(name), CValue()).first->second;
    // The fresh slot is a none value without a type lock, so this assignment cannot be refused.
    slot.assign(value);
    return &slot;
}

}  // namespace

VariableMap& globalVariables() {
    static VariableMap map;
    return map;
}

VariableMap& constantValues() {
    static VariableMap map;
    return map;
}

// A local hides a global of the same name.
CValue* findVariable(VariableMap* locals, std::string_view name) {
    if (CValue* v = lookup(locals, name)) return v;
    return lookup(&globalVariables(), name);
}

CValue* storeLocal(VariableMap* locals, std::string_view name, const CValue& value,
                   bool mayCreate) {
    CValue* slot = lookup(locals, name);
    if (!slot) slot = lookup(&globalVariables(), name);
    if (slot) {
        slot->assign(value);
        return slot;
    }
    // Reached only when neither map has the name. Without a local map nothing is created, not even
    // a global.
    if (!mayCreate || !locals) return nullptr;
    return create(*locals, name, value);
}

CValue* storeLocal(VariableMap* locals, std::string_view name, CValue&& value, bool mayCreate) {
    CValue* slot = lookup(locals, name);
    if (!slot) slot = lookup(&globalVariables(), name);
    if (slot) {
        slot->assign(std::move(value));
        return slot;
    }
    // Nothing has been moved yet here, so after a nullptr result the caller still has its value
    // intact.
    if (!mayCreate || !locals) return nullptr;
    CValue& created = locals->emplace(std::string(name), CValue()).first->second;
    created.assign(std::move(value));
    return &created;
}

// Locals are not consulted: one of the same name keeps its value and still hides the global from
// findVariable.
CValue* storeGlobal(std::string_view name, const CValue& value, bool mayCreate) {
    if (CValue* slot = lookup(&globalVariables(), name)) {
        slot->assign(value);
        return slot;
    }
    if (!mayCreate) return nullptr;
    return create(globalVariables(), name, value);
}

void storeConstant(std::string_view name, const CValue& value) {
    VariableMap& map = constantValues();
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), CValue()).first;
    // Plain `=` would copy a reference as a reference, and the constant could outlive its target;
    // deref() stores the content instead.
    it->second = value.deref();
}

const CValue* findGlobalOrConstant(std::string_view name) {
    if (const CValue* v = lookup(&globalVariables(), name)) return v;
    return lookup(&constantValues(), name);
}

NameStamp nameStamp() {
    static const VariableMap& globals = globalVariables();
    static const VariableMap& constants = constantValues();
    // Sizes alone would miss a swap of names: clearing three globals and adding three others gives
    // 3 again, but clear() has renewed the identity.
    return NameStamp{globals.identity(), globals.size(), constants.identity(), constants.size()};
}

void resetVariableStores() {
    globalVariables().clear();
    constantValues().clear();
}

}  // namespace tavelin
