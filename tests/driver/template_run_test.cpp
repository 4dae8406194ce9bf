// The program writing order templates from real reports: complete
// templates the game server accepts, with the common option sets; several
// reports of one faction and of several factions; the -o and -ox
// destinations; meta-commands that run and rewrite themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/program_runner.h"
#include "fixture_reports.h"

namespace {

namespace fs = std::filesystem;

using tavelin::testing::count;
using tavelin::testing::isUtf8;
using tavelin::testing::ownReport;
using tavelin::testing::readFile;
using tavelin::testing::RunResult;
using tavelin::testing::sharedReport;
using Result = tavelin::testing::RunResult;

const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";
// This directory holds the scripts loaded with -i (.tav) as well as the reports, so both kinds of
// fixture are named through this prefix.
const std::string kPasses = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/passes/";
const std::string kExample = std::string(TAVELIN_SOURCE_DIR) + "/examples/beispiel.cr";
const std::string kTemplates = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/template/";

// Splits at whitespace, so an option string such as "-sb -st -sk" gives three arguments and the
// empty string gives none. There is no quoting: an option value with a blank in it would come
// apart.
std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The line ends are dropped, and a final newline adds no extra empty entry: "a\n\n" gives "a" and
// "". An empty line in the output therefore stays visible to the per-line checks.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The faction's units, the regions that hold them and their plain orders
// (ASCII, not comments), read straight from the report file.
struct OwnUnits {
    // A region counts once, however many of the faction's units stand in it, as the template is
    // expected to have one REGION line for it.
    size_t units = 0, regions = 0;
    std::vector<std::string> orders;
};
// A single pass over the report with a small state machine: a header line (capital letter first)
// changes the state, the other lines are judged by it. The result is independent of the program
// under test, so the tests can compare the template with it. A file that can't be opened gives
// zero units, which the caller has to rule out.
OwnUnits ownUnitsOf(const std::string& reportFile) {
    std::ifstream in(reportFile, std::ios::binary);
    std::string faction, line;
    bool inUnit = false, ownUnit = false, inOrders = false, regionCounted = false;
    OwnUnits own;
    while (std::getline(in, line)) {
        // A report with CRLF line ends would otherwise fail the exact comparisons with "COMMANDS"
        // and with the faction's ";Partei" line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool header = !line.empty() && line[0] >= 'A' && line[0] <= 'Z';
        if (header) {
            // Only the first PARTEI block names the report's own faction; later ones are other
            // factions. "PARTEI " has seven characters, so "PARTEI 7" leaves "7", and the units
            // sought are those with the line "7;Partei".
            if (faction.empty() && line.rfind("PARTEI ", 0) == 0) faction = line.substr(7);
            if (line.rfind("REGION ", 0) == 0) regionCounted = false;
            const bool unitHeader = line.rfind("EINHEIT ", 0) == 0;
            // This looks at inUnit as the previous header left it, so it must come before the
            // update below. A new unit starts as foreign until its ";Partei" line is read, while a
            // block inside the unit, such as COMMANDS, keeps the ownership already found.
            if (unitHeader || !inUnit) ownUnit = false;
            // A header without a blank (COMMANDS) is a block within the current unit; one with a
            // blank (REGION 1 0) ends it. Without this distinction the ";Partei" lines of other
            // blocks could be counted as units.
            inUnit = unitHeader || (inUnit && line.find(' ') == std::string::npos);
            // Each header sets this anew, so the orders end at the next header of whatever kind.
            inOrders = ownUnit && line == "COMMANDS";
        } else if (inUnit && line == faction + ";Partei") {
            ownUnit = true;
            ++own.units;
            if (!regionCounted) ++own.regions;
            regionCounted = true;
        } else if (inOrders && line.size() > 2 && line.front() == '"' && line.back() == '"') {
            // The length test above leaves at least one character between the quotes, which makes
            // order[0] below valid.
            const std::string order = line.substr(1, line.size() - 2);
            // Kept are only orders that can be expected in the template letter for letter: no
            // escapes or inner quotes, shorter than 80 characters, no comments, and only bytes
            // from 1 to 126, so that the character set of the output makes no difference.
            const bool plain =
                order.find_first_of("\\\"") == std::string::npos && order.size() < 80 &&
                order[0] != '/' && order[0] != ';' &&
                std::all_of(order.begin(), order.end(), [](char ch) { return ch > 0 && ch < 127; });
            if (plain) own.orders.push_back(order);
        }
    }
    return own;
}

class TemplateRun : public tavelin::testing::ProgramTest {
  protected:
    TemplateRun() : ProgramTest("tavelin_template_") {}

    // The program with the shipped configuration, nothing inherited, run
    // in the test's directory.
    Result run(std::vector<std::string> args) {
        // The configuration path goes in front, so that a test's arguments keep their own order,
        // with the reports last.
        args.insert(args.begin(), {"--cfgpath", kData});
        // The empty environment keeps a user's settings out. Starting in the test's directory lets
        // tests use bare names such as "zug.txt" and find the files under dir_.
        return runProgram(std::move(args), {}, true);
    }
};

// Looks for German and English words, with case respected; "Warnung" also finds the plural in the
// summary. Because any match counts, it suits only output in which no faction or file name
// contains one of these words.
bool hasDiagnostics(const std::string& err) {
    for (const char* word : {"Warnung", "FEHLER", "Fehler", "Warning", "Error"})
        if (err.find(word) != std::string::npos) return true;
    return false;
}

// The lines the game server reads as orders or skips as comments.
bool isOrderFileLine(const std::string& line) {
    // Each entry is compared with the start of the line only. Four blanks stand for an order or a
    // comment at unit level, fewer blanks for the REGION, EINHEIT and closing lines, so a wrong
    // indentation is noticed too.
    for (const char* start :
         {";", " ;", "  ;", "    ", " REGION ", "  EINHEIT ", "ERESSEA ", " NAECHSTER"})
        if (line.rfind(start, 0) == 0) return true;
    return line.empty() || (line[0] == '\n');
}

// The report declares UTF-8 in its header.
bool declaresUtf8(const std::string& reportFile) {
    std::ifstream in(reportFile, std::ios::binary);
    std::string line;
    // Only the first ten lines are looked at. Comparing the start of the line is enough and lets a
    // carriage return follow.
    for (int i = 0; i < 10 && std::getline(in, line); ++i)
        if (line.rfind("\"UTF-8\";charset", 0) == 0) return true;
    return false;
}

struct TemplateCase {
    std::string report;
    // Options are kept as one string and taken apart by splitWords in the test.
    std::string options;
};

class CompleteTemplate : public TemplateRun, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(CompleteTemplate, IsAnOrderFileWithEveryUnit) {
    const TemplateCase& c = GetParam();
    TAVELIN_NEED_SHARED_REPORTS(c.report);
    std::vector<std::string> args = splitWords(c.options);
    args.insert(args.end(), {"-pw", "geheim", c.report});
    Result r = run(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(hasDiagnostics(r.err)) << r.err;
    // The template is in the report's character set; a UTF-8 file starts
    // with a byte order mark, which the game's reader and ECheck skip.
    if (declaresUtf8(c.report)) {
        // An assertion rather than an expectation, because the next line removes three bytes
        // unseen; without the mark it would cut into "ERESSEA". The mark has to go before the
        // checks of the first line below.
        ASSERT_EQ(r.out.rfind("\xEF\xBB\xBF", 0), 0u);
        r.out.erase(0, 3);
        EXPECT_TRUE(isUtf8(r.out));
    }
    const OwnUnits own = ownUnitsOf(c.report);
    // With no units found, the counts below would agree with an empty template and the loop over
    // the orders would check nothing.
    ASSERT_GT(own.units, 0u);
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("ERESSEA ", 0), 0u) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" \"geheim\"")) << lines[0];
    // Together with the count of exactly one NAECHSTER below, this places the closing line at the
    // end and nowhere else.
    EXPECT_TRUE(r.out.ends_with("\n NAECHSTER\n\n"));
    // The newline and the exact indentation are part of the pattern, so a unit header mentioned
    // inside a comment is not counted. No header is missed at the start of the text, since the
    // first line is the ERESSEA line.
    EXPECT_EQ(count(r.out, "\n  EINHEIT "), own.units);
    EXPECT_EQ(count(r.out, "\n REGION "), own.regions);
    EXPECT_EQ(count(r.out, "NAECHSTER"), 1u);
    for (const std::string& line : lines) EXPECT_TRUE(isOrderFileLine(line)) << "'" << line << "'";
    // No script replaced anything, so every order of the report is there.
    for (const std::string& order : own.orders)
        EXPECT_NE(r.out.find("\n    " + order + "\n"), std::string::npos) << order;
}

std::vector<TemplateCase> templateCases() {
    // Ten reports with seven option sets make 70 cases. The reports vary in the outer loop, so the
    // case with index 7 * i + j is report i with option set j, both from 0.
    const std::vector<std::string> reports = {
        ownReport("1204-evev.cr"),         ownReport("1205-17hg.cr"),
        ownReport("1205-evev.cr"),         ownReport("1205-yyno.cr"),
        sharedReport("tc001-550-bsp.cr"),  sharedReport("tc001-550-expl.cr"),
        sharedReport("tc002-481-bsp.cr"),  sharedReport("tc003-astralmerge.cr"),
        sharedReport("tc006-550-expl.cr"), kExample};
    const std::vector<std::string> options = {"",
                                              "-nrzv",
                                              "-k -t -g -l -m -b -u",
                                              "-sb -st -sk",
                                              "-si",
                                              "-kk",
                                              "-nrzv -k -t -g -l -m -b -u -si -kk"};
    std::vector<TemplateCase> cases;
    for (const std::string& report : reports)
        for (const std::string& option : options) cases.push_back({report, option});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Reports, CompleteTemplate, ::testing::ValuesIn(templateCases()),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique. The index makes them so, as
                             // each report occurs seven times: the first case is "1204_evev_0",
                             // the first one of the example "beispiel_63".
                             std::string name = fs::path(info.param.report).stem().string() + "_" +
                                                std::to_string(info.index);
                             for (char& ch : name)
                                 if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z')))
                                     ch = '_';
                             return name;
                         });

TEST_F(TemplateRun, PlainTemplateHasOnlyServerLines) {
    // With -nrzv nothing but the server's lines stands between a unit's
    // EINHEIT line and the next unit.
    Result r = run({"-nrzv", "-pw", "geheim", kExample});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("\n REGION 0,0 ; Eisenhain\n ; ECheck Lohn 12\n\n"
                         "  EINHEIT tg1;  Thorgrim Eisenfaust [1,1250$]\n"),
              std::string::npos)
        << r.out;
    // Unit nr1 has no orders, so its header is followed at once by the next one. The unbroken text
    // proves that no comment or blank line has slipped in between.
    EXPECT_NE(r.out.find("\n  EINHEIT nr1;  Neue Rekruten [5,50$]\n"
                         "  EINHEIT mb4;  Meister Brannoc [1,480$]\n    LERNE Magie\n"),
              std::string::npos)
        << r.out;
}

TEST_F(TemplateRun, TwoReportsOfOneFactionGiveOneTemplateWithChanges) {
    // No -pw is given here, so the password "geheim" expected below doesn't come from an option of
    // this run. The second pair of reports is run with -pw and shows that value instead.
    Result r = run({"-q", "-k", kPasses + "base.cr", kPasses + "old.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(count(r.out, "ERESSEA 7 \"geheim\"\n"), 1u);
    // The numbers in brackets are the changes against the older report: 7 persons (+5) mean two
    // before, 4 units (+3) mean one. The version warning stands in the template's header even with
    // -q.
    EXPECT_NE(r.out.find(" ; Achtung: CR-Versionswechsel von V64 auf V66!\n\n ; Zugtavelin aus "
                         "Report Runde 11  (November 1)\n ; Personen: 7 (+5), Einheiten: 4 (+3)\n"
                         " ; Punkte: 1000 (125.00% des Durchschnitts, +12.50%)\n"),
              std::string::npos)
        << r.out;
    // -q keeps the trace quiet, except for what always goes there.
    EXPECT_EQ(r.err.find("Achtung"), std::string::npos);
    Result timed = run({kPasses + "base.cr", kPasses + "old.cr"});
    EXPECT_NE(timed.err.find("Achtung: CR-Versionswechsel von V64 auf V66!\n"), std::string::npos);

    // Here the report of the later turn is named last, while above base.cr, of turn 11, comes
    // first. The template is that of the later turn in this order as well.
    Result real =
        run({"-q", "-k", "-pw", "x", ownReport("1204-evev.cr"), ownReport("1205-evev.cr")});
    EXPECT_EQ(count(real.out, "ERESSEA evev \"x\"\n"), 1u);
    EXPECT_NE(real.out.find("Runde 1205"), std::string::npos);
    // The region table shows changes against turn 1204: signed numbers
    // in their own cells.
    EXPECT_TRUE(std::regex_search(real.out, std::regex("\\|Bauern: +[0-9]+ [+-][0-9]+\\|")))
        << real.out;
}

// offsets_moved.cr is offsets.cr with the world moved by 3, -2: every
// region and battle header and every place a message names. Read with
// those offsets, the report gives the moved report's template: messages,
// battles and silver in the regions they belong to.
TEST_F(TemplateRun, ShiftedReportGivesTheTemplateOfTheMovedWorld) {
    const std::vector<std::string> options = {"-q", "-pw", "x", "-n", "-hb", "-k"};
    // The call line repeats the command line, which differs between the two runs in the file name
    // and in -mr. Everything else has to be equal.
    auto withoutCall = [](const std::string& text) {
        return std::regex_replace(text, std::regex(" ; Aufruf: [^\n]*\n"), "");
    };
    std::vector<std::string> args = options;
    args.push_back(kTemplates + "offsets_moved.cr");
    const Result moved = run(args);
    args = options;
    args.insert(args.end(), {"-mr", "3", "-2", kTemplates + "offsets.cr"});
    const Result shifted = run(args);
    ASSERT_EQ(shifted.exitCode, 0);
    EXPECT_FALSE(hasDiagnostics(shifted.err)) << shifted.err;
    EXPECT_EQ(withoutCall(shifted.out), withoutCall(moved.out));

    // 40 Silber earned and 263 given by faction 2000, both in Nord.
    EXPECT_NE(shifted.out.find(" ; Gesamteinkommen:      303 Silber"), std::string::npos)
        << shifted.out;
    // Faction 2000 appears in base 36: 1 * 1296 + 19 * 36 + 20 = 2000 is "1jk". Its 263 Silber and
    // the 40 earned add up to the 303 of the total.
    EXPECT_NE(shifted.out.find(" ; Fremde(1jk): +263 Silber\n"), std::string::npos);
    // Nord lies at 0,1 in offsets.cr, and the offsets 3 and -2 make it 3,-1. Sued likewise moves
    // to 4,-2.
    const size_t nord = shifted.out.find(" REGION 3,-1 ; Nord");
    const size_t sued = shifted.out.find(" REGION 4,-2 ; Sued");
    // The order matters for the cut below: with Sued in front, sued - nord would wrap around and
    // the block would run to the end of the text.
    ASSERT_TRUE(nord != std::string::npos && sued != std::string::npos && nord < sued);
    const std::string nordBlock = shifted.out.substr(nord, sued - nord);
    const std::string suedBlock = shifted.out.substr(sued);
    EXPECT_NE(nordBlock.find(" ; Regionseinnahmen:   303 Silber\n"), std::string::npos)
        << nordBlock;
    // Coordinates inside the message's text stay as the report wrote them, 0,1 and not 3,-1. Only
    // the place by which the message is assigned to a region is moved.
    EXPECT_NE(nordBlock.find(" ; > Ein Erdbeben erschuetterte Nord (0,1).\n"), std::string::npos);
    // The voyage names both regions; the battle was in Sued.
    EXPECT_EQ(count(shifted.out, " ; > Die Kogge segelte"), 2u);
    EXPECT_NE(suedBlock.find(" ; > Der Kampf wurde ausgeloest von Fremde (1jk).\n"
                             " ; > ... in der 1. Kampflinie:\n"),
              std::string::npos)
        << suedBlock;
    // A message without text must not leave an empty comment line behind.
    EXPECT_EQ(shifted.out.find(" ; > \n"), std::string::npos);
}

TEST_F(TemplateRun, TwoFactionsGiveTwoTemplates) {
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc001-550-bsp.cr"),
                                sharedReport("tc001-550-expl.cr"));
    const std::string a = sharedReport("tc001-550-bsp.cr"), b = sharedReport("tc001-550-expl.cr");
    Result r = run({"-q", "-pw", "geheim", a, b});
    EXPECT_EQ(r.exitCode, 0);
    const size_t first = r.out.find("ERESSEA bsp \"geheim\"\n");
    const size_t second = r.out.find("ERESSEA expL \"geheim\"\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The templates follow each other in the order in which the reports were named.
    EXPECT_LT(first, second);
    EXPECT_EQ(count(r.out, "\n NAECHSTER\n"), 2u);

    Result one = run({"-q", "-p", "expL", "-pw", "geheim", a, b});
    EXPECT_EQ(count(one.out, "ERESSEA "), 1u);
    EXPECT_NE(one.out.find("ERESSEA expL"), std::string::npos);

    // A faction that is in none of the reports yields an empty standard output; the explanation
    // goes to standard error, so a redirected template file would not contain it.
    Result none = run({"-q", "-p", "zzz", a, b});
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("FEHLER: Konnte keine Befehle fuer Partei 'zzz' finden, habe nichts "
                            "ausgefuehrt."),
              std::string::npos)
        << none.err;
}

TEST_F(TemplateRun, OutputPatternWritesOneFilePerFaction) {
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc001-550-bsp.cr"),
                                sharedReport("tc001-550-expl.cr"));
    Result r = run({"-q", "-pw", "geheim", "-o", "zug_@P_@r.txt", sharedReport("tc001-550-bsp.cr"),
                    sharedReport("tc001-550-expl.cr")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("ERESSEA"), std::string::npos);
    // In the pattern @P became the faction as players write it and @r the turn. The name has
    // "expL" with the capital letter from the report, not the spelling of the report's file name.
    const std::string a = readFile(dir_ / "zug_bsp_550.txt");
    const std::string b = readFile(dir_ / "zug_expL_550.txt");
    EXPECT_EQ(a.rfind("ERESSEA bsp \"geheim\"\n", 0), 0u) << a;
    EXPECT_EQ(b.rfind("ERESSEA expL \"geheim\"\n", 0), 0u) << b;
    EXPECT_TRUE(a.ends_with("\n NAECHSTER\n\n"));
    EXPECT_TRUE(b.ends_with("\n NAECHSTER\n\n"));

    // The lower-case @p gives the faction's decimal number. "bsp" read in base 36 is 11 * 1296 +
    // 28 * 36 + 25 = 15289, the name expected in the message. The directory doesn't exist, so the
    // file can't be opened.
    Result bad = run({"-q", "-o", "no/such/dir/@p.txt", sharedReport("tc001-550-bsp.cr")});
    EXPECT_NE(bad.out.find("FEHLER: Datei 'no/such/dir/15289.txt' konnte nicht fuer die Ausgabe "
                           "geoeffnet werden!\n"),
              std::string::npos)
        << bad.out;
}

TEST_F(TemplateRun, OutputExtensionNeedsACrReportAndRespectsExistingFiles) {
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc001-550-bsp.cr"),
                                sharedReport("tc001-550-expl.cr"));
    // The reports are copied because -ox derives the output's name from the report's and would
    // otherwise write next to the originals. The capital .CR must be recognised like .cr; expl.dat
    // is a complete report under an extension that doesn't count.
    fs::copy_file(sharedReport("tc001-550-bsp.cr"), dir_ / "zug.CR");
    fs::copy_file(sharedReport("tc001-550-expl.cr"), dir_ / "expl.dat");
    Result r = run({"-q", "-pw", "geheim", "-ox", ".txt", "zug.CR"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(readFile(dir_ / "zug.txt").rfind("ERESSEA bsp", 0), 0u);

    // The extension is given without its dot this time and still leads to zug.txt, which the first
    // run has left there.
    Result again = run({"-q", "-ox", "txt", "zug.CR"});
    EXPECT_NE(again.out.find("FEHLER: Datei 'zug.txt' existiert bereits!\n"), std::string::npos)
        << again.out;
    Result forced = run({"-q", "-f", "-pw", "neu", "-ox", "txt", "zug.CR"});
    EXPECT_EQ(forced.out.find("FEHLER"), std::string::npos) << forced.out;
    // The new password shows that the file was really written again and isn't the one from the
    // first run.
    EXPECT_EQ(readFile(dir_ / "zug.txt").rfind("ERESSEA bsp \"neu\"", 0), 0u);

    Result other = run({"-q", "-ox", "txt", "expl.dat"});
    EXPECT_EQ(other.out, "");
    EXPECT_FALSE(hasDiagnostics(other.err)) << other.err;
    EXPECT_FALSE(fs::exists(dir_ / "expl.txt"));
}

TEST_F(TemplateRun, ReportOutputNeverOverwritesItsOwnBaseReport) {
    fs::copy_file(ownReport("1205-yyno.cr"), dir_ / "zug.cr");
    const std::string before = readFile(dir_ / "zug.cr");
    // Both runs have -f, which permits overwriting other existing files but not the input. The
    // second spells the same file differently, so comparing the names as text would not be enough
    // to find the clash.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-q", "-cr", "-f", "-ox", "cr", "zug.cr"},
          std::vector<std::string>{"-q", "-cr", "-f", "-o", "./zug.cr", "zug.cr"}}) {
        Result r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        // The message is checked in two parts, since the name and the option between them differ
        // from run to run.
        EXPECT_NE(r.out.find("FEHLER: Datei "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("ist die Eingabedatei 'zug.cr' und kann nicht zugleich Ausgabedatei "
                             "sein!"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(readFile(dir_ / "zug.cr"), before);
    }
    // The counterpart: the same report output under another name is written normally, so the
    // refusal above is due to the shared file and not to -cr with -o.
    Result elsewhere = run({"-q", "-cr", "-o", "neu.cr", "zug.cr"});
    EXPECT_EQ(elsewhere.exitCode, 0);
    EXPECT_EQ(readFile(dir_ / "zug.cr"), before);
    EXPECT_NE(readFile(dir_ / "neu.cr").find("EINHEIT"), std::string::npos);
}

TEST_F(TemplateRun, MetaCommandsRunAndRewriteTheirComments) {
    Result r = run({"-q", "-i", kPasses + "inc.tav", kPasses + "base.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(hasDiagnostics(r.err)) << r.err;
    EXPECT_NE(r.out.find("  EINHEIT 1;  Anna [3,30$] aggressiv\n"
                         "    ARBEITE\n"
                         "    // #after 2 { LERNE Hiebwaffen }\n"
                         "    // #call inc 6\n"
                         "    // kein # Befehl\n"
                         "    // #message $CURRENTMETA\n"
                         "    ; -1\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  EINHEIT 5;  Dora [1,0$] aggressiv\n"
                         "    // #next 1 { LERNE Reiten }\n"
                         "    // #every 3 3 { ARBEITE }\n"
                         "    LERNE Reiten \n"
                         "    ARBEITE \n"),
              std::string::npos)
        << r.out;
    // Anna's meta-commands wrote a comment and no order, so her order stays
    // (it is written once); Dora's wrote orders, which replace hers.
    EXPECT_EQ(r.out.find("    ARBEITE\n"), r.out.rfind("    ARBEITE\n"));

    Result example = run({"-q", "-pw", "geheim", kExample});
    EXPECT_NE(example.out.find("    // #if UNIT.Silber>1000 { GIB bm2 500 Silber }: #default\n"
                               "    GIB bm2 500 Silber"),
              std::string::npos)
        << example.out;
}

TEST_F(TemplateRun, DiscardedTemplateStillRunsTheScripts) {
    Result r = run({"-nv", "-i", kPasses + "inc.tav", kPasses + "base.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("ERESSEA"), std::string::npos);
    EXPECT_EQ(r.out.find("NAECHSTER"), std::string::npos);
    // Without the script the meta-command's #call fails, and the summary
    // counts it although nothing was written.
    Result failing = run({"-nv", kPasses + "base.cr"});
    EXPECT_NE(failing.err.find("Es trat 1 Fehler auf!\n"), std::string::npos) << failing.err;
}

TEST_F(TemplateRun, LineFilterSeesEveryTemplateLine) {
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc001-550-bsp.cr"));
    Result r =
        run({"-q", "-i", kPasses + "filter.tav", "-pw", "g", sharedReport("tc001-550-bsp.cr")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind(">ERESSEA bsp \"g\"\n>\n> ; ECHECK", 0), 0u) << r.out;
    EXPECT_TRUE(r.out.ends_with("\n> NAECHSTER\n>\n")) << r.out;
    // linesOf keeps empty lines, so a blank line that bypassed the filter would fail here as well.
    for (const std::string& line : linesOf(r.out)) EXPECT_EQ(line.rfind(">", 0), 0u) << line;
}

TEST_F(TemplateRun, FailingLineFilterIsReportedOnceAndSwitchedOff) {
    // The filter's body fails on the first line: its error and the filter's
    // end are reported once, and the template is the one without a filter.
    Result r = run({"-q", "-i", kPasses + "failing_filter.tav", "-pw", "g", kExample});
    Result plain = run({"-q", "-pw", "g", kExample});
    EXPECT_EQ(r.exitCode, 0);
    // Only the call line, which may be broken in two, names the script.
    auto withoutCall = [](const std::string& text) {
        // Cuts from the call line up to the line about the report, however many lines the call
        // takes. If either is missing the text is returned whole, and the comparison then covers
        // the call too.
        const size_t call = text.find(" ; Aufruf:");
        const size_t after = text.find("\n ; Zugtavelin aus Report");
        if (call == std::string::npos || after == std::string::npos) return text;
        return text.substr(0, call) + text.substr(after);
    };
    EXPECT_EQ(withoutCall(r.out), withoutCall(plain.out));
    EXPECT_EQ(count(r.err,
                    "FEHLER: Fehler in Ausgabefilter 'OutputLineFilter', Filter wird "
                    "abgeschaltet: Division durch Null.\n"),
              1u)
        << r.err;
    EXPECT_EQ(count(r.err, "FEHLER: Ausdruck ungueltig '1/0'"), 1u) << r.err;
    // The two errors are the invalid expression and the switching off of the filter. If the filter
    // stayed active, each further template line would add to them.
    EXPECT_NE(r.err.find("Es traten 2 Fehler auf!"), std::string::npos) << r.err;
}

TEST_F(TemplateRun, RunTimeLimitEndsTheTemplateLoop) {
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc001-550-bsp.cr"),
                                sharedReport("tc001-550-expl.cr"));
    // A limit of 0 seconds has passed at the first look at the clock, so
    // the endless OnInit stops after a fixed number of statements.
    Result r = run({"-q", "--limit-runtime", "0", "-i", kPasses + "endless.tav", "-pw", "g",
                    sharedReport("tc001-550-bsp.cr"), sharedReport("tc001-550-expl.cr")});
    EXPECT_EQ(r.exitCode, 0);
    // The second faction's report is there to show that the loop ends as a whole: only the first
    // template was begun, and it has no closing line. The exit code is 0 all the same.
    EXPECT_EQ(count(r.out, "ERESSEA "), 1u);
    EXPECT_EQ(r.out.find("NAECHSTER"), std::string::npos);
    EXPECT_NE(r.err.find("FEHLER: Abbruch durch zu lange Skriptlaufzeit nach 0 Sekunden!\n\n"
                         "Es trat 1 Fehler auf!\n"),
              std::string::npos)
        << r.err;
}

TEST_F(TemplateRun, PassesThatAScriptKeepsSettingBackEndAtTheirLimit) {
    // inc.tav is loaded as well because base.cr calls a procedure from it; without it that call
    // would fail too and the summary would not count a single error.
    Result r = run({"-q", "-mi", "2", "-i", kPasses + "passnum_reset.tav", "-i",
                    kPasses + "inc.tav", kPasses + "base.cr"});
    EXPECT_EQ(r.exitCode, 0);
    const std::string message =
        "FEHLER: Multipass-Interpretation nach 100 Durchlaeufen abgebrochen, $PASSNUM wird immer "
        "wieder zurueckgesetzt!";
    EXPECT_NE(r.err.find(message + "\nEs trat 1 Fehler auf!\n"), std::string::npos) << r.err;
    // The template is written after the last pass, the message in its header.
    EXPECT_NE(r.out.find("\n ; FEHLER: Multipass-Interpretation nach 100 Durchlaeufen"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  EINHEIT 1;  Anna"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("\n NAECHSTER\n\n")) << r.out;
}

TEST_F(TemplateRun, ProgressDisplayFollowsThePass) {
    // The display is shown on the console (standard error on a terminal).
    auto onTerminal = [this](std::vector<std::string> args) {
        args.insert(args.begin(), {"--cfgpath", kData});
        // Only standard error is on the terminal; standard output goes to a file, so r.err holds
        // the display and r.out the template.
        return runOnTerminal(std::move(args), false, 24);
    };
    // Wipes the rest of a longer line: the display rewrites one line in place with a carriage
    // return, and text left over from before would remain visible.
    const std::string clear = "\r" + std::string(70, ' ');
    Result r = onTerminal({"-q", "-pi", "-i", kPasses + "inc.tav", kPasses + "base.cr"});
    // The percentage moves on when a unit is finished: after the first of base.cr's four units it
    // is 25%. Shorter texts are padded with blanks so that they cover the previous one.
    EXPECT_NE(r.err.find("\n\rEinheiten:   0% - OnInit\rEinheiten:   0% - OnRegion(0,0)" + clear +
                         "\rEinheiten:   0% - OnUnit(1)      \rEinheiten:   0% - [1]            "
                         "\rEinheiten:   0% - EndUnit(1)     \rEinheiten:  25% - EndRegion(0,0)" +
                         clear + "\rEinheiten:  25% - OnRegion(2,0)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("\rEinheiten:  75% \n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);

    Result passes =
        onTerminal({"-q", "-pi", "-mi", "2", "-i", kPasses + "inc.tav", kPasses + "base.cr"});
    // From the second pass on the pass number stands in front. EndUnit follows OnUnit directly
    // here, without the "[1]" that the single pass shows in between.
    EXPECT_NE(passes.err.find("\rPass 2: Einheiten:   0% - OnUnit(1)      \rPass 2: Einheiten:   0%"
                              " - EndUnit(1)     "),
              std::string::npos)
        << passes.err;
    // Without a console nothing of it reaches the redirected streams.
    Result redirected = run({"-q", "-pi", "-i", kPasses + "inc.tav", kPasses + "base.cr"});
    EXPECT_EQ(redirected.err.find('\r'), std::string::npos) << redirected.err;
    EXPECT_EQ(redirected.out.find('\r'), std::string::npos);

    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc003-astralmerge.cr"));
    Result plane = onTerminal({"-q", "-pi", "-pw", "g", sharedReport("tc003-astralmerge.cr")});
    EXPECT_NE(plane.err.find(",1)\r"), std::string::npos) << plane.err;
}

TEST_F(TemplateRun, MorePagesTheTerminalAsAWhole) {
    // Standard output and standard error on one terminal of 24 rows: the
    // first prompt stands after 23 lines, whatever the streams and -pi wrote,
    // the banner included.
    for (const char* progress : {"", "-pi"}) {
        std::vector<std::string> args = {"--cfgpath", kData, "-more", "-pw", "g", kExample};
        // Inserted behind --cfgpath and its value, which must stay together. In the run without
        // -pi nothing is inserted, as an empty string would reach the program as an argument of
        // its own.
        if (*progress) args.insert(args.begin() + 2, progress);
        Result r = runOnTerminal(args, true, 24);
        const size_t prompt = r.err.find("[Weiter mit der Eingabetaste]");
        ASSERT_NE(prompt, std::string::npos) << r.err;
        // 23 lines of text and the prompt fill the 24 rows, so nothing scrolls away unread.
        // Carriage returns of the progress display don't count as lines.
        EXPECT_EQ(count(r.err.substr(0, prompt), "\n"), 23u) << progress << "\n" << r.err;
    }
}

TEST_F(TemplateRun, ReportWithoutOwnFactionGivesNoTemplate) {
    Result r = run({"-q", kPasses + "anonymous.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    // Without -p the message names no faction, unlike the one for 'zzz' in
    // TwoFactionsGiveTwoTemplates.
    EXPECT_NE(r.err.find("FEHLER: Konnte keine Befehle finden, habe nichts ausgefuehrt."),
              std::string::npos)
        << r.err;
}

}  // namespace
