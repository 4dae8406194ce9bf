// The compact attribute store; see attribute_store.h.
//
// Layout of the one allocation: the head (counts and capacities), then
// `capacity` entries, then `bytesCapacity` bytes of long texts. Entries and
// text bytes are plain bytes, so growing is a copy; texts overwritten leave
// their bytes behind until the next growth packs the live ones. Boxed
// values are owned by the store and released when their entry is
// overwritten or the store ends.
#include "block/attribute_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "block/entity_pool.h"

namespace tavelin {

// --- the view ---

AttributeView AttributeView::integer(int32_t value) {
    AttributeView v(Form::Integer);
    v.int_ = value;
    return v;
}

// The view borrows the bytes of `text`, so whoever passes them in must keep them alive; the length
// is narrowed to 32 bits.
AttributeView AttributeView::string(std::string_view text) {
    AttributeView v(Form::String);
    v.data_ = text.data();
    v.size_ = static_cast<uint32_t>(text.size());
    return v;
}

AttributeView AttributeView::boxed(const CValue& value) {
    AttributeView v(Form::Boxed);
    v.boxed_ = &value;
    return v;
}

// A missing attribute and a stored none value both answer None here. Only the bool conversion
// tells them apart, since it tests for the Missing form alone.
ValueType AttributeView::kind() const {
    switch (form_) {
        case Form::Integer:
            return ValueType::Integer;
        case Form::String:
            return ValueType::String;
        case Form::Boxed:
            return boxed_->kind();
        default:
            return ValueType::None;
    }
}

// A plain text view answers 0, so a string whose integer part matters has to be held boxed; set()
// sees to that.
int32_t AttributeView::intPart() const {
    if (form_ == Form::Integer) return int_;
    return form_ == Form::Boxed ? boxed_->intPart() : 0;
}

double AttributeView::number() const {
    if (form_ == Form::Integer) return static_cast<double>(int_);
    return form_ == Form::Boxed ? boxed_->number() : 0.0;
}

std::string_view AttributeView::str() const {
    if (form_ == Form::String) return {data_, size_};
    return form_ == Form::Boxed ? std::string_view(boxed_->str()) : std::string_view();
}

std::string AttributeView::text() const {
    switch (form_) {
        case Form::Integer:
            return std::to_string(int_);
        case Form::String:
            return std::string(data_, size_);
        case Form::Boxed:
            return boxed_->text();
        default:
            return {};
    }
}

// Texts and boxed values are copied into the result, which makes it independent of the store and
// of later changes to it.
CValue AttributeView::value() const {
    switch (form_) {
        case Form::Integer:
            return CValue(int_);
        case Form::String:
            return CValue(std::string_view(data_, size_));
        case Form::Boxed:
            return *boxed_;
        default:
            return CValue();
    }
}

// --- the batch ---

void AttributeBatch::addString(AttributeKey key, std::string_view text) {
    // The offset is read before the append, so it marks where this text begins. A position is
    // kept, not a pointer, because `bytes_` may reallocate as further texts arrive.
    items_.push_back({key, kString, 0, bytes_.size(), text.size()});
    bytes_.append(text);
}

// Sorts by key without changing the arrival order of equal keys, then keeps the last item of each
// run. Both sorting paths must be stable, or an earlier record could win over a later one.
void AttributeBatch::order() {
    auto keyLess = [](const Item& a, const Item& b) { return a.key < b.key; };
    // Equal neighbours count as sorted, so duplicates may still be present here and are dropped by
    // the pass below. An empty batch or a single item also ends here, which is why the insertion
    // sort can start at begin() + 1.
    if (std::is_sorted(items_.begin(), items_.end(), keyLess)) {
        // nothing to move
    } else if (items_.size() <= 32) {
        // Most batches are a block's few records: an insertion sort (stable
        // as well) needs no buffer, where stable_sort allocates one.
        for (auto it = items_.begin() + 1; it != items_.end(); ++it) {
            Item item = *it;
            auto to = it;
            // The comparison is strict: an item stops behind an equal key and does not pass it,
            // which keeps this sort stable.
            while (to != items_.begin() && keyLess(item, *(to - 1))) {
                *to = *(to - 1);
                --to;
            }
            *to = item;
        }
    } else {
        std::stable_sort(items_.begin(), items_.end(), keyLess);
    }
    // Compacts in place. With keys 3, 3, 5 the first 3 is skipped because its successor has the
    // same key, and the second 3 and the 5 move to the front.
    auto out = items_.begin();
    for (auto in = items_.begin(); in != items_.end(); ++in) {
        if (in + 1 != items_.end() && (in + 1)->key == in->key) continue;
        *out++ = *in;
    }
    items_.erase(out, items_.end());
}

// --- the store ---

namespace {

// These values share the tag byte with an inline length: the longest inline text gives 2 | (11 <<
// 4) = 178, which still fits in eight bits.
constexpr uint8_t kNone = 0, kInteger = 1, kShort = 2, kLong = 3, kBoxed = 4;
constexpr size_t kInline = 11;
// Offsets and lengths of long texts are 32-bit: texts beyond this many
// bytes in one store are boxed instead (no report line comes near it).
constexpr size_t kMaxStoreText = size_t{1} << 31;

// Payload positions: texts of up to 11 bytes start at 0; integers, long
// text offsets and box pointers at 3, which is 8 within the entry.
constexpr size_t kWord = 3;
// A long text has its offset in payload bytes 3 to 6 and its length in 7 to 10, the last four
// bytes of the entry.
constexpr size_t kLength = 7;

void destroyBox(CValue* box) {
    std::unique_ptr<CValue> owner(box);
}

}  // namespace

// `count` never exceeds `capacity`. `bytesUsed` is the append position for long texts and includes
// bytes left dead by overwriting, so it can be larger than what liveTextBytes() finds.
struct AttributeStore::Head {
    uint32_t count;
    uint32_t capacity;
    uint32_t bytesUsed;
    uint32_t bytesCapacity;
};

struct AttributeStore::Entry {
    AttributeKey key;
    uint8_t tag;  // kind in the low four bits; an inline text's length above
    char payload[kInline];

    uint8_t kind() const { return tag & 0x0F; }
    // The payload is a char array, so words and pointers go in and out by memcpy, not through a
    // cast pointer.
    uint32_t word(size_t at = kWord) const {
        uint32_t w;
        std::memcpy(&w, payload + at, 4);
        return w;
    }
    void setWord(uint32_t w, size_t at = kWord) { std::memcpy(payload + at, &w, 4); }
    CValue* box() const {
        CValue* p;
        std::memcpy(&p, payload + kWord, sizeof p);
        return p;
    }
    void setBox(CValue* p) { std::memcpy(payload + kWord, &p, sizeof p); }
};

static_assert(sizeof(void*) <= 8, "a box pointer must fit the payload");

namespace {

// Both sizes must agree with the structs above: four 32-bit fields make the head, and 4 + 1 + 11
// bytes make an entry. The address arithmetic below relies on them.
constexpr size_t kHeadSize = 16;
constexpr size_t kEntrySize = 16;

// For 3 entries and 20 text bytes this gives 16 + 48 + 20 = 84. Allocation and release both
// compute the size here, so the capacities in the head must not change during a buffer's life.
size_t bufferBytes(uint32_t capacity, uint32_t bytesCapacity) {
    return kHeadSize + kEntrySize * capacity + bytesCapacity;
}

}  // namespace

// Returns only the raw memory. Boxes the entries still own have to be destroyed by releaseBoxes()
// first, unless their pointers have moved to another buffer as in rebuild().
void AttributeStore::BufferRelease::operator()(std::byte* buffer) const {
    const Head* h = std::launder(reinterpret_cast<const Head*>(buffer));
    releaseBlock(buffer, bufferBytes(h->capacity, h->bytesCapacity));
}

AttributeStore& AttributeStore::operator=(AttributeStore&& other) noexcept {
    if (this != &other) {
        // The old boxes go first, while the entries that point at them can still be read;
        // replacing the buffer would leak them.
        releaseBoxes();
        buffer_ = std::move(other.buffer_);
    }
    return *this;
}

AttributeStore::~AttributeStore() {
    releaseBoxes();
}

AttributeStore::Head* AttributeStore::head() const {
    return std::launder(reinterpret_cast<Head*>(buffer_.get()));
}

AttributeStore::Entry* AttributeStore::entries() const {
    return std::launder(reinterpret_cast<Entry*>(buffer_.get() + kHeadSize));
}

// The text area begins after the capacity, not after the count, so inserting an entry into spare
// room leaves the texts and their offsets where they are. Needs a buffer.
char* AttributeStore::bytes() const {
    return reinterpret_cast<char*>(buffer_.get() + kHeadSize + kEntrySize * head()->capacity);
}

size_t AttributeStore::size() const {
    return buffer_ ? head()->count : 0;
}

// Needs a buffer. Returns the position of the first entry whose key is not smaller, or the count
// if there is none; place() uses it as the insertion point.
size_t AttributeStore::lowerBound(AttributeKey key) const {
    const Entry* e = entries();
    const size_t n = head()->count;
    const Entry* it =
        std::lower_bound(e, e + n, key, [](const Entry& a, AttributeKey k) { return a.key < k; });
    return static_cast<size_t>(it - e);
}

AttributeView AttributeStore::viewOf(const Entry& e) const {
    switch (e.kind()) {
        case kInteger:
            return AttributeView::integer(static_cast<int32_t>(e.word()));
        case kShort:
            // A short text is viewed inside the entry itself, so even shifting entries for an
            // insertion invalidates the view.
            return AttributeView::string({e.payload, static_cast<size_t>(e.tag >> 4)});
        case kLong:
            return AttributeView::string({bytes() + e.word(), e.word(kLength)});
        case kBoxed:
            return AttributeView::boxed(*e.box());
        default:
            return AttributeView::none();
    }
}

AttributeView AttributeStore::find(AttributeKey key) const {
    // Key 0 is findAttributeKey()'s answer for an unknown key, so its result can be passed on
    // unchecked.
    if (!buffer_ || key == 0) return {};
    const size_t i = lowerBound(key);
    if (i == head()->count || entries()[i].key != key) return {};
    return viewOf(entries()[i]);
}

AttributeEntry AttributeStore::at(size_t n) const {
    const Entry& e = entries()[n];
    return {e.key, viewOf(e)};
}

// Leaves the entries and their stale pointers in place, so the buffer must be dropped or replaced
// right afterwards, as both callers do.
void AttributeStore::releaseBoxes() {
    if (!buffer_) return;
    Entry* e = entries();
    for (uint32_t i = 0, n = head()->count; i < n; ++i)
        if (e[i].kind() == kBoxed) destroyBox(e[i].box());
}

size_t AttributeStore::liveTextBytes() const {
    if (!buffer_) return 0;
    size_t live = 0;
    const Entry* e = entries();
    for (uint32_t i = 0, n = head()->count; i < n; ++i)
        if (e[i].kind() == kLong) live += e[i].word(kLength);
    return live;
}

// The capacities must cover the present count and the live text bytes; nothing here checks that.
// Pointers obtained from head(), entries() or bytes() before the call are invalid after it.
void AttributeStore::rebuild(uint32_t capacity, uint32_t bytesCapacity) {
    std::byte* block = static_cast<std::byte*>(allocateBlock(bufferBytes(capacity, bytesCapacity)));
    // The head first: releasing the buffer reads its size there.
    Head* h = ::new (static_cast<void*>(block)) Head{0, capacity, 0, bytesCapacity};
    std::unique_ptr<std::byte[], BufferRelease> fresh(block);
    Entry* to = std::launder(reinterpret_cast<Entry*>(fresh.get() + kHeadSize));
    char* toBytes = reinterpret_cast<char*>(fresh.get() + kHeadSize + kEntrySize * capacity);
    uint32_t count = 0, used = 0;
    if (buffer_) {
        count = head()->count;
        // Copying the entries as bytes also hands over the box pointers. The old buffer is later
        // released without touching its boxes, so each box keeps exactly one owner.
        std::memcpy(static_cast<void*>(to), entries(), kEntrySize * count);
        const char* fromBytes = bytes();
        for (uint32_t i = 0; i < count; ++i) {
            if (to[i].kind() != kLong) continue;
            const uint32_t length = to[i].word(kLength);
            // Live texts are packed one after another in key order and their offsets rewritten,
            // which leaves out the dead bytes between them.
            std::memcpy(toBytes + used, fromBytes + to[i].word(), length);
            to[i].setWord(used);
            used += length;
        }
    }
    *h = Head{count, capacity, used, bytesCapacity};
    buffer_ = std::move(fresh);
}

// The common path of the setters: finds or inserts the entry, growing first if needed, and returns
// it with tag kNone for the caller to fill. Its payload is stale until then, and the reference
// holds only until the next change.
AttributeStore::Entry& AttributeStore::place(AttributeKey key, size_t textBytes) {
    size_t i = buffer_ ? lowerBound(key) : 0;
    const bool exists = buffer_ && i < head()->count && entries()[i].key == key;
    if (exists) {
        Entry& old = entries()[i];
        if (old.kind() == kBoxed) destroyBox(old.box());
        // Clearing the tag before any growth keeps liveTextBytes() from counting the old text and
        // rebuild() from copying it. It also prevents a second destruction of the box should the
        // allocation throw.
        old.tag = kNone;  // its text bytes, if any, are no longer live
    }
    const uint32_t count = buffer_ ? head()->count : 0;
    const uint32_t capacity = buffer_ ? head()->capacity : 0;
    const bool entryRoom = exists || count < capacity;
    const bool byteRoom =
        textBytes == 0 || (buffer_ && head()->bytesUsed + textBytes <= head()->bytesCapacity);
    if (!entryRoom || !byteRoom) {
        // Beyond four entries grow by an eighth, but by two at least: most
        // blocks are read whole at exact size and get only a few more
        // attributes later (a region's messages three or four).
        uint32_t newCapacity = capacity;
        // From a full store, 0 entries grow to 1, 2 to 4, 4 to 6 and 40 to 45. If only text room
        // is lacking, the entry capacity stays as it is.
        if (!entryRoom)
            newCapacity = count + (count < 4 ? std::max<uint32_t>(1, count)
                                             : std::max<uint32_t>(2, count / 8));
        // With 80 live bytes and a new text of 20, the new text area is 80 + 20 + 10 = 110 bytes.
        // When only an entry is needed, it shrinks to exactly the live bytes.
        const size_t live = liveTextBytes();
        const size_t slack = textBytes ? live / 8 : 0;
        rebuild(newCapacity, static_cast<uint32_t>(live + textBytes + slack));
    }
    // Fetched again because rebuild() may have moved the buffer; index `i` still holds, since
    // rebuilding keeps the order.
    Entry* e = entries();
    if (!exists) {
        Head* h = head();
        // The ranges overlap, hence memmove. Inserting at 2 among 5 entries shifts the last three,
        // 48 bytes, and keeps the keys sorted.
        std::memmove(static_cast<void*>(e + i + 1), e + i, kEntrySize * (h->count - i));
        ++h->count;
        e[i].key = key;
    }
    e[i].tag = kNone;
    return e[i];
}

void AttributeStore::setInteger(AttributeKey key, int32_t value) {
    Entry& e = place(key, 0);
    e.tag = kInteger;
    e.setWord(static_cast<uint32_t>(value));
}

void AttributeStore::setString(AttributeKey key, std::string_view text) {
    if (text.size() <= kInline) {
        Entry& e = place(key, 0);
        // A text of 6 bytes gets the tag 2 | (6 << 4) = 98; viewOf() reads the length back with a
        // shift by four.
        e.tag = static_cast<uint8_t>(kShort | (text.size() << 4));
        // An empty view may carry a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!text.empty()) std::memcpy(e.payload, text.data(), text.size());
        return;
    }
    // The sum includes dead bytes, so a store with many overwritten texts can reach the limit
    // before its live texts do.
    if ((buffer_ ? head()->bytesUsed : 0) + text.size() > kMaxStoreText) {
        setBoxed(key, std::make_unique<CValue>(text));
        return;
    }
    // place() comes before `bytesUsed` is read, because growing packs the texts and moves the
    // append position.
    Entry& e = place(key, text.size());
    Head* h = head();
    std::memcpy(bytes() + h->bytesUsed, text.data(), text.size());
    e.tag = kLong;
    e.setWord(h->bytesUsed);
    e.setWord(static_cast<uint32_t>(text.size()), kLength);
    h->bytesUsed += static_cast<uint32_t>(text.size());
}

// The entry stays in the store with tag kNone, so find() returns a view that tests true and is of
// kind None, unlike a missing key.
void AttributeStore::setNone(AttributeKey key) {
    place(key, 0);
}

void AttributeStore::setBoxed(AttributeKey key, std::unique_ptr<CValue> value) {
    Entry& e = place(key, 0);
    e.tag = kBoxed;
    // Ownership passes to the entry only once place() has succeeded; if it throws, the unique_ptr
    // still frees the value.
    e.setBox(value.release());
}

// Picks the compact form where it loses nothing and boxes the rest.
void AttributeStore::set(AttributeKey key, CValue value) {
    const CValue& v = value.deref();
    switch (v.type()) {
        case ValueType::None:
            return setNone(key);
        case ValueType::Integer:
            return setInteger(key, v.intPart());
        case ValueType::String:
            // A string with a nonzero integer part is boxed, since the compact text forms have no
            // room for that number.
            if (v.intPart() == 0) return setString(key, v.str());
            break;
        default:
            break;
    }
    setBoxed(key, std::make_unique<CValue>(value.isReference() ? CValue(v) : std::move(value)));
}

void AttributeStore::take(AttributeBatch& batch, uint32_t spare) {
    batch.order();
    size_t textBytes = 0;
    for (const AttributeBatch::Item& item : batch.items_)
        if (item.kind == AttributeBatch::kString && item.length > kInline) textBytes += item.length;
    // A store that already has entries must merge key by key, and an oversized batch needs
    // setString() to decide which texts to box. Both take the slower path through the setters.
    if (!empty() || textBytes > kMaxStoreText) {
        for (const AttributeBatch::Item& item : batch.items_) {
            if (item.kind == AttributeBatch::kInteger)
                setInteger(item.key, item.integer);
            else
                setString(item.key,
                          std::string_view(batch.bytes_).substr(item.offset, item.length));
        }
        batch.clear();
        return;
    }
    if (batch.items_.empty()) return;
    const auto count = static_cast<uint32_t>(batch.items_.size());
    // Three records, one spare entry and a single long text of 20 bytes give 16 + 4 * 16 + 20 =
    // 100 bytes. The spare covers an entry only, not long text for it.
    rebuild(count + spare, static_cast<uint32_t>(textBytes));
    Head* h = head();
    Entry* e = entries();
    char* b = bytes();
    // The batch is sorted and free of duplicates by now, so filling the entries in sequence gives
    // the key order that lowerBound() needs, without a search or shift per record.
    for (uint32_t i = 0; i < count; ++i) {
        const AttributeBatch::Item& item = batch.items_[i];
        const char* text = batch.bytes_.data() + item.offset;
        const auto length = static_cast<uint32_t>(item.length);
        Entry& to = e[i];
        to.key = item.key;
        if (item.kind == AttributeBatch::kInteger) {
            to.tag = kInteger;
            to.setWord(static_cast<uint32_t>(item.integer));
        } else if (length <= kInline) {
            to.tag = static_cast<uint8_t>(kShort | (length << 4));
            std::memcpy(to.payload, text, length);
        } else {
            std::memcpy(b + h->bytesUsed, text, length);
            to.tag = kLong;
            to.setWord(h->bytesUsed);
            to.setWord(length, kLength);
            h->bytesUsed += length;
        }
    }
    h->count = count;
    batch.clear();
}

}  // namespace tavelin
