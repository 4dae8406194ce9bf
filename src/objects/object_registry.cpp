// The object table; see object_registry.h.
#include "objects/object_registry.h"

#include <string>
#include <vector>

#include "text/names.h"

namespace tavelin {
namespace {

struct Entry {
    std::string name;
    ObjectResolver resolver = nullptr;
};

// The names stand here with null resolvers, so findObject gives null for them until registerObject
// fills them in.
std::vector<Entry>& table() {
    // The order in which names are tried; resolvers arrive at start-up.
    static std::vector<Entry> entries = {
        {"region"}, {"grenze"}, {"unit"},     {"einheit"}, {"partei"},
        {"ship"},   {"schiff"}, {"building"}, {"burg"},    {"report"},
        {"things"}, {"races"},  {"db"},
    };
    return entries;
}

// The pointer leads into the vector and is valid only until registerObject appends a new name,
// which may move the entries.
Entry* find(std::string_view name) {
    for (Entry& entry : table())
        if (namesEqual(entry.name, name)) return &entry;
    return nullptr;
}

}  // namespace

void registerObject(std::string_view name, ObjectResolver resolver) {
    if (Entry* entry = find(name)) {
        // Overwriting in place keeps the entry's position, and with it the order in which names
        // are tried.
        entry->resolver = resolver;
        return;
    }
    table().push_back(Entry{std::string(name), resolver});
}

ObjectResolver findObject(std::string_view name) {
    const Entry* entry = find(name);
    return entry ? entry->resolver : nullptr;
}

CValue resolveObject(PathView path, const ObjectScope& scope, bool forWriting) {
    // The name is read from path[0], so an empty path has to leave first.
    if (path.empty()) return CValue();
    ObjectResolver resolver = findObject(path[0].name);
    return resolver ? resolver(path, scope, forWriting) : CValue();
}

}  // namespace tavelin
