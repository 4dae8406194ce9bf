// The rule file reader: one rule per line, every problem reported with the
// file name and line number.
#include "names/name_rule_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "names/name_expression.h"
#include "names/name_random.h"
#include "names/name_rule_table.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

bool controlByte(char c) {
    return static_cast<unsigned char>(c) < 0x20;
}
bool blankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// Trailing control bytes off the end, blanks and control bytes off the front.
std::string_view trimmedLine(std::string_view line) {
    while (!line.empty() && controlByte(line.back())) line.remove_suffix(1);
    while (!line.empty() && blankOrControl(line.front())) line.remove_prefix(1);
    return line;
}

// Rule files are written by hand, in whatever the player's editor saves: a
// file with a UTF-8 byte order mark is UTF-8 as a script file is, and so is
// one whose bytes above 0x7F all form UTF-8 sequences (a Latin-1 umlaut
// never does); anything else is Latin-1.
void toProgramText(std::string& text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
        decodeUtf8InPlace(text);
    } else if (isUtf8(text)) {
        decodeUtf8InPlace(text);
    }
}

void reportAtLine(const std::string& file, int line, const char* text) {
    report(formatText("%s(%d) : FEHLER: %s\n", file.c_str(), line, text));
}

// Enters one rule line; false when the line is no rule and reading must stop.
bool readRuleLine(const std::string& file, int number, std::string_view line) {
    if (line.front() != '$') {
        reportAtLine(file, number, "Erwarte '$' zu Beginn eines Regelnamens!");
        return false;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        reportAtLine(file, number, "Erwarte '=' in Namensregel!");
        return false;
    }
    std::string_view name = line.substr(1, equals - 1);
    while (!name.empty() && blankOrControl(name.back())) name.remove_suffix(1);
    const std::string_view expression = line.substr(equals + 1);
    const char* cursor = expression.data();
    try {
        NodePointer rule = parseElement(cursor, expression.data() + expression.size());
        // "$leer =" is a rule that draws the empty text.
        if (!rule) rule = std::make_unique<CRNENode_Literal>(std::string());
        setNameRule(std::string(name), std::move(rule));
    } catch (const CRNEException& error) {
        report(formatText("%s(%d) : FEHLER: Fehlerhafter Namensausdruck (%s)!\n", file.c_str(),
                          number, error.message().c_str()));
    }
    return true;
}

}  // namespace

bool loadNameRules(const std::string& file) {
    seedNameRandomFromClock();
    std::error_code ignored;
    std::ifstream in;
    // A directory opens like a file here but reads as empty.
    if (!std::filesystem::is_directory(file, ignored)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        report(formatText("FEHLER: Konnte Regeldatei '%s' fuer Namensgenerator nicht oeffnen!\n",
                          file.c_str()));
        return false;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    toProgramText(text);
    int number = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        ++number;
        const std::string_view line = trimmedLine(std::string_view(text).substr(at, end - at));
        at = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (!readRuleLine(file, number, line)) break;
    }
    return true;
}

}  // namespace tavelin
