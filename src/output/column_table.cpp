// Column table layout. The layout pads the cells in place; it is idempotent,
// so writing a table twice gives the same lines twice.
#include "output/column_table.h"

#include <algorithm>

#include "output/format.h"
#include "output/output_channel.h"

namespace tavelin {

// Collects cells row by row and turns them into aligned lines when these are asked for. The add
// methods end in addCell(), which keeps the cell count of the longest row in maxCells_. The write
// methods go through lines(), which has layout() pad the stored cells and rowText() join them. The
// padding stays in rows_, so after a write the cells no longer hold the bare texts that were
// added.
ColumnTable::ColumnTable() {
    clear();
}

void ColumnTable::clear() {
    rows_.assign(1, Row());
    currentCells_ = 0;
    maxCells_ = 0;
}

void ColumnTable::newRow() {
    rows_.emplace_back();
    currentCells_ = 0;
}

void ColumnTable::addCell(int alignment, std::string text) {
    // layout() can leave the table without any row, so the next cell may have to open one.
    if (rows_.empty()) rows_.emplace_back();
    rows_.back().push_back(Cell{alignment, std::move(text)});
    currentCells_ = rows_.back().size();
    maxCells_ = std::max(maxCells_, currentCells_);
}

void ColumnTable::addText(std::string text, int alignment) {
    addCell(alignment, std::move(text));
}

void ColumnTable::addInteger(long long value, int alignment) {
    addCell(alignment, formatText("%lld", value));
}

void ColumnTable::addFloat(double value, int decimals, int alignment) {
    // printf takes a negative precision as its default of 6 decimals; clamped, -1 gives 0 decimals
    // and 12 gives 10.
    addCell(alignment, formatText("%.*f", std::clamp(decimals, 0, 10), value));
}

void ColumnTable::padColumn(std::vector<Row>& rows, size_t column, size_t width) {
    for (Row& row : rows) {
        Cell& cell = row[column];
        // Cannot wrap below zero: layout() passes the longest text of this column as the width and
        // has given each row a cell here.
        size_t missing = width - cell.text.size();
        if (missing == 0) continue;
        switch (cell.alignment) {
            case kRight:
                cell.text.insert(0, missing, ' ');
                break;
            case kCentred:
                // Blanks behind as well, or every later cell of the row would
                // leave its column.
                cell.text.insert(0, missing / 2, ' ');
                // The odd blank goes behind: with 5 missing, 2 go in front and 3 here.
                cell.text.append(missing - missing / 2, ' ');
                break;
            default:
                cell.text.append(missing, ' ');
        }
    }
}

void ColumnTable::layout() {
    // A last row without cells, as left by clear() or newRow(), gives no line; empty rows further
    // up are kept.
    if (!rows_.empty() && rows_.back().empty()) rows_.pop_back();
    for (size_t column = 0; column < maxCells_; ++column) {
        size_t width = 0;
        for (Row& row : rows_) {
            if (row.size() <= column) row.resize(column + 1);
            width = std::max(width, row[column].text.size());
        }
        if (width > static_cast<size_t>(kMaxColumnWidth)) return;
        padColumn(rows_, column, width);
    }
}

// The cells "ab", "|", "c" give "ab|c", while "ab", "c" give "ab c". The test sees the padded
// text, so a "|" in a wider column counts as an ordinary cell.
std::string ColumnTable::rowText(const Row& row, std::string_view prefix) {
    std::string text(prefix);
    bool blank = false;  // a blank goes before the next cell
    for (const Cell& cell : row) {
        bool separator = cell.text == "|";
        if (blank && !separator) text += ' ';
        text += cell.text;
        blank = !separator;
    }
    return text;
}

std::vector<std::string> ColumnTable::lines(std::string_view prefix) {
    layout();
    std::vector<std::string> result;
    result.reserve(rows_.size());
    for (const Row& row : rows_) result.push_back(rowText(row, prefix));
    return result;
}

void ColumnTable::writeToChannel(OutputChannel* channel, std::string_view prefix) {
    for (std::string& line : lines(prefix)) {
        line += '\n';
        // Must be qualified, because the member functions of the same name hide the free one.
        tavelin::writeToChannel(channel, line);
    }
}

void ColumnTable::writeToChannel(std::string_view channelName, std::string_view prefix) {
    writeToChannel(findChannel(channelName), prefix);
}

void ColumnTable::writeToList(std::vector<std::string>& list, std::string_view prefix) {
    for (std::string& line : lines(prefix)) list.push_back(std::move(line));
}

void ColumnTable::writeToList(const std::function<void(std::string)>& append,
                              std::string_view prefix) {
    for (std::string& line : lines(prefix)) append(std::move(line));
}

void ColumnTable::writeToFile(std::FILE* file) {
    if (!file) return;
    for (const std::string& line : lines()) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
    }
}

}  // namespace tavelin
