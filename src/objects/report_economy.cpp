// The economy of a report; see report_economy.h.
//
// The evaluation works on a fresh ReportEconomy and never writes into the
// report: the faction totals start from what the loader summed up, and the
// per-region numbers live beside the regions, keyed by coordinates. That
// keeps a second template of the same report (or a re-run in tests) from
// counting the same silver twice.
#include "objects/report_economy.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "block/saturating.h"
#include "objects/economy_texts.h"
#include "objects/region_economy.h"
#include "objects/script_context.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/message.h"
#include "report/region.h"
#include "report/report.h"
#include "script/definition_registry.h"
#include "script/number_base.h"
#include "script/script_calls.h"

namespace tavelin {
namespace {

ReportEconomy& current() {
    static ReportEconomy economy;
    return economy;
}

// Message types of goods changing hands, by the turn the game renumbered
// them in.
struct ExchangeTypes {
    int32_t unitTransfer;
    int32_t payment;
};
ExchangeTypes exchangeTypes(int32_t turn) {
    return turn >= 227 ? ExchangeTypes{5281483, 1682429624} : ExchangeTypes{581, 9386};
}

int32_t intAttribute(const CBlockBase& block, std::string_view key) {
    AttributeView value = block.findAttribute(key);
    return value ? value->intPart() : 0;
}

// A faction field of a payment: a number, or a number text in the report's
// faction base.
int32_t factionAttribute(const CBlockBase& block, std::string_view key, int base) {
    AttributeView value = block.findAttribute(key);
    if (!value) return 0;
    return value->isString() ? integerFromBase(value->str(), base) : value->intPart();
}

int32_t unitFaction(const CReport& report, int32_t number) {
    auto found = report.units.find(number);
    return found == report.units.end() ? -1 : found->second->faction;
}

void enterExchange(const CReport& report, int32_t from, int32_t to, const std::string& resource,
                   int32_t amount, ReportEconomy& economy) {
    if (from == to) return;
    if (from == report.factionNumber)
        addSaturating(economy.goods[to][resource], saturatingSub(0, amount));
    else
        addSaturating(economy.goods[from][resource], amount);
}

void exchangeFromMessages(const CReport& report, ReportEconomy& economy) {
    const ExchangeTypes types = exchangeTypes(report.turn);
    for (const std::shared_ptr<CMessage>& message : report.messages) {
        const int32_t type = intAttribute(*message, "type");
        if (type != types.unitTransfer && type != types.payment) continue;
        const int32_t amount = intAttribute(*message, "amount");
        if (type == types.unitTransfer) {
            enterExchange(report, unitFaction(report, intAttribute(*message, "unit")),
                          unitFaction(report, intAttribute(*message, "target")),
                          message->attribute("resource").text(), amount, economy);
        } else {
            enterExchange(report, factionAttribute(*message, "from", report.factionBase),
                          factionAttribute(*message, "to", report.factionBase),
                          message->attribute("resource", CValue("Silber")).text(), amount, economy);
        }
    }
}

// The region a money flow record belongs to, or null.
const CRegion* regionOfFlow(const CReport& report, const MoneyFlow& flow) {
    if (flow.z == -1) {
        if (flow.unit < 1) return nullptr;
        auto found = report.units.find(flow.unit);
        return found == report.units.end() ? nullptr : found->second->region;
    }
    return report.regions().at(Coordinates{flow.x, flow.y, flow.z});
}

void addTo(int32_t& total, int64_t amount) {
    total = saturated(total + amount);
}

void moneyFromRecords(const CReport& report, ReportEconomy& economy) {
    for (const MoneyFlow& flow : report.moneyFlow) {
        const CRegion* region = regionOfFlow(report, flow);
        if (!region) continue;
        int64_t amount = flow.amount;
        if (flow.building != 0) {
            auto building = region->buildings.find(flow.building);
            if (building != region->buildings.end()) amount = -int64_t{building->second->upkeep};
        }
        RegionMoney& money = economy.regions[region->coordinates()];
        if (amount < 1)
            addTo(money.expenses, -amount);
        else
            addTo(money.income, amount);
    }
}

// Lets the hooks replace the numbers of every region of the report.
void moneyFromHooks(CReport& report, ReportEconomy& economy) {
    if (!findDefinition(kRegionIncomeHook) && !findDefinition(kRegionExpensesHook)) return;
    ScriptContext& context = scriptContext();
    ContextScope<CReport> reportScope(context.baseReport,
                                      context.baseReport ? context.baseReport : &report);
    ContextScope<CKarte> mapScope(context.baseMap,
                                  context.baseMap ? context.baseMap : &report.regions());
    for (const auto& [at, region] : report.regions().byCoordinates()) {
        ContextScope<CRegion> regionScope(context.region, region.get());
        CValue result;
        if (callFunction(kRegionIncomeHook, {}, result))
            economy.regions[at].income = result.intPart();
        result = CValue();
        if (callFunction(kRegionExpensesHook, {}, result))
            economy.regions[at].expenses = result.intPart();
    }
}

const RegionMoney* moneyAt(const CRegion& region) {
    const auto& regions = current().regions;
    auto found = regions.find(region.coordinates());
    return found == regions.end() ? nullptr : &found->second;
}

}  // namespace

const ReportEconomy& evaluateEconomy(CReport& report) {
    installEconomy();
    ReportEconomy economy;
    economy.report = &report;
    economy.income = report.income;
    economy.expenses = report.expenses;
    exchangeFromMessages(report, economy);
    if (!report.hasMessageBlocks())
        for (const TextMessage& text : report.textMessages) applyTextMessage(report, text, economy);
    moneyFromRecords(report, economy);
    current() = std::move(economy);
    // The hooks read REGION.Einnahmen of regions already done, so they run
    // on the current economy.
    moneyFromHooks(report, current());
    return current();
}

const ReportEconomy& currentEconomy() {
    return current();
}

int32_t economyIncome(const CRegion& region) {
    const RegionMoney* money = moneyAt(region);
    return money ? money->income : 0;
}

int32_t economyExpenses(const CRegion& region) {
    const RegionMoney* money = moneyAt(region);
    return money ? money->expenses : 0;
}

void installEconomy() {
    RegionEconomy economy;
    economy.income = economyIncome;
    economy.expenses = economyExpenses;
    setRegionEconomy(std::move(economy));
}

void resetEconomy() {
    current() = ReportEconomy();
}

}  // namespace tavelin
