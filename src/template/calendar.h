// The game calendar: which year, month and week a turn falls in.
//
// Reports name their calendar kind ("Zeitalter"). Kind 1 is the plain
// calendar of twelve months, one turn a month; every other kind is the
// calendar of nine months of three weeks that starts with turn 184. The
// template's date line and the -o name placeholders read dates from here.
//
// The month number and the month name differ on purpose: the number writes
// index 0 as the last month (12 or 9), the name takes index 0 as it is
// (Dezember, Feldsegen).
#pragma once

#include <cstdint>
#include <string_view>

namespace tavelin {

class CReport;

struct GameDate {
    int32_t year = 1;
    int32_t month = 1;           // 1..12 for kind 1, 1..9 otherwise
    std::string_view monthName;  // Latin-1, static storage
    int32_t week = 1;            // always 1 for kind 1, else 1..3
};

// The date of `turn` in the calendar of `kind`.
GameDate calendarDate(int32_t turn, int32_t kind);
// The date of the report's turn in its calendar kind.
GameDate calendar(const CReport& report);

}  // namespace tavelin
