// The -hb economy balance of the template head: the faction's income,
// expenses and silver, and the goods exchanged with other factions, read
// from give, payment, purchase and earning records of the turn's messages
// (message blocks of current and older turns, plain texts of old reports).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "objects/report_economy.h"
#include "template/block_test_support.h"
#include "template/template_header.h"

namespace tavelin {
namespace {

std::string fixtureText(const char* name) {
    std::ifstream in(testing::templateFixture(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// exchange.cr as an older turn writes it: the same records under the type
// numbers of the turns before 227.
std::string olderTurn(std::string text) {
    text = replaced(text, "300;Runde", "200;Runde");
    text = replaced(text, "5281483;type", "581;type");
    text = replaced(text, "1682429624;type", "9386;type");
    text = replaced(text, "443066738;type", "24543;type");
    return replaced(text, "771334452;type", "2097;type");
}

class EconomyBalanceTest : public testing::BlockTest {
  protected:
    void TearDown() override {
        resetEconomy();
        BlockTest::TearDown();
    }
    std::string balance(const std::string& report, int width) {
        settings().infoLineWidth = width;
        CReport& loaded = base(report);
        evaluateEconomy(loaded);
        writeEconomyBalance(loaded, countFaction(loaded, loaded.factionNumber));
        return text();
    }
};

// Income: payments from factions 2 (100) and 77 (10), an earning of 120;
// expenses: a payment to faction 2 (30), a purchase (40) and the food of
// three persons (30). Gives between the faction's own units, and trade
// texts that start with "F", count for nothing.
const std::string kHead =
    "\n ; Wirtschaftsbilanz:\n"
    " ; Gesamteinkommen:      230 Silber\n"
    " ; Gesamtausgaben:       100 Silber \n"
    " ; Gesamtverm\xF6gen:       250 Silber\n"
    "\n ; Warenaustausch:\n";
const std::string kOthers =
    " ; parteigetarnt(-1): -5 Holz\n"
    " ; Monster(0): +1 Drachenblut\n";
const std::string kUnknown = " ; unbekannt(25): +10 Silber\n";

TEST_F(EconomyBalanceTest, ListsIncomeExpensesAndGoodsPerFaction) {
    struct Case {
        const char* name;
        std::string report;
        int width;
        std::string expected;
    };
    const Case cases[] = {
        {"message blocks", fixtureText("exchange.cr"), 100,
         kHead + kOthers + " ; Fremde(2): +2 Pferd, -3 Schwert, +70 Silber\n" + kUnknown},
        {"older turn", olderTurn(fixtureText("exchange.cr")), 100,
         kHead + kOthers + " ; Fremde(2): +2 Pferd, -3 Schwert, +70 Silber\n" + kUnknown},
        // The comma rule of text breaking keeps "Pferd," whole.
        {"wrapped", fixtureText("exchange.cr"), 30,
         kHead + kOthers +
             " ; Fremde(2): +2 Pferd,\n"
             " ;        -3 Schwert, +70\n"
             " ;        Silber\n" +
             kUnknown},
        {"plain texts", fixtureText("exchange_text.cr"), 100,
         "\n ; Wirtschaftsbilanz:\n"
         " ; Gesamteinkommen:      120 Silber\n"
         " ; Gesamtausgaben:        70 Silber (z.Zt. ohne kostenpfl. Talente)\n"
         " ; Gesamtverm\xF6gen:       250 Silber\n"
         "\n ; Warenaustausch:\n"
         " ; Fremde(2): +2 Pferd, -3 Schwert, +100 Silber\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(balance(c.report, c.width), c.expected) << c.name;
}

TEST_F(EconomyBalanceTest, NoExchangeNoExchangeLines) {
    const std::string report = replaced(fixtureText("exchange_text.cr"), "HANDEL\n", "MELDUNGEN\n");
    EXPECT_EQ(balance(report, 100),
              "\n ; Wirtschaftsbilanz:\n"
              " ; Gesamteinkommen:      120 Silber\n"
              " ; Gesamtausgaben:        30 Silber (z.Zt. ohne kostenpfl. Talente)\n"
              " ; Gesamtverm\xF6gen:       250 Silber\n");
}

}  // namespace
}  // namespace tavelin
