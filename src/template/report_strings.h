// The forms a text takes when it is written into a report file.
//
// The report writers (-cr and the map report) put texts from the model into
// quoted string lines. The report reader removes every backslash and keeps
// the character after it, so texts are escaped to come back unchanged; a
// line end inside a text would split the line, so it becomes a blank.
// Orders and output lines go into the COMMANDS block as they stand: the
// report is read again by the player's client and by the next run, and
// both must find the orders the template showed, quotes and all.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// A backslash before every backslash and every double quote.
std::string escapeReportString(std::string_view text);

// An output line as the inside of a COMMANDS string: blanks and control
// characters at its end removed (a script's text line ends in a blank, a
// diagnostic in a line end), then as reportStringText.
std::string outputLineText(std::string_view line, bool utf8);

// A model text as the inside of a report string: line ends turned into
// blanks, escaped, and encoded to UTF-8 for a UTF-8 report.
std::string reportStringText(std::string_view text, bool utf8);

}  // namespace tavelin
