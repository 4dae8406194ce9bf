// The rule tables of a game: items, races, building types, castle stages,
// ship types, terrains and region resources, read from the chapters of the
// game configuration file.
//
// Each table maps lookupKey(name) to its record, so every spelling of a
// name that namesEqual accepts finds the same record. A table is read from
// its chapter the first time it is asked and kept for the run; a name the
// rules do not list gets a fallback record whose attributes are absent, so
// every caller's defaults apply (terrains instead get a simulated entry and
// one warning per name).
//
// One run may read reports of different games, so the tables are kept per
// configuration file: rulesFor(path) holds the tables of one file. The free
// functions below ask the tables of the active rules path, which the report
// loader sets to a report's configuration path while it reads the report
// and the template writer sets to the base report's path; until someone
// sets it, the run's configuration path is used.
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/building_info.h"
#include "rules/castle_info.h"
#include "rules/item_info.h"
#include "rules/race.h"
#include "rules/resource_info.h"
#include "rules/ship_info.h"
#include "rules/terrain_info.h"
#include "rules/terrain_skill_bonus.h"

namespace tavelin {

class RuleTables {
  public:
    template <typename T>
    using Table = std::map<std::string, std::shared_ptr<T>>;

    explicit RuleTables(std::string configPath);
    RuleTables(const RuleTables&) = delete;
    RuleTables& operator=(const RuleTables&) = delete;

    const std::string& path() const { return path_; }

    // The record of the name, else the fallback record.
    const CGegenstandsInfo& item(std::string_view name);
    const CRasse& race(std::string_view name);
    const std::shared_ptr<CBuildingInfo>& building(std::string_view type);
    const CBurgInfo& castle(std::string_view stage);
    // The listed record, or nullptr.
    const CGegenstandsInfo* findItem(std::string_view name);
    const CRasse* findRace(std::string_view name);
    const CShipInfo* findShip(std::string_view type);

    // The stage with the largest size that lies above 0 and below `size`
    // (the first such stage in key order on a tie), or nullptr.
    const CBurgInfo* castleForSize(int size);

    // The listed ship type, else an empty rule (capacity 0, size 0).
    const CShipInfo& ship(std::string_view type);

    // The listed terrain; an unlisted name gets a simulated rule (with a
    // warning the first time), the empty name a fixed empty rule.
    const std::shared_ptr<const CTerrainInfo>& terrain(std::string_view name);

    // The region resources, for the workplaces of the region economy.
    const CResourceTable& resources();

    // The bonus a race has on a skill in a terrain beyond its race bonus
    // (chapter "TerrainSkills", which older files lack: 0).
    int terrainSkillBonus(std::string_view race, std::string_view terrain, std::string_view skill);

    // Whole tables, read on first use, for scripts and listings.
    const Table<CGegenstandsInfo>& items();
    const Table<CRasse>& races();
    const Table<CBuildingInfo>& buildings();
    const Table<CBurgInfo>& castles();
    const Table<CShipInfo>& ships();
    const Table<const CTerrainInfo>& terrains();

  private:
    void readItems();
    void readRaces();
    void readBuildings();
    void readCastles();
    void readShips();
    void readTerrains();
    void readResources();
    void readTerrainSkills();
    const std::shared_ptr<const CTerrainInfo>& terrainByKey(std::string_view name);
    std::shared_ptr<const CTerrainInfo> simulateTerrain(std::string_view name);

    std::string path_;
    bool itemsRead_ = false, racesRead_ = false, buildingsRead_ = false, castlesRead_ = false,
         shipsRead_ = false, terrainsRead_ = false, resourcesRead_ = false,
         terrainSkillsRead_ = false;
    std::vector<CTerrainSkillBonus> terrainSkills_;
    Table<CGegenstandsInfo> items_;
    Table<CRasse> races_;
    Table<CBuildingInfo> buildings_;
    Table<CBurgInfo> castles_;
    Table<CShipInfo> ships_;
    Table<const CTerrainInfo> terrains_;   // from the chapter
    Table<const CTerrainInfo> simulated_;  // made up for unlisted names
    std::bitset<256> listedMapChars_;      // lower-cased map characters of terrains_
    // Spellings already asked for, with their rule (entries of the two
    // terrain maps, whose nodes stay where they are).
    std::vector<std::pair<std::string, const std::shared_ptr<const CTerrainInfo>*>> terrainSpellings_;
    CResourceTable resources_;
};

// The tables of one configuration file (made on first use, kept for the run).
RuleTables& rulesFor(const std::string& configPath);

// The configuration path the free functions below read; empty = the run's
// configuration path at the time of the call.
void setActiveRulesPath(std::string path);
const std::string& activeRulesPath();
RuleTables& activeRules();

// --- lookups in the active rules ---
const CGegenstandsInfo& itemRule(std::string_view name);
const CRasse& raceRule(std::string_view name);
const std::shared_ptr<CBuildingInfo>& buildingRule(std::string_view type);
const CBurgInfo& castleRule(std::string_view stage);
const CBurgInfo* castleRuleForSize(int size);
const CShipInfo& shipRule(std::string_view type);
const std::shared_ptr<const CTerrainInfo>& terrainRule(std::string_view name);
const CResourceTable& resourceWorkplaces();
int terrainSkillRule(std::string_view race, std::string_view terrain, std::string_view skill);

// The fallback records (shared by all tables).
const CGegenstandsInfo& itemFallback();
const CRasse& raceFallback();
const std::shared_ptr<CBuildingInfo>& buildingFallback();
const CBurgInfo& castleFallback();

// Test support: drop every table and the active path.
void resetRuleTables();

}  // namespace tavelin
