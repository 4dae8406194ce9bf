// The line reader of report files.
//
// A report is a line-oriented file of records: block headers ("REGION 3 -2"),
// number lines ("12;Anzahl"), string lines ("\"Hans\";Name") and untagged
// string lines (orders). Every reader of the program walks a report through
// one CReportReader, record by record, with advance(); a reader that meets a
// record belonging to its caller leaves it current.
//
// Reports reach tens of megabytes and millions of lines, so a record must
// cost a few dozen nanoseconds: lines are cut out of a read-ahead buffer
// that is refilled with large reads, the current line is a view into that
// buffer, each line is classified in one scan without allocating (the name
// and tag are views into the line; only a text with backslash escapes is
// copied, into storage kept from record to record), and the tag's number in
// the known-tag table is looked up at most once per record, through a small
// cache of the reader's own. The numbers of a record live in the reader (a
// few inline, more on the heap), so a record never allocates for them. The
// views returned below stay valid until the next call of next() or
// advance(): a reader that keeps a name or tag copies it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "block/known_tags.h"

namespace tavelin {

enum class RecordKind : uint8_t { Header = 0, Numbers = 1, String = 2, None = 4 };

// Selects the constructor that reads from a text in memory (tests, fuzzing).
struct InMemoryText {};
inline constexpr InMemoryText inMemoryText{};

class CReportReader {
  public:
    // Longest tag kept; the rest of a longer one is dropped.
    static constexpr size_t kMaxTagLength = 256;
    // Bytes asked for by one read: large enough that the reads cost little,
    // small enough that the buffer stays in the cache while its lines are
    // read. A line longer than the buffer makes it grow in multiples of this.
    static constexpr size_t kReadSize = 64 * 1024;

    // Opens the file; if that fails, atEnd() is true at once.
    explicit CReportReader(const std::string& fileName);
    // Reads the records of a text held in memory.
    CReportReader(InMemoryText, std::string text);

    // The current line may point into the reader itself; hold readers by
    // value where they are made, or in a unique_ptr.
    CReportReader(const CReportReader&) = delete;
    CReportReader& operator=(const CReportReader&) = delete;
    ~CReportReader();

    // Reads and classifies the next record; false once there is none.
    bool next();
    // Delivers the pushed-back record once more, else reads the next one.
    // True while the reader is not at its end.
    bool advance();
    // The current record is to be delivered once more by the next advance().
    void pushBack() { pushedBack_ = true; }
    bool pushedBack() const { return pushedBack_; }

    bool atEnd() const { return atEnd_; }
    // From now on every physical line is decoded from UTF-8 first.
    void setDecodeUtf8(bool on) { decodeUtf8_ = on; }
    bool decodeUtf8() const { return decodeUtf8_; }
    // Physical lines consumed so far.
    int32_t lineNumber() const { return lineNumber_; }

    RecordKind kind() const { return kind_; }
    bool isHeader() const { return kind_ == RecordKind::Header; }
    bool isNumbers() const { return kind_ == RecordKind::Numbers; }
    bool isString() const { return kind_ == RecordKind::String; }
    bool isNone() const { return kind_ == RecordKind::None; }

    // The current physical line (after BOM removal and decoding).
    std::string_view rawLine() const { return rawLine_; }
    // Header name of a header record, or the text of a string record.
    std::string_view name() const { return name_; }
    // The tag after the ';', empty if the line has none.
    std::string_view tag() const { return tag_; }
    // The tag's number in the known-tag table, KnownTag::None for a record
    // without tag or with a tag outside the table. Looked up at the first
    // call for a record, so a reader may ask as often as it likes.
    KnownTag knownTag() const {
        if (knownTag_ == kNotLookedUp) lookUpKnownTag();
        return knownTag_;
    }
    // Does the tag name t (compared by lookupKey)?
    bool tagIs(KnownTag t) const { return !tag_.empty() && knownTag() == t; }

    std::span<const int32_t> numbers() const { return {numbers_, numberCount_}; }
    size_t numberCount() const { return numberCount_; }
    // Number i of the record, or 0 if the record has fewer numbers.
    int32_t number(size_t i) const { return i < numberCount_ ? numbers_[i] : 0; }
    int32_t first() const { return number(0); }
    int32_t second() const { return number(1); }
    int32_t third() const { return number(2); }

  private:
    // Bytes of slack after the data in the buffer: the line-end search
    // loads whole words and may look up to this far past the last byte.
    static constexpr size_t kSlack = 64;
    // Numbers of a record held without a heap block; a header has at most
    // three, almost every number line one.
    static constexpr uint32_t kInlineNumbers = 8;
    // knownTag_ before the tag of the record has been looked up.
    static constexpr KnownTag kNotLookedUp = static_cast<KnownTag>(-2);
    // The tag cache keeps texts of up to this many bytes.
    static constexpr size_t kLongestCachedTag = 15;
    static constexpr size_t kTagSlots = 256;

    bool readRecord();
    std::string_view cutLine();
    std::string_view readPhysicalLine();
    bool skipControlBytes();
    size_t findLineEnd(size_t from);
    bool fill();
    void markEnd() { buffer_[end_] = '\0'; }
    void classify(const char* s, const char* e);
    void classifyString(const char* s, const char* e);
    void classifyHeader(const char* s, const char* e);
    static const char* headerNameEnd(const char* s, const char* e);
    void classifyNumbers(const char* s, const char* e);
    void classifyNumberList(const char* s, const char* e);
    template <bool Commas>
    const char* readNumbers(const char* p, const char* e);
    void growNumbers();
    void setTag(const char* s, const char* e);
    void lookUpKnownTag() const;
    struct TagSlot;
    [[gnu::noinline]] KnownTag learnTag(TagSlot* pair, uint64_t low, uint64_t high) const;

    struct FileCloser {
        void operator()(std::FILE* f) const;
    };

    std::unique_ptr<std::FILE, FileCloser> file_;
    // The bytes [begin_, end_) are unread; buffer_[end_] is always NUL, so
    // the line-end search needs no bound check, and kSlack bytes follow.
    std::vector<char> buffer_;
    size_t begin_ = 0;    // first unread byte
    size_t end_ = 0;      // end of the bytes read so far
    size_t scanned_ = 0;  // bytes after begin_ already searched for a line end
    bool eof_ = false;    // nothing more to read into the buffer
    bool lineTaken_ = false;
    // False: the line being cut holds no byte >= 0x80 and no backslash, so
    // it needs neither decoding nor unescaping.
    bool lineMayNeedWork_ = false;
    bool firstLine_ = true;

    bool atEnd_ = false;
    bool pushedBack_ = false;
    bool decodeUtf8_ = false;
    int32_t lineNumber_ = 0;
    RecordKind kind_ = RecordKind::None;
    std::string_view rawLine_;
    std::string unescaped_;  // the text of a string record with escapes
    std::string_view name_;
    std::string_view tag_;
    uint32_t numberCount_ = 0;
    uint32_t numberCapacity_ = kInlineNumbers;
    int32_t* numbers_ = inlineNumbers_;
    int32_t inlineNumbers_[kInlineNumbers] = {};
    std::vector<int32_t> manyNumbers_;  // the numbers once a record had more
    mutable KnownTag knownTag_ = KnownTag::None;

    // A tag text of up to kLongestCachedTag bytes as two words, the bytes
    // past its end masked out and its length in the top byte (0: unused, no
    // tag looked up is empty), with its known-tag number.
    struct TagSlot {
        uint64_t low = 0, high = 0;
        KnownTag tag = KnownTag::None;
    };
    mutable TagSlot tagSlots_[kTagSlots];
};

}  // namespace tavelin
