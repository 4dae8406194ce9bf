// Region resources, compact or generic; see resource.h.
#include "report/resource.h"

#include <climits>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "block/entity_pool.h"
#include "block/hierarchy.h"
#include "block/lasting.h"
#include "block/recent_texts.h"
#include "block/report_reader.h"
#include "report/entity_index.h"
#include "text/names.h"

namespace tavelin {
namespace {

constexpr std::string_view kClassName = "CResource";
constexpr std::string_view kTypeName = "RESOURCE";

// The type texts of all resources, exactly as written; a report has a few
// dozen. Kept for the whole run, like the other interning tables.
struct TypeTable {
    std::deque<std::string> texts;
    std::unordered_map<std::string_view, uint32_t> ids;  // views into texts
    std::vector<uint32_t> indexKeys;  // by type id: the region index key, 0 until asked
};

TypeTable& typeTable() {
    static Lasting<TypeTable> table;
    return table.get();
}

// The types met lately, in front of the table (recent_texts.h): every
// resource names one of the few, and the memo answers without the hash.
// Built at compile time; the ids it holds never change.
constinit RecentTexts<uint32_t, 64> recentTypes;

[[gnu::noinline]] uint32_t lookUpType(std::string_view text) {
    TypeTable& t = typeTable();
    auto it = t.ids.find(text);
    uint32_t id;
    if (it != t.ids.end()) {
        id = it->second;
    } else {
        id = static_cast<uint32_t>(t.texts.size());
        t.texts.emplace_back(text);
        t.ids.emplace(t.texts.back(), id);
    }
    recentTypes.put(text, id);
    return id;
}

uint32_t internType(std::string_view text) {
    if (const uint32_t* known = recentTypes.find(text)) return *known;
    return lookUpType(text);
}

const std::string& typeOf(uint32_t id) {
    return typeTable().texts[id];
}

// The ids of the three tags of the common shape. They are looked up, not
// interned: interning here would hand out ids in another order than the
// records bring the tags, and ids order the attributes of every block. An
// id not known yet is 0 and matches no record; once known it stays.
AttributeKey knownKey(AttributeKey& cache, std::string_view text) {
    if (cache == 0) cache = findAttributeKey(text);
    return cache;
}
AttributeKey typeKey() {
    static AttributeKey key = 0;
    return knownKey(key, "type");
}
AttributeKey numberKey() {
    static AttributeKey key = 0;
    return knownKey(key, "number");
}
AttributeKey skillKey() {
    static AttributeKey key = 0;
    return knownKey(key, "skill");
}

// The key of a record's tag. Nearly every record of a resource is spelled
// exactly "type", "number" or "skill", once per record by the hundred
// thousand: once such a key exists, the exact spelling answers it without
// the hash of the interning table (which would answer the same id). Any
// other spelling, and a key not known yet, is interned as read.
AttributeKey keyOfTag(std::string_view tag) {
    AttributeKey known = 0;
    if (tag == "type") {
        known = typeKey();
    } else if (tag == "number") {
        known = numberKey();
    } else if (tag == "skill") {
        known = skillKey();
    }
    return known != 0 ? known : internAttributeKey(tag);
}

}  // namespace

CResource::CResource(CReportReader& reader)
    : headerCount_(0), hasType_(false), hasNumber_(false), hasSkill_(false), compact_(true) {
    read(reader);
    // Keyed once, as read, like the region's table of resources was.
    indexKey_ = computeIndexKey();
}

void CResource::read(CReportReader& reader) {
    if (reader.numberCount() > 1) {
        compact_ = false;
        generic_ = std::make_unique<CBlockBase>(kClassName, reader);
        return;
    }
    headerCount_ = static_cast<uint8_t>(reader.numberCount());
    header_ = headerCount_ ? reader.first() : 0;
    reader.advance();
    while (!reader.atEnd()) {
        static ChildQuestion children(kClassName);
        if (reader.isHeader() && !children.isKnown(reader.name())) return;
        if (reader.isHeader() || !takeCompact(reader)) {
            // From here on only the generic form can hold the block.
            compact_ = false;
            generic_ = genericFromCompact();
            generic_->readGenericRest(reader);
            return;
        }
        reader.advance();
    }
}

CResource::~CResource() = default;

void* CResource::operator new(size_t size) {
    return poolOf<CResource>().allocate(size);
}

void CResource::operator delete(void* slot, size_t size) {
    poolOf<CResource>().release(slot, size);
}

// Takes a record of the common shape; false for anything else. Records
// without a tag are ignored, as by the generic reader.
bool CResource::takeCompact(const CReportReader& reader) {
    const std::string_view tag = reader.tag();
    if (tag.empty()) return true;
    const AttributeKey key = keyOfTag(tag);
    if (key == typeKey() && reader.isString()) {
        type_ = internType(reader.name());
        hasType_ = true;
        return true;
    }
    if (!reader.isNumbers() || reader.numberCount() != 1) return false;
    if (key == numberKey()) {
        number_ = reader.first();
        hasNumber_ = true;
        return true;
    }
    if (key == skillKey()) {
        skill_ = reader.first();
        hasSkill_ = true;
        return true;
    }
    return false;
}

std::unique_ptr<CBlockBase> CResource::genericFromCompact() const {
    auto block = std::make_unique<CBlockBase>(
        kClassName, kTypeName, headerCount_ ? CValue(header_) : CValue());
    if (hasType_) block->setAttribute(typeKey(), CValue(std::string_view(typeOf(type_))));
    if (hasNumber_) block->setAttribute(numberKey(), CValue(number_));
    if (hasSkill_) block->setAttribute(skillKey(), CValue(skill_));
    return block;
}

const CBlockBase& CResource::block() const {
    if (!generic_) generic_ = genericFromCompact();
    return *generic_;
}

uint32_t CResource::computeIndexKey() const {
    if (!compact_) return internIndexKey(compactKey(typeText()));
    if (!hasType_) return internIndexKey("");
    TypeTable& t = typeTable();
    if (t.indexKeys.size() <= type_) t.indexKeys.resize(type_ + 1, 0);
    uint32_t& key = t.indexKeys[type_];
    if (key == 0) key = internIndexKey(compactKey(typeOf(type_)));
    return key;
}

std::string CResource::typeText() const {
    if (compact_) return hasType_ ? typeOf(type_) : std::string();
    AttributeView type = generic_->findAttribute(typeKey());
    return type ? type->text() : std::string();
}

CValue CResource::attribute(std::string_view key, const CValue& fallback) const {
    if (!compact_) return generic_->attribute(key, fallback);
    const AttributeKey id = findAttributeKey(key);
    if (id == 0) return fallback;
    if (id == typeKey()) return hasType_ ? CValue(std::string_view(typeOf(type_))) : fallback;
    if (id == numberKey()) return hasNumber_ ? CValue(number_) : fallback;
    if (id == skillKey()) return hasSkill_ ? CValue(skill_) : fallback;
    return fallback;
}

AttributeView CResource::findAttribute(std::string_view key) const {
    return block().findAttribute(key);
}

}  // namespace tavelin
