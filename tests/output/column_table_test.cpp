/*
 * Builds small tables cell by cell and compares the finished lines with literal strings, so the
 * padding rules can be read off the expectations. The layout cases pass through build(), which
 * turns nested rows of text and alignment into addText and newRow calls; the later number and row
 * tests fill a table directly. The last test sends one table to a channel, a list, a callback and
 * a file in turn, so writing must leave its cells intact.
 */
#include "output/column_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "output/output_channel.h"
#include "output_test_support.h"

namespace tavelin {
namespace {

constexpr int L = ColumnTable::kLeft;
constexpr int R = ColumnTable::kRight;
constexpr int C = ColumnTable::kCentred;

struct CellSpec {
    const char* text;
    int alignment;
};
using Rows = std::vector<std::vector<CellSpec>>;

ColumnTable build(const Rows& rows) {
    // newRow separates rows, so it is skipped before the first one: a fresh table already accepts
    // cells for its first row.
    ColumnTable table;
    bool first = true;
    for (const auto& row : rows) {
        if (!first) table.newRow();
        first = false;
        for (const CellSpec& cell : row) table.addText(cell.text, cell.alignment);
    }
    return table;
}

struct LayoutCase {
    const char* what;
    Rows rows;
    std::vector<std::string> lines;
};

TEST(ColumnTable, Layout) {
    // The cells keep only the pointers from c_str(), so both strings must outlive cases and stay
    // unchanged until the loop ends.
    const std::string long61(61, 'x');
    const std::string full60(60, 'y');
    const LayoutCase cases[] = {
        {"widths and right alignment",
         {{{"Pferd", L}, {"12", R}}, {{"Kamel", L}, {"7", R}}},
         {"Pferd 12", "Kamel  7"}},
        {"separator cells",
         {{{"a", L}, {"|", L}, {"5", R}}, {{"bcd", L}, {"|", L}, {"12", R}}},
         {"a  | 5", "bcd|12"}},
        {"centred cells keep the next column in place",
         {{{"ab", C}, {"x", L}}, {{"abcdef", L}, {"y", L}}, {{"a", C}, {"z", L}}},
         {"  ab   x", "abcdef y", "  a    z"}},
        {"short rows get empty cells",
         {{{"a", L}, {"b", L}, {"c", R}}, {{"dd", L}}, {{"e", L}, {"ff", R}}},
         {"a  b  c", "dd     ", "e  ff  "}},
        {"a column over 60 stops the layout",
         {{{"a", L}, {long61.c_str(), L}, {"1", R}}, {{"bb", L}, {"c", L}, {"22", R}}},
         {"a  " + long61 + " 1", "bb c 22"}},
        {"exactly 60 is still laid out",
         {{{full60.c_str(), L}, {"1", R}}, {{"b", L}, {"22", R}}},
         {full60 + "  1", "b" + std::string(59, ' ') + " 22"}},
        {"leading separator", {{{"|", L}, {"a", L}, {"|", L}}}, {"|a|"}},
    };
    for (const LayoutCase& c : cases) {
        ColumnTable table = build(c.rows);
        EXPECT_EQ(table.lines(), c.lines) << c.what;
        // Laying out must not alter the stored cells, or padding from the first call would widen
        // the second result.
        EXPECT_EQ(table.lines(), c.lines) << c.what << " (second layout)";
    }
}

TEST(ColumnTable, EmptyLastRowIsDroppedAndCountsAreKept) {
    ColumnTable table;
    table.addText("a");
    table.addText("b");
    table.newRow();
    // The new row holds no cells yet, while the column count still reflects the two cells of the
    // row before.
    EXPECT_EQ(table.currentCellCount(), 0u);
    EXPECT_EQ(table.columnCount(), 2u);
    EXPECT_EQ(table.lines(" ; "), std::vector<std::string>{" ; a b"});
    table.clear();
    EXPECT_TRUE(table.lines().empty());
}

TEST(ColumnTable, NumberCells) {
    ColumnTable table;
    table.addInteger(-42);
    table.addFloat(2.5, 2);
    table.addFloat(1.0 / 3.0, 15);  // at most 10 decimals
    // With -1 decimals, 2.5 comes out as 2, without a decimal point and not rounded up to 3.
    table.addFloat(2.5, -1, L);
    EXPECT_EQ(table.lines(), std::vector<std::string>{"-42 2.50 0.3333333333 2"});
}

class ColumnTableOutput : public testing::OutputTest {};

TEST_F(ColumnTableOutput, EveryDestinationGetsTheSameRows) {
    ColumnTable table = build({{{"a", L}, {"1", R}}, {{"bb", L}, {"22", R}}});
    table.writeToChannel("tavelin", "; ");
    EXPECT_EQ(out(), "; a   1\n; bb 22\n");

    std::vector<std::string> list{"vorher"};
    // Lines are appended behind what the list already holds, and they carry no line feed, unlike
    // the text sent to a channel or file.
    table.writeToList(list, "; ");
    EXPECT_EQ(list, (std::vector<std::string>{"vorher", "; a   1", "; bb 22"}));

    std::vector<std::string> appended;
    table.writeToList([&](std::string line) { appended.push_back(std::move(line)); });
    EXPECT_EQ(appended, (std::vector<std::string>{"a   1", "bb 22"}));

    table.writeToFile(err_);
    EXPECT_EQ(err(), "a   1\nbb 22\n");
}

}  // namespace
}  // namespace tavelin
