// The -cr report writer: the text forms of orders and output lines, the
// Konfiguration mark, the COMMANDS blocks, script tags folded into the
// blocks, blocks the model lacks, an unreadable report, UTF-8 reports; and
// the round trip through the program: a real report written with a script's
// effects reads back with the same regions and units and the changed
// orders.
#include "template/report_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "driver/program_runner.h"
#include "fixture_reports.h"
#include "output/output_channel.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/loader_test_support.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/report_set.h"
#include "report/schiff.h"
#include "template/passes.h"
#include "text/utf8.h"
#include "template/report_strings.h"

namespace tavelin {
namespace {

using testing::readFile;

const std::string kFixtures = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/report_output/";

TEST(ReportStrings, Forms) {
    struct Case {
        std::function<std::string(std::string_view)> form;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // Orders keep their quotes and blanks; only the escapes are added.
        {[](std::string_view t) { return reportStringText(t, false); },
         "ZAUBERE \"Gesang der Melancholie\"", "ZAUBERE \\\"Gesang der Melancholie\\\""},
        {[](std::string_view t) { return reportStringText(t, false); },
         "BOTSCHAFT REGION \"a \\\"b\\\" c\\\\\"",
         "BOTSCHAFT REGION \\\"a \\\\\\\"b\\\\\\\" c\\\\\\\\\\\""},
        // Output lines lose only what ends them.
        {[](std::string_view t) { return outputLineText(t, false); }, "  // A \"b\tc\"d \r\n",
         "  // A \\\"b\tc\\\"d"},
        {[](std::string_view t) { return outputLineText(t, true); },
         "BENENNE EINHEIT \"Gro\xDF"
         "e\" ",
         "BENENNE EINHEIT \\\"Gro\xC3\x9F"
         "e\\\""},
        {escapeReportString, "a\\b\"c", "a\\\\b\\\"c"},
        {[](std::string_view t) { return reportStringText(t, false); }, "x\ny\"", "x y\\\""},
        {[](std::string_view t) { return reportStringText(t, true); },
         "Stra\xDF"
         "e",
         "Stra\xC3\x9F"
         "e"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.form(c.in), c.out) << c.in;
}

class ReportOutput : public testing::LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        load(kFixtures + "small.cr");
    }
    void load(const std::string& file) {
        base_ = readReport(file).report;
        ASSERT_NE(base_, nullptr);
    }
    void loadText(const char* name, const std::string& text) { load(writeReport(name, text)); }

    // Writes the report the way a -cr template hands over: "tavelin" is
    // parked as "tavelin_backup" and must come back.
    std::string written(bool expectOk = true) {
        OutputChannel* parked = createMemory();
        registerChannel("tavelin_backup", parked);
        EXPECT_EQ(tavelin::writeReport(*base_), expectOk);
        EXPECT_EQ(registeredChannel("tavelin"), parked);
        EXPECT_EQ(registeredChannel("tavelin_backup"), nullptr);
        return parked->captured();
    }
    // The lines the written report gives the unit between its COMMANDS
    // header and the next block.
    std::string commandsOf(const std::string& text, int number) {
        const size_t unit = text.find("EINHEIT " + std::to_string(number) + "\n");
        const size_t start = text.find("COMMANDS\n", unit) + 9;
        size_t end = start;
        while (end < text.size() && !(text[end] >= 'A' && text[end] <= 'Z'))
            end = text.find('\n', end) + 1;
        return text.substr(start, end - start);
    }
    CEinheit& unit(int32_t number) { return *base_->units.at(number); }

    CReport* base_ = nullptr;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST_F(ReportOutput, CopiesTheReportWithMarkAndCommands) {
    // Nothing changed: the Konfiguration tag is replaced in place, unit 101
    // keeps its order and comment, and unit 102's empty COMMANDS block stays
    // empty (an empty string would read back as an empty order).
    const std::string original = readFile(kFixtures + "small.cr");
    EXPECT_EQ(written(),
              replaced(original, "\"Standard\";Konfiguration", "\"Tavelin\";Konfiguration"));
}

TEST_F(ReportOutput, MarkGoesBeforeTheFirstLongHeaderOrReplacesAnyCaseOfTheTag) {
    // Short lines are never tested; a long string line is no block header.
    const std::string regions = "REGION 1000 1000\n\"Ebene\";Terrain\n";
    struct Case {
        const char* version;
        std::string expected;
    };
    const Case cases[] = {
        {"VERSION 66\n\"Eressea\";Spiel\n\"Eressea lang, lang\";Spiel\nPARTEI 7\n",
         "VERSION 66\n\"Eressea\";Spiel\n\"Eressea lang, lang\";Spiel\nPARTEI 7\n"
         "\"Tavelin\";Konfiguration\n" +
             regions},
        {"VERSION 66\n\"Eressea\";Spiel\n\"Standard\" ; KONFIGURATION\nPARTEI 7\n",
         "VERSION 66\n\"Eressea\";Spiel\n\"Tavelin\";Konfiguration\nPARTEI 7\n" + regions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        loadText("mark.cr", c.version + regions);
        EXPECT_EQ(written(), c.expected);
    }
}

TEST_F(ReportOutput, CommandsOfAUnit) {
    struct Case {
        const char* name;
        std::function<void(CEinheit&)> change;
        const char* commands;
    };
    const Case cases[] = {
        {"output replaces the emptied order",
         [](CEinheit& u) {
             u.orders.edit().setElement(CValue(0), CValue(""));
             u.comments.appendLine("BENENNE EINHEIT \"Hans Wurst\"");
         },
         "\"// Kommentar\"\n\"BENENNE EINHEIT \\\"Hans Wurst\\\"\"\n"},
        {"orders as they stand, quotes and backslashes escaped",
         [](CEinheit& u) {
             u.orders.edit().setElement(CValue(0), CValue("BENENNE EINHEIT \"Hans  Wurst\""));
             u.orders.edit().setElement(CValue(1), CValue("BESCHREIBE \"a \\ b\""));
         },
         "\"BENENNE EINHEIT \\\"Hans  Wurst\\\"\"\n\"BESCHREIBE \\\"a \\\\ b\\\"\"\n"},
        {"without output an empty order stays, as the template shows it",
         [](CEinheit& u) { u.orders.edit().setElement(CValue(0), CValue("")); },
         "\"\"\n\"// Kommentar\"\n"},
        {"-rc: every order, the empty one too, then the output",
         [](CEinheit& u) {
             settings().switches.add(Switch::KeepReportOrders);
             u.orders.edit().setElement(CValue(0), CValue(""));
             u.comments.appendLine("LERNE Taktik");
         },
         "\"\"\n\"// Kommentar\"\n\"LERNE Taktik\"\n"},
        {"--fullcom, an indented comment counts as a comment",
         [](CEinheit& u) {
             settings().switches.add(Switch::PersistentComments);
             u.orders.edit().setElement(CValue(1), CValue("  // eingerueckt"));
             u.comments.appendLine("  // eingerueckt");
             u.comments.edit().setChanged(false);
         },
         "\"  // eingerueckt\"\n\"ARBEITE\"\n"},
        {"--fullcom, output unchanged: output, then the ordinary orders",
         [](CEinheit& u) {
             settings().switches.add(Switch::PersistentComments);
             u.comments.appendLine("// Kommentar");
             u.comments.edit().setChanged(false);
         },
         "\"// Kommentar\"\n\"ARBEITE\"\n"},
        {"--fullcom, a script added a comment only: output, then the ordinary orders",
         [](CEinheit& u) {
             settings().switches.add(Switch::PersistentComments);
             u.comments.appendLine("// Kommentar");
         },
         "\"// Kommentar\"\n\"ARBEITE\"\n"},
        {"--fullcom, a script wrote an order: the output alone",
         [](CEinheit& u) {
             settings().switches.add(Switch::PersistentComments);
             u.comments.appendLine("// Kommentar");
             u.comments.appendLine("LERNE Reiten");
         },
         "\"// Kommentar\"\n\"LERNE Reiten\"\n"},
        {"--fullcom without output",
         [](CEinheit&) { settings().switches.add(Switch::PersistentComments); }, "\"ARBEITE\"\n"},
    };
    const std::string original = readFile(kFixtures + "small.cr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().switches.clear();
        load(kFixtures + "small.cr");
        c.change(unit(101));
        const std::string text = written();
        EXPECT_EQ(commandsOf(text, 101), c.commands);
        EXPECT_EQ(commandsOf(text, 102), "");
    }
}

TEST_F(ReportOutput, UnitWithoutCommandsBlockGetsOneForItsOutput) {
    unit(104).comments.appendLine("LERNE \"Hieb waffen\"");
    EXPECT_NE(written().find("TALENTE\n30 1;Hiebwaffen\nCOMMANDS\n\"LERNE \\\"Hieb waffen\\\"\"\n"
                             "REGION 1 0 1\n"),
              std::string::npos);
}

TEST_F(ReportOutput, ScriptTagsReplaceOrFollowTheTagLines) {
    base_->regions().at({0, 0, 0})->setAttribute("!Bauern", CValue(120));
    base_->buildings.at(20)->setAttribute(
        "!Gr\xF6\xDF"
        "e",
        CValue(11));
    base_->ships.at(30)->setAttribute("!Kurs", CValue(2.7));
    unit(101).setAttribute("!Name", CValue("Hans \"der\" Gro\xDF"
                                           "e"));
    unit(101).setAttribute("!Notiz", CValue("neu"));
    const std::string text = written();
    EXPECT_NE(text.find("\"Mitte\";Insel\n120;Bauern\nBURG 20\n\"Burg\";Typ\n\"Feste\";Name\n"
                        "11;Groesse\nSCHIFF 30\n\"Boot\";Typ\n\"Kahn\";Name\n2;Kurs\n"
                        "EINHEIT 101\n\"Hans \\\"der\\\" Gro\xDF"
                        "e\";Name\n7;Partei\n1;Anzahl\n"
                        "\"Menschen\";Typ\n\"neu\";Notiz\nCOMMANDS\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("100;Bauern"), std::string::npos);
}

// A report read with -mr offsets keeps its file's coordinates: the tags go
// into the block of the region they belong to, not into the one whose file
// coordinates equal the region's moved ones.
TEST_F(ReportOutput, ScriptTagsOfAShiftedReportGoToTheirRegion) {
    settings().offsetX = 2;
    settings().offsetY = -1;
    loadText("shifted.cr",
             "VERSION 66\n\"Eressea\";Spiel\n550;Runde\nPARTEI 7\n\"geheim\";Passwort\n"
             "REGION 0 0\n\"Ebene\";Terrain\n100;Bauern\n"
             "REGION 2 -1\n\"Wald\";Terrain\n50;Bauern\n");
    ASSERT_EQ(base_->regions().at({2, -1, 0})->terrainName(), "Ebene");
    base_->regions().at({2, -1, 0})->setAttribute("!Bauern", CValue(120));
    const std::string text = written();
    EXPECT_NE(text.find("REGION 0 0\n\"Ebene\";Terrain\n120;Bauern\n"
                        "REGION 2 -1\n\"Wald\";Terrain\n50;Bauern\n"),
              std::string::npos)
        << text;
}

TEST_F(ReportOutput, BlocksTheModelLacksPassUnchanged) {
    // The file now holds a unit, building and ship the loaded report does
    // not know; their blocks, COMMANDS included, are copied as they are.
    const std::string extra =
        "REGION 5 5\n\"Wald\";Terrain\nBURG 77\n\"Burg\";Typ\nSCHIFF 78\n\"Boot\";Typ\n"
        "EINHEIT 999\n7;Partei\nCOMMANDS\n\"LERNE Hiebwaffen\"\n\"\"\n";
    base_->fileName = writeReport("other.cr", readFile(kFixtures + "small.cr") + extra);
    EXPECT_TRUE(written().ends_with(extra));
}

TEST_F(ReportOutput, UnreadableReportIsReported) {
    base_->fileName = path("fehlt.cr").string();
    const uint32_t counted = errorCount() + warningCount();
    EXPECT_EQ(written(false), "");
    EXPECT_NE(err().find("Auf die Report-Datei kann nicht zugegriffen werden!"), std::string::npos);
    EXPECT_EQ(errorCount() + warningCount(), counted);
}

TEST_F(ReportOutput, Utf8ReportGetsEncodedTexts) {
    // Tags from the file are looked up decoded and written as they stood;
    // texts from the model are encoded.
    loadText("utf8.cr",
             "VERSION 66\n\"UTF-8\";charset\n550;Runde\nPARTEI 7\nREGION 0 0\n"
             "\"Gr\xC3\xBCnau\";Name\n5;Gr\xC3\xB6\xC3\x9F"
             "e\n"
             "EINHEIT 1\n7;Partei\nCOMMANDS\n\"ARBEITE\"\n");
    base_->regions().at({0, 0, 0})->setAttribute(
        "!Gr\xF6\xDF"
        "e",
        CValue("Stra\xDF"
               "e"));
    base_->regions().at({0, 0, 0})->setAttribute("!B\xE4r", CValue(1));
    base_->units.at(1)->orders.edit().setElement(CValue(0),
                                                 CValue("BENENNE EINHEIT \"M\xFCller\""));
    EXPECT_EQ(written(),
              "VERSION 66\n\"UTF-8\";charset\n550;Runde\nPARTEI 7\nREGION 0 0\n"
              "\"Gr\xC3\xBCnau\";Name\n\"Stra\xC3\x9F"
              "e\";Gr\xC3\xB6\xC3\x9F"
              "e\n1;B\xC3\xA4r\n"
              "EINHEIT 1\n7;Partei\nCOMMANDS\n\"BENENNE EINHEIT \\\"M\xC3\xBCller\\\"\"\n");
}

// --- through the program ------------------------------------------------

// The copies are read back here with the shipped configuration, as the
// program reads them; the script's tag is no tag the configuration knows.
class ReportOutputRun : public testing::ProgramTest {
  protected:
    ReportOutputRun() : ProgramTest("tavelin_cr_") {}
    void SetUp() override {
        ProgramTest::SetUp();
        saved_ = settings();
        savedPath_ = configurationPath();
        settings().switches.add(Switch::NoUnknownTagWarnings);
        setConfigurationPath(kData + "tavelin.cfg");
        resetHierarchy();
        loadHierarchy(kData + "tavelin.cfg");
        // The test reads reports itself; run alone it must not depend on an
        // earlier test having installed the loader.
        setReportLoader(&load);
    }
    void TearDown() override {
        testing::resetReadingState();
        setConfigurationPath(savedPath_);
        settings() = saved_;
        ProgramTest::TearDown();
    }

    const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";
    RunSettings saved_;
    std::string savedPath_;
};

// What a report keeps of its units, for comparing a report with its copy.
struct UnitView {
    std::string name, race;
    int32_t faction = 0, persons = 0;
    std::vector<std::string> orders;  // empty ones dropped
    std::string note;                 // the tag "Notiz"
    bool operator==(const UnitView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const UnitView& unit) {
    out << unit.name << " (" << unit.faction << ", " << unit.persons << " " << unit.race
        << ", Notiz '" << unit.note << "'):";
    for (const std::string& order : unit.orders) out << " [" << order << "]";
    return out;
}

std::vector<std::string> nonEmpty(const CValArray& orders) {
    std::vector<std::string> lines;
    for (const CValue& order : orders.lines())
        if (!order.text().empty()) lines.push_back(order.text());
    return lines;
}

UnitView viewOf(const CEinheit& unit) {
    return {unit.name,
            unit.race,
            unit.faction,
            unit.persons,
            nonEmpty(unit.orders),
            unit.attribute("Notiz").text()};
}

// The copy as the script makes it: own units (traitors aside) keep only
// their comment orders, learn and carry the note.
UnitView expectedCopy(const CEinheit& unit, int32_t faction) {
    UnitView view = viewOf(unit);
    std::vector<std::string> orders;
    const bool scripted = unit.faction == faction && unit.traitor == 0;
    for (const std::string& order : view.orders) {
        const size_t at = order.find_first_not_of(" \t");
        if (!scripted || (at != std::string::npos && (order[at] == '/' || order[at] == ';')))
            orders.push_back(order);
    }
    if (scripted) {
        orders.push_back("LERNE Wahrnehmung");
        view.note = "gesehen";
    }
    view.orders = orders;
    return view;
}

TEST_F(ReportOutputRun, RealReportsReadBackWithTheScriptsEffects) {
    std::string missing;
    for (const std::string report :
         {testing::ownReport("1205-evev.cr"), testing::sharedReport("tc002-481-bsp.cr"),
          testing::sharedReport("tc003-astralmerge.cr")}) {
        SCOPED_TRACE(report);
        if (testing::sharedReportMissing(report)) {
            missing += " " + report;
            continue;
        }
        const testing::RunResult r =
            runProgram({"--cfgpath", kData, "-q", "-cr", "-i", kFixtures + "round_trip.tav", "-o",
                        path("copy.cr"), "-map", path("map.cr"), report});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("FEHLER"), std::string::npos) << r.err;

        CReport original(report);
        CReport copy(path("copy.cr"));
        ASSERT_TRUE(original.loaded && copy.loaded);
        EXPECT_EQ(copy.configurationName, "Tavelin");
        EXPECT_EQ(copy.turn, original.turn);
        EXPECT_EQ(copy.factionNumber, original.factionNumber);
        ASSERT_EQ(copy.regions().size(), original.regions().size());
        for (const auto& [at, region] : original.regions().byCoordinates()) {
            const CRegion* again = copy.regions().at(at);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->name, region->name);
            EXPECT_EQ(again->terrainName(), region->terrainName());
        }
        ASSERT_EQ(copy.units.size(), original.units.size());
        size_t scripted = 0;
        for (const auto& [number, unit] : original.units) {
            const UnitView expected = expectedCopy(*unit, original.factionNumber);
            EXPECT_EQ(viewOf(*copy.units.at(number)), expected) << "unit " << number;
            scripted += expected.note.empty() ? 0 : 1;
        }
        EXPECT_GT(scripted, 0u);

        // The map holds every region the report describes, without the
        // password.
        const std::string map = readFile(path("map.cr"));
        EXPECT_TRUE(map.starts_with("\xEF\xBB\xBFVERSION ") || map.starts_with("VERSION ")) << map;
        EXPECT_EQ(map.find("Passwort"), std::string::npos);
        CReport mapReport(path("map.cr"));
        std::set<Coordinates> described, mapped;
        for (const auto& [at, region] : original.regions().byCoordinates())
            if (region->kind != CRegion::kNeighbourOnly) described.insert(at);
        for (const auto& [at, region] : mapReport.regions().byCoordinates()) mapped.insert(at);
        EXPECT_EQ(mapped, described);
    }
    if (!missing.empty()) GTEST_SKIP() << "third-party reports not beside the checkout:" << missing;
}

// --- the round trip of the orders ----------------------------------------

std::vector<std::string> allOrders(const CEinheit& unit) {
    std::vector<std::string> lines;
    for (const CValue& order : unit.orders.lines()) lines.push_back(order.text());
    return lines;
}

// The order lines the template shows for each own unit, by its number as the
// template writes it. A cut order (a backslash at the end, the rest four more
// blanks in) is joined again.
// The template of a UTF-8 report is UTF-8 and begins with a byte order
// mark; the orders are compared in the program's own character set.
std::map<std::string, std::vector<std::string>> templateOrders(const std::string& file) {
    const bool utf8 = file.starts_with("\xEF\xBB\xBF");
    const std::string text = utf8 ? decodeUtf8(std::string_view(file).substr(3)) : file;
    std::map<std::string, std::vector<std::string>> units;
    std::vector<std::string>* current = nullptr;
    bool continued = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.starts_with("  EINHEIT ")) {
            current = &units[line.substr(10, line.find(';') - 10)];
            continued = false;
        } else if (!line.empty() && !line.starts_with("  ")) {
            current = nullptr;  // a region, a separator, the end
        } else if (current && line.starts_with("    ")) {
            std::string order = line.substr(continued ? 8 : 4);
            const bool cut = order.ends_with("\\");
            if (cut) order.pop_back();
            if (continued)
                current->back() += order;
            else
                current->push_back(order);
            continued = cut;
        }
    }
    return units;
}

std::vector<std::string> withoutTrailingBlanks(std::vector<std::string> lines) {
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return lines;
}

// Unchanged by scripts, a unit's orders come back as they were; --fullcom
// puts the comments first, as the template does, and leaves out empty lines.
std::vector<std::string> unscriptedCopy(const std::vector<std::string>& orders, bool fullcom) {
    if (!fullcom) return orders;
    std::vector<std::string> comments, others;
    for (const std::string& order : orders) {
        if (isCommentOrder(order))
            comments.push_back(order);
        else if (!order.empty())
            others.push_back(order);
    }
    comments.insert(comments.end(), others.begin(), others.end());
    return comments;
}

bool hasMetaCommand(const std::vector<std::string>& orders) {
    return std::any_of(orders.begin(), orders.end(), isMetaCommandLine);
}

// Whether `part` appears in `whole` in its order.
bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    auto at = whole.begin();
    for (const std::string& line : part) {
        at = std::find(at, whole.end(), line);
        if (at == whole.end()) return false;
        ++at;
    }
    return true;
}

// Reads the report, writes it with -cr and reads that back: every own unit
// has the orders its template shows, and those are its orders from the
// report, comments and meta-commands included, unless a meta-command
// changed them; then its plain comments still stand in their order and
// every meta-command is still there. Other units keep their orders.
class OrdersRoundTrip : public ReportOutputRun {
  protected:
    void check(const std::string& report) {
        for (const bool fullcom : {false, true}) {
            SCOPED_TRACE(report + (fullcom ? " --fullcom" : ""));
            std::vector<std::string> args = {"--cfgpath", kData, "-q", "-pw", "x", "-w", "1000"};
            if (fullcom) args.push_back("--fullcom");
            std::vector<std::string> crArgs = args;
            args.insert(args.end(), {"-o", path("template.txt"), report});
            crArgs.insert(crArgs.end(), {"-cr", "-o", path("copy.cr"), report});
            const testing::RunResult shown = runProgram(args);
            ASSERT_EQ(shown.exitCode, 0) << shown.err;
            const testing::RunResult written = runProgram(crArgs);
            ASSERT_EQ(written.exitCode, 0) << written.err;
            const auto shownOrders = templateOrders(readFile(path("template.txt")));

            CReport original(report);
            CReport copy(path("copy.cr"));
            ASSERT_TRUE(original.loaded && copy.loaded);
            ASSERT_EQ(copy.units.size(), original.units.size());
            size_t own = 0;
            for (const auto& [number, unit] : original.units) {
                SCOPED_TRACE("unit " + numberText(number, original.unitBase));
                const std::vector<std::string> before = allOrders(*unit);
                const std::vector<std::string> after = allOrders(*copy.units.at(number));
                if (unit->faction != original.factionNumber) {
                    EXPECT_EQ(after, before);
                    continue;
                }
                ++own;
                const auto found = shownOrders.find(numberText(number, original.unitBase));
                ASSERT_NE(found, shownOrders.end());
                // The report drops the blank that ends a script's line.
                EXPECT_EQ(withoutTrailingBlanks(after), withoutTrailingBlanks(found->second));
                if (!hasMetaCommand(before)) {
                    EXPECT_EQ(after, unscriptedCopy(before, fullcom));
                    continue;
                }
                std::vector<std::string> comments;
                size_t metaCommands = 0;
                for (const std::string& order : before) {
                    if (isMetaCommandLine(order))
                        ++metaCommands;
                    else if (isCommentOrder(order))
                        comments.push_back(order);
                }
                EXPECT_TRUE(isSubsequence(comments, after));
                EXPECT_EQ(std::count_if(after.begin(), after.end(), isMetaCommandLine),
                          static_cast<std::ptrdiff_t>(metaCommands));
            }
            EXPECT_EQ(own, shownOrders.size());
        }
    }
};

TEST_F(OrdersRoundTrip, ProjectReports) {
    for (const std::string& name :
         {"tests/fixtures/report_output/orders.cr", "examples/beispiel.cr",
          "tests/fixtures/reports/1204-evev.cr", "tests/fixtures/reports/1205-evev.cr",
          "tests/fixtures/reports/1205-17hg.cr", "tests/fixtures/reports/1205-yyno.cr"})
        check(std::string(TAVELIN_SOURCE_DIR) + "/" + name);
}

TEST_F(OrdersRoundTrip, ThirdPartyReports) {
    const std::string shared = TAVELIN_SHARED_FIXTURES;
    if (!std::filesystem::exists(shared + "/tc001-550-bsp.cr"))
        GTEST_SKIP() << "the third-party reports in " << shared << " are not there";
    for (const char* name : {"tc001-550-bsp.cr", "tc001-550-expl.cr", "tc002-481-bsp.cr",
                             "tc003-astralmerge.cr", "tc006-550-expl.cr"})
        check(shared + "/" + name);
}

}  // namespace
}  // namespace tavelin
