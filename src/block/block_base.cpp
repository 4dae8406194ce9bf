// The generic block, the block-type table and the generic attribute lookup.
//
// A generic block gathers its tag records in a scratch batch of its nesting
// depth and builds its attribute store from it in one allocation of the
// exact size when the block ends: the hundreds of thousands of small
// generic blocks of a large report (resources, messages) then cost one
// allocation for their attributes and carry no unused capacity.
//
// Generic blocks nest as the tag hierarchy allows. A hierarchy that lets a
// block contain its own kind would let a report nest blocks as deep as it
// has lines; beyond a fixed depth a header is therefore read as a sibling
// instead of a child, which keeps every block and the stack bounded.
#include "block/block_base.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <unordered_map>

#include "block/hierarchy.h"
#include "block/report_reader.h"
#include "text/names.h"

namespace tavelin {

// A large report holds hundreds of thousands of blocks; keep the node small.
static_assert(sizeof(void*) != 8 || sizeof(CBlockBase) <= 48, "CBlockBase grew beyond 48 bytes");

namespace {

struct BlockTypeTable {
    std::deque<std::string> names;                      // id -> name; addresses stay
    std::unordered_map<std::string_view, int32_t> ids;  // views into names
    BlockTypeTable() {
        names.emplace_back();
        ids.emplace(names.back(), 0);
    }
};

BlockTypeTable& blockTypes() {
    static BlockTypeTable table;
    return table;
}

// Class names are kept once for the whole run, and a block keeps the
// number of its name (4 bytes instead of a pointer's 8 keep the node at 48
// bytes). Blocks come in runs of one kind, so the name of the last call is
// checked first.
struct ClassNameTable {
    std::deque<std::string> names;                       // id -> name; addresses stay
    std::unordered_map<std::string_view, uint32_t> ids;  // views into names
    uint32_t last = UINT32_MAX;
};

ClassNameTable& classNames() {
    static ClassNameTable table;
    return table;
}

uint32_t internClassName(std::string_view name) {
    ClassNameTable& t = classNames();
    if (t.last != UINT32_MAX && name == t.names[t.last]) return t.last;
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return t.last = it->second;
    const auto id = static_cast<uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return t.last = id;
}

// The hierarchy's answers for the children of a class of blocks, by class
// id: a generic block asks about the header that ends it, which for the
// thousands of blocks of one class (messages) is nearly always the same.
ChildQuestion& childQuestionOf(uint32_t classId) {
    static std::vector<std::unique_ptr<ChildQuestion>> byClass;
    if (byClass.size() <= classId) byClass.resize(classId + 1);
    std::unique_ptr<ChildQuestion>& question = byClass[classId];
    if (!question) question = std::make_unique<ChildQuestion>(classNames().names[classId]);
    return *question;
}

// Nesting depth of generic blocks being read right now.
int& genericDepth() {
    static int depth = 0;
    return depth;
}
constexpr int kMaxGenericDepth = 200;

// One scratch batch per nesting depth; a deque, so that a deeper block
// growing the stack leaves the batches of the blocks around it in place.
AttributeBatch& gatherBatch(int depth) {
    static std::deque<AttributeBatch> batches;
    while (batches.size() <= static_cast<size_t>(depth)) batches.emplace_back();
    AttributeBatch& batch = batches[static_cast<size_t>(depth)];
    batch.clear();
    return batch;
}

// Hands every attribute a tag record stores to the sink: "t" = text or
// first number, "t:i" = number i; records without tag and headers store
// nothing. The sink is a store or a batch; no CValue is made on the way.
template <class Sink>
void recordAttributes(const CReportReader& reader, Sink& sink) {
    const std::string_view tag = reader.tag();
    if (tag.empty()) return;
    if (reader.isString()) {
        sink.addString(internAttributeKey(tag), reader.name());
    } else if (reader.isNumbers()) {
        const AttributeKey key = internAttributeKey(tag);
        sink.addInteger(key, reader.first());
        for (size_t i = 1; i < reader.numberCount(); ++i)
            sink.addInteger(numberedAttributeKey(key, tag, i), reader.number(i));
    }
}

// Stores straight into a block's store.
struct StoreSink {
    AttributeStore& store;
    void addString(AttributeKey key, std::string_view text) { store.setString(key, text); }
    void addInteger(AttributeKey key, int32_t value) { store.setInteger(key, value); }
};

bool isPlainInteger(const CValue& v) {
    return v.kind() == ValueType::Integer;
}

}  // namespace

// --- interning ---

int32_t internBlockType(std::string_view name) {
    BlockTypeTable& t = blockTypes();
    // Blocks come in runs of one type: the last answer is checked first.
    static int32_t lastId = -1;
    if (lastId >= 0 && name == t.names[static_cast<size_t>(lastId)]) return lastId;
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return lastId = it->second;
    auto id = static_cast<int32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return lastId = id;
}

int32_t findBlockType(std::string_view name) {
    const BlockTypeTable& t = blockTypes();
    auto it = t.ids.find(name);
    return it == t.ids.end() ? -1 : it->second;
}

const std::string& blockTypeName(int32_t id) {
    const BlockTypeTable& t = blockTypes();
    if (id < 0 || static_cast<size_t>(id) >= t.names.size()) return t.names[0];
    return t.names[static_cast<size_t>(id)];
}

// --- construction ---

CBlockBase::Identity CBlockBase::identity(std::string_view className, std::string_view typeName) {
    const uint32_t classId = internClassName(className);
    return {classId, internBlockType(typeName)};
}

CBlockBase::CBlockBase(std::string_view className, std::string_view typeName)
    : classId_(internClassName(className)), typeId_(internBlockType(typeName)) {}

CBlockBase::CBlockBase(std::string_view className, CReportReader& reader)
    : classId_(internClassName(className)), typeId_(internBlockType(reader.name())) {
    setHeaderFromRecord(reader);
    readGenericBody(reader);
}

CBlockBase::CBlockBase(Identity identity, CReportReader& reader, uint32_t spareAttributes)
    : classId_(identity.classId), typeId_(identity.typeId) {
    setHeaderFromRecord(reader);
    readGenericBody(reader, spareAttributes);
}

CBlockBase::CBlockBase(std::string_view className, std::string_view typeName, const CValue& header0,
                       const CValue& header1, const CValue& header2)
    : classId_(internClassName(className)), typeId_(internBlockType(typeName)) {
    setHeaderValues(header0, header1, header2);
}

CBlockBase::~CBlockBase() = default;

const char* CBlockBase::className() const {
    return classNames().names[classId_].c_str();
}

CBlockBase::Extras& CBlockBase::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

const std::shared_ptr<CHierarchyInfo>& CBlockBase::hierarchyNode() const {
    static const std::shared_ptr<CHierarchyInfo> none;
    return extras_ ? extras_->hierarchyNode : none;
}

void CBlockBase::setHierarchyNode(std::shared_ptr<CHierarchyInfo> node) {
    if (!node && !extras_) return;
    extras().hierarchyNode = std::move(node);
}

void CBlockBase::readGenericBody(CReportReader& reader, uint32_t spareAttributes) {
    reader.advance();
    readGenericRest(reader, spareAttributes);
}

void CBlockBase::readGenericRest(CReportReader& reader, uint32_t spareAttributes) {
    AttributeBatch& gathered = gatherBatch(genericDepth());
    while (!reader.atEnd()) {
        if (reader.isHeader()) {
            if (genericDepth() < kMaxGenericDepth &&
                childQuestionOf(classId_).isKnown(reader.name())) {
                addGenericSubBlock(reader);
                continue;
            }
            break;
        }
        recordAttributes(reader, gathered);
        reader.advance();
    }
    attributes_.take(gathered, spareAttributes);
}

// --- header values ---

void CBlockBase::setHeaderFromRecord(const CReportReader& reader) {
    if (extras_) extras_->headerValues.reset();
    headerCount_ = static_cast<uint8_t>(reader.numberCount() < 3 ? reader.numberCount() : 3);
    for (int i = 0; i < 3; ++i) headerInts_[i] = i < headerCount_ ? reader.number(i) : 0;
}

void CBlockBase::setHeaderValues(const CValue& h0, const CValue& h1, const CValue& h2) {
    const CValue* values[3] = {&h0, &h1, &h2};
    int count = 0;
    while (count < 3 && isPlainInteger(*values[count])) ++count;
    bool restNone = true;
    for (int i = count; i < 3; ++i) restNone = restNone && values[i]->isNone();
    if (restNone) {
        if (extras_) extras_->headerValues.reset();
        headerCount_ = static_cast<uint8_t>(count);
        for (int i = 0; i < 3; ++i) headerInts_[i] = i < count ? values[i]->intPart() : 0;
        return;
    }
    headerCount_ = 0;
    auto general = std::make_unique<CValue[]>(3);
    for (int i = 0; i < 3; ++i) general[i] = CValue(values[i]->deref());
    extras().headerValues = std::move(general);
}

CValue CBlockBase::header(int i) const {
    if (i < 0 || i > 2) return CValue();
    if (const CValue* general = generalHeaders()) return general[i];
    return i < headerCount_ ? CValue(headerInts_[i]) : CValue();
}

int32_t CBlockBase::headerInt(int i) const {
    if (i < 0 || i > 2) return 0;
    if (const CValue* general = generalHeaders()) return general[i].intPart();
    return i < headerCount_ ? headerInts_[i] : 0;
}

bool CBlockBase::hasHeaderValues() const {
    const CValue* general = generalHeaders();
    if (!general) return headerCount_ > 0;
    for (int i = 0; i < 3; ++i)
        if (!general[i].isNone()) return true;
    return false;
}

// --- attributes ---

void CBlockBase::setAttribute(AttributeKey key, CValue value) {
    attributes_.set(key, std::move(value));
}

void CBlockBase::setAttribute(std::string_view key, CValue value) {
    setAttribute(internAttributeKey(key), std::move(value));
}

AttributeView CBlockBase::findAttribute(std::string_view key) const {
    if (attributes_.empty()) return {};
    return findAttribute(findAttributeKey(key));
}

CValue CBlockBase::attribute(std::string_view key, const CValue& fallback) const {
    AttributeView v = findAttribute(key);
    return v ? v.value() : fallback;
}

std::pair<std::string, CValue> CBlockBase::attributeAt(size_t n) const {
    if (n >= attributes_.size()) return {std::string(), CValue()};
    AttributeEntry a = attributes_.at(n);
    return {std::string(attributeKeyText(a.key)), a.value.value()};
}

void CBlockBase::appendListEntry(CValue value) {
    setAttribute("@" + std::to_string(attributes_.size()), std::move(value));
}

void CBlockBase::storeRecord(const CReportReader& reader) {
    StoreSink sink{attributes_};
    recordAttributes(reader, sink);
}

void CBlockBase::gatherRecord(const CReportReader& reader, AttributeBatch& into) {
    recordAttributes(reader, into);
}

// --- sub-blocks ---

std::string CBlockBase::subBlockKey(int32_t typeId, const CValue& h0, const CValue& h1,
                                    const CValue& h2) {
    std::string key = std::to_string(typeId);
    for (const CValue* h : {&h0, &h1, &h2}) {
        key.push_back('/');
        if (!h->isNone()) key += compactKey(h->text());
    }
    return key;
}

void CBlockBase::addSubBlock(std::shared_ptr<CBlockBase> block) {
    if (!block) return;
    std::string key =
        subBlockKey(block->typeId_, block->header(0), block->header(1), block->header(2));
    extras().subBlocks[block->typeId_][std::move(key)] = std::move(block);
}

std::shared_ptr<CBlockBase> CBlockBase::addGenericSubBlock(CReportReader& reader) {
    ++genericDepth();
    auto block = std::make_shared<CBlockBase>(reader.name(), reader);
    --genericDepth();
    block->setHierarchyNode(hierarchyNodeFor(block->className()));
    addSubBlock(block);
    return block;
}

const CBlockBase::SubBlocksOfType* CBlockBase::subBlocksOfType(int32_t typeId) const {
    if (!extras_) return nullptr;
    const SubBlockMap& all = extras_->subBlocks;
    auto it = all.find(typeId);
    return it == all.end() || it->second.empty() ? nullptr : &it->second;
}

const CBlockBase::SubBlockMap& CBlockBase::subBlocks() const {
    static const SubBlockMap empty;
    return extras_ ? extras_->subBlocks : empty;
}

CBlockBase::Found CBlockBase::findSubBlock(std::string_view typeName, const CValue& value1,
                                           const CValue& value2, const CValue& value3) const {
    Found found;
    int32_t id = findBlockType(typeName);
    const SubBlocksOfType* blocks = id < 0 ? nullptr : subBlocksOfType(id);
    if (!blocks) return found;
    found.typeExists = true;
    if (blocks->size() == 1 && !blocks->begin()->second->hasHeaderValues() && !value1.isNone()) {
        found.block = blocks->begin()->second;
        return found;
    }
    auto it = blocks->find(subBlockKey(id, value1, value2, value3));
    if (it != blocks->end()) found.block = it->second;
    return found;
}

// --- generic lookup ---

namespace {

const CValue& indexOf(const PathPart& part, size_t i) {
    return i < part.indices.size() ? part.indices[i] : CValue::noneValue();
}

CValue missingObjectText(const PathPart& part) {
    return CValue("Zugriff auf nicht existierendes Object '" + part.name + "'!");
}

}  // namespace

// The attribute a part names where the walk stopped: "name", or "name:i"
// for a first index whose integer i is not 0.
AttributeView CBlockBase::findIndexedAttribute(const PathPart& part) const {
    if (!part.indices.empty() && part.indices[0].intPart() != 0)
        return findAttribute(part.name + ":" + std::to_string(part.indices[0].intPart()));
    return findAttribute(part.name);
}

CValue CBlockBase::lookupFrom(const CBlockBase* start, const ObjectPath& path,
                              const CValue& defaultValue, bool startIsConfigurationRoot) {
    if (path.empty()) return defaultValue;
    if (!start) return startIsConfigurationRoot ? missingObjectText(path[0]) : defaultValue;
    const CBlockBase* current = start;
    size_t i = 0;
    bool firstTypeExists = false;
    for (; i < path.size(); ++i) {
        const PathPart& part = path[i];
        if (i + 1 < path.size() && namesEqual(path[i + 1].name, "size")) {
            int32_t id = findBlockType(part.name);
            const SubBlocksOfType* blocks = id < 0 ? nullptr : current->subBlocksOfType(id);
            if (!blocks) return CValue(0);
            if (blocks->size() == 1 && !blocks->begin()->second->hasHeaderValues())
                return CValue(static_cast<int32_t>(blocks->begin()->second->attributeCount()));
            return CValue(static_cast<int32_t>(blocks->size()));
        }
        Found found =
            current->findSubBlock(part.name, indexOf(part, 0), indexOf(part, 1), indexOf(part, 2));
        if (i == 0) firstTypeExists = found.typeExists;
        if (!found.block) break;
        if (part.indices.size() == 1 && !found.block->hasHeaderValues() && i + 1 == path.size()) {
            AttributeView entry = found.block->findAttribute("@" + part.indices[0].text());
            return entry ? entry.value() : CValue(0);
        }
        current = found.block.get();
    }
    if (i == path.size()) return defaultValue.isNone() ? CValue(1) : defaultValue;
    if (AttributeView value = current->findIndexedAttribute(path[i])) return value.value();
    if (i == 0 && startIsConfigurationRoot && !firstTypeExists) return missingObjectText(path[0]);
    return defaultValue;
}

CValue CBlockBase::lookup(const ObjectPath& path, const CValue& defaultValue) const {
    return lookupFrom(this, path, defaultValue, configurationRoot_);
}

CValue CBlockBase::lookup(std::string_view pathText, const CValue& defaultValue) const {
    ObjectPath path;
    bool parsed = hasObjectPathParser() ? parseObjectPath(pathText, path)
                                        : parseSimpleObjectPath(pathText, path);
    if (parsed) return lookup(path, defaultValue);
    AttributeView value = findAttribute(pathText);
    return value ? value.value() : defaultValue;
}

// --- the built-in path parser ---

namespace {

bool parseIndex(std::string_view text, size_t& p, CValue& value) {
    if (p < text.size() && (text[p] == '\'' || text[p] == '"')) {
        char quote = text[p];
        size_t end = text.find(quote, p + 1);
        if (end == std::string_view::npos) return false;
        value = CValue(text.substr(p + 1, end - p - 1));
        p = end + 1;
        return true;
    }
    size_t start = p;
    if (p < text.size() && text[p] == '-') ++p;
    size_t digits = p;
    int64_t n = 0;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
        if (n < (int64_t{1} << 32)) n = n * 10 + (text[p] - '0');
    if (p == digits || p - start > 11) return false;
    if (text[start] == '-') n = -n;
    if (n > INT32_MAX || n < INT32_MIN) return false;
    value = CValue(static_cast<int32_t>(n));
    return true;
}

}  // namespace

bool parseSimpleObjectPath(std::string_view text, ObjectPath& path) {
    path.clear();
    size_t p = 0;
    for (;;) {
        size_t start = p;
        while (p < text.size() && text[p] != '.' && text[p] != '[' && text[p] != ']' &&
               text[p] != ',' && text[p] != '\'' && text[p] != '"')
            ++p;
        if (p == start) break;
        PathPart part;
        part.name.assign(text.substr(start, p - start));
        if (p < text.size() && text[p] == '[') {
            ++p;
            bool closed = false;
            while (part.indices.size() < 3) {
                CValue index;
                if (!parseIndex(text, p, index)) break;
                part.indices.push_back(std::move(index));
                if (p < text.size() && text[p] == ',') {
                    ++p;
                    continue;
                }
                if (p < text.size() && text[p] == ']') {
                    ++p;
                    closed = true;
                }
                break;
            }
            if (!closed) break;
        }
        path.push_back(std::move(part));
        if (p == text.size()) return true;
        if (text[p] != '.') break;
        ++p;
    }
    path.clear();
    return false;
}

}  // namespace tavelin
