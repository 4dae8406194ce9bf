// The forms a text takes when it is written into a report file.
//
// The report writers (-cr and the map report) put texts from the model into
// quoted string lines. The report reader removes every backslash and keeps
// the character after it, so texts are escaped to come back unchanged; a
// line end inside a text would split the line, so it becomes a blank. Orders
// and output lines go into the COMMANDS block in the game's tilde form, in
// which a quoted name is one word with "~" for its blanks.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// A backslash before every backslash and every double quote.
std::string escapeReportString(std::string_view text);

// Every quoted part (a double quote up to the next one or the end) loses its
// quotes, and each run of white space inside it becomes one "~".
std::string tildeForm(std::string_view order);

// An output line as an order: each double quote becomes a blank, blanks and
// control characters between such quotes become "~", blanks and control
// characters at the end are removed, then the tilde form.
std::string outputLineForm(std::string_view line);

// A model text as the inside of a report string: line ends turned into
// blanks, escaped, and encoded to UTF-8 for a UTF-8 report.
std::string reportStringText(std::string_view text, bool utf8);

}  // namespace tavelin
