// The column table: rows of cells laid out in aligned columns.
//
// Region blocks use it for the region info and scripts for #table. Cells are
// added row by row; the layout happens once, when the table is written, so
// the widths are those of the whole table. A column wider than 60
// characters stops the layout: it and every later column are left as they
// are, so one long text does not push all other rows far to the right. A
// cell that is exactly "|" is a column separator and gets no blanks around
// it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

class OutputChannel;

class ColumnTable {
public:
    // Cell alignments; scripts pass the same numbers.
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kCentred = 2;
    static constexpr int kMaxColumnWidth = 60;

    ColumnTable();

    // Empties the table; one empty row remains.
    void clear();
    void newRow();
    void addText(std::string text, int alignment = kLeft);
    void addInteger(long long value, int alignment = kRight);
    // Fixed notation; decimals are clamped to 0..10.
    void addFloat(double value, int decimals, int alignment = kRight);

    size_t rowCount() const { return rows_.size(); }
    size_t currentCellCount() const { return currentCells_; }
    size_t columnCount() const { return maxCells_; }

    // The laid-out rows, each with the prefix in front.
    std::vector<std::string> lines(std::string_view prefix = {});

    // Each row followed by a line feed.
    void writeToChannel(OutputChannel* channel, std::string_view prefix = {});
    void writeToChannel(std::string_view channelName, std::string_view prefix = {});
    // Each row as one text, appended to an output list.
    void writeToList(std::vector<std::string>& list, std::string_view prefix = {});
    void writeToList(const std::function<void(std::string)>& append, std::string_view prefix = {});
    // Each row followed by a line feed, to an open file.
    void writeToFile(std::FILE* file);

private:
    struct Cell {
        int alignment = kLeft;
        std::string text;
    };
    using Row = std::vector<Cell>;

    void addCell(int alignment, std::string text);
    void layout();
    static void padColumn(std::vector<Row>& rows, size_t column, size_t width);
    static std::string rowText(const Row& row, std::string_view prefix);

    std::vector<Row> rows_;
    size_t currentCells_ = 0;
    size_t maxCells_ = 0;
};

}  // namespace tavelin
