// Unit blocks: the EINHEIT line and its flags, the order rules, order
// wrapping, skills and items, combat status words and foreign units.
#include "template/unit_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/program_runner.h"
#include "output/output_channel.h"
#include "rules/rule_tables.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "template/block_test_support.h"
#include "template/combat_status.h"

namespace tavelin {
namespace {

using testing::blockReportHeader;
using testing::templateFixture;

// The order of the units matters: 103 stands before 104 in Burg 9, so 103 holds places 1 and 2 and
// 104 starts at 3. A TALENTE line gives the points of the whole unit and then the level, so "180
// 3;Tarnung" with two persons is shown as [90]. Unit numbers are printed in base 36: 101 is
// 2*36+29, which gives 2t. Changing a number here changes expected texts all over this suite.
const std::string kRegion =
    "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n500;Bauern\n11;Lohn\n"
    "SCHIFF 7\n\"Kogge\";Name\n\"Boot\";Typ\n102;Kapitaen\n2;Kueste\n5;Groesse\n"
    "BURG 9\n\"Akademie\";Typ\n\"Schule\";Name\n20;Groesse\n103;Besitzer\n50;Unterhalt\n"
    "EINHEIT 101\n\"Hans\";Name\n1;Partei\n1;Anzahl\n\"Menschen\";Typ\n"
    "COMMANDS\n\"ARBEITE\"\n\"// Notiz\"\n\"; alt\"\n\"\"\n"
    "EINHEIT 102\n\"Kapitaen\";Name\n1;Partei\n3;Anzahl\n\"Menschen\";Typ\n\"Goblins\";wahrerTyp\n"
    "7;Schiff\n120;Silber\n1;bewacht\n\"gut\";hp\n1;Kampfstatus\n1;Hunger\n1;Parteitarnung\n"
    "EINHEIT 103\n\"Lehrer\";Name\n1;Partei\n2;Anzahl\n\"Menschen\";Typ\n9;Burg\n"
    "EINHEIT 104\n\"Geist\";Name\n1;Partei\n1;Anzahl\n\"Untote\";Typ\n9;Burg\n"
    "EINHEIT 105\n\"Magier\";Name\n1;Partei\n2;Anzahl\n\"Menschen\";Typ\n2;Tarnung\n10;Aura\n"
    "20;Auramax\nTALENTE\n180 3;Tarnung\n300 5;Magie\n60 1;Reiten\n"
    "EINHEIT 106\n\"Zauberer\";Name\n1;Partei\n1;Anzahl\n\"Menschen\";Typ\n"
    "GEGENSTAENDE\n120;Silber\n2;Pferd\n5;Holz\nSPRUECHE\n\"Feuerball\"\n\"Heilung\"\n"
    "TALENTE\n30 1;Magie\nKAMPFZAUBER 0\n\"Feuerball\";name\n3;level\n"
    "EINHEIT 201\n\"Spaeher\";Name\n2;Partei\n1;Anzahl\n\"Elfen\";Typ\n6000;Silber\n"
    "\"Ein Kundschafter\";Beschr\nGEGENSTAENDE\n3;Holz\nTALENTE\n60 2;Wahrnehmung\n"
    "EINHEIT 202\n\"Dieb\";Name\n-1;Partei\n3;Anzahl\n\"Katzen\";Typ\n"
    "EINHEIT 203\n\"Helfer\";Name\n3;Partei\n2;Anzahl\n\"Zwerge\";Typ\n"
    "EINHEIT 204\n\"Ueberlaeufer\";Name\n2;Partei\n1;Anzahl\n\"Menschen\";Typ\n1;Verraeter\n";

// The previous turn: the magician with less, the scout in the same region,
// the helper next door.
const std::string kPreviousRegions =
    "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n"
    "EINHEIT 105\n\"Magier\";Name\n1;Partei\n2;Anzahl\n\"Menschen\";Typ\n12;Aura\n20;Auramax\n"
    "TALENTE\n180 3;Tarnung\n240 4;Magie\n"
    "EINHEIT 201\n\"Spaeher\";Name\n2;Partei\n1;Anzahl\n\"Elfen\";Typ\n"
    "REGION 1 0\n\"Wald\";Terrain\n"
    "EINHEIT 203\n\"Helfer\";Name\n3;Partei\n2;Anzahl\n\"Zwerge\";Typ\n";

class UnitBlockTest : public testing::BlockTest {
  protected:
    // The region is looked up after base() has loaded the report, because region() needs that
    // report in place.
    void SetUp() override {
        BlockTest::SetUp();
        // Wide enough that the expected info lines stay on one line; tests that want order
        // wrapping lower the order width themselves.
        settings().infoLineWidth = 200;
        settings().orderLineWidth = 100;
        base(blockReportHeader() + kRegion);
        context_.currentRegion = &region(0, 0);
    }
    CReport& previousTurn() { return previous(blockReportHeader(66, 299) + kPreviousRegions); }
    // Reading text() does not empty it: a test that writes a second unit after this call finds
    // both blocks in the next text(). Tests that need each block alone open their own
    // ChannelCapture.
    std::string unitBlock(int32_t number, CReport* before = nullptr) {
        writeUnitBlock(context_, unit(number), before);
        return text();
    }
    std::string foreignBlock(int32_t number, CReport* before = nullptr) {
        writeForeignUnitBlock(context_, unit(number), before);
        return text();
    }
};

// --- order wrapping ---

// The game joins a line that ends in a backslash with the next line as it
// stands. Joining the written lines that way (after the template's indent
// of the first line) must give back the order exactly.
std::string joinedAsTheGameReads(const std::string& written) {
    std::string joined;
    size_t at = 0;
    bool first = true;
    while (at < written.size()) {
        const size_t end = written.find('\n', at);
        std::string line = written.substr(at, end - at);
        at = end + 1;
        if (first) line.erase(0, 4);
        first = false;
        const bool continued = !line.empty() && line.back() == '\\';
        if (continued) line.pop_back();
        joined += line;
        if (!continued) break;
    }
    return at == written.size() ? joined : "<text after the order's last line>";
}

std::vector<std::string> writtenLines(const std::string& written) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < written.size();) {
        const size_t end = written.find('\n', at);
        lines.push_back(written.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(OrderWrapping, JoinedLinesGiveBackTheOrder) {
    std::string words = "BESCHREIBE EINHEIT \"Ein";
    while (words.size() < 260) words += " Wort" + std::to_string(words.size());
    words += "\"";
    const std::string orders[] = {
        words,
        "BENENNE EINHEIT \"" + std::string(130, 'n') + "\"",
        "BESCHREIBE EINHEIT \"a   b    c     d" + std::string(40, ' ') +
            "e f g h i j k l m n o p q "
            "r s t u v w x y z Kommentar Kommentar Kommentar Kommentar\"",
        "BESCHREIBE PRIVAT \"// #after 4 { LERNE Hiebwaffen }; // #every 3 1 { MACHE Eisen } "
        "und ein langer Text, der weit \\\" \\\\ \\u00fcber die Breite hinaus geht\"",
        "LERNE " + std::string(60, 'x') + "\\\\" + std::string(60, 'y') + "\\" +
            std::string(60, 'z'),
        // (An order that ends in a backslash would run into the next line
        // whether it is wrapped or not.)
        std::string(200, '\\') + "x",
    };
    for (const std::string& order : orders) {
        for (int width : {40, 41, 57, 60, 100}) {
            ChannelCapture out("tavelin");
            writeWrappedOrder(order, width);
            const std::string written = out.text();
            const std::vector<std::string> lines = writtenLines(written);
            EXPECT_EQ(joinedAsTheGameReads(written), order) << width << "\n" << written;
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0].substr(0, 4), "    ");
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                EXPECT_LE(line.size(), static_cast<size_t>(width)) << line;
                if (i + 1 == lines.size()) break;
                // A continued line ends in the game's backslash, and no
                // backslash of the order stands before it unpaired (it
                // would make the continuation mark a literal backslash).
                const std::string segment =
                    line.substr(i == 0 ? 4 : 0, line.size() - (i == 0 ? 5 : 1));
                size_t run = 0;
                while (run < segment.size() && segment[segment.size() - 1 - run] == '\\') ++run;
                EXPECT_EQ(run % 2, 0u) << line;
                // A segment is cut inside a word only when the line has no
                // blank to cut at; a blank cut keeps the blank on the line.
                if (segment.back() != ' ')
                    EXPECT_EQ(segment.find(' ', 1), std::string::npos) << line;
                // The cut is as late as the width allows: the next line's
                // first word does not fit behind it.
                const std::string& next = lines[i + 1];
                const size_t word = next.find(' ');
                if (segment.back() == ' ' && word != std::string::npos)
                    EXPECT_GT(line.size() + word + 1, static_cast<size_t>(width)) << line;
            }
        }
    }
}

TEST(OrderWrapping, LinesFillTheWidthAndAreNotIndentedWhenContinued) {
    const std::string x(100, 'x');
    struct Case {
        std::string order;
        int width;
        std::string expected;
    };
    const Case cases[] = {
        // 35 behind the indent, then 39 and the rest, each line 40 wide.
        {x, 40,
         "    " + std::string(35, 'x') + "\\\n" + std::string(39, 'x') + "\\\n" +
             std::string(26, 'x') + "\n"},
        // The blank stays at the end of the line it ends.
        {std::string(34, 'a') + " " + std::string(20, 'b'), 40,
         "    " + std::string(34, 'a') + " \\\n" + std::string(20, 'b') + "\n"},
        {"LERNE Hiebwaffen Kommentar Kommentar Kommentar", 40,
         "    LERNE Hiebwaffen Kommentar \\\nKommentar Kommentar\n"},
        // Exactly the width behind the indent fits; one more is cut.
        {std::string(36, 'c'), 40, "    " + std::string(36, 'c') + "\n"},
        {std::string(37, 'c'), 40,
         "    " + std::string(35, 'c') + "\\\n" + std::string(2, 'c') + "\n"},
        {"", 40, "    \n"},
    };
    for (const Case& c : cases) {
        ChannelCapture out("tavelin");
        writeWrappedOrder(c.order, c.width);
        EXPECT_EQ(out.text(), c.expected) << c.order;
    }
}

// The long orders of a fixture, written by the program at several order
// widths, with and without -pm: each comes back whole when the lines are
// joined as the game joins them.
class LongOrders : public ::tavelin::testing::ProgramTest {
  protected:
    LongOrders() : ProgramTest("tavelin_long_orders_") {}
};

// The strings of a report's lines that end in `tag` (or, for an empty tag,
// the plain string lines), unescaped.
std::vector<std::string> reportStrings(const std::string& report, const std::string& tag) {
    std::vector<std::string> strings;
    size_t at = 0;
    while (at < report.size()) {
        const size_t end = report.find('\n', at);
        std::string line = report.substr(at, end - at);
        at = end == std::string::npos ? report.size() : end + 1;
        const std::string tail = tag.empty() ? "\"" : "\";" + tag;
        if (line.size() < tail.size() + 1 || line[0] != '"' || !line.ends_with(tail)) continue;
        line = line.substr(1, line.size() - 1 - tail.size());
        std::string text;
        for (size_t i = 0; i < line.size(); ++i) text += line[i] == '\\' ? line[++i] : line[i];
        strings.push_back(text);
    }
    return strings;
}

TEST_F(LongOrders, ComeBackWholeWhenJoinedAsTheGameDoes) {
    const std::string fixture = templateFixture("long_orders.cr");
    const std::string report = ::tavelin::testing::readFile(fixture);
    std::vector<std::string> orders = reportStrings(report, "");
    std::erase(orders, "// #default");
    ASSERT_EQ(orders.size(), 4u);
    std::vector<std::string> privateOrders;
    for (const std::string& text : reportStrings(report, "privat"))
        privateOrders.push_back("BESCHREIBE PRIVAT \"" + text + "\"");
    ASSERT_EQ(privateOrders.size(), 2u);
    for (const bool pm : {false, true}) {
        for (int width : {40, 57, 100}) {
            std::vector<std::string> args = {"--cfgpath",
                                             std::string(TAVELIN_SOURCE_DIR) + "/data/",
                                             "-q",
                                             "-pw",
                                             "geheim",
                                             "-wc",
                                             std::to_string(width)};
            if (pm) args.push_back("-pm");
            args.push_back(fixture);
            const ::tavelin::testing::RunResult r = runProgram(args);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            // The orders of the template, continued lines joined.
            std::vector<std::string> joined;
            size_t continued = 0;
            bool joining = false;
            for (const std::string& line : writtenLines(r.out)) {
                std::string part = line;
                if (joining) {
                    EXPECT_LE(line.size(), static_cast<size_t>(width)) << line;
                } else {
                    if (!line.starts_with("    ")) continue;
                    part.erase(0, 4);
                    joined.emplace_back();
                }
                joining = !part.empty() && part.back() == '\\';
                if (joining) {
                    part.pop_back();
                    ++continued;
                    EXPECT_LE(line.size(), static_cast<size_t>(width)) << line;
                }
                joined.back() += part;
            }
            EXPECT_GT(continued, 0u);
            // Without -pm the meta-commands write the orders again, wrapped;
            // with it the report's orders stay as they are and the private
            // descriptions come back beside them.
            std::vector<std::string> expected = orders;
            if (pm) expected.insert(expected.end(), privateOrders.begin(), privateOrders.end());
            for (const std::string& order : expected)
                EXPECT_NE(std::find(joined.begin(), joined.end(), order), joined.end())
                    << (pm ? "-pm " : "") << width << ": " << order << "\n"
                    << r.out;
        }
    }
}

// --- the EINHEIT line ---

TEST_F(UnitBlockTest, HeaderCarriesFlagsAndStatusTexts) {
    struct Case {
        int32_t unit;
        bool commented;
        const char* expected;
    };
    const Case cases[] = {
        {102, false, "  EINHEIT 2u;  Kapitaen [3,120$,S:7]\n"},
        {102, true,
         "\n  EINHEIT 2u;  Kapitaen [3,120$,S:7] Menschen, parteigetarnt, bewacht, gut, vorne, "
         "hungert\n  ; Kapitaen von Kogge (7) , auslaufen nach Osten\n"},
        // The owner of a building with upkeep; the commented template adds
        // place and capacity.
        {103, false, "  EINHEIT 2v;  Lehrer [2,0$,U50]\n"},
        {103, true, "\n  EINHEIT 2v;  Lehrer [2,0$,U50,B:9(1/25)] aggressiv\n"},
        // The undead need no food; the third place follows two persons.
        {104, false, "  EINHEIT 2w;  Geist [1,0$,I]\n"},
        {104, true, "\n  EINHEIT 2w;  Geist [1,0$,I,b:9(3/25)] aggressiv\n"},
    };
    for (const Case& c : cases) {
        // The cases alternate between plain and commented, so the switch left by the case before
        // is taken off first.
        settings().switches.remove(Switch::CommentedTemplate);
        if (c.commented) settings().switches.add(Switch::CommentedTemplate);
        ChannelCapture out("tavelin");
        writeUnitBlock(context_, unit(c.unit), nullptr);
        EXPECT_EQ(out.text(), c.expected) << c.unit << (c.commented ? " commented" : "");
    }
    // Writing a block leaves the context pointing at the unit written last, which later steps of
    // the template can rely on.
    EXPECT_EQ(context_.currentUnit, &unit(104));
}

// The two lines come after the header and before any orders, the disguise first. The faction
// number 2 is resolved to its name, "Fremde".
TEST_F(UnitBlockTest, DisguiseAndTraitorLinesFollowTheCommentedHeader) {
    switches({Switch::CommentedTemplate});
    unit(103).otherFaction = 2;
    unit(103).traitor = 1;
    EXPECT_EQ(unitBlock(103),
              "\n  EINHEIT 2v;  Lehrer [2,0$,U50,B:9(1/25)] aggressiv\n"
              "  ; Verkleidet als Fremde (2)\n  ; VERR\xC4TER!\n");
}

// --- orders ---

TEST_F(UnitBlockTest, OrderRules) {
    struct Case {
        const char* name;
        std::vector<Switch> switches;
        bool output;
        bool changedByScript;
        std::string expected;
    };
    const std::string header = "  EINHEIT 2t;  Hans [1,0$]\n";
    const std::string out = "    LERNE Reiten\n    ; Hinweis\n    // neu\n";
    const Case cases[] = {
        {"no output: every report line",
         {},
         false,
         true,
         header + "    ARBEITE\n    // Notiz\n    ; alt\n    \n"},
        {"output replaces orders, comments stay",
         {},
         true,
         true,
         header + "    // Notiz\n    ; alt\n    \n" + out},
        {"-rc keeps the orders",
         {Switch::KeepReportOrders},
         true,
         true,
         header + "    ARBEITE\n    // Notiz\n    ; alt\n    \n" + out},
        {"--fullcom, unchanged output: then the orders",
         {Switch::PersistentComments},
         true,
         false,
         header + out + "    ARBEITE\n    ; alt\n"},
        {"--fullcom, changed output: output only",
         {Switch::PersistentComments},
         true,
         true,
         header + out},
    };
    for (const Case& c : cases) {
        base(blockReportHeader() + kRegion);
        context_.currentRegion = &region(0, 0);
        for (Switch s : c.switches) settings().switches.add(s);
        CEinheit& hans = unit(101);
        hans.comments.edit().clearLines();
        if (c.output) {
            hans.comments.appendLine("LERNE Reiten");
            hans.comments.appendLine("; Hinweis");
            hans.comments.appendLine("// neu");
        }
        hans.comments.edit().setChanged(c.changedByScript);
        EXPECT_EQ(unitBlock(101), c.expected) << c.name;
        for (Switch s : c.switches) settings().switches.remove(s);
    }
    // Without -rc the replaced order is gone from the unit as well.
    EXPECT_EQ(unit(101).orders.lines()[0].text(), "ARBEITE");
    base(blockReportHeader() + kRegion);
    unit(101).comments.appendLine("LERNE Reiten");
    unitBlock(101);
    EXPECT_EQ(unit(101).orders.lines()[0].text(), "");
    EXPECT_EQ(unit(101).orders.lines()[1].text(), "// Notiz");
}

TEST_F(UnitBlockTest, LongOutputOrdersAreWrappedAtTheOrderWidth) {
    settings().orderLineWidth = 40;
    unit(101).comments.appendLine("BENENNE EINHEIT " + std::string(30, 'n'));
    unitBlock(101);
    EXPECT_NE(text().find("    BENENNE EINHEIT \\\n" + std::string(30, 'n') + "\n"),
              std::string::npos)
        << text();
}

TEST_F(UnitBlockTest, IndentedCommentEntriesAreNotCutLikeOrders) {
    // Under --fullcom the report's indented comments are output entries;
    // they come out whole, as without --fullcom.
    settings().orderLineWidth = 40;
    const std::string comment = "  // " + std::string(50, 'k');
    unit(101).comments.appendLine(comment);
    unitBlock(101);
    EXPECT_NE(text().find("    " + comment + "\n"), std::string::npos) << text();
}

// --- skills and items ---

TEST_F(UnitBlockTest, SkillList) {
    CReport& before = previousTurn();
    const CEinheit* previousMagician = before.units.at(105);
    struct Case {
        std::vector<Switch> switches;
        bool withPrevious;
        const char* expected;
    };
    const Case cases[] = {
        {{}, false, "Magie 5 [150], Aura 10 [20], Tarnung 2/3 [90], Reiten 1 [30]"},
        {{Switch::SkillChanges},
         true,
         "Magie 5 [150(+30)], Aura 10(-2) [20], Tarnung 2/3 [90], Reiten 1 [30(+30)]"},
        {{Switch::SkillChanges},
         false,
         "Magie 5 [150], Aura 10 [20], Tarnung 2/3 [90], Reiten 1 [30]"},
        {{Switch::NoSkillPoints}, true, "Magie 5, Aura 10 [20], Tarnung 2/3, Reiten 1"},
        {{Switch::NoSkillPoints, Switch::SkillChanges},
         true,
         "Magie 5 (+1), Aura 10(-2) [20], Tarnung 2/3, Reiten 1 (+1)"},
    };
    for (const Case& c : cases) {
        for (Switch s : c.switches) settings().switches.add(s);
        EXPECT_EQ(skillListText(unit(105), c.withPrevious ? previousMagician : nullptr),
                  c.expected);
        for (Switch s : c.switches) settings().switches.remove(s);
    }
}

TEST_F(UnitBlockTest, SpellsSkillsAndItemsLines) {
    switches({Switch::SkillList, Switch::ItemList});
    EXPECT_EQ(unitBlock(106),
              "  EINHEIT 2y;  Zauberer [1,120$]\n"
              "  ; Spr\xFC"
              "che: Feuerball, Heilung\n"
              "  ; Kampfzauber: Feuerball 3\n"
              "  ; Magie 1 [30]\n"
              "  ; 2 Pferd, 5 Holz\n");
}

TEST_F(UnitBlockTest, RepeatedLongDescriptionsAreShortenedAfterTheFirst) {
    switches({Switch::UnitDescriptions, Switch::StripDuplicateDescriptions});
    const std::string description(70, 'd');
    const std::string shown = "  ; " + std::string(57, 'd') + " ...\n";
    const std::string whole = "  ; " + description + "\n";
    const std::string hans = "  EINHEIT 2t;  Hans [1,0$]\n";
    const std::string zauberer = "  EINHEIT 2y;  Zauberer [1,120$]\n";
    unit(101).orders.edit().clearLines();
    // The only occurrence is shown in full.
    unit(101).description = description;
    unitBlock(101);
    EXPECT_EQ(text(), hans + whole);
    // A repeat in the same region is shortened; a text of 60 characters is
    // never shortened.
    unit(106).description = description;
    writeUnitBlock(context_, unit(106), nullptr);
    EXPECT_EQ(text(), hans + whole + zauberer + shown);
    unit(103).description = std::string(60, 'e');
    unit(105).description = std::string(60, 'e');
    writeUnitBlock(context_, unit(103), nullptr);
    writeUnitBlock(context_, unit(105), nullptr);
    EXPECT_EQ(text().substr(text().size() - 65), "  ; " + std::string(60, 'e') + "\n");
    // A foreign unit repeating the text of the region is shortened too
    // (after 57 characters, from 60 on).
    settings().switches.add(Switch::ForeignUnitsVerbose);
    unit(201).description = description;
    EXPECT_NE(foreignBlock(201).find("; " + std::string(57, 'd') + " ...\n"), std::string::npos);
    // In the next region the text is new again.
    forgetShownDescriptions();
    const size_t before = text().size();
    writeUnitBlock(context_, unit(101), nullptr);
    EXPECT_EQ(text().substr(before), hans + whole);
}

// With a horse too many the line ends in that remark and names no walking capacity.
TEST_F(UnitBlockTest, WeightLine) {
    ChannelCapture out("tavelin");
    // 1 person of 10, 120 silver (1.2), 2 horses (100) and 5 wood (25); one
    // person without riding skill leads one horse, so one is too many.
    writeWeightLine(unit(106), "tavelin");
    // 10 alone: walking capacity 5.4, nothing carried.
    writeWeightLine(unit(101), "tavelin");
    EXPECT_EQ(out.text(),
              "  ; Gew: 136.20GE  (1 Pferd zuviel!)\n  ; Gew: 10.00GE  Gehen: 0.00GE/5.40GE\n");
}

// --- combat status words ---

TEST(CombatStatusWords, FollowTheReportVersionWithoutAChapter) {
    resetRuleTables();
    setActiveRulesPath(templateFixture("eressea.cfg"));
    resetCombatStatusWords();
    struct Case {
        bool report57;
        int32_t status;
        const char* word;
    };
    // The same number means different things in the two versions: 3 is "flieht" before and
    // "defensiv" with Report57. Numbers outside the table, negative ones too, give "unbekannt".
    const Case cases[] = {
        {false, 0, "vorne"},          {false, 2, "k\xE4mpft nicht"}, {false, 3, "flieht"},
        {false, 4, "unbekannt"},      {true, 0, "aggressiv"},        {true, 3, "defensiv"},
        {true, 4, "k\xE4mpft nicht"}, {true, 6, "unbekannt"},        {true, -1, "unbekannt"}};
    for (const Case& c : cases) {
        if (c.report57)
            settings().switches.add(Switch::Report57);
        else
            settings().switches.remove(Switch::Report57);
        EXPECT_EQ(combatStatusWord(c.status), c.word) << c.status;
    }
    settings().switches.remove(Switch::Report57);
    // 5000 is the first amount with the larger word. The built-in texts begin with a blank, which
    // is why a foreign unit's entry reads "hat:  Silberkassette" with two.
    EXPECT_EQ(maskedSilverText(5000), " Silberkassette");
    EXPECT_EQ(maskedSilverText(4999), " Silberbeutel");
    setActiveRulesPath("");
    resetCombatStatusWords();
}

TEST(CombatStatusWords, ComeFromTheChaptersWhenGiven) {
    resetRuleTables();
    setActiveRulesPath(templateFixture("words.cfg"));
    resetCombatStatusWords();
    settings().switches.add(Switch::Report57);
    EXPECT_EQ(combatStatusWord(0), "ganz vorn");
    EXPECT_EQ(combatStatusWord(7), "weit weg");
    EXPECT_EQ(combatStatusWord(1), "unbekannt");  // the chapter replaces every built-in word
    EXPECT_EQ(maskedSilverText(6000), "12 Beutel, 1 Kiste");
    EXPECT_EQ(maskedSilverText(499), "");
    // EXPECT_EQ goes on after a failure, so these lines run even then and the chapter's words do
    // not reach other tests.
    settings().switches.remove(Switch::Report57);
    setActiveRulesPath("");
    resetRuleTables();
    resetCombatStatusWords();
}

// --- foreign units ---

TEST_F(UnitBlockTest, ForeignUnitEntries) {
    struct Case {
        int32_t unit;
        bool details;
        std::string expected;
    };
    const Case cases[] = {
        {201, false, "\n  ; - Spaeher (5L), Fremde (2), 1 Elfe\n"},
        {201, true,
         "\n  ; - Spaeher (5L), Fremde (2), 1 Elfe, hat:  Silberkassette, 3 Holz, Talente: "
         "Wahrnehmung 2[60]; Ein Kundschafter\n"},
        {202, false, "\n  ; - Dieb (5m), parteigetarnt, 3 Katzen\n"},
        {203, false, "\n  ; + Helfer (5n), Freunde (3), 2 Zwerge\n"},
        {204, false, "\n  ; - Ueberlaeufer (5o), getarnt als Fremde (2), Verr\xE4ter, 1 Mensche\n"},
        // The faction's own silver is shown as it is.
        {106, true,
         "\n  ; + Zauberer (2y), Eigene (1), 1 Mensche, hat: 120 Silber, 2 Pferd, 5 Holz, "
         "Talente: Magie 1[30]\n"},
    };
    for (const Case& c : cases) {
        settings().switches.remove(Switch::ForeignUnitsVerbose);
        if (c.details) settings().switches.add(Switch::ForeignUnitsVerbose);
        ChannelCapture out("tavelin");
        writeForeignUnitBlock(context_, unit(c.unit), nullptr);
        EXPECT_EQ(out.text(), c.expected) << c.unit;
    }
}

TEST_F(UnitBlockTest, ForeignUnitsAgainstThePreviousTurn) {
    CReport& before = previousTurn();
    // The helper came from the forest; the scout stood here before.
    EXPECT_EQ(foreignBlock(203, &before),
              "\n  ; + Helfer (5n), Freunde (3), 2 Zwerge, aus Wald (1,0)\n");
    switches({Switch::OnlyNewForeignUnits});
    ChannelCapture out("tavelin");
    writeForeignUnitBlock(context_, unit(201), &before);
    EXPECT_EQ(out.text(), "");
    writeForeignUnitBlock(context_, unit(203), &before);
    EXPECT_EQ(out.text(), "\n  ; + Helfer (5n), Freunde (3), 2 Zwerge, aus Wald (1,0)\n");
}

TEST_F(UnitBlockTest, AUnitTheBaseReportLacksIsMarked) {
    CReport& before = previousTurn();
    ChannelCapture out("tavelin");
    writeForeignUnitBlock(context_, *before.units.at(201), &before);
    writeForeignUnitBlock(context_, *before.units.at(105), &before);
    // 201 is in the base report as well; 105 is too, with better information.
    EXPECT_EQ(out.text(),
              "\n  ; - Spaeher (5L), Fremde (2), 1 Elfe\n"
              "\n  ; + Magier (2x), Eigene (1), 2 Menschen\n");
    // Only the base report loses the unit; the object passed on belongs to the previous report and
    // stays valid. The "!" takes the place of the blank between sign and name.
    base_->units.erase(201);
    ChannelCapture again("tavelin");
    writeForeignUnitBlock(context_, *before.units.at(201), &before);
    EXPECT_EQ(again.text(), "\n  ; -!Spaeher (5L), Fremde (2), 1 Elfe\n");
}

TEST_F(UnitBlockTest, GroupHeroPrivateCommentsAndNotices) {
    base(blockReportHeader() +
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n"
         "EINHEIT 101\n\"Hans\";Name\n1;Partei\n1;Anzahl\n\"Menschen\";Typ\n5;Gruppe\n1;hero\n"
         "1;unaided\n\"geheim\";privat\nEINHEITSBOTSCHAFTEN\n\"Hat Hunger\"\nEFFECTS\n\"Segen\"\n"
         "COMMANDS\n\"ARBEITE\"\n");
    switches({Switch::CommentedTemplate, Switch::ShowPrivateDescriptions, Switch::RegionMessages});
    EXPECT_EQ(unitBlock(101),
              "\n  EINHEIT 2t;  Hans [1,0$] aggressiv\n  ; In Gruppe: Wache\n  ; Heldenstatus!\n"
              "  ; Bekommt im Kampf keine Hilfe!\n  ; Privat: geheim\n  ; Segen\n  ; Hat Hunger\n"
              "    ARBEITE\n");
}

// In a report without message types a message that the game wrote
// without text (only its arguments) has no line.
TEST_F(UnitBlockTest, MessagesWithoutTextHaveNoLine) {
    base(blockReportHeader(69, 1300) +
         "MESSAGE 1\n771334452;type\n\"Hans verdient 5 Silber.\";rendered\n101;unit\n"
         "MESSAGE 2\n101;unit\n5;amount\n"
         "REGION 0 0\n\"Hafen\";Name\n\"Ebene\";Terrain\n"
         "EINHEIT "
         "101\n\"Hans\";Name\n1;Partei\n1;Anzahl\n\"Menschen\";Typ\nCOMMANDS\n\"ARBEITE\"\n");
    switches({Switch::RegionMessages});
    EXPECT_EQ(unitBlock(101),
              "  EINHEIT 2t;  Hans [1,0$]\n  ; > Hans verdient 5 Silber.\n    ARBEITE\n");
}

TEST_F(UnitBlockTest, CreateUnitHeaderReplacesTheEinheitLine) {
    installScriptCalls();
    // ASSERT ends the test if the script does not load, since the block would then carry the usual
    // header and the comparison would say nothing.
    ASSERT_TRUE(importPseudoFile("t", "#proc CreateUnitHeader\n{\n'EINHEIT 2t; Kopf'\n}\n"));
    // The commented template is on to show that the procedure's text replaces the whole header:
    // the empty line before it and the status word are missing too, while the orders follow
    // unchanged.
    switches({Switch::CommentedTemplate});
    // A text line ends with a blank.
    EXPECT_EQ(unitBlock(101), "  EINHEIT 2t; Kopf \n    ARBEITE\n    // Notiz\n    ; alt\n    \n");
}

}  // namespace
}  // namespace tavelin
