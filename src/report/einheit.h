// A unit of a region ("EINHEIT" inside a region block).
//
// Units are the bulk of a large report (hundreds of thousands of blocks), so
// the reader dispatches on the known-tag number of each line and keeps plain
// fields; only tags it does not know go into the generic attributes. The
// unit's skills are kept best first (CTalentSorter), its orders with the
// report line of each, and its comment list is the output list that hooks
// and meta-commands fill during template generation. Texts and lists that
// most units leave empty (descriptions, spells, effects, attached messages,
// and the orders and output list, which only the report's own units have)
// are RareMembers, which cost one pointer until they are written. Race,
// item and skill names are interned: a few dozen texts shared by all; the
// skill and item lists and the order lines are CompactVectors of one
// pointer each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "block/block_base.h"
#include "block/compact_vector.h"
#include "block/interned_name.h"
#include "block/rare_member.h"
#include "report/talent.h"
#include "value/value.h"

namespace tavelin {

class CKampfzauber;
class CMessage;
class CRegion;
class CReportReader;

class CEinheit : public CBlockBase {
  public:
    using Item = std::pair<InternedName, int32_t>;  // name, amount

    // Reads the block; the reader's current record is the "EINHEIT" header.
    // Marks `region` as holding own units when the unit belongs to the
    // faction of the region's report.
    CEinheit(CReportReader& reader, CRegion& region);
    ~CEinheit() override;
    // Records of this kind come by the hundred thousand: from a slot pool.
    static void* operator new(size_t size);
    static void operator delete(void* slot, size_t size);

    CRegion* region = nullptr;              // the region the unit was read in
    int32_t firstOccupantSlot = 0;          // set by the region (0: in no building or ship)
    int32_t number = 0;                     // header
    int32_t tempNumber = 0;                 // "temp"
    int32_t alias = 0;                      // "Alias"
    std::string name;                       // "Name"
    RareMember<std::string> description;    // "Beschr"
    int32_t faction = -1;                   // "Partei"
    int32_t otherFaction = 0;               // "Anderepartei", "Verkleidung"
    int32_t persons = 1;                    // "Anzahl"
    int32_t traitor = 0;                    // "Verraeter" (here it fills the gap before race)
    InternedName race;                      // "Typ"
    InternedName trueRace;                  // "wahrerTyp"
    int32_t building = 0;                   // "Burg"
    int32_t ship = 0;                       // "Schiff"
    int32_t silver = 0;                     // "Silber", else the "Silber" item
    int32_t group = 0;                      // "Gruppe"
    int32_t combatStatus = 0;               // "Kampfstatus"
    int32_t guarding = 0;                   // "bewacht"
    int32_t besieging = 0;                  // "belagert"
    int32_t factionHidden = 0;              // "Parteitarnung"
    int32_t stealth = -1;                   // "Tarnung"
    int32_t aura = -1;                      // "Aura"
    int32_t maxAura = -1;                   // "Auramax"
    int32_t hunger = 0;                     // "Hunger"
    RareMember<std::string> defaultOrder;   // "Default"
    RareMember<std::string> privateDescription;  // "privat"
    RareMember<std::string> hitPoints;      // "hp"
    RareMember<CValArray> orders;           // block "COMMANDS"
    CompactVector<int32_t> orderLines;      // report line of each order
    RareMember<CValArray> comments;         // the unit's output list
    CompactVector<CTalent> skills;          // block "TALENTE", best first
    CompactVector<Item> items;              // block "GEGENSTAENDE"
    RareMember<std::vector<std::string>> unitMessages;  // block "EINHEITSBOTSCHAFTEN"
    RareMember<std::vector<std::string>> spells;        // block "SPRUECHE"
    RareMember<std::vector<std::string>> effects;       // block "EFFECTS"
    RareMember<std::vector<std::shared_ptr<CMessage>>> messages;  // attached by the loader
    RareMember<std::vector<std::string>> textMessages;            // attached by the loader
    RareMember<std::vector<std::shared_ptr<CKampfzauber>>> combatSpells;  // blocks "KAMPFZAUBER"

    // The race the rules are asked about: the true race if known, else the
    // race.
    const std::string& effectiveRace() const;
    // Weight of one person: the race rule's `Gewicht`, or 20 for "Trolle"
    // and 10 for any other race when the rule gives none.
    double personWeight() const;
    // Carrying capacity of one person: the race rule's `Kapazität`, or 10.8
    // for "Trolle" and 5.4 otherwise.
    double personCapacity() const;
    // Persons times person weight plus the weight of the items and silver.
    double weight() const;
    // How good this record of the unit is for the unit database: 100 per
    // turn of the region's age against `currentTurn`, plus 10 for a unit of
    // the report's own faction, else 2 with skills, else 1 with a known
    // faction.
    int64_t informationScore(int32_t currentTurn) const;

  private:
    void readTag(CReportReader& reader);
    bool readChild(CReportReader& reader);
    void readOrders(CReportReader& reader);
    void takeOrders(std::vector<CValue>& read);
    void readSkills(CReportReader& reader);
    void readItems(CReportReader& reader);
    void readSpells(CReportReader& reader);
};

// An order line that is a persistent comment: its first character after
// blanks and tabs is "/". The game keeps such lines from turn to turn, and
// with --fullcom they are the unit's output list from the start. An
// indented comment is a comment as well; a meta-command may be written so.
bool isCommentOrder(std::string_view order);

}  // namespace tavelin
