// The picture map; see svg_map.h.
//
// Geometry: a hexagon is 20 units wide and rows lie 17 units apart, so the
// centre of (x, y) is (20x + 10y, -17y) in whole units and a region costs
// one short <use> of the shared hexagon. (A regular hexagon 20 wide would
// need rows 17.32 apart; the 2 % the hexagons are stretched by cannot be
// seen, and whole numbers keep the file small.) Directions 0 to 5 are
// north-west, north-east, east, south-east, south-west and west, the
// neighbours (x-1, y+1), (x, y+1), (x+1, y), (x+1, y-1), (x, y-1), (x-1, y).
//
// Layers of a plane, bottom up: hexagons, roads, borders, the outline of
// own regions, symbols, island names. The outlines come after all hexagons
// so that no neighbour covers them, and the island names ignore the pointer
// so that the hexagons under them still show their titles.
#include "output/stopwatch.h"
#include "template/svg_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/grenze.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/schiff.h"
#include "rules/rule_tables.h"
#include "rules/terrain_info.h"
#include "text/names.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

constexpr int kHalfWidth = 10;                    // half the width of a hexagon
constexpr int kRowStep = 17;                      // distance of two rows
constexpr double kCorner = kRowStep * 2.0 / 3.0;  // centre to the top corner
constexpr double kInner = 0.86;                   // the own outline, inside the hexagon
constexpr const char* kDefaultColour = "#bdbdbd";
constexpr int kMargin = 24;
constexpr int kMinWidth = 640;
constexpr int kLegendWidth = 1100;  // wider legends wrap, to stay in a window

// Centre to the centre of the neighbour in each direction (a road runs
// half of it, to the edge), and to the corners of the hexagon (the edge of
// direction d runs from corner d - 1 to corner d, corner 0 on top).
constexpr int kNeighbourOffset[6][2] = {{-10, -17}, {10, -17}, {20, 0},
                                        {10, 17},   {-10, 17}, {-20, 0}};
constexpr double kCornerAt[6][2] = {
    {0, -kCorner}, {kHalfWidth, -kCorner / 2}, {kHalfWidth, kCorner / 2},
    {0, kCorner},  {-kHalfWidth, kCorner / 2}, {-kHalfWidth, -kCorner / 2}};

int64_t centreX(const CRegion& r) {
    return int64_t{kHalfWidth} * (2 * int64_t{r.x} + r.y);
}
int64_t centreY(const CRegion& r) {
    return -int64_t{kRowStep} * r.y;
}

void putInt(std::string& out, int64_t value) {
    char text[24];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

// A number with at most two decimals, without trailing zeros.
void putNumber(std::string& out, double value) {
    const double rounded = std::round(value * 100) / 100;
    if (rounded == std::floor(rounded)) {
        putInt(out, static_cast<int64_t>(rounded));
        return;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    std::string_view shown(text);
    while (shown.back() == '0') shown.remove_suffix(1);
    out += shown;
}

// ISO-8859-1 text as XML character data or attribute text in UTF-8.
// Control characters, which XML does not allow, become blanks; a line
// break stays (titles show it).
void putText(std::string& out, std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            case '\n':
                escaped += '\n';
                break;
            default:
                escaped += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    out += encodeUtf8(escaped);
}

bool isRoad(std::string_view type) {
    const std::string key = lookupKey(type);
    return key == "strasse" || key == "road";
}

std::string plural(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// One terrain as the picture paints it.
struct Paint {
    std::string name;
    std::string colour;
    int index = 0;
};

// What the picture shows of one coordinate.
struct Cell {
    const CRegion* region = nullptr;
    int paint = 0;
    bool own = false;      // a unit of a read faction stands here this turn
    bool current = false;  // the record is of the newest turn
    int64_t units = 0, ownUnits = 0;
};

struct IslandLabel {
    double sumX = 0, sumY = 0;
    int64_t count = 0;
};

struct Plane {
    int32_t z = 0;
    std::vector<Cell> cells;
    int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    int64_t top = 0;  // where the plane's drawing starts in the picture
};

class SvgWriter {
  public:
    std::string render() {
        collect();
        layOut();
        header();
        legend();
        for (const Plane& plane : planes_) drawPlane(plane);
        out_ += "</svg>\n";
        return std::move(out_);
    }

  private:
    int paintOf(const CRegion& region) {
        const bool shadow = region.kind == CRegion::kSchemen || region.kind == CRegion::kSpecial;
        std::string name = region.terrainName();
        auto found = paintIndex_.find(name);
        if (found != paintIndex_.end()) return found->second;
        std::string colour;
        if (!shadow && region.terrain) {
            colour = region.terrain->mapColour;
        } else if (shadow) {
            // Shadows of regions have no rule of their own; a file may list
            // them all the same.
            const auto& listed = activeRules().terrains();
            auto rule = listed.find(lookupKey(name));
            if (rule != listed.end()) colour = rule->second->mapColour;
        }
        if (colour.empty()) colour = kDefaultColour;
        const int index = static_cast<int>(paints_.size());
        paints_.push_back({name.empty() ? std::string("unbekannt") : name, colour, index});
        paintIndex_.emplace(std::move(name), index);
        return index;
    }

    void note(const Cell& cell) {
        const CRegion& r = *cell.region;
        seen_.own = seen_.own || cell.own;
        seen_.ownUnits = seen_.ownUnits || cell.ownUnits > 0;
        seen_.otherUnits = seen_.otherUnits || cell.units > cell.ownUnits;
        if (!cell.current && seen_.oldPaint < 0) seen_.oldPaint = cell.paint;
        if (cell.current) {
            seen_.ships = seen_.ships || !r.shipList.get().empty();
            seen_.buildings = seen_.buildings || !r.buildingList.get().empty();
        }
        for (const auto& border : r.borderList.get()) {
            if (border->direction < 0 || border->direction > 5) continue;
            if (!isRoad(border->type))
                seen_.borders = true;
            else if (border->completion < 100)
                seen_.unfinishedRoads = true;
            else
                seen_.roads = true;
        }
    }

    void collect() {
        const int32_t turn = databaseTurn();
        std::map<int32_t, Plane> byPlane;
        for (const auto& [at, records] : regionDatabase()) {
            const CRegion* best = records.best();
            if (!best) continue;
            Cell cell;
            cell.region = best;
            cell.paint = paintOf(*best);
            cell.current = best->infoTurn >= turn;
            for (const RegionRecord& record : records.records())
                if (record.region->hasOwnUnits && record.region->infoTurn >= turn) cell.own = true;
            if (cell.current) {
                const CReport* report = best->report();
                for (const auto& unit : best->unitList.get()) {
                    ++cell.units;
                    if (report && unit->faction > 0 && unit->faction == report->factionNumber)
                        ++cell.ownUnits;
                }
            }
            note(cell);
            Plane& plane = byPlane[at.z];
            plane.z = at.z;
            plane.cells.push_back(cell);
        }
        for (auto& [z, plane] : byPlane) {
            bool first = true;
            for (const Cell& cell : plane.cells) {
                const int64_t x = centreX(*cell.region), y = centreY(*cell.region);
                if (first || x < plane.minX) plane.minX = x;
                if (first || x > plane.maxX) plane.maxX = x;
                if (first || y < plane.minY) plane.minY = y;
                if (first || y > plane.maxY) plane.maxY = y;
                first = false;
            }
            planes_.push_back(std::move(plane));
        }
        // The normal plane first, then the others by number.
        std::stable_partition(planes_.begin(), planes_.end(),
                              [](const Plane& p) { return p.z == 0; });
        for (const Paint& paint : paints_) sortedPaints_.push_back(&paint);
        std::sort(sortedPaints_.begin(), sortedPaints_.end(), [](const Paint* a, const Paint* b) {
            return lookupKey(a->name) < lookupKey(b->name);
        });
    }

    static int64_t planeWidth(const Plane& p) { return p.maxX - p.minX + 2 * kHalfWidth; }
    static int64_t planeHeight(const Plane& p) { return p.maxY - p.minY + 2 * kRowStep; }

    // Legend items flow in rows; the width is known once the planes are.
    // A small world is drawn larger, up to four times, so that it fills the
    // picture's least width and its symbols can be told apart.
    void layOut() {
        int64_t widest = 0;
        for (const Plane& p : planes_) widest = std::max(widest, planeWidth(p));
        if (widest > 0)
            scale_ = std::clamp(double(kMinWidth - 2 * kMargin) / double(widest), 1.0, 4.0);
        width_ = std::max<int64_t>(kMinWidth, std::llround(double(widest) * scale_) + 2 * kMargin);
        legendItems();
        int64_t y = legendBottom_ + kMargin;
        for (Plane& p : planes_) {
            if (planes_.size() > 1) y += 22;  // the plane's heading
            p.top = y;
            y += std::llround(double(planeHeight(p)) * scale_) + kMargin;
        }
        height_ = y;
    }

    struct LegendItem {
        std::string label;
        std::string symbol;  // SVG of the symbol, drawn around (0, 0)
        int64_t x = 0, y = 0;
    };

    void legendItems() {
        auto add = [this](std::string label, std::string symbol) {
            items_.push_back({std::move(label), std::move(symbol)});
        };
        for (const Paint* paint : sortedPaints_)
            add(paint->name,
                "<use href=\"#h\" class=\"r t" + std::to_string(paint->index) + "\"/>");
        // Only what the map shows.
        if (seen_.own)
            add("eigene Region",
                "<use href=\"#h\" class=\"r leer\"/><use href=\"#hi\" class=\"eigen\"/>");
        // The small symbols twice their size, as on a small map.
        if (seen_.ownUnits) add("eigene Einheiten", "<use href=\"#ue\" transform=\"scale(2)\"/>");
        if (seen_.otherUnits) add("fremde Einheiten", "<use href=\"#uf\" transform=\"scale(2)\"/>");
        if (seen_.ships) add("Schiffe", "<use href=\"#sch\" transform=\"scale(2)\"/>");
        if (seen_.buildings) add("Geb\xE4ude", "<use href=\"#geb\" transform=\"scale(2)\"/>");
        const std::string line = "<path class=\"unter\" d=\"M-10 0h20\"/><path class=\"strasse";
        if (seen_.roads)
            add("Stra\xDF"
                "e",
                line + "\" d=\"M-10 0h20\"/>");
        if (seen_.unfinishedRoads)
            add("Stra\xDF"
                "e im Bau",
                line + " bau\" d=\"M-10 0h20\"/>");
        if (seen_.borders) add("Grenze", "<path class=\"grenze\" d=\"M-10 0h20\"/>");
        if (seen_.oldPaint >= 0)
            add("\xE4ltere Runde", "<use href=\"#h\" class=\"r leer\"/><use href=\"#h\" class=\"t" +
                                       std::to_string(seen_.oldPaint) + " alt\"/>");
        // Flow: the symbol, a gap, the text (about 6.6 units a letter at the
        // legend's size), a gap.
        int64_t x = kMargin, y = kMargin + 46;
        for (LegendItem& item : items_) {
            const int64_t w = 34 + static_cast<int64_t>(double(item.label.size()) * 6.6);
            if (x + w > std::min<int64_t>(width_, kLegendWidth) - kMargin && x > kMargin) {
                x = kMargin;
                y += 28;
            }
            item.x = x + 12;
            item.y = y;
            x += w;
        }
        legendBottom_ = y + 14;
    }

    void header() {
        const double zoom = width_ < 1000 ? std::min(3.0, 1000.0 / double(width_)) : 1.0;
        out_.reserve(planes_.empty() ? 4096 : 4096 + regionCount() * 96);
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out_ +=
            "<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" viewBox=\"0 0 ";
        putInt(out_, width_);
        out_ += ' ';
        putInt(out_, height_);
        out_ += "\" width=\"";
        putInt(out_, std::llround(double(width_) * zoom));
        out_ += "\" height=\"";
        putInt(out_, std::llround(double(height_) * zoom));
        out_ += "\">\n<title>";
        putText(out_, titleText());
        out_ += "</title>\n<style>\n";
        out_ +=
            "svg{background:#f4f1ea}\n"
            "text{font-family:sans-serif}\n"
            ".hex use,.r{stroke:#3a3a3a;stroke-width:.6;stroke-opacity:.35}\n"
            ".alt{fill-opacity:.45}\n"
            ".leer{fill:#f4f1ea}\n"
            ".eigen{fill:none;stroke:#d1001c;stroke-width:1.6}\n"
            ".strasse,.unter{fill:none;stroke-linecap:round}\n"
            ".strasse{stroke:#3d2610;stroke-width:2.2}\n"
            ".unter{stroke:#fbf3dc;stroke-width:4.2;stroke-opacity:.85}\n"
            ".bau{stroke-dasharray:2.6 2.4;stroke-linecap:butt}\n"
            ".grenze{fill:none;stroke:#e0201c;stroke-width:3;stroke-linecap:round}\n"
            "#ue{fill:#fff;stroke:#000;stroke-width:.9}\n"
            "#uf{fill:#1a1a1a;stroke:#fff;stroke-width:.7}\n"
            "#sch{fill:#12306b;stroke:#fff;stroke-width:.6}\n"
            "#geb{fill:#6b2a12;stroke:#fff;stroke-width:.6}\n"
            ".insel{font-weight:bold;fill:#1e1e1e;stroke:#fff;"
            "stroke-linejoin:round;paint-order:stroke;text-anchor:middle;"
            "dominant-baseline:central;pointer-events:none}\n"
            ".ebene{font-size:15px;font-weight:bold;fill:#333}\n"
            ".legende text{font-size:11px;fill:#222;dominant-baseline:central}\n"
            ".kopf{font-size:17px;font-weight:bold;fill:#222}\n";
        for (const Paint& paint : paints_) {
            out_ += ".t";
            putInt(out_, paint.index);
            out_ += "{fill:";
            out_ += paint.colour;
            out_ += "}\n";
        }
        out_ += "</style>\n<defs>\n<path id=\"h\" d=\"M0 ";
        putNumber(out_, -kCorner);
        for (int i = 1; i < 6; ++i) {
            out_ += 'L';
            putNumber(out_, kCornerAt[i][0]);
            out_ += ' ';
            putNumber(out_, kCornerAt[i][1]);
        }
        out_ += "Z\"/>\n";
        // The outline of an own region lies inside the hexagon, so that two
        // own neighbours show two rings, not one thick line.
        out_ += "<path id=\"hi\" d=\"M0 ";
        putNumber(out_, -kCorner * kInner);
        for (int i = 1; i < 6; ++i) {
            out_ += 'L';
            putNumber(out_, kCornerAt[i][0] * kInner);
            out_ += ' ';
            putNumber(out_, kCornerAt[i][1] * kInner);
        }
        out_ +=
            "Z\"/>\n"
            "<circle id=\"ue\" r=\"2.3\"/>\n"
            "<circle id=\"uf\" r=\"2.3\"/>\n"
            "<path id=\"sch\" d=\"M-4 -.5h8l-2.2 3h-3.6z M-.5 -.5v-4.5l3 3.6z\"/>\n"
            "<rect id=\"geb\" x=\"-2.5\" y=\"-2.5\" width=\"5\" height=\"5\"/>\n"
            "</defs>\n";
    }

    size_t regionCount() const {
        size_t n = 0;
        for (const Plane& p : planes_) n += p.cells.size();
        return n;
    }

    std::string titleText() const {
        std::string text = "Karte der bekannten Welt";
        if (const int32_t turn = databaseTurn(); turn > 0)
            text += ", Runde " + std::to_string(turn);
        return text;
    }

    void legend() {
        out_ += "<g id=\"legende\" class=\"legende\">\n<text class=\"kopf\" x=\"";
        putInt(out_, kMargin);
        out_ += "\" y=\"";
        putInt(out_, kMargin + 14);
        out_ += "\">";
        putText(out_, titleText() + " (" +
                          plural(static_cast<int64_t>(regionCount()), "Region", "Regionen") + ")");
        out_ += "</text>\n";
        for (const LegendItem& item : items_) {
            out_ += "<g transform=\"translate(";
            putInt(out_, item.x);
            out_ += ' ';
            putInt(out_, item.y);
            out_ += ")\">";
            out_ += item.symbol;
            out_ += "<text x=\"16\">";
            putText(out_, item.label);
            out_ += "</text></g>\n";
        }
        out_ += "</g>\n";
    }

    std::string regionTitle(const Cell& cell) const {
        const CRegion& r = *cell.region;
        std::string text;
        if (!r.name.empty()) text += r.name + " ";
        text += "(" + std::to_string(r.x) + "," + std::to_string(r.y);
        if (r.z != 0) text += "," + std::to_string(r.z);
        text += ") ";
        const std::string terrain = r.terrainName();
        text += terrain.empty() ? std::string("unbekannt") : terrain;
        const std::string_view island = r.islandName();
        if (!island.empty()) {
            text += ", Insel ";
            text += island;
        }
        std::vector<std::string> parts;
        if (cell.units > 0) {
            std::string units = plural(cell.units, "Einheit", "Einheiten");
            if (cell.ownUnits > 0)
                units += cell.ownUnits == cell.units
                             ? " (eigene)"
                             : " (" + std::to_string(cell.ownUnits) + " eigene)";
            parts.push_back(std::move(units));
        }
        if (cell.current) {
            if (const size_t n = r.shipList.get().size(); n > 0)
                parts.push_back(plural(static_cast<int64_t>(n), "Schiff", "Schiffe"));
            if (const size_t n = r.buildingList.get().size(); n > 0)
                parts.push_back(plural(static_cast<int64_t>(n), "Geb\xE4ude", "Geb\xE4ude"));
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            text += i == 0 ? "\n" : ", ";
            text += parts[i];
        }
        if (!cell.current) text += "\nStand: Runde " + std::to_string(r.infoTurn);
        return text;
    }

    void useAt(const char* id, int64_t x, int64_t y) {
        out_ += "<use href=\"#";
        out_ += id;
        out_ += "\" x=\"";
        putInt(out_, x);
        out_ += "\" y=\"";
        putInt(out_, y);
        out_ += "\"/>";
    }

    void drawPlane(const Plane& plane) {
        // Plane coordinates to picture coordinates.
        const double dx = (double(width_) - double(planeWidth(plane)) * scale_) / 2 +
                          double(kHalfWidth - plane.minX) * scale_;
        const double dy = double(plane.top) + double(kRowStep - plane.minY) * scale_;
        const std::string label = "Ebene " + std::to_string(plane.z);
        if (planes_.size() > 1) {
            out_ += "<text class=\"ebene\" x=\"";
            putInt(out_, kMargin);
            out_ += "\" y=\"";
            putInt(out_, plane.top - 8);
            out_ += "\">";
            putText(out_,
                    label + " (" +
                        plural(static_cast<int64_t>(plane.cells.size()), "Region", "Regionen") +
                        ")");
            out_ += "</text>\n";
        }
        out_ += "<g id=\"ebene";
        out_ += plane.z < 0 ? "-" + std::to_string(-int64_t{plane.z}) : std::to_string(plane.z);
        out_ += "\" inkscape:groupmode=\"layer\" inkscape:label=\"";
        putText(out_, label);
        out_ += "\" transform=\"translate(";
        putNumber(out_, dx);
        out_ += ' ';
        putNumber(out_, dy);
        if (scale_ != 1.0) {
            out_ += ") scale(";
            putNumber(out_, scale_);
        }
        out_ += ")\">\n<g class=\"hex\">\n";
        for (const Cell& cell : plane.cells) {
            out_ += "<use href=\"#h\" x=\"";
            putInt(out_, centreX(*cell.region));
            out_ += "\" y=\"";
            putInt(out_, centreY(*cell.region));
            out_ += "\" class=\"t";
            putInt(out_, cell.paint);
            if (!cell.current) out_ += " alt";
            out_ += "\"><title>";
            putText(out_, regionTitle(cell));
            out_ += "</title></use>\n";
        }
        out_ += "</g>\n";
        roads(plane);
        borders(plane);
        ownOutlines(plane);
        symbols(plane);
        islandNames(plane);
        out_ += "</g>\n";
    }

    // The roads of a plane as three paths: a light casing under all of
    // them, so that a road stands out on dark terrain too, then the
    // finished and the unfinished ones. A road is a move to the centre and
    // a line to the edge.
    void roads(const Plane& plane) {
        std::string finished, unfinished;
        for (const Cell& cell : plane.cells) {
            for (const auto& border : cell.region->borderList.get()) {
                const int d = border->direction;
                if (d < 0 || d > 5 || !isRoad(border->type)) continue;
                std::string& path = border->completion < 100 ? unfinished : finished;
                path += 'M';
                putInt(path, centreX(*cell.region));
                path += ' ';
                putInt(path, centreY(*cell.region));
                path += 'l';
                putNumber(path, kNeighbourOffset[d][0] / 2.0);
                path += ' ';
                putNumber(path, kNeighbourOffset[d][1] / 2.0);
            }
        }
        if (finished.empty() && unfinished.empty()) return;
        auto put = [this](const char* cls, const std::string& d1, const std::string& d2) {
            if (d1.empty() && d2.empty()) return;
            out_ += "<path class=\"";
            out_ += cls;
            out_ += "\" d=\"";
            out_ += d1;
            out_ += d2;
            out_ += "\"/>\n";
        };
        put("unter", finished, unfinished);
        put("strasse", finished, {});
        put("strasse bau", unfinished, {});
    }

    // Every other border on the edge it guards, with its type as title.
    void borders(const Plane& plane) {
        for (const Cell& cell : plane.cells) {
            for (const auto& border : cell.region->borderList.get()) {
                const int d = border->direction;
                if (d < 0 || d > 5 || isRoad(border->type)) continue;
                const double* from = kCornerAt[(d + 5) % 6];
                const double* to = kCornerAt[d];
                out_ += "<path class=\"grenze\" d=\"M";
                putNumber(out_, double(centreX(*cell.region)) + from[0]);
                out_ += ' ';
                putNumber(out_, double(centreY(*cell.region)) + from[1]);
                out_ += 'L';
                putNumber(out_, double(centreX(*cell.region)) + to[0]);
                out_ += ' ';
                putNumber(out_, double(centreY(*cell.region)) + to[1]);
                out_ += "\"><title>";
                putText(out_, std::string(border->type.str()));
                out_ += "</title></path>\n";
            }
        }
    }

    void ownOutlines(const Plane& plane) {
        out_ += "<g class=\"eigen\">\n";
        for (const Cell& cell : plane.cells)
            if (cell.own) {
                useAt("hi", centreX(*cell.region), centreY(*cell.region));
                out_ += '\n';
            }
        out_ += "</g>\n";
    }

    void symbols(const Plane& plane) {
        out_ += "<g class=\"symbole\">\n";
        for (const Cell& cell : plane.cells) {
            if (!cell.current) continue;
            const CRegion& r = *cell.region;
            const int64_t x = centreX(r), y = centreY(r);
            const bool any =
                cell.units > 0 || !r.shipList.get().empty() || !r.buildingList.get().empty();
            if (!any) continue;
            if (!r.buildingList.get().empty()) useAt("geb", x, y - 5);
            if (cell.ownUnits > 0) useAt("ue", x - 5, y + 2);
            if (cell.units > cell.ownUnits) useAt("uf", x - 1, y + 6);
            if (!r.shipList.get().empty()) useAt("sch", x + 5, y + 2);
            out_ += '\n';
        }
        out_ += "</g>\n";
    }

    void islandNames(const Plane& plane) {
        std::map<std::string_view, IslandLabel> islands;
        for (const Cell& cell : plane.cells) {
            const std::string_view name = cell.region->islandName();
            if (name.empty()) continue;
            IslandLabel& label = islands[name];
            label.sumX += double(centreX(*cell.region));
            label.sumY += double(centreY(*cell.region));
            ++label.count;
        }
        if (islands.empty()) return;
        out_ += "<g class=\"inseln\">\n";
        for (const auto& [name, label] : islands) {
            // The size on the screen grows with the island; the plane is
            // drawn scale_ times larger, so the text is that much smaller.
            const double shown =
                std::clamp(10.0 + 1.3 * std::sqrt(double(label.count)), 12.0, 28.0);
            const double size = shown / scale_;
            out_ += "<text class=\"insel\" x=\"";
            putNumber(out_, label.sumX / double(label.count));
            out_ += "\" y=\"";
            putNumber(out_, label.sumY / double(label.count));
            out_ += "\" font-size=\"";
            putNumber(out_, size);
            out_ += "\" stroke-width=\"";
            putNumber(out_, size / 4);
            out_ += "\">";
            putText(out_, name);
            out_ += "</text>\n";
        }
        out_ += "</g>\n";
    }

    std::string out_;
    std::vector<Plane> planes_;
    std::vector<Paint> paints_;
    std::vector<const Paint*> sortedPaints_;
    std::unordered_map<std::string, int> paintIndex_;
    std::vector<LegendItem> items_;
    struct Seen {
        bool own = false, ownUnits = false, otherUnits = false, ships = false, buildings = false;
        bool roads = false, unfinishedRoads = false, borders = false;
        int oldPaint = -1;  // the paint of the first region of an older turn
    } seen_;
    int64_t width_ = kMinWidth, height_ = 0, legendBottom_ = 0;
    double scale_ = 1.0;  // of the planes
};

}  // namespace

std::string renderSvgMap() {
    return SvgWriter().render();
}

bool writeSvgMap(const std::string& fileName, bool timing) {
    if (timing) trace("schreibe SVG-Karte...");
    const Stopwatch watch;
    const std::string svg = renderSvgMap();
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    bool written = file != nullptr;
    if (file) {
        written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        if (timing) trace("\n");
        report("SVG-Karte kann nicht geschrieben werden!");
        return false;
    }
    if (timing) trace(secondsLine(watch.elapsedMillis()));
    return true;
}

}  // namespace tavelin
