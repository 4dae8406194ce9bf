// Breaking long texts into template lines.
//
// Every long comment line of the template (descriptions, skill lists,
// messages, the command line) goes through one rule: break at the last blank
// or tab that still fits; but when a comma stands at most three characters
// before that blank, break just after the comma, so that a short list entry
// is not torn apart ("5 Pferd, 12 Holz" breaks before "12", not between "12"
// and "Holz"). A word longer than the width is cut at the width.
//
// breakText works on a string_view that it advances, so writing a long text
// costs no copies of the remainder; the std::string overload is for callers
// that keep the rest in a string.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

class CValue;

// Removes the first segment of `text` and returns it; the rest, without its
// leading blanks and tabs, stays in `text`. A width below 1 counts as 1, so
// repeated calls always come to an end.
std::string_view breakText(std::string_view& text, int width);
std::string breakText(std::string& text, int width);

// Writes `text` to the channel "tavelin" as one or more lines: each line is
// its prefix, a segment of breakText with the width less the prefix length,
// and "\n". The first line takes `firstPrefix` (or `nextPrefix` when that is
// empty), the others `nextPrefix`. An empty text writes one line holding the
// prefix only.
void writeWrapped(std::string_view text, int width, std::string_view firstPrefix,
                  std::string_view nextPrefix);
// The same prefix on every line.
void writeWrapped(std::string_view text, int width, std::string_view prefix);

// Writes an output list (an array value of lines) as template comments: an
// entry of size 0 writes an empty line; an entry whose text begins with ';'
// writes its text from the third character on through writeWrapped with the
// prefix " ; "; any other entry writes nothing.
void writeCommentList(const CValue& list, int width);

}  // namespace tavelin
