// The report tag hierarchy: which blocks may stand inside which, and which
// tags a block is expected to carry.
//
// The report format grows with every game version. The readers understand a
// fixed set of blocks and tags; two tables from the configuration files tell
// them what else is legitimate, so that new data is kept instead of breaking
// the block structure:
// - the child-block table (chapter CRHierarchy of the default configuration
//   file, read once): a header inside a block that its reader does not handle
//   is read as a generic sub-block if the table lists it as a child of the
//   block's name, and otherwise ends the block;
// - the known-tags table (chapter CRTags of every game configuration used in
//   the run): an unhandled tag not listed for its block is warned about.
// All names are compared by compactKey.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "block/recent_texts.h"

namespace tavelin {

class CHierarchyInfo {
  public:
    explicit CHierarchyInfo(std::string name) : name_(std::move(name)) {}

    // The block name as the table (or the first reader) spelled it.
    const std::string& name() const { return name_; }
    // The flag of the entry's second field; no behaviour reads it.
    int flag() const { return flag_; }
    void setFlag(int flag) { flag_ = flag; }

    // Child names are compactKeys.
    bool hasChild(std::string_view childKey) const { return children_.count(childKey) != 0; }
    void addChild(std::string childKey) { children_.insert(std::move(childKey)); }
    const std::set<std::string, std::less<>>& children() const { return children_; }

  private:
    std::string name_;
    int flag_ = 0;
    std::set<std::string, std::less<>> children_;
};

// Does the child-block table list `child` as a child of `parent`? Loads the
// table on first use.
bool isKnownChild(std::string_view parentName, std::string_view childName);

// isKnownChild for one parent, for a reader that asks about the header
// ending its block once per block, one of a few (the next resource, the
// prices after the last one): the last few children asked about and their
// answers are kept (until a table changes), so a repeated question costs
// the comparison of a few words.
class ChildQuestion {
  public:
    explicit ChildQuestion(std::string_view parentName) : parent_(parentName) {}
    const std::string& parentName() const { return parent_; }
    bool isKnown(std::string_view childName);

  private:
    static constexpr size_t kKept = 4;
    std::string parent_;
    ShortText children_[kKept];  // never asked: too long to match
    bool known_[kKept] = {};
    uint32_t next_ = 0;        // the entry the next new child takes
    uint64_t generation_ = 0;  // of the tables the answers came from; 0: none
};
// Does the known-tags table list `tag` for `blockName`?
bool isKnownTag(std::string_view blockName, std::string_view tag);
// The shared node of a block name; a name without entry gets a new node
// without children, entered into the table. Loads the table on first use.
std::shared_ptr<CHierarchyInfo> hierarchyNodeFor(std::string_view blockName);
// Adds the entries of chapter CRTags of the file.
void loadKnownTags(const std::string& configurationFile);

// Reads chapter CRHierarchy of the file now (instead of the default
// configuration file at first use) and marks the table as loaded.
void loadHierarchy(const std::string& configurationFile);
// Test support: empties both tables and forgets that the child-block table
// was loaded.
void resetHierarchy();

}  // namespace tavelin
