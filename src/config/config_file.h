// Reader of the game configuration files (<game>.cfg) and their overlays.
//
// A configuration file is a list of chapters ("[Name]" lines) holding entries
// of comma-separated fields. The user may keep an overlay file beside it
// (eressea.cfg -> eressea-user.cfg) whose chapters replace the main file's
// chapters of the same name as a whole. Both files are small and are read
// completely when a reader is made; readers are cheap local values that each
// rule table makes, walks and drops, so a reader never re-reads its files.
//
// A reader has one current entry: findEntry() splits an entry into fields,
// text()/integer()/real()/isString() read them. Asking for the entry that is
// already current answers from the stored fields without splitting again.
// Every problem goes to the diagnostic reporter and the reader goes on; an
// unreadable file and a missing chapter are reported once in a row for the
// whole run, since every rule table asks for its chapter again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

class CConfigFile {
public:
    // Reads `fileName` and, when there is one, its overlay file.
    explicit CConfigFile(std::string fileName);

    // Makes entry n (from 1) of `chapter` the current entry and splits it.
    // True when the entry exists and gave at least one field. A chapter that
    // neither file holds is reported when `reportMissing` is set.
    bool findEntry(std::string_view chapter, uint64_t n, bool reportMissing);

    // Field i of the current entry: a string field without its quotes, any
    // other field as written; "" when there is no field i.
    std::string text(size_t i) const;
    // The leading number of field i as stored (a string field gives 0,
    // "2.5" gives 2); 0 when there is no field i.
    int integer(size_t i) const;
    double real(size_t i) const;
    // Field i exists and is a string field.
    bool isString(size_t i) const;

    const std::string& fileName() const { return fileName_; }
    // Empty unless the overlay file was read.
    const std::string& overlayName() const { return overlayName_; }

private:
    struct Lines {
        std::vector<std::string> text;
        std::vector<int64_t> number;  // physical line number of each stored line
    };

    static bool readLines(const std::string& name, Lines& into);
    static size_t findHeader(const Lines& lines, std::string_view key);
    // Lines from the header up to the next header or the end (header included).
    static uint64_t chapterLength(const Lines& lines, size_t header);
    bool failEntry();
    void split(const std::string& sourceName, int64_t lineNumber);
    bool splitNumber(size_t& p, const std::string& sourceName, int64_t lineNumber);
    void reportLine(const std::string& sourceName, int64_t lineNumber, const std::string& what) const;
    void reportMissingChapter(const std::string& key) const;

    std::string fileName_;
    std::string overlayName_;
    bool usable_ = true;  // false after an empty file name: every lookup fails quietly
    std::string currentChapter_;
    std::string currentLine_;
    uint64_t currentEntry_ = 0;
    bool currentValid_ = false;  // the current entry was found and has fields
    uint64_t chapterPosition_ = 0;
    std::vector<std::string> fields_;
    Lines main_;
    Lines overlay_;
    std::string numberProbe_;  // "#" + run + "#", reused between fields
};

// The file exists, is not a directory and opens for reading.
bool canReadFile(const std::string& name);

// The overlay file name of a main configuration file name; empty when the
// name has no overlay form.
std::string overlayFileName(std::string_view mainName);

// Test support: forget the process-wide "last file tried" and "last missing
// chapter" so that each test sees first reports.
void resetConfigFileMemory();

}  // namespace tavelin
