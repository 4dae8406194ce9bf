// The PCRE2 wrapper. Compiled code lives in a process-wide cache of shared,
// immutable entries (failed compiles included, with their message), so the
// same pattern text is compiled once per run. The character tables are
// built once from the Latin-1 classification in PCRE2's table layout:
// 256 bytes lower case, 256 bytes flip case, ten 32-byte class bitmaps
// (space, xdigit, digit, upper, lower, word, graph, print, punct, cntrl),
// 256 bytes of ctype flags.
#include "text/regex.h"

#include <pcre2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "text/latin1.h"
#include "text/text_hash.h"

namespace tavelin {
namespace detail {

struct CompiledPattern {
    pcre2_code* code = nullptr;
    std::string pattern;
    std::string error;
    size_t errorOffset = 0;
    int groups = 0;
    ~CompiledPattern() { pcre2_code_free(code); }
};

struct MatchData {
    pcre2_match_data* data = nullptr;
    uint32_t pairs = 0;
    explicit MatchData(uint32_t n) : data(pcre2_match_data_create(n, nullptr)), pairs(n) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
};

}  // namespace detail

namespace {

using detail::CompiledPattern;

// Offsets of the parts of the table block (PCRE2's own layout).
constexpr size_t kLowerCase = 0, kFlipCase = 256, kClassBits = 512, kCtypes = 832;
constexpr size_t kTableSize = 1088;
enum ClassBit : size_t {
    kBitSpace = 0,
    kBitXDigit = 32,
    kBitDigit = 64,
    kBitUpper = 96,
    kBitLower = 128,
    kBitWord = 160,
    kBitGraph = 192,
    kBitPrint = 224,
    kBitPunct = 256,
    kBitCntrl = 288
};
enum : uint8_t {
    kTypeSpace = 0x01,
    kTypeLetter = 0x02,
    kTypeLowerLetter = 0x04,
    kTypeDigit = 0x08,
    kTypeWord = 0x10
};

constexpr std::array<uint8_t, kTableSize> makeTables() {
    std::array<uint8_t, kTableSize> t{};
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        t[kLowerCase + i] = static_cast<uint8_t>(latin1::kToLower[i]);
        t[kFlipCase + i] = latin1::isLower(c) ? latin1::kToUpper[i] : latin1::kToLower[i];
        auto set = [&](size_t map) {
            t[kClassBits + map + i / 8] |= static_cast<uint8_t>(1u << (i & 7));
        };
        if (latin1::isDigit(c)) set(kBitDigit);
        if (latin1::isUpper(c)) set(kBitUpper);
        if (latin1::isLower(c)) set(kBitLower);
        if (latin1::isAlnum(c) || c == '_') set(kBitWord);
        if (latin1::isSpace(c)) set(kBitSpace);
        if (latin1::isXDigit(c)) set(kBitXDigit);
        if (latin1::isGraph(c)) set(kBitGraph);
        if (latin1::isPrint(c)) set(kBitPrint);
        if (latin1::isPunct(c)) set(kBitPunct);
        if (latin1::isControl(c)) set(kBitCntrl);
        uint8_t type = 0;
        if (latin1::isSpace(c)) type |= kTypeSpace;
        if (latin1::isAlpha(c)) type |= kTypeLetter;
        if (latin1::isLower(c)) type |= kTypeLowerLetter;
        if (latin1::isDigit(c)) type |= kTypeDigit;
        if (latin1::isAlnum(c) || c == '_') type |= kTypeWord;
        t[kCtypes + i] = type;
    }
    return t;
}
constexpr std::array<uint8_t, kTableSize> kTables = makeTables();

pcre2_compile_context* compileContext() {
    static pcre2_compile_context* context = [] {
        pcre2_compile_context* c = pcre2_compile_context_create(nullptr);
        pcre2_set_character_tables(c, kTables.data());
        return c;
    }();
    return context;
}

// Patterns built from script data could grow the cache without bound; past
// this size it starts afresh (objects keep the code they hold).
constexpr size_t kCacheLimit = 512;

using Cache = std::unordered_map<std::string, std::shared_ptr<const CompiledPattern>, TextHash,
                                 std::equal_to<>>;
Cache& cache() {
    static Cache c;
    return c;
}

std::shared_ptr<const CompiledPattern> compilePattern(std::string_view pattern) {
    Cache& c = cache();
    if (auto it = c.find(pattern); it != c.end()) return it->second;
    auto entry = std::make_shared<CompiledPattern>();
    entry->pattern.assign(pattern);
    int errorCode = 0;
    PCRE2_SIZE offset = 0;
    entry->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0,
                                &errorCode, &offset, compileContext());
    if (entry->code) {
        uint32_t groups = 0;
        pcre2_pattern_info(entry->code, PCRE2_INFO_CAPTURECOUNT, &groups);
        entry->groups = static_cast<int>(groups);
    } else {
        PCRE2_UCHAR buffer[256];
        int n = pcre2_get_error_message(errorCode, buffer, sizeof buffer);
        entry->error.assign(reinterpret_cast<const char*>(buffer),
                            n > 0 ? static_cast<size_t>(n) : 0);
        entry->errorOffset = offset;
    }
    if (c.size() >= kCacheLimit) c.clear();
    c.emplace(entry->pattern, entry);
    return entry;
}

const std::string& noPatternText() {
    static const std::string text = "Kein Muster";
    return text;
}
const std::string& emptyText() {
    static const std::string text;
    return text;
}

// Appends the expansion of `replacement` for a match; `before` and `after`
// are the texts that $` and $' stand for.
template <typename CaptureFn>
void expandInto(std::string& out, std::string_view replacement, std::string_view before,
                std::string_view after, int last, CaptureFn capture) {
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c != '$' || i + 1 >= replacement.size()) {
            out.push_back(c);
            continue;
        }
        char next = replacement[i + 1];
        if (next == '&') {
            out.append(capture(0));
        } else if (next == '+') {
            out.append(capture(last));
        } else if (next == '`') {
            out.append(before);
        } else if (next == '\'') {
            out.append(after);
        } else if (latin1::isDigit(next)) {
            size_t j = i + 1;
            int n = 0;
            for (; j < replacement.size() && latin1::isDigit(replacement[j]); ++j)
                if (n < 100000) n = n * 10 + (replacement[j] - '0');
            out.append(capture(n));
            i = j - 1;
            continue;
        } else {
            out.push_back(c);
            continue;
        }
        ++i;
    }
}

}  // namespace

Regex::Regex() = default;
Regex::Regex(std::string_view pattern) {
    compile(pattern);
}
// A moved-from object is left without pattern and without a match (its
// match count must not outlive the match data it no longer has).
Regex::Regex(Regex&& other) noexcept
    : code_(std::move(other.code_)),
      data_(std::move(other.data_)),
      subject_(std::move(other.subject_)),
      pairs_(std::exchange(other.pairs_, 0)) {}

Regex& Regex::operator=(Regex&& other) noexcept {
    code_ = std::move(other.code_);
    data_ = std::move(other.data_);
    subject_ = std::move(other.subject_);
    pairs_ = std::exchange(other.pairs_, 0);
    return *this;
}
Regex::~Regex() = default;

bool Regex::compile(std::string_view pattern) {
    pairs_ = 0;
    if (code_ && code_->pattern == pattern) return ok();
    code_ = compilePattern(pattern);
    if (code_->code) {
        uint32_t wanted = static_cast<uint32_t>(std::max(kMinCaptures, code_->groups + 1));
        if (!data_ || data_->pairs < wanted) data_ = std::make_unique<detail::MatchData>(wanted);
    }
    return ok();
}

bool Regex::ok() const {
    return code_ && code_->code;
}
const std::string& Regex::pattern() const {
    return code_ ? code_->pattern : emptyText();
}
const std::string& Regex::error() const {
    return code_ ? code_->error : noPatternText();
}
size_t Regex::errorOffset() const {
    return code_ ? code_->errorOffset : 0;
}
int Regex::groupCount() const {
    return ok() ? code_->groups : 0;
}

bool Regex::run(std::string_view subject, size_t startOffset, bool notEmpty) {
    pairs_ = 0;
    if (!ok() || startOffset > subject.size()) return false;
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                         startOffset, notEmpty ? PCRE2_NOTEMPTY : 0, data_->data, nullptr);
    if (rc < 0) return false;
    pairs_ = rc == 0 ? static_cast<int>(data_->pairs) : rc;
    return true;
}

bool Regex::match(std::string_view subject, size_t startOffset, bool notEmpty) {
    subject_.assign(subject);
    return run(subject_, startOffset, notEmpty);
}

bool Regex::matched() const {
    return pairs_ > 0;
}

bool Regex::captured(int n) const {
    if (n < 0 || n >= pairs_) return false;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_->data);
    return ov[2 * n] != PCRE2_UNSET && ov[2 * n + 1] != PCRE2_UNSET;
}

size_t Regex::start(int n) const {
    return captured(n) ? pcre2_get_ovector_pointer(data_->data)[2 * n] : kNoOffset;
}

size_t Regex::end(int n) const {
    return captured(n) ? pcre2_get_ovector_pointer(data_->data)[2 * n + 1] : kNoOffset;
}

std::string_view Regex::captureIn(std::string_view subject, int n) const {
    if (!captured(n)) return {};
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_->data);
    size_t from = ov[2 * n], to = ov[2 * n + 1];
    // \K in a lookahead can put the start after the end.
    if (to < from || to > subject.size()) return {};
    return subject.substr(from, to - from);
}

std::string_view Regex::capture(int n) const {
    return captureIn(subject_, n);
}

int Regex::lastCaptured() const {
    for (int n = pairs_ - 1; n > 0; --n)
        if (captured(n)) return n;
    return 0;
}

std::string_view Regex::prefix() const {
    return matched() ? std::string_view(subject_).substr(0, std::min(start(0), subject_.size()))
                     : std::string_view{};
}

std::string_view Regex::suffix() const {
    return matched() ? std::string_view(subject_).substr(std::min(end(0), subject_.size()))
                     : std::string_view{};
}

void Regex::expandFor(std::string& out, std::string_view replacement,
                      std::string_view subject) const {
    size_t from = std::min(start(0), subject.size());
    size_t to = std::max(from, std::min(end(0), subject.size()));
    expandInto(out, replacement, subject.substr(0, from), subject.substr(to), lastCaptured(),
               [&](int n) { return captureIn(subject, n); });
}

std::string Regex::expand(std::string_view replacement) const {
    std::string out;
    if (matched()) expandFor(out, replacement, subject_);
    return out;
}

std::string Regex::replaceAll(std::string_view subject, std::string_view replacement,
                              bool notEmpty, void (*pace)()) {
    // The result is built in one pass: the text between matches is copied,
    // each match is replaced by its expansion.
    std::string out;
    std::string inserted;
    size_t copied = 0;  // the subject's bytes up to here are in `out`
    size_t pos = 0;
    uint32_t matches = 0;
    while (run(subject, pos, notEmpty)) {
        if (pace && ++matches % kPaceEvery == 0) pace();
        // \K can put a match's start before the search position.
        size_t from = std::max(copied, std::min(start(0), subject.size()));
        size_t to = std::max(from, std::min(end(0), subject.size()));
        out.append(subject.substr(copied, from - copied));
        inserted.clear();
        // $` is the text before the match as it stands now, with the earlier
        // replacements.
        expandInto(inserted, replacement, out, subject.substr(to), lastCaptured(),
                   [&](int n) { return captureIn(subject, n); });
        out += inserted;
        copied = pos = to;
        if (to == from) {  // an empty match: step over one byte
            if (from == subject.size()) break;
            out += subject[from];
            copied = pos = from + 1;
        }
    }
    out.append(subject.substr(copied));
    pairs_ = 0;
    subject_.clear();
    return out;
}

bool regexMatch(std::string_view pattern, std::string_view subject) {
    auto code = compilePattern(pattern);
    if (!code->code) return false;
    // One pair is enough to learn whether it matched; 0 from pcre2_match
    // only says that the groups did not fit.
    thread_local detail::MatchData scratch(1);
    return pcre2_match(code->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                       PCRE2_NOTEMPTY, scratch.data, nullptr) >= 0;
}

void clearRegexCache() {
    cache().clear();
}
size_t regexCacheSize() {
    return cache().size();
}

const unsigned char* regexCharacterTables() {
    return kTables.data();
}

}  // namespace tavelin
