// The game calendar; see calendar.h.
//
// Turns before the start of a calendar (turn 0, or a turn below 184 in the
// calendar of nine months) give negative remainders under C++'s truncating
// division; the month and week indices are taken modulo their ranges into
// non-negative values so that every turn names a real month.
#include "template/calendar.h"

#include <array>

#include "report/report.h"

namespace tavelin {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "Dezember", "Januar", "Februar", "Maerz",     "April",   "Mai",
    "Juni",     "Juli",   "August",  "September", "Oktober", "November"};

constexpr std::array<std::string_view, 9> kSeasonMonths = {
    "Feldsegen",  "Nebeltage",  "Sturmmond",      "Herdfeuer",
    "Eiswind",    "Schneebann", "Bl\xFCtenregen", "Mond der milden Winde",
    "Sonnenfeuer"};

// The first turn of the nine-month calendar, and its weeks per month.
constexpr int32_t kSeasonEpoch = 184;
constexpr int32_t kWeeksPerMonth = 3;

int32_t positiveMod(int32_t value, int32_t modulus) {
    const int32_t r = value % modulus;
    return r < 0 ? r + modulus : r;
}

}  // namespace

GameDate calendarDate(int32_t turn, int32_t kind) {
    GameDate date;
    const int64_t t = turn;  // the offsets below must not overflow
    if (kind == 1) {
        const int32_t index = positiveMod(turn, static_cast<int32_t>(kMonths.size()));
        date.year = static_cast<int32_t>((t - 1) / 12 + 1);
        date.month = index == 0 ? 12 : index;
        date.monthName = kMonths[index];
        date.week = 1;
        return date;
    }
    const int64_t sinceEpoch = t - kSeasonEpoch;
    const int32_t index = positiveMod(static_cast<int32_t>(sinceEpoch / kWeeksPerMonth),
                                      static_cast<int32_t>(kSeasonMonths.size()));
    date.year = static_cast<int32_t>(sinceEpoch / 27 + 1);
    date.month = index == 0 ? 9 : index;
    date.monthName = kSeasonMonths[index];
    date.week = positiveMod(static_cast<int32_t>(sinceEpoch % kWeeksPerMonth), kWeeksPerMonth) + 1;
    return date;
}

GameDate calendar(const CReport& report) {
    return calendarDate(report.turn, report.age);
}

}  // namespace tavelin
