/*
 * Writes small configuration files, reads them through CConfigFile and compares both the fields
 * found and the exact text of the error output. A search with findEntry makes one entry of a
 * chapter current, and text, integer, real and isString then look at the fields of that entry.
 * What was last reported as missing or unreadable, and the script position put before messages,
 * outlive a CConfigFile object, so the fixture resets them around each test. The error output
 * keeps growing within a test, which is why later expectations repeat the earlier messages.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "output/diagnostics.h"
#include "output/output_test_support.h"

namespace tavelin {
namespace {

class ConfigFile : public testing::OutputTest {
protected:
    // The base class goes first here and last in TearDown, so the resets run while its set-up is
    // in force. A memory left over from another test would swallow an expected message, and a
    // leftover position would put a prefix before it.
    void SetUp() override {
        OutputTest::SetUp();
        resetConfigFileMemory();
        currentScriptPosition() = {};
    }
    void TearDown() override {
        currentScriptPosition() = {};
        resetConfigFileMemory();
        OutputTest::TearDown();
    }

    // Binary mode keeps line ends and single bytes exactly as given. The stream is a temporary
    // that closes at the end of its statement, so the content is in the file before the name is
    // returned. An existing file of that name is replaced, which the loops below rely on.
    std::string write(const char* name, const std::string& content) {
        std::string file = path(name).string();
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
};

// Expected message without a script position; a test that sets one adds the prefix itself.
std::string missingChapter(const std::string& chapter, const std::string& file) {
    return "FEHLER: Kapitel '[" + chapter + "]' in der Config-Datei '" + file + "' nicht gefunden!\n";
}

// The header in the file stands behind a semicolon and therefore opens no chapter. The memory
// holds just the chapter reported last, so a message is dropped only while the same chapter is
// asked for again.
TEST_F(ConfigFile, MissingChapterIsReportedOnceInARow) {
    std::string file = write("c.cfg", "; nur Kommentare\n\n   \t\n;[Things]\n");
    CConfigFile config(file);
    EXPECT_FALSE(config.findEntry("Things", 1, true));
    EXPECT_FALSE(config.findEntry("Things", 1, true));
    EXPECT_FALSE(config.findEntry("Races", 1, false));  // not reported, not remembered
    // A new object and another entry number make no difference: the memory belongs to neither.
    EXPECT_FALSE(CConfigFile(file).findEntry("Things", 2, true));
    EXPECT_EQ(err(), missingChapter("Things", file));
    EXPECT_FALSE(config.findEntry("Races", 1, true));
    // Races has taken the place of Things in the memory, so Things is reported a second time.
    EXPECT_FALSE(config.findEntry("Things", 1, true));
    EXPECT_EQ(err(), missingChapter("Things", file) + missingChapter("Races", file) +
                         missingChapter("Things", file));
    EXPECT_EQ(errorCount(), 3u);
}

TEST_F(ConfigFile, MissingChapterDuringAScriptStatementCarriesItsPosition) {
    std::string file = write("c.cfg", "[A]\n1\n");
    // With this position set, the message starts with "zug.tvl(12) : ".
    currentScriptPosition() = {"zug.tvl", 12};
    EXPECT_FALSE(CConfigFile(file).findEntry("Ships", 1, true));
    EXPECT_EQ(err(), "zug.tvl(12) : " + missingChapter("Ships", file));
}

// An umlaut may be stored as byte E4 or as byte 84 and matches its spelling with ae as well as the
// upper-case form. Blanks inside the brackets and letter case do not count, but text before or
// after the brackets keeps the line from being the header.
TEST_F(ConfigFile, ChapterNamesMatchLooselyInBothCodePages) {
    struct Case {
        const char* header;
        const char* chapter;
        bool found;
    };
    const Case cases[] = {
        {"[ Geb\xE4ude ]", "Gebaeude", true},       {"[ Geb\xE4ude ]", "GEB\xC4UDE", true},
        {"[ Geb\xE4ude ]", "geb\xE4ude", true},      {"[ Geb\x84ude ]", "Gebaeude", true},
        {"[ Geb\x84ude ]", "GEB\xC4UDE", true},      {"[ Geb\x84ude ]", "geb\xE4ude", true},
        {"[ buildings ]", "Buildings", true},        {"[BUILDINGS]", "Buildings", true},
        {"[Buildings] alt", "Buildings", false},     {"[Building]", "Buildings", false},
        {"~[Buildings]", "Buildings", false},
    };
    for (const Case& c : cases) {
        resetConfigFileMemory();
        std::string file = write("g.cfg", std::string(c.header) + "\n\"Burg\"\n");
        CConfigFile config(file);
        EXPECT_EQ(config.findEntry(c.chapter, 1, false), c.found) << c.header << " / " << c.chapter;
        // After a failed search field 0 reads as an empty string.
        EXPECT_EQ(config.text(0), c.found ? "Burg" : "") << c.header << " / " << c.chapter;
    }
    EXPECT_EQ(err(), "");
}

TEST_F(ConfigFile, EntriesAreNumberedWithinTheirChapter) {
    // Mixes line ends, blanks around the header, a comment, an empty line and a control character
    // after an entry; none of them may shift the numbering or cause a message.
    std::string file = write("e.cfg",
                             "\t[A]  \r\n\"a1\"\r\n; Kommentar\n\n   \"a2\" \x01\r\n[B]\n\"b1\"\n"
                             "[A]\n\"spaet\"\n[C]\n");
    CConfigFile config(file);
    struct Case {
        const char* chapter;
        uint64_t n;
        const char* text;  // nullptr: no such entry
    };
    // The order jumps between chapters and back, so an answer must not depend on the search before
    // it. A 3 is missing although "spaet" stands under a second [A]: the first chapter of that
    // name counts, and it ends at [B]. Number 0 is no entry either.
    const Case cases[] = {
        {"A", 1, "a1"}, {"A", 2, "a2"},    {"A", 3, nullptr}, {"B", 1, "b1"},
        {"B", 2, nullptr}, {"A", 0, nullptr}, {"C", 1, nullptr}, {"A", 4, nullptr},
        {"A", 1, "a1"}, {"B", 99, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config.findEntry(c.chapter, c.n, true), c.text != nullptr) << c.chapter << c.n;
        EXPECT_EQ(config.text(0), c.text ? c.text : "") << c.chapter << c.n;
    }
    // A missing entry in an existing chapter is silent, even with reporting switched on.
    EXPECT_EQ(err(), "");
}

// The overlay has two entries under Things and the main file three. Entry 3 must be missing
// instead of falling through to "Pferd", while Races, which the overlay lacks, still comes from
// the main file.
TEST_F(ConfigFile, OverlayChapterHidesTheMainChapterEntirely) {
    const char* overlays[] = {
        "[Things]\n\"Eisen\"\n\"Holz\"\n",                  // last chapter of the overlay
        "[Things]\n\"Eisen\"\n\"Holz\"\n[Andere]\n\"x\"\n",  // followed by another chapter
    };
    for (const char* overlay : overlays) {
        std::string file = write("eressea.cfg",
                                 "[Things]\n\"Silber\"\n\"Stein\"\n\"Pferd\"\n[Races]\n\"Elfen\"\n");
        std::string overlayFile = write("eressea-user.cfg", overlay);
        CConfigFile config(file);
        EXPECT_EQ(config.overlayName(), overlayFile);
        EXPECT_TRUE(config.findEntry("Things", 1, true));
        EXPECT_EQ(config.text(0), "Eisen");
        EXPECT_TRUE(config.findEntry("Things", 2, true));
        EXPECT_EQ(config.text(0), "Holz");
        EXPECT_FALSE(config.findEntry("Things", 3, true)) << overlay;
        EXPECT_TRUE(config.findEntry("Races", 1, true));
        EXPECT_EQ(config.text(0), "Elfen");
    }
    EXPECT_EQ(err(), "");
}

TEST_F(ConfigFile, MalformedEntriesNameTheFileTheyStandIn) {
    std::string file = write("eressea.cfg", "; Regeln\n[Races]\n\n\"Elfen\" 1\n");
    std::string overlayFile = write("eressea-user.cfg", "[Things]\n;\n\"Eisen\" 5\n");
    CConfigFile config(file);
    EXPECT_TRUE(config.findEntry("Things", 1, true));
    EXPECT_TRUE(config.findEntry("Races", 1, true));
    EXPECT_EQ(err(), overlayFile + "(3) : FEHLER: Fehlendes Komma zur Trennung der Eintraege!\n" +
                         file + "(4) : FEHLER: Fehlendes Komma zur Trennung der Eintraege!\n");
}

TEST_F(ConfigFile, EntriesSplitIntoFields) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;  // as stored, strings with their quotes
        const char* error;                // after "<file>(2) : ", or ""
    };
    // Splitting stops at the first error and keeps the fields before it. In "Schwert",,1 the
    // quoted name fills offsets 0 to 8 and its comma 9, so the second comma is reported at offset
    // 10. A number starts with a digit or a sign, which makes -.5 valid and .5 not. A line that
    // starts with a letter and has an equals sign before any quote stays one field, commas
    // included.
    const Case cases[] = {
        {"\"Schwert\", 1, 0.5,", {"\"Schwert\"", "1", "0.5"}, ""},
        {"\"Schwert\" 1", {"\"Schwert\""}, "FEHLER: Fehlendes Komma zur Trennung der Eintraege!"},
        {"\"Schwert\",,1", {"\"Schwert\""}, "FEHLER: Unerwartetes Zeichen an Offset 10!"},
        {"\"a\",\t\"b c\"  ,  \"\"", {"\"a\"", "\"b c\"", "\"\""}, ""},
        {"\"a=b\", 2", {"\"a=b\"", "2"}, ""},
        {"-.5, +3, 12, -3, +0.5", {"-.5", "+3", "12", "-3", "+0.5"}, ""},
        {"5.", {}, "FEHLER: Fehlerhaftes Zahlenformat (5.)!"},
        {"\"x\", 1.2.3, 4", {"\"x\""}, "FEHLER: Fehlerhaftes Zahlenformat (1.2.3)!"},
        {"--1", {}, "FEHLER: Fehlerhaftes Zahlenformat (--1)!"},
        {"\"x\", +", {"\"x\""}, "FEHLER: Fehlerhaftes Zahlenformat (+)!"},
        {"1-2", {}, "FEHLER: Fehlerhaftes Zahlenformat (1-2)!"},
        {"1e3", {"1"}, "FEHLER: Fehlendes Komma zur Trennung der Eintraege!"},
        {".5", {}, "FEHLER: Unerwartetes Zeichen an Offset 0!"},
        {"\"a\", x", {"\"a\""}, "FEHLER: Unerwartetes Zeichen an Offset 5!"},
        {"\"offen, 1", {}, "FEHLER: Fehlendes schliessendes Anfuehrungszeichen!"},
        {"1, \"offen", {"1"}, "FEHLER: Fehlendes schliessendes Anfuehrungszeichen!"},
        {"EBase = 10", {"EBase = 10"}, ""},
        {"Passwort(abc)=\"geheim\"", {"Passwort(abc)=\"geheim\""}, ""},
        {"\xC4rger=1, \"x\"", {"\xC4rger=1, \"x\""}, ""},
        {"Name \"x\" = 1", {}, "FEHLER: Fehlendes oeffnendes Anfuehrungszeichen!"},
        {"Name", {}, "FEHLER: Fehlendes oeffnendes Anfuehrungszeichen!"},
        {"\xD7x=1", {}, "FEHLER: Unerwartetes Zeichen an Offset 0!"},  // the multiplication sign
    };
    for (const Case& c : cases) {
        // The error count is compared per case and has to start at zero.
        resetDiagnostics();
        std::fflush(err_);
        // The error text is not emptied between cases, so the part already there is noted and cut
        // off before comparing.
        std::string before = err();
        std::string file = write("s.cfg", std::string("[T]\n") + c.line + "\n");
        CConfigFile config(file);
        // An entry counts as found when at least one field survived, even if splitting it failed.
        EXPECT_EQ(config.findEntry("T", 1, true), !c.fields.empty()) << c.line;
        // Runs one index past the last field, which must read as an empty string and not as a
        // quoted one.
        for (size_t i = 0; i <= c.fields.size(); ++i) {
            std::string stored = i < c.fields.size() ? c.fields[i] : "";
            // The quotes mark a string but are not part of its text: a field stored as two quotes
            // alone is a string with empty text.
            bool quoted = !stored.empty() && stored[0] == '"';
            EXPECT_EQ(config.isString(i), quoted) << c.line << " field " << i;
            EXPECT_EQ(config.text(i), quoted ? stored.substr(1, stored.size() - 2) : stored)
                << c.line << " field " << i;
        }
        std::string expected = *c.error ? file + "(2) : " + c.error + "\n" : "";
        EXPECT_EQ(err().substr(before.size()), expected) << c.line;
        EXPECT_EQ(errorCount(), *c.error ? 1u : 0u) << c.line;
    }
}

TEST_F(ConfigFile, FieldValues) {
    std::string file = write("v.cfg",
                             "[T]\n\"Holz\", 2.5, -.5, +3, 99999999999, -99999999999, \"7\"\nK=4\n");
    CConfigFile config(file);
    ASSERT_TRUE(config.findEntry("T", 1, true));
    EXPECT_EQ(config.text(0), "Holz");
    EXPECT_EQ(config.integer(0), 0);
    EXPECT_EQ(config.real(0), 0.0);
    // The fraction is cut off, so 2.5 gives 2 and -.5 below gives 0, while real keeps both values.
    EXPECT_EQ(config.integer(1), 2);
    EXPECT_EQ(config.real(1), 2.5);
    EXPECT_EQ(config.integer(2), 0);
    EXPECT_EQ(config.real(2), -0.5);
    EXPECT_EQ(config.integer(3), 3);
    EXPECT_EQ(config.real(3), 3.0);
    // Values outside the range of int stop at its limits; real still returns the full number.
    EXPECT_EQ(config.integer(4), INT_MAX);
    EXPECT_EQ(config.integer(5), INT_MIN);
    EXPECT_EQ(config.real(4), 99999999999.0);
    EXPECT_EQ(config.integer(6), 0);  // a string field counts as no number
    EXPECT_EQ(config.text(6), "7");
    // An index past the last field is allowed and gives an empty text, zero and no string.
    EXPECT_EQ(config.text(9), "");
    EXPECT_EQ(config.integer(9), 0);
    EXPECT_EQ(config.real(9), 0.0);
    EXPECT_FALSE(config.isString(9));
    ASSERT_TRUE(config.findEntry("T", 2, true));
    // An assignment is kept whole as one unquoted field, so its 4 is not available as a number.
    EXPECT_EQ(config.text(0), "K=4");
    EXPECT_EQ(config.integer(0), 0);
    EXPECT_FALSE(config.isString(0));
}

TEST_F(ConfigFile, RepeatedRequestIsAnsweredWithoutSplittingAgain) {
    std::string file = write("r.cfg", "[T]\n\"a\" \"b\"\n5.\n\"c\"\n");
    CConfigFile config(file);
    std::string comma = file + "(2) : FEHLER: Fehlendes Komma zur Trennung der Eintraege!\n";
    std::string number = file + "(3) : FEHLER: Fehlerhaftes Zahlenformat (5.)!\n";
    // Splitting entry 1 reports a missing comma, so the count of these messages shows how often it
    // was split.
    EXPECT_TRUE(config.findEntry("T", 1, true));
    EXPECT_TRUE(config.findEntry("T", 1, true));
    EXPECT_EQ(err(), comma);  // the second call did not split
    EXPECT_TRUE(config.findEntry("T", 3, true));
    // Entry 3 was current in between, so entry 1 has to be split again and its message appears a
    // second time.
    EXPECT_TRUE(config.findEntry("T", 1, true));
    EXPECT_EQ(config.text(0), "a");
    EXPECT_EQ(err(), comma + comma);
    // An entry without fields is never "found", however often it is asked.
    EXPECT_FALSE(config.findEntry("T", 2, true));
    // Entry 2 yields no field and so does not count as a remembered answer: both requests split it
    // and report the bad number.
    EXPECT_FALSE(config.findEntry("T", 2, true));
    EXPECT_EQ(config.text(0), "");
    EXPECT_EQ(err(), comma + comma + number + number);
    // Past the end the chapter is current with entry 0, which is the header.
    EXPECT_FALSE(config.findEntry("T", 7, true));
    EXPECT_FALSE(config.findEntry("T", 0, true));
    EXPECT_EQ(config.text(0), "");
    EXPECT_EQ(err(), comma + comma + number + number);
}

// The memory holds the last unreadable name. The second object stays silent, opening a readable
// file clears the memory, and the third object reports the same name again.
TEST_F(ConfigFile, UnreadableFileIsReportedOnceUntilAnotherIsTried) {
    std::string missing = path("fehlt.cfg").string();
    std::string other = write("da.cfg", "[A]\n1\n");
    std::string message = "FEHLER: Auf die Datei '" + missing + "' kann nicht zugegriffen werden!\n";
    CConfigFile first(missing);
    CConfigFile second(missing);
    EXPECT_EQ(err(), message);
    CConfigFile readable(other);
    CConfigFile third(missing);
    // A directory cannot be read as a file, and as a different name it is reported at once.
    std::string directory = dir_.string();
    CConfigFile fourth(directory);
    EXPECT_EQ(err(), message + message + "FEHLER: Auf die Datei '" + directory +
                         "' kann nicht zugegriffen werden!\n");
    EXPECT_FALSE(first.findEntry("A", 1, false));
    // Failed attempts with other files do not disturb an object that was opened before them.
    EXPECT_TRUE(readable.findEntry("A", 1, false));
}

// An overlay exists here, yet without its main file it is neither named nor searched.
TEST_F(ConfigFile, OverlayIsNotTriedWhenTheMainFileIsMissing) {
    write("eressea-user.cfg", "[A]\n1\n");
    CConfigFile config(path("eressea.cfg").string());
    EXPECT_EQ(config.overlayName(), "");
    EXPECT_FALSE(config.findEntry("A", 1, false));
}

// Constructing and searching give one message between them, and the missing chapter is not
// reported on top of it.
TEST_F(ConfigFile, EmptyFileNameIsAnInternalError) {
    CConfigFile config("");
    EXPECT_FALSE(config.findEntry("Things", 1, true));
    EXPECT_EQ(err(), "FEHLER: Interner Fehler beim Zugriff auf Konfigurations-Daten!\n");
    EXPECT_EQ(errorCount(), 1u);
}

TEST_F(ConfigFile, OverlayNames) {
    // The suffix goes before the ending .cfg or rc of the file name itself; dots in directory
    // names do not count. A name without such an ending, or with nothing before it, has no overlay
    // and gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\games\\eressea.cfg", "C:\\games\\eressea-user.cfg"},
        {"name.xyzrc", "name.xyz-user-rc"},
        {"/home/j.doe/src/eressea.cfg", "/home/j.doe/src/eressea-user.cfg"},
        {"/etc/a.cfg.d/tavelin.cfg", "/etc/a.cfg.d/tavelin-user.cfg"},
        {"D:eressea.cfg", "D:eressea-user.cfg"},
        {"/home/j.doe/src/tavelin", ""},
        {"eressea.txt", ""},
        {".cfg", ""},
    };
    for (const auto& [main, overlay] : cases) EXPECT_EQ(overlayFileName(main), overlay) << main;
}

}  // namespace
}  // namespace tavelin
