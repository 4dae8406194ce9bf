// One order template; see template_writer.h.
//
// The channel changes of a template (the null device for -cr and -nv, the
// line filter) are undone by a guard, so that a script that runs out of
// time in the middle of a template leaves "tavelin" as it found it and the
// next destination can be registered as usual.
#include "template/template_writer.h"

#include <vector>

#include "objects/report_economy.h"
#include "objects/script_context.h"
#include "output/output.h"
#include "output/output_channel.h"
#include "output/platform.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "script/console_input.h"
#include "script/definition_registry.h"
#include "template/maps.h"
#include "template/region_block.h"
#include "template/region_sorter.h"
#include "template/template_context.h"
#include "template/template_header.h"
#include "template/text_breaking.h"

namespace tavelin {
namespace {

constexpr const char* kTemplateChannel = "tavelin";
constexpr const char* kParkedChannel = "tavelin_backup";
constexpr const char* kLineFilter = "OutputLineFilter";

ReportOutputWriter& reportOutputWriter() {
    static ReportOutputWriter writer = nullptr;
    return writer;
}

// Parks "tavelin" on the null device and sets the line filter for the
// lifetime of one template; undoes both on every way out.
class TemplateChannel {
  public:
    TemplateChannel() {
        if (on(Switch::ReportOutput) || on(Switch::NoTemplate)) {
            renameChannel(kTemplateChannel, kParkedChannel);
            registerChannel(kTemplateChannel, createFile(nullDevicePath(), false));
            parked_ = true;
        }
        // Only a function can filter; a procedure of that name is no filter.
        if (findDefinition(kLineFilter) && !isProcedure(kLineFilter)) {
            setFilter(kTemplateChannel, kLineFilter);
            filtered_ = true;
        }
    }
    TemplateChannel(const TemplateChannel&) = delete;
    TemplateChannel& operator=(const TemplateChannel&) = delete;
    ~TemplateChannel() {
        removeFilter();
        if (parked_) renameChannel(kParkedChannel, kTemplateChannel);
    }

    void removeFilter() {
        if (filtered_) setFilter(kTemplateChannel, "");
        filtered_ = false;
    }
    // The report writer of -cr registers "tavelin" again itself.
    void handOver() { parked_ = false; }

  private:
    bool parked_ = false;
    bool filtered_ = false;
};

// The base report stays the scripts' report for the whole template only.
class BaseReportScope {
  public:
    explicit BaseReportScope(CReport& base) { setBaseReport(&base); }
    BaseReportScope(const BaseReportScope&) = delete;
    BaseReportScope& operator=(const BaseReportScope&) = delete;
    ~BaseReportScope() { setBaseReport(nullptr); }
};

// The faction stands in the region: one of its units there has a person.
// Asked unit by unit rather than of the sum, which an absurd report can
// make overflow or cancel out with a negative count.
bool factionIsPresent(const CRegion& region, int32_t faction) {
    for (const auto& unit : region.unitList)
        if (unit->faction == faction && unit->persons >= 1) return true;
    return false;
}

bool passesGroupFilter(const CRegion& region, int32_t faction) {
    const std::optional<int32_t>& group = groupFilter();
    if (!group) return true;
    for (const auto& unit : region.unitList)
        if (unit->faction == faction && unit->group == *group) return true;
    return false;
}

std::vector<CRegion*> sortedRegions(CReport& base) {
    std::vector<CRegion*> regions = base.regions().order();
    for (CRegion* region : regions) {
        const CRegion* known = databaseRegion(region->coordinates());
        if (known && known->island == 0) region->island = 0;
    }
    CRegionSorter(on(Switch::SortRegionsByIsland)).sort(regions);
    return regions;
}

// The previous report's region when the faction stood there and it is land.
const CRegion* previousRegionOf(const CRegion& region, CReport* previous, int32_t faction) {
    if (!previous) return nullptr;
    const CRegion* before = previous->regions().at(region.coordinates());
    if (!before || !factionIsPresent(*before, faction) || !before->isLand()) return nullptr;
    return before;
}

void writeMaps(const CReport& base) {
    if (on(Switch::CompleteMap)) {
        writeChannel(kTemplateChannel, "\n ; Uebersichtskarte:\n");
        overviewMap(base.regions(), kTemplateChannel, " ; ");
    }
    if (on(Switch::CompleteMapOfAll)) {
        writeChannel(kTemplateChannel, "\n ; Karte der bekannten Welt:\n");
        knownWorldMap(base.regions(), kTemplateChannel, " ; ");
    }
}

void writeRegionBlocks(CTemplateContext& context, CReport& base, CReport* previous) {
    const int32_t faction = context.factionNumber;
    for (CRegion* region : sortedRegions(base)) {
        if (!factionIsPresent(*region, faction) || !passesGroupFilter(*region, faction)) continue;
        writeRegionBlock(context, *region, previousRegionOf(*region, previous, faction), previous);
    }
    context.currentRegion = nullptr;
    context.currentUnit = nullptr;
}

}  // namespace

void setReportOutputWriter(ReportOutputWriter writer) {
    reportOutputWriter() = writer;
}

void writeTemplate(CTemplateContext& context, CReport& base, CReport* previous, bool timing) {
    TemplateChannel channel;
    inputWaitMillis() = 0;
    BaseReportScope scope(base);
    context.beginTemplate(base);
    context.clearOutputLists();
    evaluateEconomy(base);
    const FactionCounts counts = countFaction(base, base.factionNumber);
    context.ownUnitCount = counts.units;

    writeTemplateHead(base, previous, counts, timing);
    runScriptPasses(context, base);
    const int width = settings().infoLineWidth;
    writeCommentList(context.header, width);
    if (on(Switch::TradeBalance)) writeEconomyBalance(base, counts);
    writeMaps(base);
    writeRegionBlocks(context, base, previous);
    writeChannel(kTemplateChannel, "\n NAECHSTER\n\n");
    writeCommentList(context.footer, width);
    channel.removeFilter();

    if (on(Switch::ReportOutput) && reportOutputWriter()) {
        channel.handOver();
        reportOutputWriter()(base);
    }
}

}  // namespace tavelin
