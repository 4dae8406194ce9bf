// The process-wide translation tables of "TRANSLATION" blocks.
//
// Reports end with blocks that translate the game's internal keys into the
// report's language. Both directions are kept (key -> text and text -> key)
// so that names found in either form can be mapped; the tables only grow.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tavelin {

// Enters key -> text and text -> key.
void addTranslation(std::string_view key, std::string_view text);
const std::map<std::string, std::string, std::less<>>& translationsByKey();
const std::map<std::string, std::string, std::less<>>& translationsByText();
// The translation of a key or text, or nullptr.
const std::string* translateKey(std::string_view key);
const std::string* translateText(std::string_view text);

}  // namespace tavelin
