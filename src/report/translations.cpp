// Translation tables; see translations.h.
#include "report/translations.h"

namespace tavelin {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

Table& byKey() {
    static Table table;
    return table;
}

Table& byText() {
    static Table table;
    return table;
}

// The transparent std::less<> lets a string_view be looked up without building a std::string. The
// pointer stays valid as the table grows, since map nodes never move.
const std::string* find(const Table& table, std::string_view what) {
    auto it = table.find(what);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// The last call wins in each direction: after ("a", "x") and ("b", "x"), the text "x" leads to
// "b", while both keys still give "x".
void addTranslation(std::string_view key, std::string_view text) {
    byKey().insert_or_assign(std::string(key), std::string(text));
    byText().insert_or_assign(std::string(text), std::string(key));
}

const Table& translationsByKey() {
    return byKey();
}
const Table& translationsByText() {
    return byText();
}
const std::string* translateKey(std::string_view key) {
    return find(byKey(), key);
}
const std::string* translateText(std::string_view text) {
    return find(byText(), text);
}

}  // namespace tavelin
