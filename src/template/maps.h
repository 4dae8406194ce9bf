// Text maps of the normal plane: the template's overview map, the map of the
// known world, and the map of the island test.
//
// One character stands for one hexagon. Row y + 1 is drawn above row y and
// half a cell to the right, so the hexagons of one x form a line rising to
// the right; every other row is indented by a blank. Both sides carry the
// row numbers, the top and the bottom carry the x value of each column
// (sign line, then one line per decimal digit). Where nothing is known the
// map draws reference lines: "-" along every row whose y is a multiple of
// 10, "/" along every rising line whose x is a multiple of 10.
//
// The frame comes from a bounding box (one report's or the run's); the cells
// from the report's regions first and the region database second. Lines go
// to a named channel, so a template map passes its line filter like any
// other template text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavelin {

class CKarte;
struct RegionBox;

// Centre, width and height of a map.
struct MapFrame {
    int32_t centreColumn = 0;
    int32_t centreRow = 0;
    int32_t width = 5;
    int32_t height = 1;
};

// The frame that shows a box; a box never started gives centre 0, 0,
// width 5 and height 1.
MapFrame frameOf(const RegionBox& box);

// The map character of the hexagon (x, y) on plane 0; '/' when no region
// is known there.
using MapSymbolSource = std::function<char(int32_t x, int32_t y)>;

// The whole map as text. Every line starts with `prefix` and a blank when a
// prefix is given (also an empty one), and ends with a blank and "\n".
std::string renderMap(const MapSymbolSource& symbolAt, const MapFrame& frame,
                      std::optional<std::string_view> prefix);

// Draws the map of `container` (cells from it, else from the region
// database) to `channel`, one write per line.
void drawMap(const CKarte& container, std::string_view channel, const MapFrame& frame,
             std::optional<std::string_view> prefix);

// The container's own box.
void overviewMap(const CKarte& container, std::string_view channel,
                 std::optional<std::string_view> prefix);
// The box of all reports of the run.
void knownWorldMap(const CKarte& container, std::string_view channel,
                   std::optional<std::string_view> prefix);

}  // namespace tavelin
