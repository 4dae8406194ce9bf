// --svg: the known world of the run as a picture, an SVG hex map.
//
// Every coordinate of the region database is one hexagon in the colour of
// its terrain (the map colour of the terrain rules, a grey for terrains
// without one), laid out as the game's neighbours lie: row y + 1 above row
// y and half a hexagon to the right, so (x, y + 1) is the north-east and
// (x - 1, y + 1) the north-west neighbour. Regions where a unit of a
// faction whose report was read stands this turn are outlined; units, ships
// and buildings are small symbols, roads run from the centre to the edge of
// their direction (dashed while unfinished), other borders lie on their
// edge, island names stand over their islands, and each hexagon carries a
// <title> with its name, coordinates, terrain and what stands there, which
// a browser shows on hover. Regions known only from older turns are drawn
// paler. Each plane is a <g> of its own (id "ebene0", "ebene1", ..., an
// Inkscape layer as well), the planes one below the other, under a legend.
//
// The whole picture is built in memory and written at once; texts are the
// program's ISO-8859-1 strings encoded to UTF-8 and escaped for XML. The
// file is written directly, not through an output channel: its encoding is
// always UTF-8 and no line filter applies.
#pragma once

#include <string>

namespace tavelin {

// The SVG of the region database as it stands.
std::string renderSvgMap();

// Writes renderSvgMap() to the file, with the timing lines on "trace" when
// `timing` is set. False, after reporting why, when the file cannot be
// written: the caller ends the run.
bool writeSvgMap(const std::string& fileName, bool timing);

}  // namespace tavelin
