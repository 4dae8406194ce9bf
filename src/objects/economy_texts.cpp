// Plain message texts as money and goods; see economy_texts.h.
//
// Each text is scanned in place with string_view positions: the lists of
// an old report are long, and nothing here needs a copy except the name of
// a resource that enters the goods exchange.
#include "objects/economy_texts.h"

#include <climits>
#include <optional>
#include <string_view>

#include "objects/object_support.h"
#include "report/coordinates.h"
#include "report/einheit.h"
#include "report/region.h"
#include "script/number_base.h"
#include "text/latin1.h"
#include "text/number_text.h"

namespace tavelin {
namespace {

using std::string_view;

// The message categories that applyTextMessage books; a message of any other category leaves the
// economy unchanged.
constexpr int32_t kEvents = 1;
constexpr int32_t kTrade = 2;
constexpr int32_t kIncome = 3;

// The units a text names: numbers in parentheses without a comma.
class NamedUnits {
  public:
    // Keeps a reference and a view, not copies, so the report and the text must outlive this
    // object.
    NamedUnits(const CReport& report, string_view text) : report_(report), text_(text) {}

    // The next named unit's number, or nothing at the end of the text.
    std::optional<int32_t> next() {
        while (true) {
            const size_t open = text_.find('(', pos_);
            if (open == string_view::npos) return std::nullopt;
            const size_t close = text_.find(')', open + 1);
            if (close == string_view::npos) return std::nullopt;
            // Moving past the ")" before the comma test makes the loop advance on coordinates too.
            // In "(3,4) Bote (12)" the first call skips "3,4" and reads "12" in the script's unit
            // base.
            pos_ = close + 1;
            const string_view inside = text_.substr(open + 1, close - open - 1);
            if (inside.find(',') != string_view::npos) continue;  // coordinates
            return integerFromBase(inside, scriptUnitBase());
        }
    }

    // Null both when the text named no further unit and when the report does not hold that number;
    // callers treat the two alike.
    const CEinheit* unit(std::optional<int32_t> number) const {
        if (!number) return nullptr;
        auto found = report_.units.find(*number);
        return found == report_.units.end() ? nullptr : found->second;
    }

  private:
    const CReport& report_;
    string_view text_;
    size_t pos_ = 0;
};

// A number at `pos`: its value and where it ends; nothing without a digit.
struct Amount {
    int32_t value = 0;
    size_t end = 0;
};

std::optional<Amount> numberAt(string_view text, size_t pos) {
    const DecimalRead number = readDecimal(text, pos, LeadingSpace::None, false);
    if (!number.found) return std::nullopt;
    return Amount{number.value, number.end};
}

// The number right after the first of the markers found, a "$" before it
// skipped when `dollar` is set. `marker` receives which one was found.
std::optional<Amount> amountAfter(string_view text, std::initializer_list<string_view> markers,
                                  bool dollar, size_t* markerIndex = nullptr,
                                  size_t* markerEnd = nullptr) {
    size_t index = 0;
    // Markers are tried in list order, not by their place in the text, and the first one present
    // decides. If no number follows it, the result is empty and later markers are not tried.
    for (string_view marker : markers) {
        const size_t at = text.find(marker);
        if (at != string_view::npos) {
            size_t pos = at + marker.size();
            if (markerIndex) *markerIndex = index;
            if (markerEnd) *markerEnd = pos;
            if (dollar && pos < text.size() && text[pos] == '$') ++pos;
            return numberAt(text, pos);
        }
        ++index;
    }
    // npos tells the caller that no marker occurred, whereas a real position with an empty result
    // means a marker without a number directly behind it.
    if (markerEnd) *markerEnd = string_view::npos;
    return std::nullopt;
}

// The number standing just before the word "Silber" after `from`.
std::optional<Amount> amountBeforeSilver(string_view text, size_t from) {
    const size_t word = text.find("Silber", from);
    if (word == string_view::npos) return std::nullopt;
    // Walks back from the word over blanks, then over digits: "am Markt 120 Silber" gives 120.
    // Neither walk passes `from`, so digits ahead of the marker are never taken.
    size_t end = word;
    while (end > from && latin1::isBlank(text[end - 1])) --end;
    size_t start = end;
    while (start > from && latin1::isDigit(text[start - 1])) --start;
    if (start == end) return std::nullopt;
    return numberAt(text, start);
}

// Null when the unit or its region is unknown; the callers then book the report total alone.
RegionMoney* moneyOfRegion(const CEinheit* unit, ReportEconomy& economy) {
    if (!unit || !unit->region) return nullptr;
    return &economy.regions[unit->region->coordinates()];
}

int32_t factionOf(const CEinheit* unit) {
    // -1 stands for an unknown unit, so two unknown units compare as the same faction in
    // applyTrade.
    return unit ? unit->faction : -1;
}

void addTo(int32_t& total, int32_t amount) {
    // Summed in 64 bits so that a total near the limit stops at INT32_MAX instead of overflowing.
    const int64_t sum = static_cast<int64_t>(total) + amount;
    total = sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

void applyIncome(const CReport& report, string_view text, ReportEconomy& economy) {
    size_t markerEnd = 0;
    std::optional<Amount> amount =
        amountAfter(text, {") verdient ", ") treibt "}, true, nullptr, &markerEnd);
    // Covers texts where other words stand between the marker and the sum, which is then looked
    // for before "Silber".
    if (!amount && markerEnd != string_view::npos) amount = amountBeforeSilver(text, markerEnd);
    // A number that runs to the very end of the text is not booked; at least one more character
    // must follow it.
    if (!amount || amount->end >= text.size()) return;
    addTo(economy.income, amount->value);
    NamedUnits units(report, text);
    if (RegionMoney* region = moneyOfRegion(units.unit(units.next()), economy))
        addTo(region->income, amount->value);
}

void applyEvent(const CReport& report, string_view text, ReportEconomy& economy) {
    std::optional<Amount> amount = amountAfter(text, {") bezahlt "}, true);
    if (!amount || amount->end >= text.size()) return;
    addTo(economy.expenses, amount->value);
    NamedUnits units(report, text);
    if (RegionMoney* region = moneyOfRegion(units.unit(units.next()), economy))
        addTo(region->expenses, amount->value);
}

void applyTrade(const CReport& report, string_view text, ReportEconomy& economy) {
    if (!text.empty() && text[0] == 'F') return;
    // The two calls must stay in this order, since each next() continues behind the previous unit:
    // first is the one acting, second the other party.
    NamedUnits units(report, text);
    const CEinheit* first = units.unit(units.next());
    const CEinheit* second = units.unit(units.next());
    const int32_t firstFaction = factionOf(first);
    const int32_t secondFaction = factionOf(second);
    // A transfer within one faction changes no balance. Two unknown units also end here, both
    // being -1.
    if (firstFaction == secondFaction) return;

    // Receives the position in the marker list, so the order of that list matters: 0 and 1 are
    // transfers, 2 and 3 the two spellings of a purchase.
    size_t marker = 0;
    std::optional<Amount> amount = amountAfter(
        text, {") gibt ", ") zahlte ", ") kauft f\xFCr ", ") kauft fuer "}, false, &marker);
    if (!amount) return;
    if (marker >= 2) {  // a purchase
        addTo(economy.expenses, amount->value);
        if (RegionMoney* region = moneyOfRegion(first, economy))
            addTo(region->expenses, amount->value);
        return;
    }
    // The goods' name lies between the number and " an ": "A (1) gibt 5 Holz an B (2)" yields 5
    // and, once the leading blank is dropped, "Holz".
    const size_t an = text.find(" an ", amount->end);
    if (an == string_view::npos) return;
    string_view resource = text.substr(amount->end, an - amount->end);
    while (!resource.empty() && latin1::isBlank(resource.front())) resource.remove_prefix(1);
    // Balances are kept per partner faction, seen from the report's own. Giving 5 Holz lowers the
    // receiver's entry by 5; otherwise the giver's entry rises by 5. An unknown partner is booked
    // under -1.
    if (firstFaction == report.factionNumber)
        economy.goods[secondFaction][std::string(resource)] -= amount->value;
    else
        economy.goods[firstFaction][std::string(resource)] += amount->value;
}

}  // namespace

// Adds to what `economy` already holds, so applying the same message twice counts it twice.
void applyTextMessage(const CReport& report, const TextMessage& message, ReportEconomy& economy) {
    switch (message.category) {
        case kIncome:
            applyIncome(report, message.text, economy);
            break;
        case kEvents:
            applyEvent(report, message.text, economy);
            break;
        case kTrade:
            applyTrade(report, message.text, economy);
            break;
        default:
            break;
    }
}

}  // namespace tavelin
