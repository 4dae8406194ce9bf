// The report line reader.
//
// Bytes come into one buffer in large reads; a line is a view into it, so a
// record costs no copy except where its text must change (UTF-8 decoding,
// backslash escapes). When a line does not fit, the unread rest moves to the
// buffer's start and the buffer grows in multiples of 32 KiB (doubling, so a
// line of several megabytes costs a few copies, not hundreds), and the part
// already searched for a line end is not searched again.
//
// Classification is one left-to-right scan of the line, by its first byte:
// a double quote starts a string, A-Z a header, '-' or a digit a number
// line; anything else is a malformed line without name, numbers or tag.
#include "report/report_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "report/utf8.h"

namespace tavelin {
namespace {

inline bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
inline bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}

bool hasHighByte(std::string_view s) {
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, sizeof word);
        if (word & 0x8080808080808080ull) return true;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return true;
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
    buffer_.resize(kBufferStep);
}

CReportReader::CReportReader(InMemoryText, std::string text)
    : buffer_(text.begin(), text.end()), end_(buffer_.size()), eof_(true) {}

CReportReader::~CReportReader() = default;

bool CReportReader::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) {
        size_t grow = buffer_.size() < kBufferStep ? kBufferStep : buffer_.size();
        buffer_.resize(buffer_.size() + grow);
    }
    size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_.get());
    if (n == 0) {
        eof_ = true;
        return false;
    }
    end_ += n;
    return true;
}

bool CReportReader::skipControlBytes() {
    for (;;) {
        while (begin_ < end_ && static_cast<unsigned char>(buffer_[begin_]) < 0x20) ++begin_;
        if (begin_ < end_) return true;
        if (!fill()) return false;
    }
}

// Line ends are '\n', '\r' and NUL. The search tests eight bytes at a
// time: a word is XORed with each end byte and checked for a zero byte. The
// zero-byte test can flag a byte only above a true zero, so the lowest flag
// is exact and its position follows from counting trailing zero bits,
// without a second look at single bytes. The same pass notes whether the
// line holds a byte of 0x80 or above, so that a line of plain ASCII is not
// scanned again before UTF-8 decoding.
size_t CReportReader::findLineEnd(size_t from) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    auto zeroBytes = [](uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    const char* data = buffer_.data();
    size_t p = from;
    uint64_t highs = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; p + 8 <= end_; p += 8) {
            uint64_t word;
            std::memcpy(&word, data + p, sizeof word);
            // Cheap filter first: no byte below 0x0E, no line end.
            if (((word - kOnes * 0x0E) & ~word & kHighs) == 0) {
                highs |= word & kHighs;
                continue;
            }
            uint64_t hits = zeroBytes(word) | zeroBytes(word ^ (kOnes * '\n')) |
                            zeroBytes(word ^ (kOnes * '\r'));
            if (hits != 0) {
                const unsigned bit = static_cast<unsigned>(std::countr_zero(hits)) & ~7u;
                highs |= word & kHighs & ((uint64_t{1} << bit) - 1);
                lineHasHighByte_ |= highs != 0;
                return p + bit / 8;
            }
            highs |= word & kHighs;
        }
    }
    lineHasHighByte_ |= highs != 0;
    for (; p < end_; ++p) {
        unsigned char c = static_cast<unsigned char>(data[p]);
        if (c == '\n' || c == '\r' || c == 0) return p;
        if (c >= 0x80) lineHasHighByte_ = true;
    }
    return end_;
}

bool CReportReader::readPhysicalLine(std::string_view& line) {
    if (lineTaken_) {
        if (!skipControlBytes()) return false;
        lineTaken_ = false;
    }
    lineHasHighByte_ = false;
    for (;;) {
        size_t p = findLineEnd(begin_ + scanned_);
        if (p < end_) {
            line = std::string_view(buffer_.data() + begin_, p - begin_);
            begin_ = p + 1;
            break;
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
    name_.clear();
    tag_.clear();
    numbers_.clear();
    kind_ = RecordKind::None;
    rawLine_ = {};
    knownTagValid_ = false;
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
            decoded_.assign(line);
            decodeUtf8InPlace(decoded_);
            line = decoded_;
        }
        if (lineNumber_ < std::numeric_limits<int32_t>::max()) ++lineNumber_;
        if (line.empty()) continue;
        rawLine_ = line;
        classify(line);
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

KnownTag CReportReader::knownTag() const {
    if (!knownTagValid_) {
        knownTag_ = tag_.empty() ? KnownTag::None : findKnownTag(tag_);
        knownTagValid_ = true;
    }
    return knownTag_;
}

void CReportReader::classify(std::string_view line) {
    char c = line[0];
    if (c == '"') {
        kind_ = RecordKind::String;
        classifyString(line);
    } else if (c >= 'A' && c <= 'Z') {
        kind_ = RecordKind::Header;
        classifyHeader(line);
    } else if (c == '-' || isDigitChar(c)) {
        kind_ = RecordKind::Numbers;
        classifyNumbers(line);
    }
}

void CReportReader::setTag(std::string_view text) {
    tag_.assign(text.substr(0, kMaxTagLength));
}

// The text runs to the last double quote of the line; a tag follows only
// right after it. A line whose only quote is the first byte takes the whole
// rest as its text. Every backslash protects the byte after it.
void CReportReader::classifyString(std::string_view line) {
    size_t last = line.rfind('"');
    std::string_view text;
    if (last == 0) {
        text = line.substr(1);
        if (!text.empty() && text[0] == ';') setTag(text.substr(1));
    } else {
        text = line.substr(1, last - 1);
        if (last + 1 < line.size() && line[last + 1] == ';') setTag(line.substr(last + 2));
    }
    if (std::memchr(text.data(), '\\', text.size()) == nullptr) {
        name_.assign(text);
        return;
    }
    name_.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            if (++i == text.size()) break;
        }
        name_.push_back(text[i]);
    }
}

void CReportReader::classifyHeader(std::string_view line) {
    size_t p = 0;
    while (p < line.size() && !isBlankOrTab(line[p]) && line[p] != ';') ++p;
    name_.assign(line.substr(0, p));
    if (p == line.size()) return;
    while (p < line.size() && isBlankOrTab(line[p])) ++p;
    if (p < line.size() && (line[p] == '-' || isDigitChar(line[p])))
        p = readNumbers(line, p, false);
    if (p < line.size() && line[p] == ';') setTag(line.substr(p + 1));
}

void CReportReader::classifyNumbers(std::string_view line) {
    size_t p = readNumbers(line, 0, true);
    if (p < line.size() && line[p] == ';') setTag(line.substr(p + 1));
}

// Reads numbers from pos up to ';' or the end of the line and returns where
// the scan stopped. Commas separate like blanks on number lines. Each token
// is parsed while it is scanned: an optional minus and the digits that
// follow it make the number, the rest of the token up to the next separator
// is skipped.
size_t CReportReader::readNumbers(std::string_view line, size_t pos, bool commas) {
    const char* d = line.data();
    const size_t n = line.size();
    auto separator = [commas](char c) { return isBlankOrTab(c) || (commas && c == ','); };
    constexpr int64_t kCap = int64_t{1} << 32;  // beyond either limit
    while (pos < n && d[pos] != ';') {
        const bool negative = d[pos] == '-';
        if (negative) ++pos;
        int64_t value = 0;
        for (; pos < n && isDigitChar(d[pos]); ++pos)
            if (value < kCap) value = value * 10 + (d[pos] - '0');
        while (pos < n && !separator(d[pos]) && d[pos] != ';') ++pos;
        if (negative) value = -value;
        numbers_.push_back(static_cast<int32_t>(std::clamp<int64_t>(
            value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
        while (pos < n && separator(d[pos])) ++pos;
    }
    return pos;
}

}  // namespace tavelin
