// Unit blocks: the EINHEIT line and its flags, the order rules, order
// wrapping, skills and items, combat status words and foreign units.
#include "template/unit_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    void SetUp() override {
        BlockTest::SetUp();
        settings().infoLineWidth = 200;
        settings().orderLineWidth = 100;
        base(blockReportHeader() + kRegion);
        context_.currentRegion = &region(0, 0);
    }
    CReport& previousTurn() { return previous(blockReportHeader(66, 299) + kPreviousRegions); }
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

struct WrapCase {
    std::string order;
    int width;
    std::string expected;
};

TEST(OrderWrapping, CutsSegmentsWithContinuation) {
    const std::string x(100, 'x');
    const std::vector<WrapCase> cases = {
        // 34, then 30 and 30 with the deeper indent, and the rest.
        {x, 40,
         "    " + std::string(34, 'x') + "\\\n        " + std::string(30, 'x') + "\\\n        " +
             std::string(30, 'x') + "\\\n        " + std::string(6, 'x') + "\n"},
        // A blank at the cut position stays with the segment.
        {std::string(34, 'a') + " " + std::string(20, 'b'), 40,
         "    " + std::string(34, 'a') + " \\\n        " + std::string(20, 'b') + "\n"},
        // Exactly the width less 4 fits; one more is cut.
        {std::string(36, 'c'), 40, "    " + std::string(36, 'c') + "\n"},
        {std::string(37, 'c'), 40,
         "    " + std::string(34, 'c') + "\\\n        " + std::string(3, 'c') + "\n"},
        // After the first segment the limit is 32.
        {std::string(66, 'd'), 40,
         "    " + std::string(34, 'd') + "\\\n        " + std::string(32, 'd') + "\n"},
        {"", 40, "    \n"},
    };
    for (const WrapCase& c : cases) {
        ChannelCapture out("tavelin");
        writeWrappedOrder(c.order, c.width);
        EXPECT_EQ(out.text(), c.expected) << c.order;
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
        settings().switches.remove(Switch::CommentedTemplate);
        if (c.commented) settings().switches.add(Switch::CommentedTemplate);
        ChannelCapture out("tavelin");
        writeUnitBlock(context_, unit(c.unit), nullptr);
        EXPECT_EQ(out.text(), c.expected) << c.unit << (c.commented ? " commented" : "");
    }
    EXPECT_EQ(context_.currentUnit, &unit(104));
}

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
         {Switch::RC},
         true,
         true,
         header + "    ARBEITE\n    // Notiz\n    ; alt\n    \n" + out},
        {"--fullcom, unchanged output: then the orders",
         {Switch::FullCom},
         true,
         false,
         header + out + "    ARBEITE\n    ; alt\n"},
        {"--fullcom, changed output: output only", {Switch::FullCom}, true, true, header + out},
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
    EXPECT_NE(text().find("    BENENNE EINHEIT nnnnnnnnnnnnnnnnnn\\\n        nnnnnnnnnnnn\n"),
              std::string::npos)
        << text();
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
        {{Switch::TD},
         true,
         "Magie 5 [150(+30)], Aura 10(-2) [20], Tarnung 2/3 [90], Reiten 1 [30(+30)]"},
        {{Switch::TD}, false, "Magie 5 [150], Aura 10 [20], Tarnung 2/3 [90], Reiten 1 [30]"},
        {{Switch::NoSkillPoints}, true, "Magie 5, Aura 10 [20], Tarnung 2/3, Reiten 1"},
        {{Switch::NoSkillPoints, Switch::TD},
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
    switches({Switch::T, Switch::G});
    EXPECT_EQ(unitBlock(106),
              "  EINHEIT 2y;  Zauberer [1,120$]\n"
              "  ; Spr\xFC"
              "che: Feuerball, Heilung\n"
              "  ; Kampfzauber: Feuerball 3\n"
              "  ; Magie 1 [30]\n"
              "  ; 2 Pferd, 5 Holz\n");
}

TEST_F(UnitBlockTest, RepeatedLongDescriptionsAreShortenedOnlyTheFirstTime) {
    switches({Switch::B, Switch::StripDuplicateDescr});
    const std::string description(70, 'd');
    unit(101).description = description;
    unit(101).orders.edit().clearLines();
    unit(106).description = description;
    unitBlock(101);
    writeUnitBlock(context_, unit(106), nullptr);
    const std::string shown = "  ; " + std::string(57, 'd') + " ...\n";
    const std::string whole = "  ; " + description + "\n";
    EXPECT_EQ(text(), "  EINHEIT 2t;  Hans [1,0$]\n" + shown +
                          "  EINHEIT 2y;  Zauberer [1,120$]\n" + whole);
}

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
        settings().switches.remove(Switch::UV);
        if (c.details) settings().switches.add(Switch::UV);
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
    switches({Switch::UN});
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
    switches({Switch::CommentedTemplate, Switch::PB, Switch::N});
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
    switches({Switch::N});
    EXPECT_EQ(unitBlock(101),
              "  EINHEIT 2t;  Hans [1,0$]\n  ; > Hans verdient 5 Silber.\n    ARBEITE\n");
}

TEST_F(UnitBlockTest, CreateUnitHeaderReplacesTheEinheitLine) {
    installScriptCalls();
    ASSERT_TRUE(importPseudoFile("t", "#proc CreateUnitHeader\n{\n'EINHEIT 2t; Kopf'\n}\n"));
    switches({Switch::CommentedTemplate});
    // A text line ends with a blank.
    EXPECT_EQ(unitBlock(101), "  EINHEIT 2t; Kopf \n    ARBEITE\n    // Notiz\n    ; alt\n    \n");
}

}  // namespace
}  // namespace tavelin
