// The rule tables of one configuration file, and the registry of all files
// a run has asked.
//
// Every table is read from its chapter on first use, once per file: a
// chapter that is missing stays missing for the run, and reading it again
// at each request would repeat the file access for every unit and would
// report the missing chapter again whenever another chapter had been
// reported in between.
#include "rules/rule_tables.h"

#include <utility>
#include <vector>

#include "config/config_file.h"
#include "config/config_paths.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "text/latin1.h"
#include "text/names.h"

namespace tavelin {
namespace {

// Loads the rule chapters of a configuration file into tables on demand and answers lookups by
// name or castle size. A request runs from a free function such as itemRule() to activeRules(),
// which picks the RuleTables of the active path; there an accessor reads the chapter if its flag
// is unset, and the lookup searches by lookupKey(). Depending on the call, a name without a rule
// yields null, a shared fallback, an empty record or a simulated terrain. The tables own their
// records, so references into them end with resetRuleTables().
template <typename Build>
void readChapter(const std::string& path, std::string_view chapter, bool reportMissing,
                 Build&& build) {
    CConfigFile config(path);
    // Entries count from 1, and the first number findEntry() does not find ends the chapter.
    for (uint64_t n = 1; config.findEntry(chapter, n, reportMissing); ++n) build(config);
}

template <typename T>
const T* findIn(const RuleTables::Table<T>& table, std::string_view name) {
    auto it = table.find(lookupKey(name));
    return it == table.end() ? nullptr : it->second.get();
}

const std::shared_ptr<const CTerrainInfo>& emptyTerrain() {
    static const std::shared_ptr<const CTerrainInfo> empty = std::make_shared<CTerrainInfo>();
    return empty;
}

const CShipInfo& emptyShip() {
    static const CShipInfo empty;
    return empty;
}

struct Registry {
    std::map<std::string, std::unique_ptr<RuleTables>> tables;
    std::string activePath;
    // Borrowed from the map above, so it must be cleared together with it.
    RuleTables* active = nullptr;  // tables of the last path activeRules() served
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

RuleTables::RuleTables(std::string configPath) : path_(std::move(configPath)) {}

// --- reading ---

void RuleTables::readItems() {
    // Set before reading, so a request made during the read, or after an exception ended it, gets
    // the table as it stands instead of starting another read.
    itemsRead_ = true;
    readChapter(path_, "Things", true, [this](const CConfigFile& config) {
        auto item = CGegenstandsInfo::fromEntry(config);
        // A later entry with the same key replaces the earlier one. The record is moved inside the
        // call, after the key was built from its name, so the order of the arguments does not
        // matter.
        items_.insert_or_assign(lookupKey(item->name()), std::move(item));
    });
}

void RuleTables::readRaces() {
    racesRead_ = true;
    CConfigFile config(path_);
    if (!config.findEntry("Races", 1, true)) return;
    std::vector<std::shared_ptr<CRasse>> columns;
    for (size_t j = 1;; ++j) {
        std::string name = config.text(j);
        // The first empty heading ends the header, so a column behind a gap is not read.
        if (name.empty()) break;
        auto race = std::make_shared<CRasse>();
        // When two headings give the same key, the table keeps the later record, but both stay in
        // columns. Skipping one there would shift the fields of the races after it.
        races_.insert_or_assign(lookupKey(name), race);
        columns.push_back(std::move(race));
    }
    if (columns.empty()) return;
    for (uint64_t n = 2; config.findEntry("Races", n, true); ++n) {
        std::string row = config.text(0);
        // Field 0 is the row name, so field j belongs to columns[j - 1]: field 2 fills the second
        // race.
        for (size_t j = 1; j <= columns.size(); ++j) columns[j - 1]->setFromField(row, config, j);
    }
}

void RuleTables::readBuildings() {
    buildingsRead_ = true;
    readChapter(path_, "Buildings", true, [this](const CConfigFile& config) {
        auto building = CBuildingInfo::fromEntry(config);
        buildings_.insert_or_assign(lookupKey(building->name()), std::move(building));
    });
}

void RuleTables::readCastles() {
    castlesRead_ = true;
    readChapter(path_, "Castles", true, [this](const CConfigFile& config) {
        auto castle = CBurgInfo::fromEntry(config);
        castles_.insert_or_assign(lookupKey(castle->name()), std::move(castle));
    });
}

void RuleTables::readShips() {
    shipsRead_ = true;
    readChapter(path_, "Ships", true, [this](const CConfigFile& config) {
        auto ship = CShipInfo::fromEntry(config);
        ships_.insert_or_assign(lookupKey(ship->name), std::move(ship));
    });
}

void RuleTables::readTerrains() {
    terrainsRead_ = true;
    readChapter(path_, "Terrains", true, [this](const CConfigFile& config) {
        auto terrain = CTerrainInfo::fromEntry(config);
        // Marks both map characters in lower case as taken, for simulateTerrain() to avoid. The
        // cast keeps Latin-1 characters above 127 from becoming a negative index, and the record
        // must still be held here, before it is moved into the table.
        listedMapChars_.set(static_cast<unsigned char>(latin1::toLower(terrain->ownUnitsChar)));
        listedMapChars_.set(static_cast<unsigned char>(latin1::toLower(terrain->otherChar)));
        terrains_.insert_or_assign(lookupKey(terrain->name), std::move(terrain));
    });
}

void RuleTables::readResources() {
    resourcesRead_ = true;
    readChapter(path_, "Resources", false, [this](const CConfigFile& config) {
        CResourceInfo resource = resourceFromEntry(config);
        // Set per entry, so the flag stays false when the chapter is missing or empty.
        resources_.fromChapter = true;
        resources_.entries.insert_or_assign(lookupKey(resource.name), std::move(resource));
    });
    // Fills in the entry only when the chapter gave none under this key; one already there keeps
    // its value.
    resources_.entries.try_emplace("unknown", CResourceInfo{"unknown", 0.0});
}

void RuleTables::readTerrainSkills() {
    terrainSkillsRead_ = true;
    readChapter(path_, "TerrainSkills", false, [this](const CConfigFile& config) {
        terrainSkills_.push_back(terrainSkillBonusFromEntry(config));
    });
}

int RuleTables::terrainSkillBonus(std::string_view race, std::string_view terrain,
                                  std::string_view skill) {
    if (!terrainSkillsRead_) readTerrainSkills();
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return tavelin::terrainSkillBonus(terrainSkills_, race, terrain, skill);
}

// --- whole tables ---

const RuleTables::Table<CGegenstandsInfo>& RuleTables::items() {
    if (!itemsRead_) readItems();
    return items_;
}

const RuleTables::Table<CRasse>& RuleTables::races() {
    if (!racesRead_) readRaces();
    return races_;
}

const RuleTables::Table<CBuildingInfo>& RuleTables::buildings() {
    if (!buildingsRead_) readBuildings();
    return buildings_;
}

const RuleTables::Table<CBurgInfo>& RuleTables::castles() {
    if (!castlesRead_) readCastles();
    return castles_;
}

const RuleTables::Table<CShipInfo>& RuleTables::ships() {
    if (!shipsRead_) readShips();
    return ships_;
}

const RuleTables::Table<const CTerrainInfo>& RuleTables::terrains() {
    if (!terrainsRead_) readTerrains();
    return terrains_;
}

const CResourceTable& RuleTables::resources() {
    if (!resourcesRead_) readResources();
    return resources_;
}

// --- lookups ---

const CGegenstandsInfo* RuleTables::findItem(std::string_view name) {
    return findIn(items(), name);
}
const CRasse* RuleTables::findRace(std::string_view name) {
    return findIn(races(), name);
}
const CShipInfo* RuleTables::findShip(std::string_view type) {
    return findIn(ships(), type);
}

const CGegenstandsInfo& RuleTables::item(std::string_view name) {
    const CGegenstandsInfo* rule = findItem(name);
    return rule ? *rule : itemFallback();
}

const CRasse& RuleTables::race(std::string_view name) {
    const CRasse* rule = findRace(name);
    return rule ? *rule : raceFallback();
}

const std::shared_ptr<CBuildingInfo>& RuleTables::building(std::string_view type) {
    const auto& table = buildings();
    auto it = table.find(lookupKey(type));
    // Both branches name a stored shared_ptr of the same type, so the result refers to that
    // pointer and not to a temporary.
    return it == table.end() ? buildingFallback() : it->second;
}

const CBurgInfo& RuleTables::castle(std::string_view stage) {
    const CBurgInfo* rule = findIn(castles(), stage);
    return rule ? *rule : castleFallback();
}

const CBurgInfo* RuleTables::castleForSize(int size) {
    // The stage a castle has reached is the highest one whose size it
    // exceeds; the key order is only alphabetical and says nothing.
    const CBurgInfo* best = nullptr;
    for (const auto& [key, castle] : castles()) {
        // Both comparisons are strict: with stages at 10 and 50, a castle of size 50 gets the
        // stage at 10, and one of size 51 the stage at 50. Stages of size 0 or less are skipped,
        // and of equal sizes the first in key order stays. A castle that exceeds none yields null,
        // which buildingTypeText() answers with a built-in stage.
        if (castle->size() > 0 && castle->size() < size && (!best || castle->size() > best->size()))
            best = castle.get();
    }
    return best;
}

const CShipInfo& RuleTables::ship(std::string_view type) {
    const CShipInfo* rule = findShip(type);
    return rule ? *rule : emptyShip();
}

const std::shared_ptr<const CTerrainInfo>& RuleTables::terrain(std::string_view name) {
    if (name.empty()) return emptyTerrain();
    // Every region asks, and a report spells the same dozen terrains again
    // and again: the exact spelling finds its rule without building a key.
    for (const auto& [spelling, rule] : terrainSpellings_)
        if (spelling == name) return *rule;
    const auto& rule = terrainByKey(name);
    // Keeps the address of the shared_ptr inside terrains_ or simulated_, so those containers must
    // not move or drop elements while this list is in use. The limit bounds the linear search
    // above; further spellings still resolve through their key.
    if (terrainSpellings_.size() < 64) terrainSpellings_.emplace_back(std::string(name), &rule);
    return rule;
}

const std::shared_ptr<const CTerrainInfo>& RuleTables::terrainByKey(std::string_view name) {
    // Must come first even for unlisted names, since reading the chapter also fills the map
    // characters that simulateTerrain() checks.
    const auto& listed = terrains();
    std::string key = lookupKey(name);
    if (auto it = listed.find(key); it != listed.end()) return it->second;
    if (auto it = simulated_.find(key); it != simulated_.end()) return it->second;
    // Storing the simulated rule makes the warning appear once per key, not at each request.
    return simulated_.emplace(std::move(key), simulateTerrain(name)).first->second;
}

std::shared_ptr<const CTerrainInfo> RuleTables::simulateTerrain(std::string_view name) {
    // Tries the first character of the compact name, then a to z, and takes the first one no
    // listed terrain uses. If the name gives n and n is taken, the next try is a; with all taken,
    // the slash stays. An empty compact name simply adds no candidate.
    std::string candidates = compactKey(name).substr(0, 1) + "abcdefghijklmnopqrstuvwxyz";
    char chosen = '/';
    for (char c : candidates) {
        if (!listedMapChars_.test(static_cast<unsigned char>(latin1::toLower(c)))) {
            chosen = c;
            break;
        }
    }
    std::string shown(name);
    // Reported before the name is moved into the record below; the excerpt lives until the whole
    // call ends, so its pointer stays valid.
    report(
        formatText("Warnung: Unbekannter Regionstyp, simuliere Config-Eintrag: \"%s\", \"%c\", "
                   "\"%c\",  0,  1,  1,  1",
                   excerpt(shown).c_str(), latin1::toUpper(chosen), chosen));
    auto terrain = std::make_shared<CTerrainInfo>();
    terrain->name = std::move(shown);
    terrain->ownUnitsChar = latin1::toUpper(chosen);
    terrain->otherChar = chosen;
    terrain->land = true;
    terrain->flag5 = 1;
    terrain->flag6 = 1;
    return terrain;
}

// --- registry and active rules ---

RuleTables& rulesFor(const std::string& configPath) {
    auto& tables = registry().tables;
    auto it = tables.find(configPath);
    // A new path gets its own tables, still unread. Paths compare as text, so two spellings of one
    // file are loaded separately.
    if (it == tables.end())
        it = tables.emplace(configPath, std::make_unique<RuleTables>(configPath)).first;
    return *it->second;
}

void setActiveRulesPath(std::string path) {
    // Leaves the active pointer alone; activeRules() notices the new path on its next call.
    registry().activePath = std::move(path);
}

const std::string& activeRulesPath() {
    const std::string& path = registry().activePath;
    return path.empty() ? configurationPath() : path;
}

RuleTables& activeRules() {
    Registry& r = registry();
    const std::string& path = activeRulesPath();
    // Compared at each call because the path can change in between; while it is the same, the
    // registry search is skipped.
    if (!r.active || r.active->path() != path) r.active = &rulesFor(path);
    return *r.active;
}

const CGegenstandsInfo& itemRule(std::string_view name) {
    return activeRules().item(name);
}
const CRasse& raceRule(std::string_view name) {
    return activeRules().race(name);
}
const std::shared_ptr<CBuildingInfo>& buildingRule(std::string_view type) {
    return activeRules().building(type);
}
const CBurgInfo& castleRule(std::string_view stage) {
    return activeRules().castle(stage);
}
const CBurgInfo* castleRuleForSize(int size) {
    return activeRules().castleForSize(size);
}
const CShipInfo& shipRule(std::string_view type) {
    return activeRules().ship(type);
}
const std::shared_ptr<const CTerrainInfo>& terrainRule(std::string_view name) {
    return activeRules().terrain(name);
}
const CResourceTable& resourceWorkplaces() {
    return activeRules().resources();
}
int terrainSkillRule(std::string_view race, std::string_view terrain, std::string_view skill) {
    return activeRules().terrainSkillBonus(race, terrain, skill);
}

// --- fallbacks ---

const CGegenstandsInfo& itemFallback() {
    // Built on first use and shared by all callers. It lies outside the registry, so it outlives
    // resetRuleTables().
    static const std::shared_ptr<CGegenstandsInfo> fallback = CGegenstandsInfo::makeFallback();
    return *fallback;
}

const CRasse& raceFallback() {
    static const std::shared_ptr<CRasse> fallback = CRasse::makeFallback();
    return *fallback;
}

const std::shared_ptr<CBuildingInfo>& buildingFallback() {
    static const std::shared_ptr<CBuildingInfo> fallback = CBuildingInfo::makeFallback();
    return fallback;
}

const CBurgInfo& castleFallback() {
    static const std::shared_ptr<CBurgInfo> fallback = CBurgInfo::makeFallback();
    return *fallback;
}

void resetRuleTables() {
    Registry& r = registry();
    // Destroys the tables and the records they alone own, so references and plain pointers from
    // earlier lookups must not be used afterwards. The active pointer has to be cleared too, or
    // activeRules() would call path() on a destroyed object.
    r.tables.clear();
    r.activePath.clear();
    r.active = nullptr;
}

}  // namespace tavelin
