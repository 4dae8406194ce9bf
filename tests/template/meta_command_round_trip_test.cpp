// Meta-commands live from turn to turn only through the game: the player
// sends the rewritten line back as an order, and the game returns what its
// order reader kept in the next report. A model of that reader takes each
// written line through three turns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "output/diagnostics.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/loader_test_support.h"
#include "report/region.h"
#include "script/run_limit.h"
#include "script/script_calls.h"
#include "script/script_setup.h"
#include "script/variables.h"
#include "template/passes.h"

namespace tavelin {
namespace {

// What the game's order reader keeps of an order line that should stay a
// comment: "//" must be a word of its own (else the line is an unknown
// order and lost), the line ends at the first ';' outside double or single
// quotes, the blanks after the marker come back as one, and the report
// carries at most 1023 bytes of it (so after a turn without orders, and for
// any line with a double quote or a backslash).
std::optional<std::string> keptByTheGame(std::string_view line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line.substr(at, 2) != "//") return std::nullopt;
    at += 2;
    if (at < line.size() && line[at] != ' ' && line[at] != '\t') return std::nullopt;
    char quote = 0;
    size_t end = at;
    for (; end < line.size(); ++end) {
        const char c = line[end];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            break;
        }
    }
    const std::string_view rest = line.substr(at, end - at);
    const size_t text = rest.find_first_not_of(" \t");
    std::string kept =
        text == std::string_view::npos ? "//" : "// " + std::string(rest.substr(text));
    if (kept.size() > 1023) kept.resize(1023);
    return kept;
}

TEST(GameOrderReaderModel, FollowsTheServersRules) {
    EXPECT_EQ(keptByTheGame("// Notiz ; Rest"), "// Notiz ");
    EXPECT_EQ(keptByTheGame("  //\t  #if 1 { X }"), "// #if 1 { X }");
    EXPECT_EQ(keptByTheGame("// ; 0 { X }"), "//");
    EXPECT_EQ(keptByTheGame("// 'a;b' \"c;d\" ; e"), "// 'a;b' \"c;d\" ");
    EXPECT_EQ(keptByTheGame("//#every 2 1 { X }"), std::nullopt);
    EXPECT_EQ(keptByTheGame("// " + std::string(2000, 'x'))->size(), 1023u);
}

class MetaCommandRoundTrip : public testing::LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        resetScriptEngine();
        resetVariableStores();
        installScriptCalls();
        setStatementCounter(&statementCount);
        storeGlobal("$EXECINLINE", CValue::integer(1));
    }
    void TearDown() override {
        resetScriptEngine();
        resetVariableStores();
        LoaderTest::TearDown();
    }

    // One turn: a report whose unit carries `line` as its only order; the
    // meta-command runs; `line` becomes what the unit's order line now says,
    // and the unit's output comes back, one entry per "|".
    std::string turn(std::string& line) {
        auto report = loadReport(
            "VERSION 66\n\"Eressea\";Spiel\n36;Basis\n10;Runde\nPARTEI 7\n\"Zwerge\";Parteiname\n"
            "REGION 0 0\n\"Berge\";Terrain\n\"Vipas\";Name\n"
            "EINHEIT 1\n\"Bergarbeiter\";Name\n7;Partei\n8;Anzahl\nCOMMANDS\n\"" +
            line + "\"\n");
        CEinheit& unit = *report->regions().at(Coordinates{0, 0, 0})->unitList.at(0);
        runUnitMetaCommands(unit, *report);
        line = unit.orders.lines().at(0).text();
        std::string output;
        for (const CValue& entry : unit.comments.lines()) {
            std::string text = entry.text();
            if (text.ends_with('\n')) text.pop_back();
            output += text + "|";
        }
        return output;
    }
};

struct RoundTrip {
    const char* line;
    const char* turns[3];  // the unit's output in each of three turns
};

TEST_F(MetaCommandRoundTrip, LinesComeBackFromTheGameAndGoOnCounting) {
    const RoundTrip cases[] = {
        {"// #after 1 { LERNE Ausdauer }",
         {"; INFO: #after ist abgelaufen!|LERNE Ausdauer |", "", ""}},
        {"// #after 2 { LERNE Ausdauer }",
         {"", "; INFO: #after ist abgelaufen!|LERNE Ausdauer |", ""}},
        {"//#every 2 1 { LERNE Bergbau }", {"LERNE Bergbau |", "", "LERNE Bergbau |"}},
        {"//#forever { MACHE Eisen }", {"MACHE Eisen |", "MACHE Eisen |", "MACHE Eisen |"}},
        {"//\t#if 1 { MACHE Eisen }", {"MACHE Eisen |", "MACHE Eisen |", "MACHE Eisen |"}},
        {"// #next 2 { MACHE Eisen }",
         {"MACHE Eisen |", "MACHE Eisen |", "; INFO: #next ist abgelaufen!|"}},
        // An expired counter inside a longer command must leave the rest of
        // it working.
        {"// #if 1 { #after 1 { LERNE Ausdauer } }",
         {"; INFO: #after ist abgelaufen!|LERNE Ausdauer |", "", ""}},
        {"// #after 1 { ARBEITE }: #after 3 { LERNE Ausdauer }",
         {"; INFO: #after ist abgelaufen!|ARBEITE |", "",
          "; INFO: #after ist abgelaufen!|LERNE Ausdauer |"}},
        {"// #after 2 { ARBEITE } else { LERNE Ausdauer }",
         {"LERNE Ausdauer |", "; INFO: #after ist abgelaufen!|ARBEITE |", ""}},
        {"// #every 2 1 { BENENNE EINHEIT 'Stollen;Zwerge' }",
         {"BENENNE EINHEIT Stollen;Zwerge |", "", "BENENNE EINHEIT Stollen;Zwerge |"}},
    };
    for (const RoundTrip& c : cases) {
        std::string line = c.line;
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(turn(line), c.turns[t]) << c.line << ", turn " << t + 1;
            const std::optional<std::string> kept = keptByTheGame(line);
            if (!kept) {
                ADD_FAILURE() << c.line << " written as " << line << ": lost by the game";
                break;
            }
            EXPECT_EQ(*kept, line) << c.line << ", turn " << t + 1;
            line = *kept;
        }
    }
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(MetaCommandRoundTrip, ExpiredCounterStaysAReadableComment) {
    std::string line = "// #after 1 { LERNE Ausdauer }";
    turn(line);
    EXPECT_EQ(line, "// abgelaufen: #after 0 { LERNE Ausdauer }");
    EXPECT_FALSE(isMetaCommandLine(line));
}

TEST_F(MetaCommandRoundTrip, FullComWritesTheMarkerApartToo) {
    // Under --fullcom the template shows the output list; its entry gets the
    // blank although the loose comparison takes both forms for equal.
    settings().switches.add(Switch::PersistentComments);
    std::string line = "//#forever { MACHE Eisen }";
    EXPECT_EQ(turn(line), "// #forever { MACHE Eisen }|MACHE Eisen |");
}

TEST_F(MetaCommandRoundTrip, TooLongLineIsWarnedAbout) {
    // 1023 bytes are kept; one more is cut, and the next turn would miss
    // the closing brace.
    for (const size_t size : {1023u, 1024u}) {
        const std::string head = "// #after 3 { BENENNE EINHEIT '";
        const std::string tail = "' }";
        std::string line = head + std::string(size - head.size() - tail.size(), 'x') + tail;
        const std::string output = turn(line);
        ASSERT_EQ(line.size(), size);
        const bool cut = keptByTheGame(line) != line;
        EXPECT_EQ(cut, size > 1023);
        EXPECT_EQ(output.find("Warnung: Der Metabefehl ist 1024 Zeichen lang, das Spiel gibt nur "
                              "die ersten 1023 davon zurueck!") != std::string::npos,
                  cut)
            << output;
    }
    EXPECT_EQ(warningCount(), 1u);
}

}  // namespace
}  // namespace tavelin
