// The process-wide cache of parsed expression texts.
#include "script/expression_cache.h"

namespace tavelin {

ExpressionCache::Tree ExpressionCache::find(std::string_view text) const {
    auto it = trees_.find(text);
    return it == trees_.end() ? nullptr : it->second;
}

void ExpressionCache::insert(std::string_view text, Tree tree) {
    // At the limit the map is emptied before inserting, so it never grows past kMaxEntries, even
    // when `text` is already a key. Trees held elsewhere keep their own share.
    if (text.size() > kMaxTextLength) return;
    if (trees_.size() >= kMaxEntries) trees_.clear();
    trees_.insert_or_assign(std::string(text), std::move(tree));
}

ExpressionCache& expressionCache() {
    static ExpressionCache cache;
    return cache;
}

}  // namespace tavelin
