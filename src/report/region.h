// A region of a report and everything inside it.
//
// The region reader is the main loop of report reading: from the first
// region header on, every block of the file (units, buildings, ships,
// borders, resources, messages, and at the end of the file the message type
// and translation blocks) is read inside some region. A region owns its
// units, buildings, ships, borders and resources; each kind is kept in file
// order (the list, which owns) and by its key (a flat index with the read
// interface of a map, which keeps the first of duplicates and only points).
// A large report holds hundreds of thousands of regions, most of them with
// no units, messages or output at all, so the lists and the rarely filled
// texts are RareMembers that allocate on their first write. Units and
// resources are gathered while the block is read and enter their lists
// and indexes at its end, each list in one block of its exact size; the
// resources are found by a scan of their short list. Regions come from a
// slot pool (entity_pool.h).
//
// The loader calls, for every region header it meets:
//     auto region = std::make_unique<CRegion>(reader, report.regions(), turn, index);
//     report.regions().add(std::move(region));
// The constructor leaves the reader on the first record after the region.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "block/block_base.h"
#include "block/compact_vector.h"
#include "block/interned_name.h"
#include "block/rare_member.h"
#include "report/coordinates.h"
#include "report/entity_index.h"
#include "value/value.h"

namespace tavelin {

class CBauwerk;
class CEinheit;
class CGrenze;
class CKarte;
class CMessage;
class CReport;
class CReportReader;
class CResource;
class CSchiff;
struct CTerrainInfo;

class CRegion : public CBlockBase {
  public:
    // Region kinds, by the header that introduced the region.
    enum Kind : int32_t {
        kRegion = 0,         // "REGION"
        kTravelThrough = 1,  // "DURCHREISEREGION"
        kSpecial = 2,        // "SPEZIALREGION"
        kSchemen = 3,        // "SCHEMEN"
        kNeighbourOnly = 4,  // known only from a neighbour's tags
    };
    using Price = std::pair<InternedName, int32_t>;  // luxury, price

    // Reads a region block; the reader's current record is its header.
    // Regions met inside (neighbour-only regions, "SCHEMEN") are added to
    // `container` while reading; the region itself is added by the caller.
    CRegion(CReportReader& reader, CKarte& container, int32_t turn, int32_t index);
    // A neighbour-only region (kind 4, index -1).
    CRegion(std::string_view terrainName, int32_t x, int32_t y, int32_t z, int32_t turn);
    ~CRegion() override;
    // Records of this kind come by the hundred thousand: from a slot pool.
    static void* operator new(size_t size);
    static void operator delete(void* slot, size_t size);

    // The shared empty region that find() answers for missing coordinates:
    // empty terrain at 0, 0, 0, never added to a container.
    static CRegion& empty();

    CKarte* container = nullptr;
    Coordinates islandLabel{INT_MAX, INT_MAX, INT_MAX};
    AttributeKey island = 0;  // interned island name; 0 = none
    int32_t kind = kNeighbourOnly;
    int32_t infoTurn = 0;  // "Runde", else the loader's turn
    int32_t index = -1;    // position in the file
    int32_t x = 0, y = 0, z = 0;
    // (Fields are grouped by size, so that the record has little padding.)
    std::string name;                             // "Name"
    std::shared_ptr<const CTerrainInfo> terrain;  // "Terrain"
    RareMember<std::string> description;          // "Beschr"
    CompactVector<Price> prices;                  // block "PREISE"
    int32_t ownerFaction = 0;                     // "Partei"
    int32_t peasants = 0;                         // "Bauern"
    int32_t horses = 0, trees = 0, mallorn = 0;   // "Pferde", "Baeume", "Mallorn"
    int32_t iron = -2, laen = -2;                 // "Eisen", "Laen"; -1 where the terrain has none
    int32_t silver = 0, entertainment = 0, recruits = 0, wage = 0, road = 0;
    int32_t offeredLuxury = -1;  // index in prices of the luxury sold here
    int32_t largestCastleSize = 0, wageBonus = 0;
    int32_t ownBuildingUpkeep = 0;
    bool orcified = false;     // "Verorkt"
    bool hasOwnUnits = false;  // a unit of the report's faction stands here

    // Each kind in file order (the list, which owns) and by key (the index,
    // which keeps the first of duplicates). Most regions hold none of most
    // kinds, so every list and index allocates with its first entry.
    RareMember<std::vector<std::unique_ptr<CBauwerk>>> buildingList;
    EntityIndex<int32_t, CBauwerk> buildings;  // first by number
    RareMember<std::vector<std::unique_ptr<CSchiff>>> shipList;
    EntityIndex<int32_t, CSchiff> ships;
    RareMember<std::vector<std::unique_ptr<CGrenze>>> borderList;
    EntityIndex<int32_t, CGrenze> borders;  // by direction
    RareMember<std::vector<std::unique_ptr<CResource>>> resourceList;
    ListKeyedIndex<CResource> resources{resourceList};  // by compactKey(type)
    RareMember<std::vector<std::unique_ptr<CEinheit>>> unitList;
    EntityIndex<int32_t, CEinheit> units;
    RareMember<std::vector<std::string>> travelThrough, sailThrough;  // "DURCHREISE", "DURCHSCHIFFUNG"
    RareMember<std::vector<std::string>> textMessages;                // attached by the loader
    RareMember<CValArray> headerOutput, commentOutput;                // template generation
    RareMember<std::vector<std::string>> effects;                     // "EFFECTS"
    RareMember<std::vector<std::shared_ptr<CMessage>>> messages;

    Coordinates coordinates() const { return {x, y, z}; }
    // The report whose container holds the region (nullptr outside one).
    CReport* report() const;
    // The island name ("" for none).
    std::string_view islandName() const;

    // "Schemen" for kind 3, "Nebel" for kind 2, else the terrain's name.
    std::string terrainName() const;
    bool isLand() const;
    // The map character: for kinds 2 and 3 '.' if named "Ozean" else '?';
    // otherwise the terrain's own-units character with own units here, else
    // its other character.
    char mapSymbol() const;
    // How good this record of the region is for the region database: 100
    // per turn of age against `currentTurn`, plus a bonus for units, iron
    // and laen knowledge and a name.
    int64_t infoQuality(int32_t currentTurn) const;
    // The terrain rule's workplaces.
    int workplacesOfTerrain() const;

  private:
    void readTag(CReportReader& reader, std::string& pendingNeighbour);
    void readIsland(CReportReader& reader);
    void setTerrain(std::string_view name);
    void addNeighbour(int32_t nx, int32_t ny, const std::string& terrainName);
    // Reads the child header the reader stands on; false ends the region.
    bool readChild(CReportReader& reader);
    void readMessageTypes(CReportReader& reader);
    void readMessageType(CReportReader& reader);
    void readTranslation(CReportReader& reader);
    void readPrices(CReportReader& reader);
    void readListBlock(CReportReader& reader);
    void readBuilding(CReportReader& reader);
    void readShip(CReportReader& reader);
    void readBorder(CReportReader& reader);
    void readResource(CReportReader& reader);
    void readUnit(CReportReader& reader);
    void readMessage(CReportReader& reader);
    void skipBlock(CReportReader& reader);
    void takeGathered();
    void finishOccupancy();
    void finishTerrain();

    friend class CKarte;

    CKarte* readingContainer_ = nullptr;  // the container being filled while reading
    uint32_t containerSlot_ = 0;          // position in the container's order
    int32_t loaderTurn_ = 0;              // the turn the reader was given
};

}  // namespace tavelin
