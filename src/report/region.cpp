// Reading a region block and what a region derives from it; see region.h.
//
// Tags are dispatched on their known-tag number; child blocks on their
// header name. After the block the region counts who sits in which building
// or ship and, for ships whose report gave no cargo, adds up the weights of
// the units on board.
#include "report/region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "block/entity_pool.h"
#include "block/lasting.h"
#include "block/report_reader.h"
#include "block/saturating.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/settings.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/entity_reading.h"
#include "report/grenze.h"
#include "report/karte.h"
#include "report/message.h"
#include "report/message_places.h"
#include "report/report.h"
#include "report/resource.h"
#include "report/schiff.h"
#include "report/translations.h"
#include "rules/rule_tables.h"
#include "text/names.h"

namespace tavelin {
namespace {

// The message type that tells an Eressea region has been orcified.
constexpr int32_t kOrcifiedMessageType = 1638122429;

// Any header not named here counts as a plain region, so callers that care about the exact name
// must compare it themselves, as regionIdentity() does.
int32_t kindOfHeader(std::string_view header) {
    if (header == "DURCHREISEREGION") return CRegion::kTravelThrough;
    if (header == "SPEZIALREGION") return CRegion::kSpecial;
    if (header == "SCHEMEN") return CRegion::kSchemen;
    return CRegion::kRegion;
}

// The class and type names of a region block, interned once per kind for
// the kind's own header (any other header is interned as it comes).
CBlockBase::Identity regionIdentity(std::string_view header) {
    // The order must match the numeric values of the CRegion kinds, because the kind indexes all
    // three arrays.
    static constexpr std::string_view kHeaders[] = {"REGION", "DURCHREISEREGION", "SPEZIALREGION",
                                                    "SCHEMEN"};
    static CBlockBase::Identity known[std::size(kHeaders)];
    static bool interned[std::size(kHeaders)] = {};
    const auto kind = static_cast<size_t>(kindOfHeader(header));
    // An unknown header also gets the kind kRegion. Without this comparison it would be given the
    // type name "REGION" instead of its own.
    if (header != kHeaders[kind]) return CBlockBase::identity("CRegion", header);
    if (!interned[kind]) {
        known[kind] = CBlockBase::identity("CRegion", header);
        interned[kind] = true;
    }
    return known[kind];
}

// "SCHEMEN" is missing here because it does not end the region being read: readChild() reads it as
// a nested region.
bool isRegionHeader(std::string_view header) {
    return header == "REGION" || header == "DURCHREISEREGION" || header == "SPEZIALREGION";
}

// The hierarchy's answers for the headers that end a region's other blocks.
ChildQuestion& regionChildren() {
    static ChildQuestion children("REGION");
    return children;
}

bool isListBlock(std::string_view header) {
    return header == "REGIONSBOTSCHAFTEN" || header == "UMGEBUNG" || header == "REGIONSKOMMENTAR" ||
           header == "REGIONSEREIGNISSE";
}

// A building counts as a castle by its type name or by having a castle rule with at least one
// entry.
bool isCastle(const CBauwerk& building) {
    return namesEqual(building.type, "Burg") || castleRule(building.type).size() != 0;
}

// The units and resources of the region being read, gathered here and
// moved into the region's lists and indexes at the end of its block, so
// that each list costs one allocation of its exact size instead of a
// growth sequence (they are the bulk of a report's entities). Nothing
// looks at them before the block ends. Regions nest ("SCHEMEN" inside a
// region), so there is one set per nesting level, reused by every region
// read at that level.
struct GatheredLists {
    std::vector<std::unique_ptr<CEinheit>> units;
    std::vector<std::unique_ptr<CResource>> resources;
};

// Holds one nesting level for as long as a region is being read: the constructor takes the next
// level and the destructor gives it back, also when reading ends in an exception. Levels must be
// released in reverse order, which a local variable in the region's constructor ensures.
class Gathering {
  public:
    Gathering() {
        // A level is added only when nesting goes deeper than before. The pool holds pointers, so
        // its growth does not move the lists that outer levels still refer to.
        if (depth_ == pool().size()) pool().push_back(std::make_unique<GatheredLists>());
        lists_ = pool()[depth_++].get();
    }
    ~Gathering() {
        // Normally the lists have been moved out by now. After an exception this drops what was
        // left, so the next region at this level starts empty; clear() keeps the capacity for it.
        lists_->units.clear();
        lists_->resources.clear();
        --depth_;
    }
    // A copy would lower the depth a second time on destruction.
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;

    // The lists of the innermost region being read.
    static GatheredLists& current() { return *pool()[depth_ - 1]; }

  private:
    static std::vector<std::unique_ptr<GatheredLists>>& pool() {
        static Lasting<std::vector<std::unique_ptr<GatheredLists>>> lists;
        return lists.get();
    }

    // The number of regions being read at the moment, and so the index of the next free level.
    // current() needs it to be at least 1.
    static inline size_t depth_ = 0;
    GatheredLists* lists_ = nullptr;
};

// Moves the gathered entities to the end of the list and leaves the source empty but with its
// capacity. With nothing gathered it returns before edit(), so the member is not touched. Only the
// owning pointers move; the entities keep their addresses, on which the number indexes rely.
template <class T>
void moveInto(RareMember<std::vector<std::unique_ptr<T>>>& list, std::vector<std::unique_ptr<T>>& read) {
    if (read.empty()) return;
    std::vector<std::unique_ptr<T>>& into = list.edit();
    into.reserve(into.size() + read.size());
    for (auto& entity : read) into.push_back(std::move(entity));
    read.clear();
}

}  // namespace

// The map is stored before anything is read, because report() and addNeighbour() need it while the
// region has no container yet.
CRegion::CRegion(CReportReader& reader, CKarte& into, int32_t turn, int32_t position)
    : CBlockBase(regionIdentity(reader.name())), readingContainer_(&into) {
    kind = kindOfHeader(reader.name());
    // The offsets apply to x and y only. They must be in place before the tags are read, as
    // neighbours are placed relative to these coordinates.
    x = boundedCoordinate(int64_t{reader.first()} + settings().offsetX);
    y = boundedCoordinate(int64_t{reader.second()} + settings().offsetY);
    z = boundedCoordinate(reader.third());
    setHeaderFromRecord(reader);
    // A "Runde" tag may replace infoTurn later; loaderTurn_ keeps the turn that was passed in, and
    // buildings and ships are read with that one.
    infoTurn = loaderTurn_ = turn;
    index = position;
    reader.advance();
    std::string pendingNeighbour;
    Gathering gathering;
    AttributeBatch& records = recordBatch<CRegion>();
    records.clear();
    while (!reader.atEnd()) {
        // readTag() stays on its line, so the loop advances past it. A child reader moves past its
        // whole block itself. When readChild() returns false, the header belongs to the caller and
        // must stay the current record.
        if (!reader.isHeader()) {
            readTag(reader, pendingNeighbour);
            reader.advance();
        } else if (!readChild(reader)) {
            break;
        }
    }
    takeAttributes(records);
    // The order matters: finishOccupancy() walks unitList, which takeGathered() fills, and
    // takeGathered() needs the Gathering above to be still alive. finishTerrain() comes last, so
    // its values for regions without land override the tags.
    takeGathered();
    finishOccupancy();
    finishTerrain();
}

// Makes a region known only by its terrain, as addNeighbour() does for the surroundings of a
// region that was read. The counts start at -1 for unknown; where the terrain is not land,
// finishTerrain() then sets most of them to 0.
CRegion::CRegion(std::string_view terrainName, int32_t nx, int32_t ny, int32_t nz, int32_t turn)
    : CBlockBase("CRegion", "REGION") {
    x = nx;
    y = ny;
    z = nz;
    infoTurn = turn;
    peasants = -1;
    silver = entertainment = recruits = wage = road = -1;
    setTerrain(terrainName);
    finishTerrain();
}

CRegion::~CRegion() = default;

void* CRegion::operator new(size_t size) {
    return poolOf<CRegion>().allocate(size);
}

void CRegion::operator delete(void* slot, size_t size) {
    poolOf<CRegion>().release(slot, size);
}

// One instance serves all callers, so a change made through the reference would be seen by each of
// them.
CRegion& CRegion::empty() {
    static CRegion region("", 0, 0, 0, 0);
    return region;
}

// The map that holds the region comes first, then the one it is being read into. The result is
// null if there is neither, and callers check for that.
CReport* CRegion::report() const {
    const CKarte* owner = container ? container : readingContainer_;
    return owner ? owner->report() : nullptr;
}

std::string_view CRegion::islandName() const {
    return island == 0 ? std::string_view() : attributeKeyText(island);
}

// --- tags ---

void CRegion::readTag(CReportReader& reader, std::string& pendingNeighbour) {
    switch (reader.knownTag()) {
        case KnownTag::Baeume:
            takeNumber(reader, trees);
            break;
        case KnownTag::Bauern:
            takeNumber(reader, peasants);
            break;
        case KnownTag::Beschr:
            takeText(reader, description);
            break;
        case KnownTag::Eisen:
            takeNumber(reader, iron);
            break;
        case KnownTag::Insel:
            readIsland(reader);
            break;
        case KnownTag::Laen:
            takeNumber(reader, laen);
            break;
        case KnownTag::Lohn:
            takeNumber(reader, wage);
            break;
        case KnownTag::Mallorn:
            takeNumber(reader, mallorn);
            break;
        case KnownTag::Name:
            takeText(reader, name);
            break;
        case KnownTag::Partei:
            takeNumber(reader, ownerFaction);
            break;
        case KnownTag::Pferde:
            takeNumber(reader, horses);
            break;
        case KnownTag::Rekruten:
            takeNumber(reader, recruits);
            break;
        case KnownTag::Runde:
            takeNumber(reader, infoTurn);
            break;
        case KnownTag::Silber:
            takeNumber(reader, silver);
            break;
        case KnownTag::Strasse:
            takeNumber(reader, road);
            break;
        case KnownTag::Unterh:
            takeNumber(reader, entertainment);
            break;
        // A terrain given as anything but text is ignored, and finishTerrain() fills in the rule
        // for the empty name if no other line sets one.
        case KnownTag::Terrain:
            if (reader.isString()) setTerrain(reader.name());
            break;
        case KnownTag::Verorkt:
            if (reader.isNumbers()) orcified = reader.first() != 0;
            break;
        // These have no member of their own; they are gathered here and become attributes when the
        // constructor takes the batch.
        case KnownTag::Herb:
        case KnownTag::Schoesslinge:
        case KnownTag::Steine:
        case KnownTag::Visibility:
            gatherRecord(reader, recordBatch<CRegion>());
            break;
        // The terrain name of a neighbour comes before the tag that places it, so it waits in
        // pendingNeighbour. Which of the four tags brought it is not recorded: the direction comes
        // from the N tag alone.
        case KnownTag::TNorden:
        case KnownTag::TSueden:
        case KnownTag::TOsten:
        case KnownTag::TWesten:
            takeText(reader, pendingNeighbour);
            break;
        // The text of this tag is not used, only its direction. North lowers y and east raises x:
        // for a region at 3,4 the northern neighbour is 3,3 and the eastern one 4,4.
        case KnownTag::NNorden:
            addNeighbour(x, y - 1, pendingNeighbour);
            break;
        case KnownTag::NSueden:
            addNeighbour(x, y + 1, pendingNeighbour);
            break;
        case KnownTag::NOsten:
            addNeighbour(x + 1, y, pendingNeighbour);
            break;
        case KnownTag::NWesten:
            addNeighbour(x - 1, y, pendingNeighbour);
            break;
        // Recognised only to be dropped; without this case it would be stored as an unknown tag.
        case KnownTag::MaxLuxus:
            break;
        default:
            storeUnknownTag(reader, "REGION", recordBatch<CRegion>());
            break;
    }
}

// The island comes either as a name or as a number that the report's island blocks translate. An
// empty name means no island, stored as 0.
void CRegion::readIsland(CReportReader& reader) {
    if (reader.isString()) {
        island = reader.name().empty() ? 0 : internAttributeKey(reader.name());
        return;
    }
    if (!reader.isNumbers()) return;
    // The name comes from the report's island blocks.
    const CReport* owner = report();
    // Without a report the text is "0", which is interned like a name. That is not the same as the
    // key 0, which stands for no island.
    const std::string text = owner ? owner->islandName(reader.first()) : std::string("0");
    island = text.empty() ? 0 : internAttributeKey(text);
}

void CRegion::setTerrain(std::string_view terrainName) {
    terrain = terrainRule(terrainName);
    // An amount read before the terrain is reset to -1 if the terrain cannot have it. The check is
    // not repeated for tags that follow.
    if (!terrain->canHaveIron()) iron = -1;
    if (!terrain->canHaveLaen()) laen = -1;
}

void CRegion::addNeighbour(int32_t nx, int32_t ny, const std::string& terrainName) {
    if (!readingContainer_) return;
    const CRegion* there = readingContainer_->at({nx, ny, z});
    // A region whose terrain is already known is never replaced by this poorer one. The new region
    // gets turn 0, so infoQuality() rates it as very old.
    if (there && !there->terrainName().empty()) return;
    readingContainer_->add(std::make_unique<CRegion>(terrainName, nx, ny, z, 0));
}

// --- child blocks ---

bool CRegion::readChild(CReportReader& reader) {
    // A "SCHEMEN" region has tags but no child blocks. Its first following header ends it and goes
    // back to the loop of the enclosing region.
    if (kind == kSchemen) return false;
    // A view: its comparisons with the block names check the length first.
    const std::string_view header = reader.name();
    if (isRegionHeader(header)) return false;
    // Each branch must leave the reader on the next header or at the end, since the constructor's
    // loop does not advance after a child block.
    if (header == "RESOURCE") {
        readResource(reader);
    } else if (header == "MESSAGETYPES") {
        readMessageTypes(reader);
    } else if (header == "MESSAGETYPE") {
        readMessageType(reader);
    } else if (header == "TRANSLATION") {
        readTranslation(reader);
    } else if (header == "PREISE") {
        readPrices(reader);
    } else if (header == "SCHEMEN") {
        if (readingContainer_) {
            // The nested region reads its own tags and gathers at its own level, then control
            // returns here. It takes over infoTurn, which a "Runde" tag may have changed, and the
            // position of this region.
            readingContainer_->add(
                std::make_unique<CRegion>(reader, *readingContainer_, infoTurn, index));
        } else {
            skipBlock(reader);
        }
    } else if (isListBlock(header)) {
        readListBlock(reader);
    } else if (header == "BURG") {
        readBuilding(reader);
    } else if (header == "SCHIFF") {
        readShip(reader);
    } else if (header == "GRENZE") {
        readBorder(reader);
    } else if (header == "EFFECTS") {
        readStringList(reader, effects.edit());
    } else if (header == "EINHEIT") {
        readUnit(reader);
    } else if (header == "DURCHREISE") {
        readStringList(reader, travelThrough.edit());
    } else if (header == "DURCHSCHIFFUNG") {
        readStringList(reader, sailThrough.edit());
    } else if (header == "BATTLESPEC") {
        skipBlock(reader);
    } else if (header == "MESSAGE") {
        readMessage(reader);
    } else if (!readGenericChild(*this, reader, regionChildren())) {
        // The namespace is needed because the member report() hides the function that prints the
        // warning.
        tavelin::report(formatText("Line %d, Warnung: Unbekannter Block: %s", reader.lineNumber(),
                                   excerpt(reader.name()).c_str()));
        skipBlock(reader);
    }
    return true;
}

// Skips the header and its tag lines only. Blocks below the skipped one have headers of their own
// and come back to readChild() one by one.
void CRegion::skipBlock(CReportReader& reader) {
    reader.advance();
    while (!reader.atEnd() && !reader.isHeader()) reader.advance();
}

void CRegion::readResource(CReportReader& reader) {
    Gathering::current().resources.push_back(std::make_unique<CResource>(reader));
}

void CRegion::readMessageTypes(CReportReader& reader) {
    // The older format: one block for all types, each line with the type number as its tag and the
    // text as its value. The lines are walked even without a report, so that the reader ends up on
    // the next header.
    CReport* owner = report();
    if (owner) owner->messageTypeFormat = 1;
    reader.advance();
    while (!reader.atEnd() && !reader.isHeader()) {
        if (owner && reader.isString()) {
            // The tag is copied into a string because atoi() needs a terminated text; a tag that
            // does not start with a number gives type 0.
            owner->messageTypeTexts[std::atoi(std::string(reader.tag()).c_str())] = reader.name();
        }
        reader.advance();
    }
}

void CRegion::readMessageType(CReportReader& reader) {
    CReport* owner = report();
    // The type number stands in the header, so it is taken before advance() leaves that record.
    const int32_t type = reader.first();
    if (owner) owner->messageTypeFormat = 2;
    reader.advance();
    while (!reader.atEnd() && !reader.isHeader()) {
        if (owner && reader.isString()) {
            if (reader.tag() == "text") owner->messageTypeTexts[type] = reader.name();
            if (reader.tag() == "section") owner->messageTypeSections[type] = reader.name();
        }
        reader.advance();
    }
}

void CRegion::readTranslation(CReportReader& reader) {
    readStrings(reader, [](const CReportReader& r) {
        if (!r.tag().empty()) addTranslation(r.tag(), r.name());
    });
}

void CRegion::readPrices(CReportReader& reader) {
    std::vector<Price>& read = scratchList<Price>();
    reader.advance();
    while (!reader.atEnd() && !reader.isHeader()) {
        // A negative price marks the luxury the region offers. Its index counts the prices already
        // stored plus those read so far: if the third line of the first block is negative, the
        // index is 2. With several negative prices the last one wins.
        if (reader.first() < 0) offeredLuxury = static_cast<int32_t>(prices.size() + read.size());
        read.emplace_back(InternedName(reader.tag()), reader.first());
        reader.advance();
    }
    appendList(prices, read);
}

void CRegion::readListBlock(CReportReader& reader) {
    // The block's header serves as both class and type name, and its text lines become list
    // entries. The list is handed over only after reading, as the callback refers to it.
    auto list = std::make_shared<CBlockBase>(reader.name(), reader.name());
    readStrings(reader, [&list](const CReportReader& r) {
        list->appendListEntry(CValue(std::string_view(r.name())));
    });
    addSubBlock(std::move(list));
}

void CRegion::readBuilding(CReportReader& reader) {
    CReport* owner = report();
    // buildingList owns the building, while the region's index and the report's table hold plain
    // pointers to it. These stay valid when the list grows, because only the owning pointers are
    // moved.
    auto building = std::make_unique<CBauwerk>(reader, loaderTurn_);
    CBauwerk* b = building.get();
    buildings.insert(b->number, b);
    // Assignment replaces an earlier entry, so if a number occurs twice the report's table names
    // the building read last.
    if (owner) owner->buildings[b->number] = b;
    // The wage bonus is that of the largest castle, not the sum or the highest bonus. Among
    // castles of equal size the first one read keeps its place.
    if (isCastle(*b) && b->size > largestCastleSize) {
        largestCastleSize = b->size;
        wageBonus = castleRule(b->type).bonus();
    }
    buildingList.push_back(std::move(building));
}

void CRegion::readShip(CReportReader& reader) {
    CReport* owner = report();
    auto ship = std::make_unique<CSchiff>(reader, loaderTurn_);
    CSchiff* s = ship.get();
    ships.insert(s->number, s);
    // As with buildings, a later ship of the same number takes over the entry in the report's
    // table.
    if (owner) owner->ships[s->number] = s;
    shipList.push_back(std::move(ship));
}

void CRegion::readBorder(CReportReader& reader) {
    auto border = std::make_unique<CGrenze>(reader);
    // Indexed before the move, which leaves the local pointer empty.
    borders.insert(border->direction, border.get());
    borderList.push_back(std::move(border));
}

void CRegion::readUnit(CReportReader& reader) {
    auto unit = std::make_unique<CEinheit>(reader, *this);
    CEinheit* u = unit.get();
    CReport* owner = report();
    if (owner) {
        // Unlike the tables of buildings and ships, this keeps the first unit if a number occurs
        // twice. The hint fits units listed by rising number.
        owner->units.emplace_hint(owner->units.end(), u->number, u);
        // Upkeep is charged once per building, through the unit of the report's own faction that
        // owns it and sits in it. Only buildings already read are found, so their blocks must come
        // before the units.
        if (u->faction > 0 && u->faction == owner->factionNumber) {
            auto b = buildings.find(u->building);
            if (u->building != 0 && b != buildings.end() && b->second->owner == u->number) {
                addSaturating(ownBuildingUpkeep, b->second->upkeep);
            }
        }
    }
    // The report's table already points to the unit; it stays at its address when it moves on to
    // unitList at the end of the block.
    Gathering::current().units.push_back(std::move(unit));
}

// A region's message gets its place and the "localmsg" mark here and
// "_used" when the loader attaches it to this region: room for those is
// made when its store is built, and their keys are interned once.
void CRegion::readMessage(CReportReader& reader) {
    static const AttributeKey localKey = internAttributeKey("localmsg");
    static const AttributeKey regionKeys[3] = {internAttributeKey("region"),
                                               internAttributeKey("region:1"),
                                               internAttributeKey("region:2")};
    // Room for "localmsg", "region", "region:1" and "_used" makes four; "region:2" is the fifth
    // and is set only when z is not 0.
    auto message = std::make_shared<CMessage>(reader, infoTurn, z != 0 ? 5 : 4);
    // Moved like the region header, so that "from", "to" and the like name
    // the moved places.
    shiftMessagePlaces(*message, settings().offsetX, settings().offsetY);
    CReport* owner = report();
    if (owner && playsEressea(owner->gameName)) {
        // The type is trusted to mean orcification only for Eressea, since the number belongs to
        // that game's message types. The mark is only ever set here, never cleared.
        AttributeView type = message->findAttribute(std::string_view("type"));
        if (type && type->isInteger() && type->intPart() == kOrcifiedMessageType) orcified = true;
    }
    message->setAttribute(localKey, 1);
    // Set after the shift on purpose: x and y already contain the offsets. With an offset of 10, a
    // header x of 3 is stored as 13; shifting afterwards would make it 23.
    message->setAttribute(regionKeys[0], x);
    message->setAttribute(regionKeys[1], y);
    if (z != 0) message->setAttribute(regionKeys[2], z);
    // Without a report nobody keeps the message: it is destroyed on return and leaves the register
    // of its turn again.
    if (owner) owner->messages.push_back(std::move(message));
}

// --- after the block ---

void CRegion::takeGathered() {
    GatheredLists& read = Gathering::current();
    moveInto(resourceList, read.resources);
    if (!read.units.empty()) {
        // Reports list units by rising number in the common case; each
        // entry is then an append.
        units.reserve(read.units.size());
        // The index must be filled before moveInto() empties the gathered list. The plain pointers
        // stay valid, as the units themselves do not move.
        for (const auto& unit : read.units) units.insert(unit->number, unit.get());
        moveInto(unitList, read.units);
    }
}

void CRegion::finishOccupancy() {
    // Most regions hold no building and no ship: nobody to seat.
    if (buildings.empty() && ships.empty()) return;
    // First pass: the load of ships without a known cargo. A number of 0 means the unit is on no
    // ship, so it is ruled out even if the lookup finds something.
    for (const auto& unit : unitList) {
        auto s = ships.find(unit->ship);
        if (unit->ship != 0 && s != ships.end() && !s->second->cargoKnown) {
            // Whole weight units, rounding up all but a trace of a fraction;
            // absurd weights must not overflow the load.
            const double weight = std::floor(unit->weight() + 0.9901);
            // With the rounding above, a weight of 10.25 counts as 11 and one of 10.005 as 10. The
            // sum is formed as a double and brought back into range afterwards.
            s->second->load = saturated(s->second->load + weight);
        }
    }
    // Second pass: persons are counted in the order of unitList, and a building takes precedence
    // over a ship. Each unit's first slot is the count before it plus 1: units of 3 and 2 persons
    // in an empty building get slots 1 and 4, and the building ends with 5.
    for (const auto& unit : unitList) {
        int32_t* persons = nullptr;
        if (auto b = buildings.find(unit->building); unit->building != 0 && b != buildings.end()) {
            persons = &b->second->persons;
        } else if (auto s = ships.find(unit->ship); unit->ship != 0 && s != ships.end()) {
            persons = &s->second->persons;
        }
        if (!persons) continue;
        unit->firstOccupantSlot = saturatingAdd(*persons, 1);
        addSaturating(*persons, unit->persons);
    }
}

void CRegion::finishTerrain() {
    // A region block without a terrain line gets the rule for the empty name, because the next
    // line needs a rule to look at.
    if (!terrain) terrain = terrainRule("");
    if (terrain->land) {
        // Each land region starts with its own coordinates as label.
        islandLabel = coordinates();
        return;
    }
    // Without land these amounts are known to be none, so 0 replaces both the -1 for unknown and
    // anything the tags gave. Wage and road are left alone.
    peasants = horses = trees = mallorn = iron = laen = 0;
    silver = entertainment = recruits = 0;
}

// --- derived values ---

std::string CRegion::terrainName() const {
    // The kind decides before the terrain, so these two kinds return a fixed name whatever their
    // terrain line said.
    if (kind == kSchemen) return "Schemen";
    if (kind == kSpecial) return "Nebel";
    return terrain ? terrain->name : std::string();
}

bool CRegion::isLand() const {
    return terrain && terrain->land;
}

char CRegion::mapSymbol() const {
    // For these kinds the region's name, not its terrain, picks the symbol.
    if (kind == kSpecial || kind == kSchemen) return namesEqual(name, "Ozean") ? '.' : '?';
    if (!terrain) return '/';
    return hasOwnUnits ? terrain->ownUnitsChar : terrain->otherChar;
}

int64_t CRegion::infoQuality(int32_t currentTurn) const {
    // A turn weighs 100 and the bonus is at most 10, so newer information always beats richer
    // information: two turns old with units and known laen gives -200 + 10 = -190, one turn old
    // with nothing gives -100. The difference is taken in 64 bits so that extreme turns cannot
    // overflow.
    const int64_t age = (static_cast<int64_t>(infoTurn) - currentTurn) * 100;
    const bool hasUnits = !unitList.empty();
    const bool hasName = !name.empty();
    int bonus = 0;
    // Here -1 means that the amount was not reported. Units with known laen count 10, with known
    // iron 8, units alone 5, and a mere name 2.
    if (laen >= 0 && hasUnits) {
        bonus = 10;
    } else if (hasUnits) {
        bonus = iron < 0 ? 5 : 8;
    } else if (hasName) {
        bonus = 2;
    }
    return age + bonus;
}

int CRegion::workplacesOfTerrain() const {
    return terrain ? terrain->workplaces : 0;
}

}  // namespace tavelin
