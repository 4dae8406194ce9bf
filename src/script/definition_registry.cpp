// Definitions and pseudo files by name, and the duplicate-definition
// warnings.
#include "script/definition_registry.h"

#include <map>

#include "output/diagnostics.h"
#include "output/format.h"
#include "script/byte_less.h"

namespace tavelin {
namespace {

// The map is built on first use, so a registration made while other files' statics are still being
// initialised finds it ready.
std::map<std::string, DefinitionPtr, ByteLess>& definitions() {
    static std::map<std::string, DefinitionPtr, ByteLess> map;
    return map;
}

// The transparent comparison lets the lookups below take a string_view without building a
// std::string first.
std::map<std::string, std::string, std::less<>>& pseudoFiles() {
    static std::map<std::string, std::string, std::less<>> map;
    return map;
}

const char* kindWord(const Definition& d) { return d.isFunction() ? "Funktion" : "Prozedur"; }

void warnDuplicate(const Definition& existing, const Definition& added, long line) {
    if (existing.file.starts_with("<internal")) return;  // user scripts may replace these
    if (existing.file == added.file) {
        report(formatText("%s(%ld) : Warnung: Mehrfache Definition der %s %s in Datei '%s', die "
                          "letzte wird verwendet!",
                          added.file.c_str(), line, kindWord(existing), existing.name().c_str(),
                          existing.file.c_str()));
    } else {
        report(formatText("%s(%ld) : Warnung: Mehrfache Definition der %s %s in Datei '%s' und "
                          "'%s', die letzte wird verwendet!",
                          added.file.c_str(), line, kindWord(existing), existing.name().c_str(),
                          existing.file.c_str(), added.file.c_str()));
    }
}

// The last definition found: a loop calls the same function again and
// again. Any change of the registry forgets it.
struct LastFound {
    std::string name;
    DefinitionPtr definition;
};

LastFound& lastFound() {
    static LastFound last;
    return last;
}

uint64_t& generation() { return definition_registry_detail::generation; }

// Every change of the registry passes here.
void forgetLastFound() {
    // Drops the remembered definition, which a replacement would leave outdated, and moves the
    // number on so that callers who stored an answer under the old one look the name up again.
    lastFound() = LastFound();
    ++generation();
}

}  // namespace

// A repeated name is answered without touching the map. A miss returns null and leaves the
// remembered definition in place, since that one is still right for its own name.
DefinitionPtr findDefinition(std::string_view name) {
    LastFound& last = lastFound();
    if (last.definition && last.name == name) return last.definition;
    auto it = definitions().find(name);
    if (it == definitions().end()) return nullptr;
    last.name.assign(name);
    last.definition = it->second;
    return it->second;
}

bool isProcedure(std::string_view name) {
    DefinitionPtr d = findDefinition(name);
    return d && !d->isFunction();
}

void registerDefinition(std::shared_ptr<Definition> definition, long line) {
    forgetLastFound();
    auto& map = definitions();
    // The reference points into the definition object, not into the shared pointer, so it stays
    // valid when the pointer is moved into the map below.
    const std::string& name = definition->name();
    auto it = map.find(name);
    if (it != map.end()) {
        // The warning has to come before the replacement, because it takes the kind and the file
        // from the old entry.
        warnDuplicate(*it->second, *definition, line);
        it->second = std::move(definition);
        return;
    }
    map.emplace(name, std::move(definition));
}

bool hasPseudoFile(std::string_view name) { return pseudoFiles().count(name) != 0; }

// The first text under a name stays: emplace leaves an existing entry alone and the result is then
// false.
bool addPseudoFile(std::string name, std::string text) {
    return pseudoFiles().emplace(std::move(name), std::move(text)).second;
}

// The pointer stays valid until resetDefinitionRegistry, because map entries do not move and a
// registered text is not replaced.
const std::string* pseudoFileText(std::string_view name) {
    auto it = pseudoFiles().find(name);
    return it == pseudoFiles().end() ? nullptr : &it->second;
}

void resetDefinitionRegistry() {
    forgetLastFound();
    definitions().clear();
    pseudoFiles().clear();
}

}  // namespace tavelin
