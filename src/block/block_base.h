// The generic block: the node behind every report entity and rule record.
//
// A block has a class name, a type (its header name), up to three header
// values, attributes (the tag lines of the block) and sub-blocks. Typed
// readers (regions, units, ...) derive from it and keep here whatever they
// do not turn into fields of their own, so scripts can still read every tag
// of a report through the generic lookup below.
//
// Large reports hold millions of attributes, so attribute keys are interned
// (attribute_keys.h) and a block keeps its attributes in a compact store
// sorted by key id (attribute_store.h); lookups answer with a view of the
// stored value rather than a CValue.
// Header values are kept as plain integers unless a caller gives values of
// another kind; general header values, the hierarchy node and the sub-block
// map live in a side record that only blocks which have any allocate.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "block/attribute_keys.h"
#include "block/attribute_store.h"
#include "block/object_path.h"
#include "value/value.h"

namespace tavelin {

class CHierarchyInfo;
class CReportReader;

// --- the process-wide interning tables ---

// Block type names, compared exactly. The empty name is id 0; new names get
// the next id in order of first use.
int32_t internBlockType(std::string_view name);
// The id of a known name, or -1 (the table does not grow).
int32_t findBlockType(std::string_view name);
// The name of an id; empty for an unknown id. The text stays at its address
// for the whole run.
const std::string& blockTypeName(int32_t id);

class CBlockBase {
  public:
    using SubBlocksOfType = std::map<std::string, std::shared_ptr<CBlockBase>>;
    using SubBlockMap = std::map<int32_t, SubBlocksOfType>;

    // What findSubBlock found: the block (or empty) and whether the type
    // has any sub-block at all.
    struct Found {
        std::shared_ptr<CBlockBase> block;
        bool typeExists = false;
    };

    // A class name and type name interned once: typed readers build their
    // blocks by the hundred thousand, and interning both names per block
    // cost two table lookups each time.
    struct Identity {
        uint32_t classId;
        int32_t typeId;
    };
    // Interns the class name, then the type name (the order of the
    // constructors below).
    static Identity identity(std::string_view className, std::string_view typeName);

    // An empty block; typeName may be empty.
    explicit CBlockBase(std::string_view className, std::string_view typeName = {});
    explicit CBlockBase(Identity identity) : classId_(identity.classId), typeId_(identity.typeId) {}
    // Reads a generic block; the reader's current record is its header, and
    // the record after the block stays current.
    CBlockBase(std::string_view className, CReportReader& reader);
    // The same for a header whose name is the identity's type name, with
    // room for `spareAttributes` attributes set later.
    CBlockBase(Identity identity, CReportReader& reader, uint32_t spareAttributes = 0);
    // An empty block with given header values.
    CBlockBase(std::string_view className, std::string_view typeName, const CValue& header0,
               const CValue& header1 = CValue(), const CValue& header2 = CValue());
    CBlockBase(const CBlockBase&) = delete;
    CBlockBase& operator=(const CBlockBase&) = delete;
    virtual ~CBlockBase();

    // The class name text; stays valid for the whole run.
    const char* className() const;
    int32_t typeId() const { return typeId_; }
    const std::string& typeName() const { return blockTypeName(typeId_); }
    // The hierarchy node of a generic sub-block (empty for other blocks).
    const std::shared_ptr<CHierarchyInfo>& hierarchyNode() const;
    void setHierarchyNode(std::shared_ptr<CHierarchyInfo> node);

    // --- header values ---
    // Header value i (0..2); the none value when absent.
    CValue header(int i) const;
    int32_t headerInt(int i) const;
    // True unless all three header values are none.
    bool hasHeaderValues() const;
    // Takes the first three numbers of a header record.
    void setHeaderFromRecord(const CReportReader& reader);
    void setHeaderValues(const CValue& h0, const CValue& h1, const CValue& h2);

    // --- attributes ---
    void setAttribute(std::string_view key, CValue value);
    void setAttribute(AttributeKey key, CValue value);
    void setAttribute(AttributeKey key, int32_t value) { attributes_.setInteger(key, value); }
    // The attribute, or a view that tests false. Valid until the block's
    // attributes change.
    AttributeView findAttribute(std::string_view key) const;
    AttributeView findAttribute(AttributeKey key) const { return attributes_.find(key); }
    // Attribute value or `fallback`.
    CValue attribute(std::string_view key, const CValue& fallback = CValue()) const;
    // The display text of the n-th key in key order and a copy of its
    // value; an empty text and the none value beyond the end.
    std::pair<std::string, CValue> attributeAt(size_t n) const;
    size_t attributeCount() const { return attributes_.size(); }
    // All attributes in key order, as (key, view) entries.
    const AttributeStore& attributes() const { return attributes_; }
    // A list block's next entry: attribute "@" + its position.
    void appendListEntry(CValue value);
    // Stores the reader's current tag record: "t" = text or first number,
    // "t:i" = number i; records without tag and headers store nothing.
    void storeRecord(const CReportReader& reader);
    // The same record into a batch: typed readers gather the records they
    // keep and hand them over with takeAttributes at the block's end, so
    // that the store is built once in its exact size instead of growing
    // line by line.
    static void gatherRecord(const CReportReader& reader, AttributeBatch& into);
    // Takes the batch's records (a later record of a key wins); the batch
    // is left empty.
    void takeAttributes(AttributeBatch& batch) { attributes_.take(batch); }
    // Reads the rest of a generic block from the reader's current record on
    // (which is not stored yet): for typed readers that began a block in a
    // compact form of their own and meet something only the generic form
    // holds. The record after the block stays current.
    void readGenericRest(CReportReader& reader, uint32_t spareAttributes = 0);

    // --- sub-blocks ---
    // Enters the block under its type and key; replaces one with the same key.
    void addSubBlock(std::shared_ptr<CBlockBase> block);
    // Reads a generic block (the current record is its header), gives it its
    // hierarchy node and adds it. Returns the block.
    std::shared_ptr<CBlockBase> addGenericSubBlock(CReportReader& reader);
    // The sub-block of that type with that key. A type with exactly one
    // sub-block that has no header values is a list block: it is returned
    // for any first value that is not none.
    Found findSubBlock(std::string_view typeName, const CValue& value1 = CValue(),
                       const CValue& value2 = CValue(), const CValue& value3 = CValue()) const;
    // Sub-blocks of one type (nullptr if none), and all of them.
    const SubBlocksOfType* subBlocksOfType(int32_t typeId) const;
    const SubBlockMap& subBlocks() const;
    // The key a sub-block with these header values has.
    static std::string subBlockKey(int32_t typeId, const CValue& h0, const CValue& h1,
                                   const CValue& h2);

    // --- generic lookup ---
    // Walks the path through sub-blocks and attributes (see lookupFrom).
    CValue lookup(const ObjectPath& path, const CValue& defaultValue) const;
    // The path as text, parsed by the installed object-path parser (or the
    // simple built-in one); a text that is not a path is one attribute key.
    CValue lookup(std::string_view pathText, const CValue& defaultValue) const;
    // The lookup from a possibly missing start block. For the script
    // configuration root, a first name that names nothing there gives the
    // text "Zugriff auf nicht existierendes Object '<name>'!".
    static CValue lookupFrom(const CBlockBase* start, const ObjectPath& path,
                             const CValue& defaultValue, bool startIsConfigurationRoot);

    // The script configuration root answers missing names with an error text.
    void markConfigurationRoot() { configurationRoot_ = true; }
    bool isConfigurationRoot() const { return configurationRoot_; }

  private:
    AttributeView findIndexedAttribute(const PathPart& part) const;
    void readGenericBody(CReportReader& reader, uint32_t spareAttributes = 0);

    // What few blocks have: header values that are not plain integers, the
    // hierarchy node of a generic sub-block, sub-blocks. Kept apart so that
    // the hundreds of thousands of plain blocks of a report stay small.
    struct Extras {
        std::unique_ptr<CValue[]> headerValues;  // all three, or null
        std::shared_ptr<CHierarchyInfo> hierarchyNode;
        SubBlockMap subBlocks;
    };
    Extras& extras();
    const CValue* generalHeaders() const { return extras_ ? extras_->headerValues.get() : nullptr; }

    uint32_t classId_;  // in the process-wide table of class names
    int32_t typeId_ = 0;
    // Header values: plain integers in headerInts_ (the first headerCount_
    // are set, the rest none) unless the extras hold general values.
    uint8_t headerCount_ = 0;
    bool configurationRoot_ = false;
    int32_t headerInts_[3] = {0, 0, 0};
    std::unique_ptr<Extras> extras_;
    AttributeStore attributes_;
};

// Test support: the built-in path parser for texts like "unterhalt.silber"
// and "island[3].name" (names, '.' and bracketed integer or quoted indices).
bool parseSimpleObjectPath(std::string_view text, ObjectPath& path);

}  // namespace tavelin
