// Regular expressions: the program's one wrapper around PCRE2 (8-bit).
//
// Patterns are compiled with no options and with character tables built from
// Tavelin's own Latin-1 classification (text/latin1.h), so that \w, [[:alpha:]]
// and (?i) treat the German umlauts and the other Latin-1 letters as letters
// and case pairs on every machine, whatever locales are installed. Text is
// matched byte by byte (no UTF mode).
//
// Compiled patterns are shared through a process-wide cache keyed by the
// pattern text: a caller that compiles the same text again (the diagnostic
// reporter classifies every message with the same two patterns) gets the
// existing code back, and a pattern that failed to compile fails again
// without being compiled again. Each `Regex` object owns its own match data,
// so two objects made from one pattern never disturb each other's captures.
//
// Typical use:
//
//     Regex re;
//     if (!re.compile("(?i)([a-z]+) (\\d)")) { ... re.error(), re.errorOffset() ... }
//     if (re.match(text)) { std::string word(re.capture(1)); size_t at = re.start(2); }
//     std::string renamed = Regex("(.+)\\.cfg").replaceAll(name, "$1-user.cfg");
//     if (regexMatch("(?i)(Fehler|Error):", message)) ...
//
// Matching uses PCRE2_NOTEMPTY by default (an empty string never counts as a
// match); pass notEmpty = false where an empty match is wanted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavelin {

namespace detail {
struct CompiledPattern;
struct MatchData;
}  // namespace detail

class Regex {
  public:
    // At least this many capture pairs (the whole match counts as pair 0) are
    // kept after a match; a pattern with more groups keeps all of them.
    static constexpr int kMinCaptures = 32;
    static constexpr size_t kNoOffset = static_cast<size_t>(-1);

    Regex();
    // Compiles right away; check ok() / error().
    explicit Regex(std::string_view pattern);
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;
    ~Regex();

    // Compiles `pattern` (served from the cache when it was compiled before;
    // immediately when it is this object's current pattern). Returns ok().
    // Any previous match is forgotten.
    bool compile(std::string_view pattern);

    bool ok() const;  // the current pattern compiled
    const std::string& pattern() const;
    // PCRE2's message and the offset in the pattern where compiling failed
    // (empty and 0 after success, "Kein Muster" before any compile).
    const std::string& error() const;
    size_t errorOffset() const;
    // Number of capturing groups in the pattern (0 when not compiled).
    int groupCount() const;

    // Finds the first match at or after `startOffset` (a byte offset into
    // `subject`; beyond the end there is no match). The subject is copied, so
    // the captures stay valid after the caller's text is gone, until the next
    // match or compile on this object. False when not compiled, when there is
    // no match, or when PCRE2 gives up (match limit).
    bool match(std::string_view subject, size_t startOffset = 0, bool notEmpty = true);

    // Results of the last successful match. n = 0 is the whole match.
    // A group that did not take part (or n beyond the groups) is not
    // captured: capture() gives "" and start()/end() give kNoOffset.
    bool matched() const;
    bool captured(int n) const;
    size_t start(int n = 0) const;
    size_t end(int n = 0) const;
    std::string_view capture(int n = 0) const;
    // The highest-numbered group that took part, 0 when none did.
    int lastCaptured() const;
    // The text before and after the whole match.
    std::string_view prefix() const;
    std::string_view suffix() const;

    // Replaces every match, left to right, by `replacement` with references
    // expanded: $0 and $& the whole match, $n (all digits that follow) group
    // n, $+ the last group that took part, $` the text before the match, $'
    // the text after it. A '$' not followed by one of these stays as it is.
    // The search goes on in the subject after each match, so lookbehinds and
    // anchors see the subject, not earlier replacements; $` is the text
    // before the match with the earlier replacements made. An empty match
    // (only possible with notEmpty = false) copies one byte and moves on, so
    // the loop always ends. Without a match (or when not compiled) the
    // subject comes back unchanged. Forgets the last match. `pace`, when
    // given, is called every kPaceEvery matches (a caller may end a long
    // replacement from there by throwing).
    static constexpr uint32_t kPaceEvery = 1024;
    std::string replaceAll(std::string_view subject, std::string_view replacement,
                           bool notEmpty = true, void (*pace)() = nullptr);

    // Expands the references of `replacement` (as replaceAll does) against
    // the last successful match.
    std::string expand(std::string_view replacement) const;

  private:
    bool run(std::string_view subject, size_t startOffset, bool notEmpty);
    std::string_view captureIn(std::string_view subject, int n) const;
    void expandFor(std::string& out, std::string_view replacement, std::string_view subject) const;

    std::shared_ptr<const detail::CompiledPattern> code_;
    std::unique_ptr<detail::MatchData> data_;
    std::string subject_;
    int pairs_ = 0;  // capture pairs of the last match, 0 when none
};

// True when `pattern` compiles and matches somewhere in `subject` (not-empty
// flag set). Uses the cache and a shared scratch match block, so a hot caller
// allocates nothing once its pattern has been seen.
bool regexMatch(std::string_view pattern, std::string_view subject);

// Test support: empties the pattern cache (objects keep their code).
void clearRegexCache();
// Number of patterns in the cache.
size_t regexCacheSize();

// The 1088-byte PCRE2 character-table block built from text/latin1.h
// (lower-case, flip-case, class bitmaps, ctypes), exposed for tests.
const unsigned char* regexCharacterTables();

}  // namespace tavelin
