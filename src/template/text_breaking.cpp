// Text breaking and wrapped template lines; see text_breaking.h.
//
// The wrapped writer builds each line in one reused buffer and hands it to
// the channel whole, so a line filter on "tavelin" sees complete lines.
#include "template/text_breaking.h"

#include <algorithm>

#include "output/output.h"
#include "value/value.h"

namespace tavelin {

namespace {

// A comma this many characters or fewer before the chosen blank takes the
// break instead.
constexpr size_t kCommaReach = 3;

bool isBreakBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where the first segment ends; the rest begins there too (after its
// blanks and tabs).
size_t findBreak(std::string_view text, size_t width) {
    if (text.size() <= width) return text.size();
    size_t blank = std::string_view::npos;
    size_t comma = std::string_view::npos;
    for (size_t i = 0; i <= width; ++i) {
        if (isBreakBlank(text[i]))
            blank = i;
        else if (text[i] == ',')
            comma = i;
    }
    if (blank == std::string_view::npos) return width;
    if (comma != std::string_view::npos && comma < blank && blank - comma - 1 <= kCommaReach)
        return comma + 1;
    return blank;
}

}  // namespace

std::string_view breakText(std::string_view& text, int width) {
    const size_t w = static_cast<size_t>(std::max(width, 1));
    size_t rest = findBreak(text, w);
    const std::string_view segment = text.substr(0, rest);
    while (rest < text.size() && isBreakBlank(text[rest])) ++rest;
    text.remove_prefix(rest);
    return segment;
}

std::string breakText(std::string& text, int width) {
    std::string_view view = text;
    std::string segment(breakText(view, width));
    text.erase(0, text.size() - view.size());
    return segment;
}

void writeWrapped(std::string_view text, int width, std::string_view firstPrefix,
                  std::string_view nextPrefix) {
    std::string line;
    std::string_view prefix = firstPrefix.empty() ? nextPrefix : firstPrefix;
    do {
        const int room = width - static_cast<int>(prefix.size());
        const std::string_view segment = breakText(text, room);
        line.assign(prefix);
        line.append(segment);
        line.push_back('\n');
        writeChannel("tavelin", line);
        prefix = nextPrefix;
    } while (!text.empty());
}

void writeWrapped(std::string_view text, int width, std::string_view prefix) {
    writeWrapped(text, width, prefix, prefix);
}

void writeCommentList(const CValue& list, int width) {
    std::string text;
    for (const CValue& entry : list.items()) {
        if (entry.size() == 0) {
            writeChannel("tavelin", "\n");
            continue;
        }
        text.clear();
        entry.appendText(text);
        if (text.empty() || text[0] != ';') continue;
        const std::string_view comment =
            text.size() > 2 ? std::string_view(text).substr(2) : std::string_view();
        writeWrapped(comment, width, " ; ");
    }
}

}  // namespace tavelin
