// The economy of a report: goods exchange and money from message blocks
// and money flow records, the plain texts of old reports, the region hooks,
// and the region values scripts read from it.
#include "objects/report_economy.h"

#include <gtest/gtest.h>

#include "objects/economy_test_support.h"

namespace tavelin::testing {
namespace {

using Economy = EconomyTest;

TEST_F(Economy, MessagesAndMoneyFlowOfACurrentReport) {
    CReport& report = useFixture();
    // The loader's totals: +120 taxes; -30 paid to faction 2000, -50 upkeep,
    // -200 study costs.
    ASSERT_EQ(report.income, 120);
    ASSERT_EQ(report.expenses, 280);
    const ReportEconomy& economy = evaluateEconomy(report);
    EXPECT_EQ(economy.income, 120);
    EXPECT_EQ(economy.expenses, 280);
    // We paid 30 silver to faction 2000; a unit of 2000 gave us two horses.
    const GoodsExchange goods{{2000, {{"Pferd", 2}, {"Silber", -30}}}};
    EXPECT_EQ(economy.goods, goods);
    // The upkeep record names building 100, whose upkeep is 40 (not the 50
    // of the message); the study costs go to the region of unit 2.
    EXPECT_EQ(economyIncome(region(0, 0)), 120);
    EXPECT_EQ(economyExpenses(region(0, 0)), 240);
    EXPECT_EQ(economyIncome(region(1, 0)), 0);

    const ReportEconomy again = evaluateEconomy(report);
    EXPECT_EQ(again.income, 120);
    EXPECT_EQ(again.goods, goods);
    EXPECT_EQ(economyExpenses(region(0, 0)), 240);
}

TEST_F(Economy, RegionValuesForScripts) {
    evaluateEconomy(useFixture());
    expectCases({
        {"REGION[0,0].Einnahmen", kInteger, "120"},
        {"REGION[0,0].Ausgaben", kInteger, "240"},
        {"REGION[1,0].Ausgaben", kInteger, "0"},
        // 1000 workplaces of the plain less 8 for each of 25 trees: 800;
        // 800 of 1000 peasants earn 11 plus the tower's bonus 2, all eat 10.
        {"REGION[0,0].arbeitsplaetze", kInteger, "800"},
        {"REGION[0,0].Gewinn", kInteger, "400"},
    });
}

// An old report whose income, event and trade lists are plain texts. Units
// abc and ghi are ours (faction 1000), def belongs to faction 2000.
std::string oldReport(const std::string& extraBlocks) {
    return "VERSION 45\n\"Eressea\";Spiel\n100;Runde\n"
           "PARTEI 1000\n\"Alt\";Parteiname\n\"x\";Passwort\n" +
           extraBlocks +
           "EINKOMMEN\n"
           "\"Hans (abc) verdient 50 Silber.\"\n"
           "\"Hans (abc) verdient am Handel 30 Silber.\"\n"
           "\"Hans (abc) verdient in (0,0) nichts.\"\n"
           "\"Hans (abc) verdient 70\"\n"
           "EREIGNISSE\n"
           "\"Hans (abc) bezahlt 20 Silber an Unterhalt.\"\n"
           "\"Hans (abc) bezahlt $15 Silber.\"\n"
           "\"Grete (def) bezahlt 99 Silber.\"\n"
           "HANDEL\n"
           "\"Hans (abc) gibt 5 Pferd an Grete (def).\"\n"
           "\"Grete (def) gibt 2 Schwert an Hans (abc).\"\n"
           "\"Hans (abc) zahlte 40 Silber an Grete (def).\"\n"
           "\"Hans (abc) kauft f\xFCr 100 Silber 5 Balsam.\"\n"
           "\"Fremd (def) gibt 9 Pferd an Hans (abc).\"\n"
           "\"Hans (abc) gibt 3 Pferd an Ida (ghi).\"\n"
           "\"Hans (abc) gibt 4 Pferd an Niemand (zzz).\"\n"
           "REGION 0 0\n\"Ebene\";Terrain\n"
           "EINHEIT 13368\n1000;Partei\nEINHEIT 21366\n1000;Partei\n"
           "REGION 1 0\n\"Ebene\";Terrain\n"
           "EINHEIT 17367\n2000;Partei\n";
}

TEST_F(Economy, PlainTextsOfAnOldReport) {
    CReport& report = useText(oldReport(""));
    const ReportEconomy& economy = evaluateEconomy(report);
    EXPECT_EQ(economy.income, 80);     // 50 + 30; the other two name no amount with text after it
    EXPECT_EQ(economy.expenses, 234);  // 20 + 15 + 99 + the purchase of 100
    EXPECT_EQ(economyIncome(region(0, 0)), 80);
    EXPECT_EQ(economyExpenses(region(0, 0)), 135);
    EXPECT_EQ(economyExpenses(region(1, 0)), 99);
    const GoodsExchange goods{{-1, {{"Pferd", -4}}},
                              {2000, {{"Pferd", -5}, {"Schwert", 2}, {"Silber", -40}}}};
    EXPECT_EQ(economy.goods, goods);
    // Scripts see the same texts as messages, though the loader added its
    // pseudo message for the end of the global messages.
    ASSERT_EQ(report.textMessages.size(), 14u);
    expectCases({
        {"REPORT.MESSAGE.SIZE", kInteger, "14"},
        {"REPORT.MESSAGE[0].rendered", kString, "Hans (abc) verdient 50 Silber."},
        {"REPORT.MESSAGE[13].rendered", kString, "Hans (abc) gibt 4 Pferd an Niemand (zzz)."},
    });
}

TEST_F(Economy, PlainTextsAreIgnoredBesideMessageBlocks) {
    CReport& report = useText(oldReport("MESSAGE 5\n1;type\n"));
    const ReportEconomy& economy = evaluateEconomy(report);
    EXPECT_EQ(economy.income, 0);
    EXPECT_EQ(economy.expenses, 0);
    EXPECT_TRUE(economy.goods.empty());
    // The message block and the end of the global messages.
    expectCases(
        {{"REPORT.MESSAGE.SIZE", kInteger, "2"}, {"REPORT.MESSAGE[0].type", kInteger, "1"}});
}

// The current game writes messages inside the region blocks too, silver
// that another faction gave among them: booked like the faction's own.
TEST_F(Economy, MoneyMessagesInsideRegionBlocks) {
    CReport& report = useText(
        "VERSION 69\n\"Eressea\";Spiel\n1300;Runde\n"
        "PARTEI 1000\n\"Neu\";Parteiname\n1;Punkte\n"
        "MESSAGE 1\n771334452;type\n40;amount\n13368;unit\n0 0 0;region\n"
        "REGION 0 0\n\"Ebene\";Terrain\n"
        "MESSAGE 2\n1682429624;type\n\"economy\";section\n2000;from\n1000;to\n263;amount\n"
        "MESSAGE 3\n443066738;type\n\"study\";section\n13368;unit\n100;cost\n"
        "EINHEIT 13368\n1000;Partei\n"
        "REGION 1 0\n\"Ebene\";Terrain\n"
        "MESSAGE 4\n1682429624;type\n1000;from\n2000;to\n30;amount\n");
    const ReportEconomy& economy = evaluateEconomy(report);
    EXPECT_EQ(economy.income, 40 + 263);
    EXPECT_EQ(economy.expenses, 100 + 30);
    const GoodsExchange goods{{2000, {{"Silber", 263 - 30}}}};
    EXPECT_EQ(economy.goods, goods);
    EXPECT_EQ(economyIncome(region(0, 0)), 40 + 263);
    EXPECT_EQ(economyExpenses(region(0, 0)), 100);
    EXPECT_EQ(economyExpenses(region(1, 0)), 30);
}

TEST_F(Economy, HooksReplaceTheRegionNumbers) {
    CReport& report = useFixture();
    ASSERT_TRUE(
        load("#func CalcRegionIncome\n{\n#return REGION.Bauern*2\n}\n"
             "#func CalcRegionExpenses\n{\n#return REGION.Einnahmen+0.7\n}\n"));
    const ReportEconomy& economy = evaluateEconomy(report);
    EXPECT_EQ(economyIncome(region(0, 0)), 2000);
    EXPECT_EQ(economyExpenses(region(0, 0)), 2000);  // the income the first hook set
    EXPECT_EQ(economyIncome(region(1, 0)), 600);
    EXPECT_EQ(economy.income, 120);  // the faction's totals stay
    EXPECT_EQ(scriptContext().region, nullptr);
    EXPECT_EQ(err(), "");
}

TEST_F(Economy, OneHookAloneLeavesTheOtherNumber) {
    CReport& report = useFixture();
    ASSERT_TRUE(load("#func CalcRegionExpenses\n{\n#return 7\n}\n"));
    evaluateEconomy(report);
    EXPECT_EQ(economyIncome(region(0, 0)), 120);
    EXPECT_EQ(economyExpenses(region(0, 0)), 7);
    EXPECT_EQ(economyExpenses(region(1, 0)), 7);
}

}  // namespace
}  // namespace tavelin::testing
