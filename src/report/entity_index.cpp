// The key-text table of the entity indexes; see entity_index.h.
#include "report/entity_index.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "block/lasting.h"

namespace tavelin {
namespace {

struct KeyTable {
    std::deque<std::string> texts;                       // id - 1 -> text; addresses stay
    std::unordered_map<std::string_view, uint32_t> ids;  // views into texts
};

KeyTable& keyTable() {
    static Lasting<KeyTable> table;
    return table.get();
}

}  // namespace

uint32_t internIndexKey(std::string_view text) {
    KeyTable& t = keyTable();
    auto it = t.ids.find(text);
    if (it != t.ids.end()) return it->second;
    t.texts.emplace_back(text);
    const auto id = static_cast<uint32_t>(t.texts.size());
    t.ids.emplace(t.texts.back(), id);
    return id;
}

uint32_t findIndexKey(std::string_view text) {
    const KeyTable& t = keyTable();
    auto it = t.ids.find(text);
    return it == t.ids.end() ? 0 : it->second;
}

}  // namespace tavelin
