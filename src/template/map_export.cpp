// The map report; see map_export.h.
//
// The header is copied from the base report file up to the first block
// header after VERSION (a leading byte-order mark counts as part of the
// VERSION line). The regions come from the region database, whose table is
// ordered by x, then y, then z. Names, terrains, islands and herbs are
// escaped like every report string, so the map reads back with the same
// texts.
#include "output/stopwatch.h"
#include "template/map_export.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "objects/region_attributes.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "template/report_file_lines.h"
#include "template/report_strings.h"
#include "template/template_context.h"
#include "text/latin1.h"

namespace tavelin {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void put(std::FILE* file, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file);
}

// The VERSION block: empty lines and password lines dropped.
void copyHeader(ReportFileLines& lines, std::FILE* map) {
    std::string line;
    while (lines.next(line)) {
        if (line.empty()) continue;
        const char first = line.front();
        if (latin1::isAlpha(first) && first != 'V' && first != '\xEF') return;
        if (line.find("Passwort") != std::string::npos) continue;
        put(map, line);
        put(map, "\n");
    }
}

void putString(std::FILE* map, std::string_view text, std::string_view tag, bool utf8) {
    put(map, "\"");
    put(map, reportStringText(text, utf8));
    put(map, "\";");
    put(map, tag);
    put(map, "\n");
}

void writeRegion(std::FILE* map, const Coordinates& at, const CRegion& region, bool utf8) {
    put(map, at.z != 0 ? formatText("REGION %d %d %d\n", at.x, at.y, at.z)
                       : formatText("REGION %d %d\n", at.x, at.y));
    if (on(Switch::MapWithTurnInfo)) put(map, formatText("%d;Runde\n", region.infoTurn));
    if (region.isLand()) putString(map, region.name, "Name", utf8);
    putString(map, region.terrainName(), "Terrain", utf8);
    const std::string_view island = region.islandName();
    if (!island.empty()) putString(map, island, "Insel", utf8);
    const std::string herb = regionAttribute(region, "herb").text();
    if (herb.size() > 3) putString(map, herb, "herb", utf8);
}

bool writeMap(const CReport& base, const std::string& fileName) {
    ReportFileLines lines(base.fileName);
    if (!lines.isOpen()) {
        report("Auf die Report-Datei kann nicht zugegriffen werden!");
        return false;
    }
    File map(std::fopen(fileName.c_str(), "wb"));
    if (!map) {
        report("Karte kann nicht geschrieben werden!");
        return false;
    }
    copyHeader(lines, map.get());
    for (const auto& [at, records] : regionDatabase())
        if (const CRegion* region = records.best()) writeRegion(map.get(), at, *region, base.utf8);
    return true;
}

}  // namespace

bool writeMapReport(const CTemplateContext& context, const std::string& fileName, bool timing) {
    if (!context.baseReport) return true;
    if (timing) trace("schreibe Karten-CR...");
    const Stopwatch watch;
    if (!writeMap(*context.baseReport, fileName)) return false;
    if (timing) trace(secondsLine(watch.elapsedMillis()));
    return true;
}

}  // namespace tavelin
