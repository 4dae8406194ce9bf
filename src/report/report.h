// One loaded report file: the report's own data and its region container.
//
// The report loader (report_loader.h) fills the fields below while it reads
// the file; the region reader adds the regions and, through them, the
// report's tables of units, buildings and ships, which only point into the
// regions. Reports live from reading to the end of the run; every live
// report is in the process-wide list allReports().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "block/block_base.h"
#include "report/coordinates.h"
#include "report/number_index.h"

namespace tavelin {

class CBauwerk;
class CEinheit;
class CKarte;
class CMessage;
class CPartei;
class CSchiff;

// One entry of the report's money flow (faction messages about silver).
struct MoneyFlow {
    int32_t unit = 0;
    int32_t building = 0;
    int32_t x = 0, y = 0, z = -1;
    int32_t amount = 0;
};

// One text message of the report's text message lists.
struct TextMessage {
    int32_t category = 0;  // "EREIGNISSE" 1, "HANDEL" 2, "EINKOMMEN" 3, others 0
    std::string text;
};

class CReport : public CBlockBase {
  public:
    // Sets the defaults; with a file name, has the installed report loader
    // fill the report from that file. Enters the list of live reports.
    explicit CReport(std::string fileName);
    ~CReport() override;

    CKarte& regions() { return *regions_; }
    const CKarte& regions() const { return *regions_; }

    // The name of island `number` as a region's numeric "Insel" tag names
    // it: the "name" of the report's island block of that number, in text
    // form, "0" when there is none. The game writes the blocks as "ISLAND n";
    // a lookup by the lower-case type alone would never find them, since
    // block types match exactly, so the game's spelling is asked first.
    std::string islandName(int32_t number) const;

    // Whether the report carries message blocks of its own (not only the
    // pseudo messages of battles and of the end of the global messages); a
    // report without them has only its plain message texts.
    bool hasMessageBlocks() const;

    bool loaded = false;
    std::string fileName;
    std::string configPath;  // the report configuration path
    int32_t version = 36;
    std::string gameName = "Eressea";
    bool gameKnown = false;
    bool utf8 = false;
    std::string configurationName = "Standard";
    std::string password;
    std::string factionName;
    int32_t unitBase = 10, factionBase = 10, buildingBase = 10;
    int32_t turn = 0;
    int32_t age = 1;
    int32_t factionNumber = -1;
    int32_t recruitingCost = 0;
    int32_t persons = 0;
    int32_t points = -1, averagePoints = -1;
    int32_t income = 0, expenses = 0;
    // The game pays workers the upkeep of the faction's race rather than the
    // region's wage (option "Lohn = Unterhalt" of the configuration; E3).
    bool wageIsRaceUpkeep = false;
    int32_t messageTypeFormat = 0;  // 1 "MESSAGETYPES", 2 "MESSAGETYPE"
    // The -mr offsets in effect when the report was read: its regions and
    // the places its messages name are moved by them, its file is not.
    int32_t offsetX = 0, offsetY = 0;
    std::vector<TextMessage> textMessages;
    NumberIndex<CEinheit> units;  // first unit of each number
    // Material pools: (faction, region) -> lookupKey(item) -> amount.
    std::map<std::pair<int32_t, Coordinates>, std::map<std::string, int32_t>> poolCache;
    std::map<int32_t, std::string> factionNames;  // number -> prefix + name
    std::map<int32_t, std::shared_ptr<CPartei>> factions;
    std::vector<MoneyFlow> moneyFlow;
    // The message sequence in file order (position = index).
    std::vector<std::shared_ptr<CMessage>> messages;
    NumberIndex<CBauwerk> buildings;  // last building of each number
    NumberIndex<CSchiff> ships;          // last ship of each number
    std::vector<std::string> options;        // "+TAG" / "-TAG"
    std::map<int32_t, std::string> messageTypeTexts;
    std::map<int32_t, std::string> messageTypeSections;

  private:
    std::unique_ptr<CKarte> regions_;
};

// The report loader: fills a report from its file. Installed by the loader
// at start-up; CReport(fileName) calls it when a file name is given.
using ReportLoader = void (*)(CReport& report, const std::string& fileName);
void setReportLoader(ReportLoader loader);

// Eressea in any of its ages: "Eressea", and "E3" as older servers of the
// third age named it. Their reports and templates follow the same format.
bool playsEressea(std::string_view gameName);

// Every live report, in order of construction.
const std::vector<CReport*>& allReports();

}  // namespace tavelin
