// The report object and the list of live reports; see report.h.
#include "report/report.h"

#include <algorithm>

#include "block/known_tags.h"
#include "block/lasting.h"
#include "config/config_paths.h"
#include "output/settings.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/message.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/schiff.h"
#include "text/names.h"

namespace tavelin {
namespace {

std::vector<CReport*>& liveReports() {
    static Lasting<std::vector<CReport*>> reports;
    return reports.get();
}

// Holds a plain function pointer that stays null until setReportLoader is called; the constructor
// checks it before calling.
ReportLoader& installedLoader() {
    static ReportLoader loader = nullptr;
    return loader;
}

}  // namespace

// Affects only reports constructed afterwards. With nullptr, a named report is still created and
// listed, but its file is not read.
void setReportLoader(ReportLoader loader) {
    installedLoader() = loader;
}

bool playsEressea(std::string_view gameName) {
    return namesEqual(gameName, "eressea") || namesEqual(gameName, "e3");
}

// Returns the live list itself, so constructing or destroying a report while walking it
// invalidates the iterators.
const std::vector<CReport*>& allReports() {
    return liveReports();
}

CReport::CReport(std::string name)
    : CBlockBase("CReport", "VERSION"),
      fileName(std::move(name)),
      configPath(configurationPath()),
      offsetX(settings().offsetX),
      offsetY(settings().offsetY),
      regions_(std::make_unique<CKarte>(this)) {
    findKnownTag("");  // builds the known-tag table before the first line is read
    factionNames.emplace(0, "-Monster");
    factionNames.emplace(-1, "-parteigetarnt");
    if (!fileName.empty() && installedLoader()) installedLoader()(*this, fileName);
    // Entered last, so allReports() does not yet show this report while its loader runs, and a
    // loader that throws leaves no dangling pointer in the list.
    liveReports().push_back(this);
}

// Builds a lookup path from the block spelling the report has, so number 3 gives "ISLAND[3].name",
// or "island[3].name" without an upper-case block.
std::string CReport::islandName(int32_t number) const {
    const std::string index = "[" + std::to_string(number) + "].name";
    const std::string_view type = findSubBlock("ISLAND").typeExists ? "ISLAND" : "island";
    return lookup(std::string_view(std::string(type) + index), CValue(0)).text();
}

bool CReport::hasMessageBlocks() const {
    return std::any_of(messages.begin(), messages.end(), [](const std::shared_ptr<CMessage>& m) {
        return m && m->hasHeaderValues();
    });
}

CReport::~CReport() {
    auto& reports = liveReports();
    reports.erase(std::remove(reports.begin(), reports.end(), this), reports.end());
    // The tables point into the regions; drop them before the regions go.
    units.clear();
    buildings.clear();
    ships.clear();
    // Resetting here destroys the regions while the report's other members still exist.
    regions_.reset();
}

}  // namespace tavelin
