// The two hierarchy tables, both keyed by compactKey.
//
// An entry of chapter CRHierarchy is: block name, a flag, two unused fields,
// a count n, n key names, then the child block names up to the first empty
// field. The child-block table is read once, at its first use, from the
// run's configuration file; the known-tags table only grows, once for every
// game configuration a report brings in.
//
// The readers ask both tables for every unhandled tag and child header, and
// the questions they ask are few (block names and the tags of one game), so
// each answer is remembered by the exact texts asked about until a table
// changes (exact_text_cache.h): a repeated question costs one cheap hash and
// no allocation. Behind that, each name's compactKey is remembered too.
// In front of it, the latest questions are kept in a smaller memo that
// needs no hash over the texts (recent_texts.h): a reader asks about the
// header that ends its block once per block, the same header nearly always.
#include "block/hierarchy.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "block/exact_text_cache.h"
#include "block/recent_texts.h"
#include "config/config_file.h"
#include "config/config_paths.h"
#include "text/names.h"
#include "text/text_hash.h"

namespace tavelin {
namespace {

template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

struct Tables {
    TextMap<std::shared_ptr<CHierarchyInfo>> children;
    bool childrenLoaded = false;
    TextMap<TextSet> knownTags;
    // Answers by the exact texts; emptied whenever a table changes.
    ExactTextCache<bool> childAnswers, tagAnswers;
    RecentTexts<bool, 64, true> recentChildAnswers, recentTagAnswers;
    uint64_t generation = 1;  // counts the changes, for ChildQuestion
    void tablesChanged() {
        ++generation;
        childAnswers.clear();
        tagAnswers.clear();
        recentChildAnswers.clear();
        recentTagAnswers.clear();
    }
};

Tables& tables() {
    static Tables t;
    return t;
}

void readHierarchy(Tables& t, const std::string& file) {
    t.childrenLoaded = true;
    t.tablesChanged();
    CConfigFile config(file);
    for (uint64_t n = 1; config.findEntry("CRHierarchy", n, true); ++n) {
        auto node = std::make_shared<CHierarchyInfo>(config.text(0));
        node->setFlag(config.integer(1));
        int64_t keyNames = config.integer(4);
        if (keyNames < 0) keyNames = 0;
        for (int64_t i = 5 + keyNames;; ++i) {
            std::string child = config.text(static_cast<size_t>(i));
            if (child.empty()) break;
            node->addChild(compactKey(child));
        }
        t.children[compactKey(node->name())] = std::move(node);
    }
}

// The compactKey of a name, from a memo of the names asked about. The memo
// is bounded so that a report full of odd names cannot grow it without end;
// the reference stays valid until the next call.
const std::string& memoCompactKey(std::string_view name) {
    static TextMap<std::string> memo;
    constexpr size_t kMemoLimit = 4096;
    auto it = memo.find(name);
    if (it != memo.end()) return it->second;
    if (memo.size() >= kMemoLimit) memo.clear();
    return memo.emplace(std::string(name), compactKey(name)).first->second;
}

Tables& loadedTables() {
    Tables& t = tables();
    if (!t.childrenLoaded) readHierarchy(t, configurationPath());
    return t;
}

// The answers behind the memos; apart from their checks, so that a
// question a memo answers costs no saving of registers for these.
[[gnu::noinline]] bool childAnswer(Tables& t, std::string_view parentName,
                                   std::string_view childName) {
    bool known;
    if (const bool* cached = t.childAnswers.find(parentName, childName)) {
        known = *cached;
    } else {
        auto it = t.children.find(memoCompactKey(parentName));
        known = it != t.children.end() && it->second->hasChild(memoCompactKey(childName));
        t.childAnswers.put(parentName, childName, known);
    }
    t.recentChildAnswers.put(parentName, childName, known);
    return known;
}

[[gnu::noinline]] bool tagAnswer(Tables& t, std::string_view blockName, std::string_view tag) {
    bool known;
    if (const bool* cached = t.tagAnswers.find(blockName, tag)) {
        known = *cached;
    } else {
        auto it = t.knownTags.find(memoCompactKey(blockName));
        known = it != t.knownTags.end() && it->second.count(memoCompactKey(tag)) != 0;
        t.tagAnswers.put(blockName, tag, known);
    }
    t.recentTagAnswers.put(blockName, tag, known);
    return known;
}

}  // namespace

bool isKnownChild(std::string_view parentName, std::string_view childName) {
    Tables& t = loadedTables();
    if (const bool* known = t.recentChildAnswers.find(parentName, childName)) return *known;
    return childAnswer(t, parentName, childName);
}

bool ChildQuestion::isKnown(std::string_view childName) {
    const Tables& t = loadedTables();
    const ShortText child = ShortText::of(childName);
    if (generation_ != t.generation) {
        for (ShortText& kept : children_) kept = ShortText();
        generation_ = t.generation;
    } else if (child.fits()) {
        for (size_t i = 0; i < kKept; ++i)
            if (children_[i] == child) return known_[i];
    }
    const bool known = isKnownChild(parent_, childName);
    children_[next_] = child;
    known_[next_] = known;
    next_ = (next_ + 1) % kKept;
    return known;
}

bool isKnownTag(std::string_view blockName, std::string_view tag) {
    Tables& t = tables();
    if (const bool* known = t.recentTagAnswers.find(blockName, tag)) return *known;
    return tagAnswer(t, blockName, tag);
}

std::shared_ptr<CHierarchyInfo> hierarchyNodeFor(std::string_view blockName) {
    Tables& t = loadedTables();
    std::string key = compactKey(blockName);
    auto it = t.children.find(key);
    if (it != t.children.end()) return it->second;
    auto node = std::make_shared<CHierarchyInfo>(std::string(blockName));
    t.children.emplace(std::move(key), node);
    t.tablesChanged();
    return node;
}

void loadKnownTags(const std::string& configurationFile) {
    Tables& t = tables();
    t.tablesChanged();
    CConfigFile config(configurationFile);
    for (uint64_t n = 1; config.findEntry("CRTags", n, true); ++n) {
        TextSet& tags = t.knownTags[compactKey(config.text(0))];
        for (size_t i = 1;; ++i) {
            std::string tag = config.text(i);
            if (tag.empty() && !config.isString(i)) break;
            if (!tag.empty()) tags.insert(compactKey(tag));
        }
    }
}

void loadHierarchy(const std::string& configurationFile) {
    Tables& t = tables();
    t.children.clear();
    t.tablesChanged();
    readHierarchy(t, configurationFile);
}

void resetHierarchy() {
    Tables& t = tables();
    t.children.clear();
    t.childrenLoaded = false;
    t.knownTags.clear();
    t.tablesChanged();
}

}  // namespace tavelin
