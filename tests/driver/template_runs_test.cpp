// The per-faction destination names (-o patterns, -ox extensions) and the
// -p faction filter in the report's number base.
#include "driver/template_runs.h"

#include <gtest/gtest.h>

#include "report/report.h"

namespace tavelin {
namespace {

// Calls the naming and filter functions directly, without starting the program, and compares the
// results with tables of cases. reportOf fills in just the four fields the cases vary. It hands
// out the same static report each time, so a later call changes what an earlier reference shows;
// the tests use the result within one expression and make one call in it.
CReport& reportOf(int32_t faction, int32_t base, int32_t turn, int32_t age) {
    static CReport report("");
    report.factionNumber = faction;
    report.factionBase = base;
    report.turn = turn;
    report.age = age;
    return report;
}

TEST(OutputFileName, ReplacesEveryPlaceholder) {
    struct Case {
        const char* pattern;
        int32_t faction, base, turn, age;
        const char* name;
    };
    // 13368 is abc in base 36: 10*1296 + 11*36 + 12. With age 1 a year has 12 turns: turn 130 is
    // 129 = 10*12 + 9 turns after the first, hence year 11, month 10. Unknown placeholders stay as
    // they are.
    const Case cases[] = {
        {"zug_@P_@r.txt", 13368, 36, 7, 1, "zug_abc_7.txt"},
        {"@p-@P-@p", 13368, 36, 7, 1, "13368-abc-13368"},
        {"@j.@m.@w", 13368, 36, 14, 1, "02.02.1"},
        {"@j.@m.@w", 1, 10, 130, 1, "11.10.1"},
        {"@j.@m.@w", 1, 10, 190, 2, "01.2.1"},
        {"@J@R@x", 1, 10, 7, 1, "@J@R@x"},
        {"plain.txt", 1, 10, 7, 1, "plain.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outputFileName(c.pattern, reportOf(c.faction, c.base, c.turn, c.age)), c.name)
            << c.pattern << " turn " << c.turn;
}

TEST(ExtensionFileName, NeedsACrReport) {
    struct Case {
        const char* report;
        const char* extension;
        const char* name;
    };
    // The dot belongs to the ending, so "xcr" and "cr" give an empty name, as does a .cr in the
    // middle.
    const Case cases[] = {
        {"123.cr", "txt", "123.txt"},
        {"123.cr", ".txt", "123.txt"},
        {"dir/x.CR", "txt", "dir/x.txt"},
        {"x.Cr", "zug", "x.zug"},
        {"x.txt", "txt", ""},
        {"xcr", "txt", ""},
        {"x.cr.bak", "txt", ""},
        {"cr", "txt", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extensionFileName(c.report, c.extension), c.name) << c.report;
}

TEST(FactionFilter, ReadsTheReportsBase) {
    EXPECT_EQ(factionFilterNumber("abc", reportOf(1, 36, 1, 1)), 13368);
    EXPECT_EQ(factionFilterNumber("ABC", reportOf(1, 36, 1, 1)), 13368);
    EXPECT_EQ(factionFilterNumber("12", reportOf(1, 10, 1, 1)), 12);
    // The same digits in base 36: 1*36 + 2 = 38.
    EXPECT_EQ(factionFilterNumber("12", reportOf(1, 36, 1, 1)), 38);
}

}  // namespace
}  // namespace tavelin
