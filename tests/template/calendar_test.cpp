// The game calendar of both kinds.
#include "template/calendar.h"

#include <gtest/gtest.h>

#include <ostream>

#include "report/report.h"

namespace tavelin {
namespace {

// The turn and kind go in, the other four fields are the expected date. The month is a number that
// belongs to the name, not a position in the year: kind 2 opens its year with month 9.
struct DateCase {
    int32_t turn;
    int32_t kind;
    int32_t year;
    int32_t month;
    const char* name;
    int32_t week;
};

// Googletest finds this overload by argument-dependent lookup and prints its text for a failing
// case instead of raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << "turn " << c.turn << " kind " << c.kind;
}

class CalendarTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(CalendarTest, NamesTheDate) {
    const DateCase& c = GetParam();
    const GameDate date = calendarDate(c.turn, c.kind);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.monthName, c.name);
    EXPECT_EQ(date.week, c.week);
}

// Kind 1 has twelve months of one turn: 1205 is 1204 turns after turn 1, or 100 years and 4
// months, hence year 101, month 5. Kind 2 starts at turn 184 with nine months of three weeks: 202
// is 18 turns on, so index 6 and week 1, and 211 is 27 on, so year 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarTest,
    ::testing::Values(
        DateCase{1, 1, 1, 1, "Januar", 1}, DateCase{3, 1, 1, 3, "Maerz", 1},
        DateCase{12, 1, 1, 12, "Dezember", 1}, DateCase{13, 1, 2, 1, "Januar", 1},
        DateCase{1205, 1, 101, 5, "Mai", 1},
        DateCase{184, 2, 1, 9, "Feldsegen", 1},  // index 0: month number 9
        DateCase{186, 2, 1, 9, "Feldsegen", 3}, DateCase{187, 2, 1, 1, "Nebeltage", 1},
        DateCase{190, 2, 1, 2, "Sturmmond", 1}, DateCase{202, 2, 1, 6, "Bl\xFCtenregen", 1},
        DateCase{210, 2, 1, 8, "Sonnenfeuer", 3}, DateCase{211, 2, 2, 9, "Feldsegen", 1},
        DateCase{190, 3, 1, 2, "Sturmmond", 1},  // every kind but 1 is the same
        // Turns before a calendar's start still name a real month.
        DateCase{0, 1, 1, 12, "Dezember", 1}, DateCase{-1, 1, 1, 11, "November", 1},
        DateCase{183, 2, 1, 9, "Feldsegen", 3}, DateCase{100, 2, -2, 8, "Sonnenfeuer", 1}));

TEST(Calendar, TakesTurnAndKindFromTheReport) {
    CReport report("");
    report.turn = 190;
    report.age = 2;
    const GameDate date = calendar(report);
    EXPECT_EQ(date.monthName, "Sturmmond");
    EXPECT_EQ(date.month, 2);
    // The age field serves as the kind. The same turn 190 is now 189 turns after the start, 15
    // years and 9 months, which gives the tenth month.
    report.age = 1;
    EXPECT_EQ(calendar(report).monthName, "Oktober");
}

}  // namespace
}  // namespace tavelin
