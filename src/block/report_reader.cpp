// The report line reader.
//
// Bytes come into one buffer in large reads; a line is a view into it, so a
// record costs no copy except where its text must change (UTF-8 decoding,
// backslash escapes). When a line does not fit, the unread rest moves to the
// buffer's start and the buffer doubles (so a line of several megabytes
// costs a few copies, not hundreds), and the part already searched for a
// line end is not searched again.
//
// The data in the buffer is always followed by a NUL byte and some slack.
// NUL ends a line, so the line-end search runs without bounds checks and
// stops at the end of the data at the latest; it looks at sixteen bytes at a
// time and notes on the way whether the line holds a byte of 0x80 or above
// or a backslash, so a line of plain ASCII without escapes is not looked at
// again, neither for UTF-8 decoding nor for unescaping.
//
// Classification is one left-to-right scan of the line, by its first byte:
// a double quote starts a string, A-Z a header, '-' or a digit a number
// line; anything else is a malformed line without name, numbers or tag.
// Every line handed to it is followed by a line-end byte (the one that ended
// it, the NUL after the data, or one written where decoding shortened it),
// which is no digit, separator or ';': the scans stop there by themselves.
// A number line with one number and a tag, the commonest record, is read
// without entering the general number loop.
#include "block/report_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/utf8.h"
#include "text/unaligned_words.h"

namespace tavelin {
namespace {

inline bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
inline bool isDigitChar(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// The value of the run of digits at p, up to eight of them, and the run's
// length; the line-end byte after the line ends the run. Eight bytes are
// read at once, which the slack after the buffer's data allows: a byte is a
// digit when its high nibble is 3 and adding 6 leaves it so (a carry out of
// a byte that is no digit can only spoil the bytes after it, which are not
// looked at), and the digits are combined pairwise, then in fours, then in
// eights.
inline size_t leadingDigits(const char* p, uint64_t& value) {
    constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ull;
    constexpr uint64_t kDigitNibble = 0x3030303030303030ull;
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const uint64_t other = ((w & kHighNibbles) ^ kDigitNibble) |
                           (((w + 0x0606060606060606ull) & kHighNibbles) ^ kDigitNibble);
    const size_t n = static_cast<size_t>(std::countr_zero(other)) / 8;  // 8 if all are digits
    if (n == 0) {
        value = 0;
        return 0;
    }
    // The digits move to the top bytes; the zero bytes below act as
    // leading zeros.
    w = (w & 0x0F0F0F0F0F0F0F0Full) << (64 - 8 * n);
    w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFull;
    w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFull;
    value = (w * 10000 + (w >> 32)) & 0xFFFFFFFFull;
    return n;
}

constexpr uint64_t kPowersOfTen[9] = {1,      10,      100,      1000,     10000,
                                      100000, 1000000, 10000000, 100000000};

// The value of the digits at p, moving p past them: up to sixteen digits
// in two steps of eight, the rest one by one, and past 2^32 (beyond either
// limit) the value stops growing, which the clamping that follows allows.
inline uint64_t readDigits(const char*& p) {
    constexpr uint64_t kCap = uint64_t{1} << 32;
    uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        size_t n = leadingDigits(p, value);
        p += n;
        if (n < 8) return value;
        uint64_t rest;
        n = leadingDigits(p, rest);
        p += n;
        value = value * kPowersOfTen[n] + rest;  // below 10^16
        if (n < 8) return value;
    }
    for (; isDigitChar(*p); ++p)
        if (value < kCap) value = value * 10 + static_cast<unsigned>(*p - '0');
    return value;
}

// The low n bytes of a word, for n from 0 to 8.
constexpr uint64_t lowBytes(size_t n) {
    return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
}

// What of the two words read from a tag of n bytes belongs to it, and its
// length as the top byte of the second word.
struct TagMask {
    uint64_t low, high, length;
};
constexpr auto kTagMasks = [] {
    std::array<TagMask, 16> masks{};
    for (size_t n = 0; n < masks.size(); ++n)
        masks[n] = {lowBytes(n), lowBytes(n > 8 ? n - 8 : 0), uint64_t{n} << 56};
    return masks;
}();

// Without branches: the sign of a number is as hard to foresee as its size.
constexpr int32_t clampedNumber(uint64_t value, bool negative) {
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    const auto magnitude = static_cast<int64_t>(std::min(value, kMax + negative));
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

void CReportReader::FileCloser::operator()(std::FILE* f) const {
    if (f) std::fclose(f);
}

CReportReader::CReportReader(const std::string& fileName)
    : file_(std::fopen(fileName.c_str(), "rb")) {
    if (!file_) {
        atEnd_ = true;
        eof_ = true;
        return;
    }
    // The reads are large; a stdio buffer would only add a copy.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    buffer_.assign(kReadSize + kSlack, '\0');
}

CReportReader::CReportReader(InMemoryText, std::string text)
    : buffer_(text.size() + kSlack, '\0'), end_(text.size()), eof_(true) {
    std::memcpy(buffer_.data(), text.data(), text.size());
}

CReportReader::~CReportReader() = default;

bool CReportReader::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    size_t capacity = buffer_.size() - kSlack;
    if (end_ == capacity) {
        capacity *= 2;
        buffer_.resize(capacity + kSlack);
    }
    const size_t n = std::fread(buffer_.data() + end_, 1, capacity - end_, file_.get());
    if (n == 0) {
        eof_ = true;
        markEnd();
        return false;
    }
    end_ += n;
    markEnd();
    return true;
}

bool CReportReader::skipControlBytes() {
    for (;;) {
        const char* d = buffer_.data();
        while (begin_ < end_ && static_cast<unsigned char>(d[begin_]) < 0x20) ++begin_;
        if (begin_ < end_) return true;
        if (!fill()) return false;
    }
}

// Line ends are '\n', '\r' and NUL; the NUL after the data ends the search
// at end_ at the latest. Bytes past that NUL may be loaded but never count:
// the lowest line end of a block is taken.
[[gnu::always_inline]] inline size_t CReportReader::findLineEnd(size_t from) {
    const char* data = buffer_.data();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    const __m128i backslash = _mm_set1_epi8('\\');
    unsigned marks = 0;  // bytes >= 0x80 and backslashes
    for (size_t p = from;; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                         _mm_cmpeq_epi8(v, nul));
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(hit));
        // A byte >= 0x80 has its top bit set already; a backslash gets it.
        const auto here =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(v, _mm_cmpeq_epi8(v, backslash))));
        if (ends != 0) {
            marks |= here & (ends - 1) & ~ends;  // the bytes before the end
            lineMayNeedWork_ |= marks != 0;
            return p + static_cast<unsigned>(std::countr_zero(ends));
        }
        marks |= here;
    }
#else
    // Eight bytes at a time: a word is XORed with each end byte and checked
    // for a zero byte. The zero-byte test can flag a byte only above a true
    // zero, so the lowest flag is exact. Backslashes are not looked for.
    lineMayNeedWork_ = true;
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    auto zeroBytes = [](uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    if constexpr (std::endian::native == std::endian::little) {
        for (size_t p = from;; p += 8) {
            const uint64_t word = load64(data + p);
            const uint64_t hits = zeroBytes(word) | zeroBytes(word ^ (kOnes * '\n')) |
                                  zeroBytes(word ^ (kOnes * '\r'));
            if (hits != 0) return p + static_cast<unsigned>(std::countr_zero(hits)) / 8;
        }
    }
    for (size_t p = from;; ++p) {
        const auto c = static_cast<unsigned char>(data[p]);
        if (c == '\n' || c == '\r' || c == 0) return p;
    }
#endif
}

// The common case of readPhysicalLine(): the line and the line end are in
// the buffer, and bytes follow them. Null (the line's text never is) if
// not. Lines are returned, not stored through a reference, so that they stay
// in registers.
[[gnu::always_inline]] inline std::string_view CReportReader::cutLine() {
    if (lineTaken_) return {};
    lineMayNeedWork_ = false;
    const size_t p = findLineEnd(begin_);
    const char* d = buffer_.data();
    size_t q = p + 1;
    while (q < end_ && static_cast<unsigned char>(d[q]) < 0x20) ++q;
    if (q >= end_) return {};  // maybe more control bytes to come
    const std::string_view line(d + begin_, p - begin_);
    begin_ = q;
    return line;
}

// The next physical line, null at the end of the text.
std::string_view CReportReader::readPhysicalLine() {
    if (lineTaken_) {
        if (!skipControlBytes()) return {};
        lineTaken_ = false;
    }
    lineMayNeedWork_ = false;
    for (;;) {
        const size_t p = findLineEnd(begin_ + scanned_);
        if (p < end_) {
            const char* d = buffer_.data();
            const std::string_view line(d + begin_, p - begin_);
            // The line end itself goes with the control bytes after it. Those
            // still in the buffer are passed over now; only when they reach
            // its end is the rest left for the next call, which may refill
            // the buffer once this line is done with.
            size_t q = p + 1;
            while (q < end_ && static_cast<unsigned char>(d[q]) < 0x20) ++q;
            begin_ = q;
            scanned_ = 0;
            lineTaken_ = q == end_;
            return line;
        }
        scanned_ = end_ - begin_;
        if (fill()) continue;
        if (begin_ >= end_) return {};
        const std::string_view line(buffer_.data() + begin_, end_ - begin_);
        begin_ = end_;
        scanned_ = 0;
        lineTaken_ = true;
        return line;
    }
}

bool CReportReader::next() {
    return readRecord();
}

bool CReportReader::advance() {
    if (pushedBack_) {
        pushedBack_ = false;
        return !atEnd_;
    }
    readRecord();
    return !atEnd_;
}

[[gnu::always_inline]] inline bool CReportReader::readRecord() {
    name_ = {};
    tag_ = {};
    numberCount_ = 0;
    kind_ = RecordKind::None;
    rawLine_ = {};
    knownTag_ = KnownTag::None;
    if (atEnd_) return false;
    for (;;) {
        std::string_view line = cutLine();
        if (line.data() == nullptr) [[unlikely]] {
            line = readPhysicalLine();
            if (line.data() == nullptr) {
                atEnd_ = true;
                return false;
            }
        }
        if (firstLine_) [[unlikely]] {
            firstLine_ = false;
            if (line.size() >= 3 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        }
        if (decodeUtf8_ && lineMayNeedWork_) {
            // The line is consumed and decoding never lengthens it, so it is
            // decoded where it lies in the buffer; where it got shorter, a
            // line end is written after it for the scans of classify().
            char* at = buffer_.data() + (line.data() - buffer_.data());
            const size_t length = decodeUtf8InPlace(at, line.size());
            if (length < line.size()) at[length] = '\n';
            line = std::string_view(at, length);
        }
        if (lineNumber_ < std::numeric_limits<int32_t>::max()) ++lineNumber_;
        if (line.empty()) continue;
        rawLine_ = line;
        classify(line.data(), line.data() + line.size());
        return true;
    }
}

// A tag of up to fifteen bytes is read as two words, which the slack after
// the buffer's data allows (a tag is always a view into the buffer), with
// the bytes past its end masked out and its length in the top byte, which
// such a text leaves free. It is found in a cache of pairs of slots: a
// report uses a few dozen distinct tags on millions of lines. Texts that
// hash alike share a pair, so that two tags do not throw each other out on
// every other line; the newer takes the first slot.
void CReportReader::lookUpKnownTag() const {
    const size_t n = tag_.size();
    if (std::endian::native != std::endian::little || n - 1 >= kLongestCachedTag) {
        knownTag_ = n == 0 ? KnownTag::None : findKnownTag(tag_);
        return;
    }
    static_assert(kLongestCachedTag < kTagMasks.size() && kLongestCachedTag < 16);
    const char* p = tag_.data();
    const TagMask& mask = kTagMasks[n];
    const uint64_t low = load64(p) & mask.low;
    const uint64_t high = (load64(p + 8) & mask.high) | mask.length;
    const uint64_t h = (low ^ std::rotl(high, 29)) * 0x9E3779B97F4A7C15ull;
    TagSlot* pair = &tagSlots_[(h >> 56) & (kTagSlots - 2)];
    auto holds = [low, high](const TagSlot& slot) {
        return ((slot.low ^ low) | (slot.high ^ high)) == 0;
    };
    if (holds(pair[0])) {
        knownTag_ = pair[0].tag;
    } else if (holds(pair[1])) {
        knownTag_ = pair[1].tag;
    } else {
        knownTag_ = learnTag(pair, low, high);
    }
}

KnownTag CReportReader::learnTag(TagSlot* pair, uint64_t low, uint64_t high) const {
    const KnownTag known = findKnownTag(tag_);
    pair[1] = pair[0];
    pair[0] = TagSlot{low, high, known};
    return known;
}

[[gnu::always_inline]] inline void CReportReader::classify(const char* s, const char* e) {
    const char c = *s;
    if (c == '"') {
        kind_ = RecordKind::String;
        classifyString(s, e);
    } else if (c >= 'A' && c <= 'Z') {
        kind_ = RecordKind::Header;
        classifyHeader(s, e);
    } else if (c == '-' || isDigitChar(c)) {
        kind_ = RecordKind::Numbers;
        classifyNumbers(s, e);
    }
}

void CReportReader::setTag(const char* s, const char* e) {
    tag_ = std::string_view(s, std::min(static_cast<size_t>(e - s), kMaxTagLength));
    knownTag_ = kNotLookedUp;
}

namespace {

// Finds the last double quote of the line (the first byte is one): the
// sixteen bytes before the line's end are looked at in one step where the
// buffer holds that many (bytes before the line do not count).
inline const char* lastQuote(const char* s, const char* e, const char* bufferStart) {
#if defined(__SSE2__)
    if (e - bufferStart >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e - 16));
        auto quotes =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
        const auto length = static_cast<size_t>(e - s);
        quotes &= ~0u << (16 - std::min<size_t>(length, 16));  // no branch on the length
        if (quotes != 0) return e - 16 + (31 - std::countl_zero(quotes));
        e -= 16;
    }
#else
    (void)bufferStart;
#endif
    const char* last = e - 1;
    while (*last != '"') --last;  // stops at the first byte at the latest
    return last;
}

}  // namespace

// The text runs to the last double quote of the line; a tag follows only
// right after it. A line whose only quote is the first byte takes the whole
// rest as its text. Every backslash protects the byte after it.
[[gnu::always_inline]] inline void CReportReader::classifyString(const char* s, const char* e) {
    const char* last = lastQuote(s, e, buffer_.data());
    const char* text = s + 1;
    const char* textEnd;
    if (last == s) {
        textEnd = e;
        if (*text == ';') setTag(text + 1, e);  // at e is the line end
    } else {
        textEnd = last;
        if (last[1] == ';') setTag(last + 2, e);
    }
    const auto length = static_cast<size_t>(textEnd - text);
    if (length == 0) return;
    if (!lineMayNeedWork_ || !std::memchr(text, '\\', length)) {
        name_ = std::string_view(text, length);
        return;
    }
    unescaped_.clear();
    for (const char* p = text; p < textEnd; ++p) {
        if (*p == '\\' && ++p == textEnd) break;
        unescaped_.push_back(*p);
    }
    name_ = unescaped_;
}

// The name ends at a blank, a tab or ';'. Block names are short, so the
// first sixteen bytes are looked at in one step (the slack after the
// buffer's data allows the load; bytes from e on do not count).
const char* CReportReader::headerNameEnd(const char* s, const char* e) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i stops = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))),
        _mm_cmpeq_epi8(v, _mm_set1_epi8(';')));
    // The line's end as one more stop, without a branch on the length; one
    // at 16 or beyond means none of the sixteen bytes ended the name.
    const auto length = static_cast<size_t>(e - s);
    const auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(stops)) | 1u << std::min<size_t>(length, 31);
    const auto at = static_cast<unsigned>(std::countr_zero(mask));
    if (at < 16) return s + at;
    s += 16;
#endif
    while (s < e && !isBlankOrTab(*s) && *s != ';') ++s;
    return s;
}

// Most headers carry one number that runs to the line's end ("EINHEIT 123");
// it is read without entering the general number loop.
void CReportReader::classifyHeader(const char* s, const char* e) {
    const char* p = headerNameEnd(s, e);
    name_ = std::string_view(s, static_cast<size_t>(p - s));
    if (p == e) return;
    while (isBlankOrTab(*p)) ++p;  // the line end stops the run
    if (*p == '-' || isDigitChar(*p)) {
        const bool negative = *p == '-';
        const char* digits = p + negative;
        const char* q = digits;
        const uint64_t value = readDigits(q);
        if (q == e && q != digits) {
            numbers_[0] = clampedNumber(value, negative);
            numberCount_ = 1;
            return;
        }
        p = readNumbers<false>(p, e);
    }
    if (*p == ';') setTag(p + 1, e);
}

// "123;Tag" and "-5;Tag": a run of digits right before the ';' (or the
// line's end) needs no token rules.
[[gnu::always_inline]] inline void CReportReader::classifyNumbers(const char* s, const char* e) {
    const bool negative = *s == '-';
    const char* digits = s + negative;
    const char* p = digits;
    const uint64_t value = readDigits(p);
    if (p != digits && (*p == ';' || p == e)) {
        numbers_[0] = clampedNumber(value, negative);
        numberCount_ = 1;
        if (p != e) setTag(p + 1, e);
        return;
    }
    classifyNumberList(s, e);
}

void CReportReader::classifyNumberList(const char* s, const char* e) {
    const char* p = readNumbers<true>(s, e);
    if (*p == ';') setTag(p + 1, e);  // at e is the line end
}

void CReportReader::growNumbers() {
    manyNumbers_.resize(size_t{numberCapacity_} * 2);
    if (numbers_ == inlineNumbers_)
        std::copy(inlineNumbers_, inlineNumbers_ + numberCount_, manyNumbers_.data());
    numbers_ = manyNumbers_.data();
    numberCapacity_ = static_cast<uint32_t>(manyNumbers_.size());
}

// Reads numbers from p up to ';' or the end of the line and returns where
// the scan stopped. Commas separate like blanks on number lines. Each token
// is parsed while it is scanned: an optional minus and the digits that
// follow it make the number, the rest of the token up to the next separator
// is skipped.
template <bool Commas>
const char* CReportReader::readNumbers(const char* p, const char* e) {
    auto separator = [](char c) { return isBlankOrTab(c) || (Commas && c == ','); };
    uint32_t count = numberCount_;
    while (p < e && *p != ';') {
        const bool negative = *p == '-';
        p += negative;
        const uint64_t value = readDigits(p);
        while (p < e && !separator(*p) && *p != ';') ++p;
        if (count == numberCapacity_) {
            numberCount_ = count;
            growNumbers();
        }
        numbers_[count++] = clampedNumber(value, negative);
        while (separator(*p)) ++p;  // the line end stops the run
    }
    numberCount_ = count;
    return p;
}

}  // namespace tavelin
