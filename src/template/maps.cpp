// Text maps; see maps.h.
//
// The drawing works on map columns: hexagon (x, y) stands in column
// j = x + ceil(y / 2), so the rows of one frame share their column range up
// to a shift of one for the odd rows. renderMap builds the whole text from a
// symbol source, which keeps the layout testable without reports; drawMap
// feeds it from a region container.
#include "template/maps.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "output/output.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/region_database.h"

namespace tavelin {
namespace {

// ceil(y / 2) with division truncating toward zero.
int64_t halfUp(int64_t y) {
    // Integer division truncates toward zero, which already rounds up for y at or below zero: -3
    // gives -1, while 3 needs the added one to give 2.
    return y > 0 ? (y + 1) / 2 : y / 2;
}

// The sign is not counted, and 0 has one digit.
int decimalDigits(int64_t value) {
    int digits = 1;
    for (value = std::llabs(value); value >= 10; value /= 10) ++digits;
    return digits;
}

// A map wider or higher than this many cells is cut to it: a report with
// absurd coordinates must not make the template grow without bound.
constexpr int64_t kMaxCells = 20001;

// Lays out one map as text. The symbol source is held by reference and the prefix as a view, so
// both must outlive the writer. render() moves the text out, so a writer serves for one call.
class MapWriter {
  public:
    MapWriter(const MapSymbolSource& symbolAt, const MapFrame& frame,
              std::optional<std::string_view> prefix)
        : symbolAt_(symbolAt), frame_(frame), prefix_(prefix) {
        // Half sizes on both sides of the centre cell, so an even size gains one: width 6 gives
        // hw_ 3 and seven columns. The clamp also turns negative sizes into a single cell.
        hw_ = std::clamp<int64_t>(frame.width, 0, kMaxCells) / 2;
        hh_ = std::clamp<int64_t>(frame.height, 0, kMaxCells) / 2;
        top_ = int64_t{frame.centreRow} + hh_;
        bottom_ = int64_t{frame.centreRow} - hh_;
        // Works together with shift(): an odd centre row moves all rows by one column, an even one
        // moves the odd rows only. Either way the indented rows stand half a cell to the right of
        // the others.
        baseColumn_ = int64_t{frame.centreColumn} + (isOdd(frame.centreRow) ? 1 : 0);
        // One place for the sign plus the digits of the larger row number; with top_ 9 and bottom_
        // -9 the row above counts as 10, so labels are 3 wide.
        labelWidth_ = 1 + decimalDigits(std::max(std::llabs(top_ + 1), std::llabs(bottom_)));
    }

    std::string render() {
        scale(top_ + 1);
        for (int64_t y = top_; y >= bottom_; --y) row(y);
        scale(bottom_ - 1);
        return std::move(out_);
    }

  private:
    // Compared with 0, not 1, because a negative odd value leaves remainder -1.
    static bool isOdd(int64_t v) { return v % 2 != 0; }

    int64_t shift(int64_t y) const { return !isOdd(frame_.centreRow) && isOdd(y) ? 1 : 0; }
    bool indented(int64_t y) const { return isOdd(y - frame_.centreRow); }
    int64_t firstColumn(int64_t y) const { return baseColumn_ - hw_ + shift(y); }

    void lineStart() {
        if (prefix_) {
            out_ += *prefix_;
            out_ += ' ';
        }
    }

    void label(int64_t y) {
        char text[24];
        std::snprintf(text, sizeof text, "%+lld", static_cast<long long>(y));
        // The min keeps the unsigned subtraction from wrapping around.
        out_.append(labelWidth_ - std::min<size_t>(labelWidth_, std::strlen(text)), ' ');
        out_ += text;
        out_ += ' ';
    }

    void blankLabel() { out_.append(labelWidth_ + 1, ' '); }

    char cell(int64_t column, int64_t y) const {
        const int64_t x = column - halfUp(y);
        char symbol = inRange(x) && inRange(y)
                          ? symbolAt_(static_cast<int32_t>(x), static_cast<int32_t>(y))
                          : '/';
        // The order matters: a "/" off the reference lines first becomes a blank, which a row
        // divisible by 10 then turns into "-". At y = 10, an unknown x = 20 stays "/" and x = 21
        // shows "-".
        if (symbol == '/' && std::abs(x % 10) != 0) symbol = ' ';
        if (symbol == ' ' && y % 10 == 0) symbol = '-';
        return symbol;
    }

    static bool inRange(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

    void row(int64_t y) {
        lineStart();
        label(y);
        const bool indent = indented(y);
        if (indent) out_ += ' ';
        const int64_t first = firstColumn(y);
        for (int64_t j = first; j <= first + 2 * hw_; ++j) {
            out_ += cell(j, y);
            out_ += ' ';
        }
        // Rows without the leading blank get it here, so the right-hand labels line up.
        if (!indent) out_ += ' ';
        label(y);
        out_ += '\n';
    }

    // The x values of the columns of row r, laid out as that row would be;
    // one column more when hh is odd.
    void scale(int64_t r) {
        const int64_t first = firstColumn(r);
        // With hh_ odd the scale row is not indented but the map row next to it is, reaching half
        // a cell further right; the extra column covers that.
        const int64_t last = first + 2 * hw_ + (hh_ % 2);
        const int64_t half = halfUp(r);
        const bool indent = indented(r);
        auto begin = [&] {
            lineStart();
            blankLabel();
            if (indent) out_ += ' ';
        };

        begin();
        for (int64_t j = first; j <= last; ++j) {
            const int64_t x = j - half;
            out_ += x < 0 ? '-' : x > 0 ? '+' : '|';
            out_ += ' ';
        }
        out_ += '\n';

        // x rises by one per column, so the largest absolute value is at one of the two ends.
        const int64_t widest =
            std::max(std::llabs(first - half), std::llabs(first + 2 * hw_ - half));
        int64_t place = 1;
        for (int d = decimalDigits(widest); d > 1; --d) place *= 10;
        // Digits read downwards from the highest place, with leading zeros: when the widest value
        // is 12, x = -7 shows "0" above "7", its sign standing in the line above.
        for (; place >= 1; place /= 10) {
            begin();
            for (int64_t j = first; j <= last; ++j) {
                const int64_t x = std::llabs(j - half);
                out_ += static_cast<char>('0' + (x / place) % 10);
                out_ += ' ';
            }
            out_ += '\n';
        }
    }

    const MapSymbolSource& symbolAt_;
    MapFrame frame_;
    std::optional<std::string_view> prefix_;
    int64_t hw_ = 0, hh_ = 0, top_ = 0, bottom_ = 0, baseColumn_ = 0;
    size_t labelWidth_ = 2;
    std::string out_;
};

}  // namespace

MapFrame frameOf(const RegionBox& box) {
    const int64_t minRow = box.hasBox ? box.minRow : 0;
    const int64_t maxRow = box.hasBox ? box.maxRow : 0;
    const int64_t minColumn = box.hasBox ? box.minColumn : 0;
    const int64_t maxColumn = box.hasBox ? box.maxColumn : 0;
    const int64_t centreRow = (minRow + maxRow) / 2;
    // The two row terms cancel when the centre row is equally far from both edges: rows 0 to 4 and
    // columns 0 to 6 give centre row 2 and column (1 + 6 - 1) / 2 = 3.
    const int64_t centreColumn =
        ((centreRow - minRow) / 2 + minColumn + maxColumn - (maxRow - centreRow) / 2) / 2;
    auto cut = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    MapFrame frame;
    frame.centreRow = cut(centreRow);
    frame.centreColumn = cut(centreColumn);
    // The 5 is the one for counting both edge columns plus four spare ones; columns 0 to 6 give
    // width 11.
    frame.width = cut(maxColumn - minColumn + 5);
    frame.height = cut(maxRow - minRow + 1);
    return frame;
}

std::string renderMap(const MapSymbolSource& symbolAt, const MapFrame& frame,
                      std::optional<std::string_view> prefix) {
    return MapWriter(symbolAt, frame, prefix).render();
}

void drawMap(const CKarte& container, std::string_view channel, const MapFrame& frame,
             std::optional<std::string_view> prefix) {
    MapSymbolSource symbolAt = [&container](int32_t x, int32_t y) {
        return container.find(x, y, 0, true)->mapSymbol();
    };
    // The whole text exists before the first write, and the source's reference to the container is
    // used only during this call.
    std::string text = renderMap(symbolAt, frame, prefix);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The newline stays with its line.
        end = end == std::string::npos ? text.size() : end + 1;
        writeChannel(channel, std::string_view(text).substr(start, end - start));
        start = end;
    }
}

void overviewMap(const CKarte& container, std::string_view channel,
                 std::optional<std::string_view> prefix) {
    drawMap(container, channel, frameOf(container.box()), prefix);
}

void knownWorldMap(const CKarte& container, std::string_view channel,
                   std::optional<std::string_view> prefix) {
    // Only the frame comes from the run's box; the cells are still looked up through the
    // container.
    drawMap(container, channel, frameOf(worldBox()), prefix);
}

}  // namespace tavelin
