// The text forms of report strings; see report_strings.h.
//
// Each form is one pass over the text into a fresh string of about the
// same size, since they run once per order and tag of a report of tens of
// megabytes.
#include "template/report_strings.h"

#include "text/utf8.h"

namespace tavelin {
namespace {

// Codes 1 to 32: the blank and the control characters.
bool blankOrControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

bool lineEnd(char c) {
    return c == '\n' || c == '\r' || c == '\0';
}

void appendEscaped(std::string& out, char c) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
}

}  // namespace

std::string escapeReportString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) appendEscaped(out, c);
    return out;
}

std::string reportStringText(std::string_view text, bool utf8) {
    std::string plain;
    plain.reserve(text.size() + 2);
    // A line end inside the text would split the report line.
    for (char c : text) appendEscaped(plain, lineEnd(c) ? ' ' : c);
    return utf8 ? encodeUtf8(plain) : plain;
}

std::string outputLineText(std::string_view line, bool utf8) {
    while (!line.empty() && blankOrControl(line.back())) line.remove_suffix(1);
    return reportStringText(line, utf8);
}

}  // namespace tavelin
