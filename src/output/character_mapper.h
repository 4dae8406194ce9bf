// Conversion between the character sets Tavelin reads and writes.
//
// Inside the program text is ISO-8859-1. At the edges it meets UTF-8 (the
// codecs of text/utf8.h), the DOS code pages 437 and 850, ISO-8859-15,
// Windows-1252 and Mac OS Roman. Each 8-bit set is a table of 256 code
// points; a mapper between two sets is one 256-byte table, built once, so
// converting a line costs one lookup per byte.
//
// A set is named case-insensitively by any of its usual names ("cp437",
// "IBM437", "latin1", ...). "UNICODE" is a pseudo set standing for the code
// points themselves; "utf-8" and "utf8" name UTF-8, which only converts to
// and from ISO-8859-1. An unknown name is reported as
// "Fehler: Keine Zeichenkonvertierung fuer '<name>' bekannt." and leaves the
// mapper inactive: text passes unchanged. Characters the target lacks
// become '?'.
//
// Users hold a mapper by std::shared_ptr (several channels share one).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavelin {

class DiagnosticContext;

class CharacterMapper {
  public:
    // `context` receives the diagnostic of an unknown name as well (the
    // output list of whatever asked for the conversion), if given.
    CharacterMapper(std::string_view fromName, std::string_view toName,
                    DiagnosticContext* context = nullptr);

    // The converted text (unchanged when inactive).
    std::string convert(std::string_view text) const;
    void convertInPlace(std::string& text) const;

    // The target byte for a code point, for a mapper from "UNICODE"
    // ('?' when the target lacks it or for other mappers).
    char fromCodePoint(uint32_t codePoint) const;

    bool active() const { return active_; }
    bool fromUtf8() const { return fromUtf8_; }
    bool toUtf8() const { return toUtf8_; }

  private:
    bool active_ = false;
    bool fromUtf8_ = false;
    bool toUtf8_ = false;
    bool byTable_ = false;
    std::array<char, 256> byteTable_{};
    // Only a mapper from "UNICODE" has it (64 KiB).
    std::unique_ptr<std::array<char, 65536>> codePointTable_;
};

// True for the names of the 8-bit sets, "UNICODE" not included, and for
// "utf-8"/"utf8".
bool isKnownCharacterSet(std::string_view name);

// True for "utf-8" and "utf8" (loose name comparison).
bool isUtf8Name(std::string_view name);

// True for the names of ISO-8859-1 ("latin1", "iso-8859-1", "cp819", ...).
bool isLatin1Name(std::string_view name);

}  // namespace tavelin
