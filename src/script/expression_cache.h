// The parsed trees of expression texts, kept by text.
//
// Scripts evaluate the same few hundred words for every unit of a report, in
// several passes; parsing each only once leaves the evaluation itself. The
// key is the exact text: a text changed by inplace expansion is a different
// text (and such texts are not cached at all, since what they mean depends on
// the moment of their evaluation). The cache is bounded: when it is full it
// is emptied and fills again with the words in use.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "script/expression.h"
#include "text/text_hash.h"

namespace tavelin {

class ExpressionCache {
  public:
    static constexpr size_t kMaxEntries = 100000;
    static constexpr size_t kMaxTextLength = 65536;  // longer texts are not kept

    // Trees are shared: an evaluation holds on to its tree while nested
    // evaluations may empty the cache.
    using Tree = std::shared_ptr<const Node>;

    // The tree of `text`, or nullptr.
    Tree find(std::string_view text) const;
    // Keeps `tree` for `text` (unless the text is too long to be kept).
    void insert(std::string_view text, Tree tree);
    void clear() { trees_.clear(); }
    size_t size() const { return trees_.size(); }

  private:
    std::unordered_map<std::string, Tree, TextHash, std::equal_to<>> trees_;
};

// The cache of the process.
ExpressionCache& expressionCache();

}  // namespace tavelin
