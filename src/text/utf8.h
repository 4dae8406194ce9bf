// The two UTF-8 codecs between the program's ISO-8859-1 text and UTF-8.
//
// Inside Tavelin 0xA4 stands for the euro sign whenever text passes through
// UTF-8, in both directions; every other character outside Latin-1 decodes
// to '?'. A byte that is no part of a valid sequence is kept as the
// Latin-1 character it is, so decoding never fails and never loses a byte
// of a text that is not UTF-8 after all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavelin {

// UTF-8 to ISO-8859-1. Text without a byte >= 0x80 comes back unchanged.
std::string decodeUtf8(std::string_view text);
void decodeUtf8InPlace(std::string& text);
// Decodes the `length` bytes at `text` where they are (the result is never
// longer) and returns the decoded length.
size_t decodeUtf8InPlace(char* text, size_t length);

// Whether every byte >= 0x80 of the text is part of a valid UTF-8 sequence
// (so also for plain ASCII).
bool isUtf8(std::string_view text);

// ISO-8859-1 to UTF-8.
std::string encodeUtf8(std::string_view text);
// The same, appended to `out`: a caller that encodes text after text into
// one buffer allocates only while the buffer grows.
void appendUtf8(std::string& out, std::string_view text);

}  // namespace tavelin
