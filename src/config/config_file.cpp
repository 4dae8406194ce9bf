// Reading, chapter lookup and entry splitting of configuration files.
//
// Lines are stored trimmed, without comments, each with its physical line
// number so that a bad entry is reported where the user sees it. A chapter
// is found by a linear scan of the header lines: files are a few hundred
// lines and are read anew by every rule table, so an index would cost more
// than it saves. The fields of the current entry live in one vector whose
// strings keep their capacity from entry to entry.
#include "config/config_file.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "output/diagnostics.h"
#include "output/format.h"
#include "text/latin1.h"
#include "text/names.h"
#include "text/number_text.h"
#include "text/regex.h"

namespace tavelin {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr const char* kNumberBytes = "0123456789.+-";
constexpr const char* kNumberPattern = "#[-+]?((\\d*\\.\\d+)|(\\d+))#";

// Process-wide: an unreadable file and a missing chapter are reported once
// in a row, because every rule table asks again.
std::string& lastFileName() {
    static std::string name;
    return name;
}
std::string& lastMissingChapter() {
    static std::string key;
    return key;
}

bool trimmedAway(char c) { return static_cast<unsigned char>(c) <= 0x20; }

void trim(std::string& line) {
    size_t end = line.size();
    while (end > 0 && trimmedAway(line[end - 1])) --end;
    size_t start = 0;
    while (start < end && trimmedAway(line[start])) ++start;
    if (start > 0 || end < line.size()) line.assign(line, start, end - start);
}

}  // namespace

bool canReadFile(const std::string& name) {
    if (name.empty()) return false;
    std::error_code ec;
    // A directory opens for reading on POSIX but yields no lines.
    if (std::filesystem::is_directory(name, ec)) return false;
    std::ifstream in(name, std::ios::binary);
    return in.is_open();
}

std::string overlayFileName(std::string_view mainName) {
    // Only the file's own name is rewritten: a directory such as
    // "/home/j.doe/src/" must not take part in the "...rc" replacement.
    size_t cut = mainName.find_last_of("/\\:");
    size_t start = cut == std::string_view::npos ? 0 : cut + 1;
    static Regex rcName("(.*)\\.(.+)rc");
    static Regex cfgName("(.+)\\.cfg");
    std::string name = rcName.replaceAll(mainName.substr(start), "$1.$2-user-rc");
    name = cfgName.replaceAll(name, "$1-user.cfg");
    std::string overlay(mainName.substr(0, start));
    overlay += name;
    if (overlay == mainName) return {};
    return overlay;
}

void resetConfigFileMemory() {
    lastFileName().clear();
    lastMissingChapter().clear();
}

CConfigFile::CConfigFile(std::string fileName) : fileName_(std::move(fileName)) {
    if (fileName_.empty()) {
        report("FEHLER: Interner Fehler beim Zugriff auf Konfigurations-Daten!");
        usable_ = false;
        return;
    }
    bool opened = readLines(fileName_, main_);
    if (!opened) {
        if (fileName_ != lastFileName())
            report(formatText("FEHLER: Auf die Datei '%s' kann nicht zugegriffen werden!",
                              fileName_.c_str()));
        lastFileName() = fileName_;
        return;
    }
    lastFileName() = fileName_;
    std::string overlay = overlayFileName(fileName_);
    if (!overlay.empty() && readLines(overlay, overlay_)) overlayName_ = std::move(overlay);
}

bool CConfigFile::readLines(const std::string& name, Lines& into) {
    if (!canReadFile(name)) return false;
    std::ifstream in(name, std::ios::binary);
    if (!in.is_open()) return false;
    std::string line;
    int64_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        trim(line);
        if (line.empty() || line[0] == ';') continue;
        into.text.push_back(line);
        into.number.push_back(number);
    }
    return true;
}

size_t CConfigFile::findHeader(const Lines& lines, std::string_view key) {
    for (size_t i = 0; i < lines.text.size(); ++i) {
        const std::string& line = lines.text[i];
        if (line[0] == '[' && namesEqual(line, key)) return i;
    }
    return kNone;
}

uint64_t CConfigFile::chapterLength(const Lines& lines, size_t header) {
    size_t end = header + 1;
    while (end < lines.text.size() && lines.text[end][0] != '[') ++end;
    return end - header;
}

bool CConfigFile::failEntry() {
    fields_.clear();
    currentValid_ = false;
    return false;
}

bool CConfigFile::findEntry(std::string_view chapter, uint64_t n, bool reportMissing) {
    currentLine_.clear();
    // Entry 0 would be the header line itself, which is never an entry.
    if (n == 0 || !usable_) return failEntry();
    if (currentValid_ && n == currentEntry_ && chapter == currentChapter_) return true;

    std::string key;
    key.reserve(chapter.size() + 2);
    key += '[';
    key += chapter;
    key += ']';

    const Lines* lines = &overlay_;
    const std::string* source = &overlayName_;
    size_t c = overlayName_.empty() ? kNone : findHeader(overlay_, key);
    if (c == kNone) {
        lines = &main_;
        source = &fileName_;
        c = findHeader(main_, key);
    }
    if (c == kNone) {
        if (reportMissing && key != lastMissingChapter()) {
            reportMissingChapter(key);
            lastMissingChapter() = key;
        }
        return failEntry();
    }

    currentChapter_.assign(chapter);
    currentEntry_ = 0;
    chapterPosition_ = c;
    failEntry();
    // The chapter ends at the next header: an entry number beyond it must not
    // reach into a later chapter.
    if (n >= chapterLength(*lines, c)) return false;
    currentLine_ = lines->text[c + n];
    split(*source, lines->number[c + n]);
    currentEntry_ = n;
    currentValid_ = !fields_.empty();
    return currentValid_;
}

void CConfigFile::reportMissingChapter(const std::string& key) const {
    const ScriptPosition& at = currentScriptPosition();
    if (at.line > 0)
        report(formatText("%s(%ld) : FEHLER: Kapitel '%s' in der Config-Datei '%s' nicht gefunden!",
                          at.file.c_str(), at.line, key.c_str(), fileName_.c_str()));
    else
        report(formatText("FEHLER: Kapitel '%s' in der Config-Datei '%s' nicht gefunden!",
                          key.c_str(), fileName_.c_str()));
}

void CConfigFile::reportLine(const std::string& sourceName, int64_t lineNumber,
                             const std::string& what) const {
    report(formatText("%s(%ld) : %s", sourceName.c_str(), static_cast<long>(lineNumber),
                      what.c_str()));
}

bool CConfigFile::splitNumber(size_t& p, const std::string& sourceName, int64_t lineNumber) {
    size_t end = currentLine_.find_first_not_of(kNumberBytes, p);
    if (end == std::string::npos) end = currentLine_.size();
    numberProbe_.assign(1, '#');
    numberProbe_.append(currentLine_, p, end - p);
    numberProbe_ += '#';
    if (!regexMatch(kNumberPattern, numberProbe_)) {
        std::string run = currentLine_.substr(p, end - p);
        reportLine(sourceName, lineNumber,
                   formatText("FEHLER: Fehlerhaftes Zahlenformat (%s)!", run.c_str()));
        return false;
    }
    fields_.emplace_back(currentLine_, p, end - p);
    p = end;
    return true;
}

void CConfigFile::split(const std::string& sourceName, int64_t lineNumber) {
    const std::string& line = currentLine_;
    size_t p = 0;
    for (;;) {
        p = latin1::skipBlanks(line, p);
        if (p >= line.size()) return;
        char c = line[p];
        if (c == '"') {
            size_t close = line.find('"', p + 1);
            if (close == std::string::npos) {
                reportLine(sourceName, lineNumber,
                           "FEHLER: Fehlendes schliessendes Anfuehrungszeichen!");
                return;
            }
            fields_.emplace_back(line, p, close - p + 1);
            p = close + 1;
        } else if (latin1::isDigit(c) || c == '+' || c == '-') {
            if (!splitNumber(p, sourceName, lineNumber)) return;
        } else if (p == 0 && latin1::isAlpha(c)) {
            size_t mark = line.find_first_of("\"=");
            if (mark != std::string::npos && line[mark] == '=') {
                fields_.push_back(line);  // key=value: the whole line is the field
            } else {
                reportLine(sourceName, lineNumber,
                           "FEHLER: Fehlendes oeffnendes Anfuehrungszeichen!");
            }
            return;
        } else {
            reportLine(sourceName, lineNumber,
                       formatText("FEHLER: Unerwartetes Zeichen an Offset %lu!",
                                  static_cast<unsigned long>(p)));
            return;
        }
        p = latin1::skipBlanks(line, p);
        if (p >= line.size()) return;
        if (line[p] != ',') {
            reportLine(sourceName, lineNumber, "FEHLER: Fehlendes Komma zur Trennung der Eintraege!");
            return;
        }
        ++p;
    }
}

std::string CConfigFile::text(size_t i) const {
    if (i >= fields_.size()) return {};
    const std::string& field = fields_[i];
    if (field.size() >= 2 && field[0] == '"') return field.substr(1, field.size() - 2);
    return field;
}

int CConfigFile::integer(size_t i) const {
    if (i >= fields_.size()) return 0;
    // The leading number as atoi reads it, but held to the int range: a
    // field of many digits must not overflow.
    return readDecimal(fields_[i], 0, LeadingSpace::Spaces).value;
}

double CConfigFile::real(size_t i) const {
    if (i >= fields_.size()) return 0.0;
    // The point is the separator whatever the locale says, so the text is
    // read with from_chars; only a value out of its range goes to strtod.
    const std::string& field = fields_[i];
    const char* first = field.data();
    const char* last = first + field.size();
    if (first < last && *first == '+' && first + 1 < last && *(first + 1) != '-' &&
        *(first + 1) != '+')
        ++first;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) return std::strtod(field.c_str(), nullptr);
    if (ec != std::errc()) return 0.0;
    return value;
}

bool CConfigFile::isString(size_t i) const {
    return i < fields_.size() && !fields_[i].empty() && fields_[i][0] == '"';
}

}  // namespace tavelin
