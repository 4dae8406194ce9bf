// Keyword statements implemented outside the executor: #table and #config
// belong to the table output and the configuration tables.
//
// Their implementation installs a handler here. A handler starts with the
// keyword as the current word; it fetches its arguments with fetchWord and
// must leave the word that ends its statement (":", "}" or the end) as the
// current word. A keyword without a handler is reported as an invalid
// command and does nothing.
#pragma once

#include <functional>
#include <string_view>

namespace tavelin {

struct RunContext;

using KeywordStatement = std::function<void(RunContext& context)>;

// For "#table" and "#config"; an empty function removes the handler.
void setKeywordStatement(std::string_view keyword, KeywordStatement handler);
const KeywordStatement* keywordStatement(std::string_view keyword);

// Under --restricted a file name with a slash, backslash or colon is
// refused for #config: reports "#config darf im Restricted-Modus nur ohne
// Pfad benutzt werden!" and returns true.
bool refuseRestrictedConfigPath(const RunContext& context, std::string_view fileName);

}  // namespace tavelin
