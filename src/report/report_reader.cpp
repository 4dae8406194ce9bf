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
// and whether it holds a backslash, so a line of plain ASCII is not looked
// at again before UTF-8 decoding, nor a string without escapes for them.
//
// Classification is one left-to-right scan of the line, by its first byte:
// a double quote starts a string, A-Z a header, '-' or a digit a number
// line; anything else is a malformed line without name, numbers or tag.
#include "report/report_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "report/utf8.h"

namespace tavelin {
namespace {

inline bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
inline bool isDigitChar(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// The value of the run of digits at p, up to eight of them and not past e,
// and the run's length. Eight bytes are read at once, which the slack after
// the buffer's data allows: a byte is a digit when its high nibble is 3 and
// adding 6 leaves it so (a carry out of a byte that is no digit can only
// spoil the bytes after it, which are not looked at), and the digits are
// combined pairwise, then in fours, then in eights.
inline size_t leadingDigits(const char* p, const char* e, uint64_t& value) {
    constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ull;
    constexpr uint64_t kDigitNibble = 0x3030303030303030ull;
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const uint64_t other = ((w & kHighNibbles) ^ kDigitNibble) |
                           (((w + 0x0606060606060606ull) & kHighNibbles) ^ kDigitNibble);
    size_t n = other == 0 ? 8 : static_cast<size_t>(std::countr_zero(other)) / 8;
    n = std::min(n, static_cast<size_t>(e - p));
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

bool hasHighByte(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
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
    numbers_.reserve(8);
}

CReportReader::CReportReader(InMemoryText, std::string text)
    : buffer_(text.size() + kSlack, '\0'), end_(text.size()), eof_(true) {
    std::memcpy(buffer_.data(), text.data(), text.size());
    numbers_.reserve(8);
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
size_t CReportReader::findLineEnd(size_t from) {
    const char* data = buffer_.data();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    const __m128i backslash = _mm_set1_epi8('\\');
    unsigned highsSeen = 0, backslashesSeen = 0;
    for (size_t p = from;; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                         _mm_cmpeq_epi8(v, nul));
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(hit));
        const auto highs = static_cast<unsigned>(_mm_movemask_epi8(v));
        const auto backslashes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, backslash)));
        if (ends != 0) {
            const auto at = static_cast<unsigned>(std::countr_zero(ends));
            const unsigned before = (1u << at) - 1;
            highsSeen |= highs & before;
            backslashesSeen |= backslashes & before;
            if (highsSeen) lineHasHighByte_ = true;
            if (backslashesSeen) lineMayHaveBackslash_ = true;
            return p + at;
        }
        highsSeen |= highs;
        backslashesSeen |= backslashes;
    }
#else
    // Eight bytes at a time: a word is XORed with each end byte and checked
    // for a zero byte. The zero-byte test can flag a byte only above a true
    // zero, so the lowest flag is exact.
    lineMayHaveBackslash_ = true;  // not looked for here
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    auto zeroBytes = [](uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    if constexpr (std::endian::native == std::endian::little) {
        for (size_t p = from;; p += 8) {
            uint64_t word;
            std::memcpy(&word, data + p, sizeof word);
            const uint64_t hits = zeroBytes(word) | zeroBytes(word ^ (kOnes * '\n')) |
                                  zeroBytes(word ^ (kOnes * '\r'));
            if (hits != 0) {
                const unsigned bit = static_cast<unsigned>(std::countr_zero(hits)) & ~7u;
                if (word & kHighs & ((uint64_t{1} << bit) - 1)) lineHasHighByte_ = true;
                return p + bit / 8;
            }
            if (word & kHighs) lineHasHighByte_ = true;
        }
    }
    for (size_t p = from;; ++p) {
        const auto c = static_cast<unsigned char>(data[p]);
        if (c == '\n' || c == '\r' || c == 0) return p;
        if (c >= 0x80) lineHasHighByte_ = true;
    }
#endif
}

bool CReportReader::readPhysicalLine(std::string_view& line) {
    if (lineTaken_) {
        if (!skipControlBytes()) return false;
        lineTaken_ = false;
    }
    lineHasHighByte_ = false;
    lineMayHaveBackslash_ = false;
    for (;;) {
        const size_t p = findLineEnd(begin_ + scanned_);
        if (p < end_) {
            const char* d = buffer_.data();
            line = std::string_view(d + begin_, p - begin_);
            // The line end itself goes with the control bytes after it. Those
            // still in the buffer are passed over now; only when they reach
            // its end is the rest left for the next call, which may refill
            // the buffer once this line is done with.
            size_t q = p + 1;
            while (q < end_ && static_cast<unsigned char>(d[q]) < 0x20) ++q;
            begin_ = q;
            scanned_ = 0;
            lineTaken_ = q == end_;
            return true;
        }
        scanned_ = end_ - begin_;
        if (fill()) continue;
        if (begin_ >= end_) return false;
        line = std::string_view(buffer_.data() + begin_, end_ - begin_);
        begin_ = end_;
        break;
    }
    scanned_ = 0;
    lineTaken_ = true;
    return true;
}

bool CReportReader::next() {
    name_ = {};
    tag_ = {};
    numbers_.clear();
    kind_ = RecordKind::None;
    rawLine_ = {};
    knownTag_ = KnownTag::None;
    knownTagValid_ = true;
    if (atEnd_) return false;
    for (;;) {
        std::string_view line;
        if (!readPhysicalLine(line)) {
            atEnd_ = true;
            return false;
        }
        if (firstLine_) {
            firstLine_ = false;
            if (line.size() >= 3 && line.substr(0, 3) == "\xEF\xBB\xBF") {
                line.remove_prefix(3);
                lineHasHighByte_ = hasHighByte(line);
            }
        }
        if (decodeUtf8_ && lineHasHighByte_) {
            // The line is consumed and decoding never lengthens it, so it is
            // decoded where it lies in the buffer.
            char* at = buffer_.data() + (line.data() - buffer_.data());
            line = std::string_view(at, decodeUtf8InPlace(at, line.size()));
            lineMayHaveBackslash_ = true;  // "\xC1\x9C" decodes to one
        }
        if (lineNumber_ < std::numeric_limits<int32_t>::max()) ++lineNumber_;
        if (line.empty()) continue;
        rawLine_ = line;
        classify(line.data(), line.data() + line.size());
        return true;
    }
}

bool CReportReader::advance() {
    if (pushedBack_) {
        pushedBack_ = false;
        return !atEnd_;
    }
    next();
    return !atEnd_;
}

void CReportReader::lookUpKnownTag() const {
    knownTag_ = tag_.empty() ? KnownTag::None : findKnownTag(tag_);
    knownTagValid_ = true;
}

void CReportReader::classify(const char* s, const char* e) {
    const char c = *s;
    if (c == '"') {
        kind_ = RecordKind::String;
        classifyString(s, e);
    } else if (c >= 'A' && c <= 'Z') {
        kind_ = RecordKind::Header;
        classifyHeader(s, e);
    } else if (c == '-' || isDigitChar(c)) {
        kind_ = RecordKind::Numbers;
        const char* p = readNumbers(s, e, true);
        if (p < e && *p == ';') setTag(p + 1, e);
    }
}

void CReportReader::setTag(const char* s, const char* e) {
    tag_ = std::string_view(s, std::min(static_cast<size_t>(e - s), kMaxTagLength));
    knownTagValid_ = false;
}

// The text runs to the last double quote of the line; a tag follows only
// right after it. A line whose only quote is the first byte takes the whole
// rest as its text. Every backslash protects the byte after it.
void CReportReader::classifyString(const char* s, const char* e) {
    const char* last = e - 1;
    while (*last != '"') --last;  // stops at the first byte at the latest
    const char* text = s + 1;
    const char* textEnd;
    if (last == s) {
        textEnd = e;
        if (text < e && *text == ';') setTag(text + 1, e);
    } else {
        textEnd = last;
        if (last + 1 < e && last[1] == ';') setTag(last + 2, e);
    }
    const auto length = static_cast<size_t>(textEnd - text);
    if (length == 0) return;
    if (!lineMayHaveBackslash_ || !std::memchr(text, '\\', length)) {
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
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
    const auto length = static_cast<size_t>(e - s);
    if (length < 16) mask |= 1u << length;
    if (mask != 0) return s + std::countr_zero(mask);
    s += 16;
#endif
    while (s < e && !isBlankOrTab(*s) && *s != ';') ++s;
    return s;
}

void CReportReader::classifyHeader(const char* s, const char* e) {
    const char* p = headerNameEnd(s, e);
    name_ = std::string_view(s, static_cast<size_t>(p - s));
    if (p == e) return;
    while (p < e && isBlankOrTab(*p)) ++p;
    if (p < e && (*p == '-' || isDigitChar(*p))) p = readNumbers(p, e, false);
    if (p < e && *p == ';') setTag(p + 1, e);
}

// Reads numbers from p up to ';' or the end of the line and returns where
// the scan stopped. Commas separate like blanks on number lines. Each token
// is parsed while it is scanned: an optional minus and the digits that
// follow it make the number, the rest of the token up to the next separator
// is skipped.
const char* CReportReader::readNumbers(const char* p, const char* e, bool commas) {
    auto separator = [commas](char c) { return isBlankOrTab(c) || (commas && c == ','); };
    constexpr uint64_t kCap = uint64_t{1} << 32;  // beyond either limit
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    while (p < e && *p != ';') {
        const bool negative = *p == '-';
        if (negative) ++p;
        uint64_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Eight digits stay far below the cap.
            const size_t n = leadingDigits(p, e, value);
            p += n;
            if (n == 8)
                for (; p < e && isDigitChar(*p); ++p)
                    if (value < kCap) value = value * 10 + static_cast<unsigned>(*p - '0');
        } else {
            for (; p < e && isDigitChar(*p); ++p)
                if (value < kCap) value = value * 10 + static_cast<unsigned>(*p - '0');
        }
        while (p < e && !separator(*p) && *p != ';') ++p;
        int32_t number;
        if (negative)
            number =
                value > kMax ? std::numeric_limits<int32_t>::min() : -static_cast<int32_t>(value);
        else
            number =
                value > kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
        numbers_.push_back(number);
        while (p < e && separator(*p)) ++p;
    }
    return p;
}

}  // namespace tavelin
