// A resource of a region ("RESOURCE" inside a region block).
//
// A large report holds hundreds of thousands of resource blocks, nearly all
// of the same shape: one header number, a "type" text and the numbers
// "number" and "skill". As a generic block each cost some 260 bytes (the
// block and an attribute vector of 56 bytes an entry); kept as a compact
// record it costs 32, taken from a slot pool without a heap block header,
// and it remembers the key of the region's resource index. The set of
// tags grows with the game, though, and
// scripts read resources through the generic lookup, so:
//   - a block of the common shape is kept compact; a block with anything
//     else (other tags, more header numbers, values of another kind, child
//     blocks) is read as the generic block it always was;
//   - block() answers the generic block in either case, building it from
//     the compact record on first use, so every generic lookup gives what it
//     gave before.
// Tag keys are interned in the order the records come, as the generic
// reader does, so attribute ids and their display texts stay the same.
// Child blocks are looked up in the tag hierarchy under the class name
// "CResource".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "block/block_base.h"
#include "value/value.h"

namespace tavelin {

class CReportReader;

class CResource {
  public:
    // The reader's current record is the "RESOURCE" header; the record
    // after the block stays current.
    explicit CResource(CReportReader& reader);
    ~CResource();
    // Records of this kind come by the hundred thousand: from a slot pool.
    static void* operator new(size_t size);
    static void operator delete(void* slot, size_t size);
    CResource(const CResource&) = delete;
    CResource& operator=(const CResource&) = delete;

    // The text of the "type" attribute ("" without one).
    std::string typeText() const;
    // The key of the region's resource index: internIndexKey of the
    // compactKey of typeText() as read.
    uint32_t indexKey() const { return indexKey_; }
    // The attribute as the generic block holds it, or `fallback`.
    CValue attribute(std::string_view key, const CValue& fallback = CValue()) const;
    // The attribute of the generic block, or a view that tests false
    // (builds the block).
    AttributeView findAttribute(std::string_view key) const;
    // The resource as a generic block; built on first use for a compact one.
    const CBlockBase& block() const;
    // Whether the block is kept in the compact form (test support).
    bool isCompact() const { return compact_; }

  private:
    void read(CReportReader& reader);
    bool takeCompact(const CReportReader& reader);
    uint32_t computeIndexKey() const;
    std::unique_ptr<CBlockBase> genericFromCompact() const;

    uint32_t type_ = 0;  // id in the resource type table; valid with hasType_
    int32_t number_ = 0;
    int32_t skill_ = 0;
    int32_t header_ = 0;
    uint32_t indexKey_ = 0;
    // One byte of flags, so that the record stays at 32 bytes.
    uint8_t headerCount_ : 1;  // 0 or 1
    bool hasType_ : 1, hasNumber_ : 1, hasSkill_ : 1;
    bool compact_ : 1;
    // The generic block: the whole resource when not compact, else a cache.
    mutable std::unique_ptr<CBlockBase> generic_;
};

}  // namespace tavelin
