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

namespace {

namespace fs = std::filesystem;

using tavelin::testing::readFile;
using tavelin::testing::RunResult;
using Result = tavelin::testing::RunResult;

const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";
const std::string kShared = TAVELIN_SHARED_FIXTURES;
const std::string kPasses = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/passes/";
const std::string kExample = std::string(TAVELIN_SOURCE_DIR) + "/examples/beispiel.cr";

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The faction's units, the regions that hold them and their plain orders
// (ASCII, not comments), read straight from the report file.
struct OwnUnits {
    size_t units = 0, regions = 0;
    std::vector<std::string> orders;
};
OwnUnits ownUnitsOf(const std::string& reportFile) {
    std::ifstream in(reportFile, std::ios::binary);
    std::string faction, line;
    bool inUnit = false, ownUnit = false, inOrders = false, regionCounted = false;
    OwnUnits own;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool header = !line.empty() && line[0] >= 'A' && line[0] <= 'Z';
        if (header) {
            if (faction.empty() && line.rfind("PARTEI ", 0) == 0) faction = line.substr(7);
            if (line.rfind("REGION ", 0) == 0) regionCounted = false;
            const bool unitHeader = line.rfind("EINHEIT ", 0) == 0;
            if (unitHeader || !inUnit) ownUnit = false;
            inUnit = unitHeader || (inUnit && line.find(' ') == std::string::npos);
            inOrders = ownUnit && line == "COMMANDS";
        } else if (inUnit && line == faction + ";Partei") {
            ownUnit = true;
            ++own.units;
            if (!regionCounted) ++own.regions;
            regionCounted = true;
        } else if (inOrders && line.size() > 2 && line.front() == '"' && line.back() == '"') {
            const std::string order = line.substr(1, line.size() - 2);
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
        args.insert(args.begin(), {"--cfgpath", kData});
        return runProgram(std::move(args), {}, true);
    }
};

bool hasDiagnostics(const std::string& err) {
    for (const char* word : {"Warnung", "FEHLER", "Fehler", "Warning", "Error"})
        if (err.find(word) != std::string::npos) return true;
    return false;
}

// The lines the game server reads as orders or skips as comments.
bool isOrderFileLine(const std::string& line) {
    for (const char* start :
         {";", " ;", "  ;", "    ", " REGION ", "  EINHEIT ", "ERESSEA ", " NAECHSTER"})
        if (line.rfind(start, 0) == 0) return true;
    return line.empty() || (line[0] == '\n');
}

struct TemplateCase {
    std::string report;
    std::string options;
};

class CompleteTemplate : public TemplateRun, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(CompleteTemplate, IsAnOrderFileWithEveryUnit) {
    const TemplateCase& c = GetParam();
    std::vector<std::string> args = splitWords(c.options);
    args.insert(args.end(), {"-pw", "geheim", c.report});
    Result r = run(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(hasDiagnostics(r.err)) << r.err;
    const OwnUnits own = ownUnitsOf(c.report);
    ASSERT_GT(own.units, 0u);
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("ERESSEA ", 0), 0u) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" \"geheim\"")) << lines[0];
    EXPECT_TRUE(r.out.ends_with("\n NAECHSTER\n\n"));
    EXPECT_EQ(count(r.out, "\n  EINHEIT "), own.units);
    EXPECT_EQ(count(r.out, "\n REGION "), own.regions);
    EXPECT_EQ(count(r.out, "NAECHSTER"), 1u);
    for (const std::string& line : lines) EXPECT_TRUE(isOrderFileLine(line)) << "'" << line << "'";
    // No script replaced anything, so every order of the report is there.
    for (const std::string& order : own.orders)
        EXPECT_NE(r.out.find("\n    " + order + "\n"), std::string::npos) << order;
}

std::vector<TemplateCase> templateCases() {
    const std::vector<std::string> reports = {
        kShared + "/1204-evev.cr",      kShared + "/1205-17hg.cr",
        kShared + "/1205-evev.cr",      kShared + "/1205-yyno.cr",
        kShared + "/tc001-550-bsp.cr",  kShared + "/tc001-550-expl.cr",
        kShared + "/tc002-481-bsp.cr",  kShared + "/tc003-astralmerge.cr",
        kShared + "/tc006-550-expl.cr", kExample};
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
    EXPECT_NE(r.out.find("\n  EINHEIT nr1;  Neue Rekruten [5,50$]\n"
                         "  EINHEIT mb4;  Meister Brannoc [1,480$]\n    LERNE Magie\n"),
              std::string::npos)
        << r.out;
}

TEST_F(TemplateRun, TwoReportsOfOneFactionGiveOneTemplateWithChanges) {
    Result r = run({"-q", "-k", kPasses + "base.cr", kPasses + "old.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(count(r.out, "ERESSEA 7 \"geheim\"\n"), 1u);
    EXPECT_NE(r.out.find(" ; Achtung: CR-Versionswechsel von V64 auf V66!\n\n ; Zugtavelin aus "
                         "Report Runde 11  (November 1)\n ; Personen: 7 (+5), Einheiten: 4 (+3)\n"
                         " ; Punkte: 1000 (125.00% des Durchschnitts, +12.50%)\n"),
              std::string::npos)
        << r.out;
    // -q keeps the trace quiet, except for what always goes there.
    EXPECT_EQ(r.err.find("Achtung"), std::string::npos);
    Result timed = run({kPasses + "base.cr", kPasses + "old.cr"});
    EXPECT_NE(timed.err.find("Achtung: CR-Versionswechsel von V64 auf V66!\n"), std::string::npos);

    Result real =
        run({"-q", "-k", "-pw", "x", kShared + "/1204-evev.cr", kShared + "/1205-evev.cr"});
    EXPECT_EQ(count(real.out, "ERESSEA evev \"x\"\n"), 1u);
    EXPECT_NE(real.out.find("Runde 1205"), std::string::npos);
    // The region table shows changes against turn 1204: signed numbers
    // in their own cells.
    EXPECT_TRUE(std::regex_search(real.out, std::regex("\\|Bauern: +[0-9]+ [+-][0-9]+\\|")))
        << real.out;
}

TEST_F(TemplateRun, TwoFactionsGiveTwoTemplates) {
    const std::string a = kShared + "/tc001-550-bsp.cr", b = kShared + "/tc001-550-expl.cr";
    Result r = run({"-q", "-pw", "geheim", a, b});
    EXPECT_EQ(r.exitCode, 0);
    const size_t first = r.out.find("ERESSEA bsp \"geheim\"\n");
    const size_t second = r.out.find("ERESSEA expL \"geheim\"\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(count(r.out, "\n NAECHSTER\n"), 2u);

    Result one = run({"-q", "-p", "expL", "-pw", "geheim", a, b});
    EXPECT_EQ(count(one.out, "ERESSEA "), 1u);
    EXPECT_NE(one.out.find("ERESSEA expL"), std::string::npos);

    Result none = run({"-q", "-p", "zzz", a, b});
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("FEHLER: Konnte keine Befehle fuer Partei 'zzz' finden, habe nichts "
                            "ausgefuehrt."),
              std::string::npos)
        << none.err;
}

TEST_F(TemplateRun, OutputPatternWritesOneFilePerFaction) {
    Result r = run({"-q", "-pw", "geheim", "-o", "zug_@P_@r.txt", kShared + "/tc001-550-bsp.cr",
                    kShared + "/tc001-550-expl.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("ERESSEA"), std::string::npos);
    const std::string a = readFile(dir_ / "zug_bsp_550.txt");
    const std::string b = readFile(dir_ / "zug_expL_550.txt");
    EXPECT_EQ(a.rfind("ERESSEA bsp \"geheim\"\n", 0), 0u) << a;
    EXPECT_EQ(b.rfind("ERESSEA expL \"geheim\"\n", 0), 0u) << b;
    EXPECT_TRUE(a.ends_with("\n NAECHSTER\n\n"));
    EXPECT_TRUE(b.ends_with("\n NAECHSTER\n\n"));

    Result bad = run({"-q", "-o", "no/such/dir/@p.txt", kShared + "/tc001-550-bsp.cr"});
    EXPECT_NE(bad.out.find("FEHLER: Datei 'no/such/dir/15289.txt' konnte nicht fuer die Ausgabe "
                           "geoeffnet werden!\n"),
              std::string::npos)
        << bad.out;
}

TEST_F(TemplateRun, OutputExtensionNeedsACrReportAndRespectsExistingFiles) {
    fs::copy_file(kShared + "/tc001-550-bsp.cr", dir_ / "zug.CR");
    fs::copy_file(kShared + "/tc001-550-expl.cr", dir_ / "expl.dat");
    Result r = run({"-q", "-pw", "geheim", "-ox", ".txt", "zug.CR"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(readFile(dir_ / "zug.txt").rfind("ERESSEA bsp", 0), 0u);

    Result again = run({"-q", "-ox", "txt", "zug.CR"});
    EXPECT_NE(again.out.find("FEHLER: Datei 'zug.txt' existiert bereits!\n"), std::string::npos)
        << again.out;
    Result forced = run({"-q", "-f", "-pw", "neu", "-ox", "txt", "zug.CR"});
    EXPECT_EQ(forced.out.find("FEHLER"), std::string::npos) << forced.out;
    EXPECT_EQ(readFile(dir_ / "zug.txt").rfind("ERESSEA bsp \"neu\"", 0), 0u);

    Result other = run({"-q", "-ox", "txt", "expl.dat"});
    EXPECT_EQ(other.out, "");
    EXPECT_FALSE(hasDiagnostics(other.err)) << other.err;
    EXPECT_FALSE(fs::exists(dir_ / "expl.txt"));
}

TEST_F(TemplateRun, ReportOutputNeverOverwritesItsOwnBaseReport) {
    fs::copy_file(kShared + "/tc001-550-bsp.cr", dir_ / "zug.cr");
    const std::string before = readFile(dir_ / "zug.cr");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-q", "-cr", "-f", "-ox", "cr", "zug.cr"},
          std::vector<std::string>{"-q", "-cr", "-f", "-o", "./zug.cr", "zug.cr"}}) {
        Result r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find("FEHLER: Datei "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("ist die Eingabedatei 'zug.cr' und kann nicht zugleich Ausgabedatei "
                             "sein!"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(readFile(dir_ / "zug.cr"), before);
    }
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
    // The report's order that the output replaced is gone.
    EXPECT_EQ(r.out.find("    ARBEITE\n    // #after"), std::string::npos);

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
    Result r = run({"-q", "-i", kPasses + "filter.tav", "-pw", "g", kShared + "/tc001-550-bsp.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind(">ERESSEA bsp \"g\"\n>\n> ; ECHECK", 0), 0u) << r.out;
    EXPECT_TRUE(r.out.ends_with("\n> NAECHSTER\n>\n")) << r.out;
    for (const std::string& line : linesOf(r.out)) EXPECT_EQ(line.rfind(">", 0), 0u) << line;
}

TEST_F(TemplateRun, RunTimeLimitEndsTheTemplateLoop) {
    // A limit of 0 seconds has passed at the first look at the clock, so
    // the endless OnInit stops after a fixed number of statements.
    Result r = run({"-q", "--limit-runtime", "0", "-i", kPasses + "endless.tav", "-pw", "g",
                    kShared + "/tc001-550-bsp.cr", kShared + "/tc001-550-expl.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(count(r.out, "ERESSEA "), 1u);
    EXPECT_EQ(r.out.find("NAECHSTER"), std::string::npos);
    EXPECT_NE(r.err.find("FEHLER: Abbruch durch zu lange Skriptlaufzeit nach 0 Sekunden!\n\n"
                         "Es trat 1 Fehler auf!\n"),
              std::string::npos)
        << r.err;
}

TEST_F(TemplateRun, PassesThatAScriptKeepsSettingBackEndAtTheirLimit) {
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
    const std::string clear = "\r" + std::string(70, ' ');
    Result r = run({"-q", "-pi", "-i", kPasses + "inc.tav", kPasses + "base.cr"});
    EXPECT_NE(r.err.find("\n\rEinheiten:   0% - OnInit\rEinheiten:   0% - OnRegion(0,0)" + clear +
                         "\rEinheiten:   0% - OnUnit(1)      \rEinheiten:   0% - [1]            "
                         "\rEinheiten:   0% - EndUnit(1)     \rEinheiten:  25% - EndRegion(0,0)" +
                         clear + "\rEinheiten:  25% - OnRegion(2,0)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("\rEinheiten:  75% \n"), std::string::npos) << r.err;

    Result passes = run({"-q", "-pi", "-mi", "2", "-i", kPasses + "inc.tav", kPasses + "base.cr"});
    EXPECT_NE(passes.err.find("\rPass 2: Einheiten:   0% - OnUnit(1)      \rPass 2: Einheiten:   0%"
                              " - EndUnit(1)     "),
              std::string::npos)
        << passes.err;
    Result plane = run({"-q", "-pi", "-pw", "g", kShared + "/tc003-astralmerge.cr"});
    EXPECT_NE(plane.err.find(",1)\r"), std::string::npos) << plane.err;
}

TEST_F(TemplateRun, ReportWithoutOwnFactionGivesNoTemplate) {
    Result r = run({"-q", kPasses + "anonymous.cr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("FEHLER: Konnte keine Befehle finden, habe nichts ausgefuehrt."),
              std::string::npos)
        << r.err;
}

}  // namespace
