// The SVG map of --svg: well-formed UTF-8 XML, one hexagon per known
// region at the place of its coordinates, in its plane's group, coloured
// from the terrain table (with the default for terrains without a colour),
// own regions of this turn outlined, titles with names and coordinates,
// roads and borders on their directions, symbols and island names; and the
// option in a real run.
#include "template/svg_map.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "driver/program_runner.h"
#include "report/islands.h"
#include "report/loader_test_support.h"
#include "report/region_database.h"
#include "report/report_set.h"

namespace tavelin {
namespace {

using testing::readFile;

// Why the text is no well-formed XML document in UTF-8, or "" when it is:
// valid UTF-8 without control characters, one root element, every tag
// closed in order, attribute values quoted, no "<" inside them, and every
// "&" the start of an entity.
std::string xmlProblem(std::string_view xml) {
    for (size_t i = 0; i < xml.size();) {
        const unsigned char c = static_cast<unsigned char>(xml[i]);
        if (c < 0x20 && c != '\n' && c != '\t' && c != '\r')
            return "control character at " + std::to_string(i);
        const size_t length = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > xml.size()) return "bad UTF-8 at " + std::to_string(i);
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(xml[i + k]) >> 6) != 2)
                return "bad UTF-8 at " + std::to_string(i);
        i += length;
    }
    auto entityAt = [&](size_t at) {
        const size_t end = xml.find(';', at);
        if (end == std::string_view::npos) return false;
        const std::string_view name = xml.substr(at + 1, end - at - 1);
        return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
    };
    auto isNameChar = [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == ':' || ch == '-' || ch == '_' || ch == '.';
    };
    std::vector<std::string> open;
    int roots = 0;
    size_t i = 0;
    if (xml.starts_with("<?xml")) i = xml.find("?>") + 2;
    while (i < xml.size()) {
        if (xml[i] == '&') {
            if (!entityAt(i)) return "bare & at " + std::to_string(i);
            ++i;
        } else if (xml[i] == '>') {
            return "bare > at " + std::to_string(i);
        } else if (xml[i] != '<') {
            if (open.empty() && xml[i] != '\n' && xml[i] != ' ')
                return "text outside the root at " + std::to_string(i);
            ++i;
        } else if (xml.substr(i, 2) == "</") {
            size_t end = i + 2;
            while (end < xml.size() && isNameChar(xml[end])) ++end;
            const std::string name(xml.substr(i + 2, end - i - 2));
            if (open.empty() || open.back() != name || end >= xml.size() || xml[end] != '>')
                return "unmatched </" + name + "> at " + std::to_string(i);
            open.pop_back();
            i = end + 1;
        } else {
            size_t p = i + 1;
            while (p < xml.size() && isNameChar(xml[p])) ++p;
            const std::string name(xml.substr(i + 1, p - i - 1));
            if (name.empty()) return "bare < at " + std::to_string(i);
            for (;;) {
                while (p < xml.size() && (xml[p] == ' ' || xml[p] == '\n')) ++p;
                if (p >= xml.size()) return "unended <" + name + ">";
                if (xml[p] == '>' || xml.substr(p, 2) == "/>") break;
                const size_t nameStart = p;
                while (p < xml.size() && isNameChar(xml[p])) ++p;
                if (p == nameStart || p + 1 >= xml.size() || xml[p] != '=' || xml[p + 1] != '"')
                    return "bad attribute in <" + name + "> at " + std::to_string(p);
                const size_t close = xml.find('"', p + 2);
                if (close == std::string_view::npos) return "unended attribute";
                for (size_t k = p + 2; k < close; ++k) {
                    if (xml[k] == '<') return "< in an attribute at " + std::to_string(k);
                    if (xml[k] == '&' && !entityAt(k)) return "bare & at " + std::to_string(k);
                }
                p = close + 1;
            }
            if (open.empty() && ++roots > 1) return "second root <" + name + ">";
            if (xml[p] == '>') {
                open.push_back(name);
                i = p + 1;
            } else {
                i = p + 2;
            }
        }
    }
    if (!open.empty()) return "unclosed <" + open.back() + ">";
    return roots == 1 ? "" : "no root";
}

TEST(SvgXmlCheck, FindsWhatIsNotWellFormed) {
    // The checker itself: each broken document is caught.
    EXPECT_EQ(xmlProblem("<?xml version=\"1.0\"?>\n<a x=\"1\"><b/>t&amp;<c>\xC3\xBC</c></a>\n"),
              "");
    for (const char* bad : {"<a><b></a></b>", "<a>&</a>", "<a x=\"<\"/>", "<a>\xFC</a>", "<a x=1/>",
                            "<a/><b/>", "<a>", "<a>\x01</a>", "<a>x>y</a>"})
        EXPECT_NE(xmlProblem(bad), "") << bad;
}

// The base report (UTF-8, turn 550, faction 7) and an older report of
// faction 8 that alone knows (-1, 0).
const char* const kBase =
    "VERSION 64\n\"UTF-8\";charset\n\"Eressea\";Spiel\n550;Runde\nPARTEI 7\n"
    "\"Sieben\";Parteiname\n12;Punkte\n"
    "REGION 0 0\n\"Gr\xC3\xBCnau & <S\xC3\xB6hne>\";Name\n\"Ebene\";Terrain\n\"Mitte\";Insel\n"
    "GRENZE 1\n\"Stra\xC3\x9F"
    "e\";typ\n2;richtung\n100;prozent\n"
    "GRENZE 2\n\"Feuerwand\";typ\n5;richtung\n"
    "BURG 11\n\"Burg\";Typ\n\"Feste\";Name\n"
    "SCHIFF 12\n\"Boot\";Typ\n\"Kahn\";Name\n"
    "EINHEIT 101\n\"Anna\";Name\n7;Partei\n1;Anzahl\n"
    "EINHEIT 102\n\"Bert\";Name\n9;Partei\n1;Anzahl\n"
    "REGION 1 0\n\"Forst\";Name\n\"Wald\";Terrain\n"
    "GRENZE 1\n\"Stra\xC3\x9F"
    "e\";typ\n5;richtung\n40;prozent\n"
    "EINHEIT 103\n\"Cora\";Name\n9;Partei\n1;Anzahl\n"
    "REGION 1 -1\n\"Ozean\";Terrain\n"
    "REGION 0 1\n\"Moor\";Name\n\"Sumpf\";Terrain\n"
    "REGION 0 -1\n\"Kamm\";Name\n\"Berge\";Terrain\n"
    "REGION 2 -1\n\"Weite\";Name\n\"Tundra\";Terrain\n"
    "REGION 2 0 1\n\"H\xC3\xB6he\";Name\n\"Berge\";Terrain\n"
    "EINHEIT 104\n\"Dora\";Name\n7;Partei\n1;Anzahl\n";
const char* const kOld =
    "VERSION 64\n\"Eressea\";Spiel\n549;Runde\nPARTEI 8\n3;Punkte\n"
    "REGION -1 0\n\"M\xFChle\";Name\n\"Wald\";Terrain\n"
    "EINHEIT 201\n\"Emil\";Name\n8;Partei\n1;Anzahl\n";

struct Hexagon {
    std::string plane, x, y, classes, title;
};

// The hexagons of the picture by plane and centre ("ebene0 20 0"), read
// from the <use> elements of the shared hexagon that carry a position.
std::map<std::string, Hexagon> hexagonsOf(const std::string& svg) {
    std::map<std::string, Hexagon> found;
    auto attribute = [&](size_t from, const char* name) {
        const std::string key = std::string(" ") + name + "=\"";
        const size_t at = svg.find(key, from) + key.size();
        return svg.substr(at, svg.find('"', at) - at);
    };
    std::string plane;
    for (size_t at = 0; (at = svg.find('<', at)) != std::string::npos; ++at) {
        if (svg.compare(at, 12, "<g id=\"ebene") == 0) plane = attribute(at, "id");
        if (svg.compare(at, 17, "<use href=\"#h\" x=") != 0) continue;
        Hexagon h{plane, attribute(at, "x"), attribute(at, "y"), attribute(at, "class"), ""};
        const size_t title = svg.find("<title>", at) + 7;
        h.title = svg.substr(title, svg.find("</title>", title) - title);
        found[h.plane + " " + h.x + " " + h.y] = h;
    }
    return found;
}

// The fill of a class of the style sheet.
std::string fillOf(const std::string& svg, const std::string& classes) {
    const std::string key = "." + classes.substr(0, classes.find(' ')) + "{fill:";
    const size_t at = svg.find(key);
    if (at == std::string::npos) return "";
    return svg.substr(at + key.size(), svg.find('}', at) - at - key.size());
}

class SvgMap : public testing::LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        const std::string fixtures = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/svg/";
        setConfigurationPath(fixtures + "tavelin.cfg");
        loadHierarchy(fixtures + "tavelin.cfg");
        ASSERT_NE(readReport(writeReport("base.cr", kBase)).report, nullptr);
        ASSERT_NE(readReport(writeReport("old.cr", kOld)).report, nullptr);
        buildDatabases(newestTurn(), reportPointers());
        applyIslandTags(islandTagList());
    }
    void TearDown() override {
        clearDatabases();
        LoaderTest::TearDown();
    }
};

TEST_F(SvgMap, OneHexagonPerRegionWithColourTitleAndPlane) {
    const std::string svg = renderSvgMap();
    ASSERT_EQ(xmlProblem(svg), "") << svg;
    const std::string own = " (eigene)";
    struct Case {
        const char* at;  // plane and centre (20x + 10y, -17y)
        std::string title, colour;
        bool older;
    };
    const Case cases[] = {
        {"ebene0 0 0",
         "Gr\xC3\xBCnau &amp; &lt;S\xC3\xB6hne&gt; (0,0) Ebene, Insel Mitte\n"
         "2 Einheiten (1 eigene), 1 Schiff, 1 Geb\xC3\xA4ude",
         "#a0c060", false},
        {"ebene0 20 0", "Forst (1,0) Wald, Insel Mitte\n1 Einheit", "#2e7d32", false},
        {"ebene0 10 17", "(1,-1) Ozean", "#36c", false},
        {"ebene0 10 -17", "Moor (0,1) Sumpf, Insel Mitte", "#bdbdbd", false},    // no colour
        {"ebene0 -10 17", "Kamm (0,-1) Berge, Insel Mitte", "#bdbdbd", false},   // none given
        {"ebene0 30 17", "Weite (2,-1) Tundra, Insel Mitte", "#bdbdbd", false},  // unlisted
        {"ebene0 -20 0", "M\xC3\xBChle (-1,0) Wald, Insel Mitte\nStand: Runde 549", "#2e7d32",
         true},
        {"ebene1 40 0", "H\xC3\xB6he (2,0,1) Berge\n1 Einheit" + own, "#bdbdbd", false},
    };
    const auto hexagons = hexagonsOf(svg);
    EXPECT_EQ(hexagons.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        auto found = hexagons.find(c.at);
        ASSERT_NE(found, hexagons.end());
        EXPECT_EQ(found->second.title, c.title);
        EXPECT_EQ(fillOf(svg, found->second.classes), c.colour);
        EXPECT_EQ(found->second.classes.ends_with(" alt"), c.older) << found->second.classes;
    }
    // Each plane is a layer of its own.
    EXPECT_NE(svg.find("<g id=\"ebene1\" inkscape:groupmode=\"layer\" inkscape:label=\"Ebene 1\""),
              std::string::npos);
}

TEST_F(SvgMap, OwnRegionsRoadsBordersSymbolsAndIslands) {
    const std::string svg = renderSvgMap();
    // Own units this turn at (0, 0) and (2, 0, 1); those of faction 8 at
    // (-1, 0) are a turn old.
    std::vector<std::string> outlines;
    for (size_t at = 0; (at = svg.find("<use href=\"#hi\" x=\"", at)) != std::string::npos; ++at)
        outlines.push_back(svg.substr(at + 19, svg.find("/>", at) - at - 19));
    EXPECT_EQ(outlines, (std::vector<std::string>{"0\" y=\"0\"", "40\" y=\"0\""}));
    const std::string expected[] = {
        // east from (0, 0) finished, west from (1, 0) at 40 %
        "<path class=\"strasse\" d=\"M0 0l10 0\"/>",
        "<path class=\"strasse bau\" d=\"M20 0l-10 0\"/>",
        // the fire wall on the west edge of (0, 0)
        "<path class=\"grenze\" d=\"M-10 5.67L-10 -5.67\"><title>Feuerwand</title></path>",
        // building, own and foreign units, ship
        "<use href=\"#geb\" x=\"0\" y=\"-5\"/><use href=\"#ue\" x=\"-5\" y=\"2\"/>"
        "<use href=\"#uf\" x=\"-1\" y=\"6\"/><use href=\"#sch\" x=\"5\" y=\"2\"/>",
        // only foreign units in (1, 0)
        "\n<use href=\"#uf\" x=\"19\" y=\"6\"/>\n",
        // island name over the mean of its six regions, at 13 pixels on a
        // plane drawn four times larger
        "<text class=\"insel\" x=\"5\" y=\"2.83\" font-size=\"3.3\" "
        "stroke-width=\"0.82\">Mitte</text>",
        // the legend names what the map shows
        ">eigene Region<",
        ">Stra\xC3\x9F"
        "e im Bau<",
        ">Grenze<",
        ">\xC3\xA4ltere Runde<",
        ">fremde Einheiten<",
        ">Schiffe<",
    };
    for (const std::string& text : expected) EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST_F(SvgMap, AnUnwritableFileIsReported) {
    EXPECT_FALSE(writeSvgMap(path("kein/Ordner/karte.svg").string(), false));
    EXPECT_NE(err().find("SVG-Karte kann nicht geschrieben werden!"), std::string::npos);
    ASSERT_TRUE(writeSvgMap(path("karte.svg").string(), false));
    EXPECT_EQ(readFile(path("karte.svg")), renderSvgMap());
}

class SvgMapRun : public testing::ProgramTest {
  protected:
    SvgMapRun() : ProgramTest("tavelin_svg_") {}
};

TEST_F(SvgMapRun, TheSampleReportsMapInTheShippedColours) {
    const std::string data = std::string(TAVELIN_SOURCE_DIR) + "/data/";
    const std::string report = std::string(TAVELIN_SOURCE_DIR) + "/examples/beispiel.cr";
    const testing::RunResult r =
        runProgram({"--cfgpath", data, "-nv", "--svg", path("karte.svg"), report});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("schreibe SVG-Karte... ("), std::string::npos) << r.err;
    const std::string svg = readFile(path("karte.svg"));
    ASSERT_EQ(xmlProblem(svg), "");
    const auto hexagons = hexagonsOf(svg);
    EXPECT_EQ(hexagons.size(), 11u);
    for (const auto& [at, hexagon] : hexagons) {
        EXPECT_NE(fillOf(svg, hexagon.classes), "#bdbdbd") << hexagon.title;
        EXPECT_EQ(hexagon.plane, "ebene0");
    }
}

}  // namespace
}  // namespace tavelin
