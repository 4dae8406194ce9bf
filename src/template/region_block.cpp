// Region blocks; see region_block.h.
//
// The block is written in a fixed order of sections, each a small function
// that decides from the switches whether it shows. The -k table is built as
// a column table (so the cells of all rows align), three cell groups of
// label, value and, where the previous report saw the region with own
// units, the change since then; the minimap takes the first column.
#include "template/region_block.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "block/saturating.h"
#include "messages/message_types.h"
#include "objects/item_pool.h"
#include "objects/region_economy.h"
#include "objects/script_context.h"
#include "output/column_table.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/grenze.h"
#include "report/karte.h"
#include "report/message.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/resource.h"
#include "report/schiff.h"
#include "report/unit_database.h"
#include "rules/race.h"
#include "rules/rule_tables.h"
#include "script/script_calls.h"
#include "template/einheiten_sorter.h"
#include "template/message_text.h"
#include "template/passes.h"
#include "template/structure_header.h"
#include "template/template_context.h"
#include "template/text_breaking.h"
#include "template/unit_block.h"
#include "text/latin1.h"
#include "text/names.h"

namespace tavelin {
namespace {

// The leading line feed leaves an empty line above the rule, as the text written before it ends
// its own line.
constexpr const char* kSeparator = "\n ; -   -   -   -   -   -   -   -   -   -   -   -\n";

// Adds no line feed, so each caller ends its own text with "\n".
void out(const std::string& text) {
    writeChannel("tavelin", text);
}

int infoWidth() {
    return settings().infoLineWidth;
}

// The sign is printed for every value, so an unchanged figure reads "+0" and not "0".
std::string signedText(long long value) {
    return formatText("%+lld", value);
}

// One process-wide value behind setGroupFilter(), groupFilter() and passesGroupFilter(). It keeps
// its setting from one region block to the next; an empty optional means that no filter is set.
std::optional<int32_t>& filterGroup() {
    static std::optional<int32_t> group;
    return group;
}

// Without a filter every unit passes. With one, the group numbers must be equal; writeUnits()
// gives own units that fail the short form used for foreign units.
bool passesGroupFilter(const CEinheit& unit) {
    return !filterGroup() || unit.group == *filterGroup();
}

// Persons and silver of one faction's units in a region.
struct Presence {
    // Both sums are already held in the 32-bit range by presenceOf().
    int32_t persons = 0;
    int32_t silver = 0;
};

// Summed wide and held in the range at the end, so that absurd counts
// neither overflow nor depend on the order of the units.
Presence presenceOf(const CRegion& region, int32_t faction) {
    int64_t persons = 0, silver = 0;
    for (const auto& unit : region.unitList) {
        // Compares the faction number alone, so a unit flagged as traitor that carries this number
        // is counted too.
        if (unit->faction != faction) continue;
        persons += unit->persons;
        silver += unit->silver;
    }
    return {saturated(persons), saturated(silver)};
}

// A region without a name is shown under its terrain.
std::string displayName(const CRegion& region) {
    return region.name.empty() ? region.terrainName() : region.name;
}

// A key that is absent reads as 0, so callers cannot tell it from a stored zero.
int32_t attributeInt(const CBlockBase& block, std::string_view key) {
    AttributeView value = block.findAttribute(key);
    return value ? value->intPart() : 0;
}

// The lookup uses the compactKey() form, the same form by which resourceGroups() merges its
// blocks.
bool hasResource(const CRegion& region, std::string_view type) {
    return region.resources.count(compactKey(type)) != 0;
}

// The entries of the region's list blocks of one type ("REGIONSKOMMENTAR").
std::vector<std::string> listEntries(const CRegion& region, std::string_view type) {
    std::vector<std::string> lines;
    // A negative id means the type name is unknown; the result is then an empty list, as for a
    // region without such blocks.
    const int32_t id = findBlockType(type);
    const auto* blocks = id >= 0 ? region.subBlocksOfType(id) : nullptr;
    if (!blocks) return lines;
    for (const auto& [key, block] : *blocks) {
        // Entries are stored under "@0", "@1" and so on, and the first gap ends the block: with
        // @0, @1 and @3 present, two lines are returned.
        for (size_t n = 0;; ++n) {
            AttributeView entry = block->findAttribute("@" + std::to_string(n));
            if (!entry) break;
            lines.push_back(entry->text());
        }
    }
    return lines;
}

// --- the region line -------------------------------------------------------

// The wage ECheck counts for work in the region: the region's wage, or,
// where the game pays workers their race's upkeep, that upkeep.
int checkerWage(const CReport& report, const CRegion& region) {
    // The upkeep branch needs the faction, its "Typ" text and a positive upkeep; if one of them is
    // lacking, control falls through to the region's own wage.
    if (report.wageIsRaceUpkeep) {
        auto faction = report.factions.find(report.factionNumber);
        if (faction != report.factions.end() && faction->second) {
            AttributeView race = faction->second->findAttribute(std::string_view("Typ"));
            if (race && race->isString()) {
                const double upkeep = raceRule(race->str()).upkeep();
                // The fraction is cut off, because the wage line prints a whole number.
                if (upkeep > 0) return static_cast<int>(upkeep);
            }
        }
    }
    // A wage of 0 counts as not given and is replaced by 10.
    return region.wage != 0 ? region.wage : 10;
}

// Writes the line that opens the region. For the game "Verdanon" it is a pure comment; for others
// it is a REGION order followed by the ECheck wage line. The uncommented template gets the short
// form without terrain, persons and silver. The context must have a base report, which is
// dereferenced at once.
void writeRegionLine(const CTemplateContext& context, const CRegion& region) {
    const CReport& report = *context.baseReport;
    const bool commented = on(Switch::CommentedTemplate);
    const Presence own = presenceOf(region, context.factionNumber);
    const std::string name = displayName(region);
    const std::string terrain = region.terrainName();
    const std::string island =
        region.islandName().empty() ? std::string() : "[" + std::string(region.islandName()) + "]";
    // In the commented forms this is tested before z, so a special region is printed there as
    // "Astralebene" without its name or coordinates.
    const bool special = region.kind == CRegion::kSpecial;
    const int x = region.x, y = region.y, z = region.z;
    if (namesEqual(report.gameName, "Verdanon")) {
        if (!commented) {
            out(z != 0 ? formatText(" ; %s (%d,%d,%d)\n", name.c_str(), x, y, z)
                       : formatText(" ; %s (%d,%d)\n", name.c_str(), x, y));
        } else if (special) {
            out(formatText(" ; Astralebene (%s, %d Personen, %d$ Silber)\n", terrain.c_str(),
                           own.persons, own.silver));
        } else if (z != 0) {
            out(formatText(" ; %s (%d,%d,%d) (%s, %d Personen, %d$ Silber) %s\n", name.c_str(), x,
                           y, z, terrain.c_str(), own.persons, own.silver, island.c_str()));
        } else {
            out(formatText(" ; %s (%d,%d) (%s, %d Personen, %d$ Silber) %s\n", name.c_str(), x, y,
                           terrain.c_str(), own.persons, own.silver, island.c_str()));
        }
        // Leaves before the wage line, which belongs to the REGION form.
        return;
    }
    if (!commented) {
        out(z != 0 ? formatText(" REGION %d,%d,%d ; %s\n", x, y, z, name.c_str())
                   : formatText(" REGION %d,%d ; %s\n", x, y, name.c_str()));
    } else if (special) {
        out(formatText(" REGION; Astralebene (%s, %d Personen, %d$ Silber)\n", terrain.c_str(),
                       own.persons, own.silver));
    } else if (z != 0) {
        out(formatText(" REGION %d,%d,%d ; %s (%s, %d Personen, %d$ Silber) %s\n", x, y, z,
                       name.c_str(), terrain.c_str(), own.persons, own.silver, island.c_str()));
    } else {
        out(formatText(" REGION %d,%d ; %s (%s, %d Personen, %d$ Silber) %s\n", x, y, name.c_str(),
                       terrain.c_str(), own.persons, own.silver, island.c_str()));
    }
    // Written for commented and uncommented templates alike.
    out(formatText(" ; ECheck Lohn %d\n", checkerWage(report, region)));
}

// --- the -k table ----------------------------------------------------------

class InfoTable {
  public:
    // Changes show only against a previous region seen with own units.
    explicit InfoTable(const CRegion* previous)
        : previous_(previous && previous->hasOwnUnits ? previous : nullptr) {}

    // Null also when a previous region was given but held no own units. Code that compares figures
    // for this table must use this pointer, not the one passed to the constructor, or it would
    // supply changes the table has no column for.
    const CRegion* previous() const { return previous_; }

    // Fills the first cell of a row. Each row is built in the order minimap(), three groups,
    // close(), so that the cells of all rows fall into the same columns.
    void minimap(const std::string& text) { table_.addText(text); }
    void newRow() { table_.newRow(); }
    void close() { table_.addText("|"); }

    // "|", label, value and (when changes show) the change cell.
    void group(const std::string& label, const std::string& value,
               const std::optional<long long>& change) {
        // Adds three cells, or four when changes show. A full row therefore has 1 + 3 * 3 + 1 = 11
        // cells, or 14 with changes.
        table_.addText("|");
        table_.addText(label);
        table_.addText(value, ColumnTable::kRight);
        // The change cell is added even when it has nothing to show; leaving it out would shift
        // the rest of the row one column to the left.
        if (previous_)
            table_.addText(change ? signedText(*change) : std::string(), ColumnTable::kRight);
    }
    // The change is now minus before: 120 after 150 gives "-30". If `before` is empty, the change
    // cell stays blank.
    void number(const std::string& label, long long value, std::optional<long long> before) {
        group(label, std::to_string(value),
              previous_ && before ? std::optional<long long>(value - *before) : std::nullopt);
    }
    // Iron and laen: -2 is hidden, -1 is none; no change against either.
    void deposit(const std::string& label, int32_t value, std::optional<int32_t> before) {
        const std::string text = value == -2 ? "?" : value == -1 ? "-" : std::to_string(value);
        std::optional<long long> change;
        // Both values must be real amounts. As neither is negative here, the 32-bit difference
        // cannot overflow.
        if (previous_ && before && value >= 0 && *before >= 0) change = value - *before;
        group(label, text, change);
    }
    // Pads a row that has fewer than three groups with blank cells of the same number.
    void empty() { group("", "", std::nullopt); }

    // The rows reach the channel here, after all cells are known; the prefix turns each row into a
    // template comment.
    void write() { table_.writeToChannel("tavelin", " ; "); }

  private:
    // Set once in the constructor, because it decides the number of cells per group and must not
    // change between rows.
    const CRegion* previous_;
    ColumnTable table_;
};

// Applies `value` to the previous region, or gives an empty optional when there is none, so the
// accessors passed in need no null check.
template <typename F>
std::optional<long long> before(const CRegion* previous, F value) {
    if (!previous) return std::nullopt;
    return value(*previous);
}

// Returns exactly three rows, which writeInfoTable() places in the first column of the first three
// table rows. The region itself is the middle symbol.
std::vector<std::string> minimapRows(const CTemplateContext& context, const CRegion& region) {
    const CKarte& map = *context.regions;
    const int x = region.x, y = region.y, z = region.z;
    auto symbol = [&](int dx, int dy) {
        return std::string(1, map.find(x + dx, y + dy, z, false)->mapSymbol());
    };
    // Joins the symbols with one blank, so a cell is two characters wide.
    auto row = [](std::initializer_list<std::string> symbols) {
        std::string text;
        for (const std::string& s : symbols) text += (text.empty() ? "" : " ") + s;
        return text;
    };
    // Hexagon layout: the six neighbours and the region in rows of 2, 3 and 2 symbols, with y + 1
    // on top. The outer rows are indented by one blank, half a cell, which puts their symbols
    // between those of the middle row.
    if (on(Switch::HexCoordinates)) {
        return {" " + row({symbol(-1, 1), symbol(0, 1)}),
                row({symbol(-1, 0), symbol(0, 0), symbol(1, 0)}) + " ",
                " " + row({symbol(0, -1), symbol(1, -1)})};
    }
    // Square layout: all eight neighbours in three rows of three, here with y - 1 on top, the
    // reverse of the hexagon layout.
    return {" " + row({symbol(-1, -1), symbol(0, -1), symbol(1, -1)}),
            " " + row({symbol(-1, 0), symbol(0, 0), symbol(1, 0)}) + " ",
            " " + row({symbol(-1, 1), symbol(0, 1), symbol(1, 1)})};
}

// One cell group of the resource rows.
struct ResourceGroup {
    std::string label;
    long long value = 0;
    // Empty means there is nothing to compare with and leaves the change cell blank; 0 means the
    // previous region had none, so the whole value shows as change.
    std::optional<long long> before;
};

// Negative when more peasants live in the region than it has workplaces.
int32_t workplacesFree(const CRegion& region) {
    return saturatingSub(regionWorkplaces(region), region.peasants);
}

std::string treeLabel(const CRegion& region) {
    return region.mallorn ? "Mallorn:" : "Baeume:";
}

bool isTableResource(const std::string& type) {
    // These names already have cells of their own in the table, so a resource block of the same
    // name would show the figure twice.
    static const char* const kShownAbove[] = {"Bauern", "Silber", "Unterhalt", "Rekruten",
                                              "Pferde", "Gewinn", "Pl. frei"};
    for (const char* name : kShownAbove)
        if (namesEqual(type, name)) return false;
    return true;
}

// Collects the cell groups for the third table row and those after it: free workplaces, then
// trees, saplings and stones from the region's own fields, then the resource blocks. The first
// group is added unconditionally, so the result is never empty. `previous` is the table's filtered
// region, null when no changes show.
std::vector<ResourceGroup> resourceGroups(const CRegion& region, const CRegion* previous) {
    std::vector<ResourceGroup> groups;
    groups.push_back({"Pl. frei:", workplacesFree(region),
                      before(previous, [](const CRegion& r) { return workplacesFree(r); })});
    // Adds a figure taken from the region's fields unless the region has a resource block of one
    // of the given names; in that case the block supplies the figure further below and adding it
    // here would list it twice.
    auto counted = [&](std::initializer_list<const char*> blocks, const char* label, auto valueOf) {
        for (const char* block : blocks)
            if (hasResource(region, block)) return;
        const long long value = valueOf(region);
        const std::optional<long long> old = before(previous, valueOf);
        // A figure that has dropped to zero is still shown if it was positive before: 0 trees
        // after 40 gives value 0 and change "-40". Zero both times is left out.
        if (value > 0 || (old && *old > 0)) groups.push_back({label, value, old});
    };
    counted({"Baeume", "Mallorn"}, treeLabel(region).c_str(),
            [](const CRegion& r) { return static_cast<long long>(r.trees); });
    counted(
        {"Schoesslinge", "Mallornschoesslinge"},
        "Sch\xF6\xDF"
        "linge:",
        [](const CRegion& r) { return static_cast<long long>(attributeInt(r, "Schoesslinge")); });
    counted({"Steine"}, "Steine:", [](const CRegion& r) {
        return static_cast<long long>(attributeInt(r, "Steine"));
    });

    // Resource blocks of this or the previous region, by (skill given, type).
    struct Block {
        std::string type;
        int32_t skill = 0;
        // Empty when the region concerned has no such block; both are read as 0 when the groups
        // are built.
        std::optional<long long> now, then;
    };
    std::map<std::string, Block> blocks;
    auto collect = [&](const CRegion& r, bool current) {
        for (const auto& resource : r.resourceList) {
            const std::string type = resource->typeText();
            if (!isTableResource(type)) continue;
            // Spellings that share a compact key meet in one entry. If a region lists a type
            // twice, the later number replaces the earlier one.
            Block& b = blocks[compactKey(type)];
            // Name and skill come from the current region where it has the block; the previous
            // region supplies them just for types that are gone now.
            if (b.type.empty() || current) {
                b.type = type;
                b.skill = resource->attribute("skill", CValue(int32_t{0})).intPart();
            }
            (current ? b.now : b.then) = resource->attribute("number", CValue(int32_t{0})).intPart();
        }
    };
    collect(region, true);
    if (previous) collect(*previous, false);
    std::vector<Block> ordered;
    for (auto& [key, b] : blocks) ordered.push_back(b);
    // Types without a skill come first, then those with one, each part by name. For instance
    // Eisen(3), Laen(7) and Steine without a skill are ordered Steine, Eisen, Laen.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Block& a, const Block& b) {
        return std::make_tuple(a.skill != 0, a.type) < std::make_tuple(b.skill != 0, b.type);
    });
    for (const Block& b : ordered) {
        std::string label =
            b.skill != 0 ? formatText("%s(%d):", b.type.c_str(), b.skill) : b.type + ":";
        // With a previous region, a block on one side only counts as 0 on the other: a new deposit
        // of 50 shows "+50", one that vanished shows 0 and "-50".
        groups.push_back({label, b.now.value_or(0),
                          previous ? std::optional<long long>(b.then.value_or(0)) : std::nullopt});
    }
    return groups;
}

// Searches by name because the position of a good may differ between two reports. The pointer
// refers into the region's own price list; null for a null region or an unlisted good.
const CRegion::Price* priceIn(const CRegion* region, const std::string& good) {
    if (!region) return nullptr;
    for (const auto& price : region->prices)
        if (namesEqual(price.first, good)) return &price;
    return nullptr;
}

// Adds the prices three to a row, leaving out the luxury offered here, which writeProductionLine()
// prints. With five goods to show, the second row holds two and one empty group. A negative
// offeredLuxury matches no index, so then all goods are listed.
void addPriceRows(InfoTable& table, const CRegion& region) {
    int inRow = 0;
    for (size_t i = 0; i < region.prices.size(); ++i) {
        if (static_cast<int32_t>(i) == region.offeredLuxury) continue;
        if (inRow == 0) {
            table.newRow();
            // Blanks stand in the minimap column, so the price groups start in the same column as
            // the groups above.
            table.minimap("      ");
        }
        const auto& [good, price] = region.prices[i];
        const CRegion::Price* old = priceIn(table.previous(), good);
        table.number(good + ":", price, old ? std::optional<long long>(old->second) : std::nullopt);
        if (++inRow == 3) {
            table.close();
            inRow = 0;
        }
    }
    // The last row was already full and closed, or there were no prices; padding now would append
    // three more groups to a finished row.
    if (inRow == 0) return;
    for (; inRow < 3; ++inRow) table.empty();
    table.close();
}

// Fills the whole table before writing it. The first row is the same in both report styles;
// Report59 replaces iron, laen and trees by the groups of resourceGroups(), which may need more
// than the third row.
void writeInfoTable(const CTemplateContext& context, const CRegion& region, const CRegion* prev) {
    InfoTable table(prev);
    // Null unless the previous region had own units; all comparisons below use it instead of
    // `prev`.
    const CRegion* p = table.previous();
    const std::vector<std::string> map = minimapRows(context, region);
    auto of = [p](auto field) { return before(p, field); };

    table.minimap(map[0]);
    table.number("Bauern:", region.peasants, of([](const CRegion& r) { return r.peasants; }));
    table.number("Silber:", region.silver, of([](const CRegion& r) { return r.silver; }));
    table.number("Unterhalt:", region.entertainment,
                 of([](const CRegion& r) { return r.entertainment; }));
    table.close();

    const bool modern = on(Switch::Report59);
    table.newRow();
    table.minimap(map[1]);
    table.number("Rekruten:", region.recruits, of([](const CRegion& r) { return r.recruits; }));
    if (modern) {
        table.number("Pferde:", region.horses, of([](const CRegion& r) { return r.horses; }));
    } else {
        table.deposit("Eisen:", region.iron, p ? std::optional<int32_t>(p->iron) : std::nullopt);
    }
    table.number("Gewinn:", regionSurplus(region),
                 of([](const CRegion& r) { return regionSurplus(r); }));
    table.close();

    table.newRow();
    table.minimap(map[2]);
    if (!modern) {
        table.number("Pferde:", region.horses, of([](const CRegion& r) { return r.horses; }));
        table.deposit("Laen:", region.laen, p ? std::optional<int32_t>(p->laen) : std::nullopt);
        table.number(treeLabel(region), region.trees, of([](const CRegion& r) { return r.trees; }));
        table.close();
    } else {
        const std::vector<ResourceGroup> groups = resourceGroups(region, p);
        // Three groups to a row. The first three stand beside the last minimap row; from index 3
        // on, each multiple of three closes the row and opens one whose map cell is blank.
        for (size_t i = 0; i < groups.size(); ++i) {
            if (i > 0 && i % 3 == 0) {
                table.close();
                table.newRow();
                table.minimap(" ");
            }
            table.number(groups[i].label, groups[i].value, groups[i].before);
        }
        // Fills up the last row: four groups get two empty ones at i = 4 and 5, while three or six
        // groups get none.
        for (size_t i = groups.size(); i % 3 != 0; ++i) table.empty();
        table.close();
    }
    // Added before the table is written, so the price columns are aligned together with the rest.
    if (on(Switch::MiniMapPrices)) addPriceRows(table, region);
    table.write();
}

void writeProductionLine(const CRegion& region, const CRegion* prev) {
    // Either switch is enough: the price rows leave this good out, and the other switch asks for
    // this line alone.
    if (!(on(Switch::MiniMapPrices) || on(Switch::MiniMapOfferedLuxury))) return;
    if (region.offeredLuxury < 0 ||
        region.offeredLuxury >= static_cast<int32_t>(region.prices.size()))
        return;
    const auto& [good, price] = region.prices[region.offeredLuxury];
    // The report marks the good sold here by a negative price.
    const long now = std::labs(price);
    std::string change;
    // The same condition as in InfoTable, so that this line and the table agree on whether changes
    // are shown.
    const CRegion* shown = prev && prev->hasOwnUnits ? prev : nullptr;
    if (const CRegion::Price* old = priceIn(shown, good))
        change = formatText("%+5ld", now - std::labs(old->second));
    // The tradable amount is one per hundred peasants, rounded down: 1250 peasants give 12. The
    // change text is empty when the previous region does not list the good.
    out(" ; Prod.: " + formatText("%-10s%4ld%s    max. handelbar: %d\n", (good + ":").c_str(), now,
                                  change.c_str(), region.peasants / 100));
}

// Special regions get none of this, not even herb and borders, whatever the switch says.
void writeRegionInfo(const CTemplateContext& context, const CRegion& region, const CRegion* prev) {
    if (!on(Switch::MiniMap) || region.kind == CRegion::kSpecial) return;
    writeInfoTable(context, region, prev);
    writeProductionLine(region, prev);
    AttributeView herb = region.findAttribute("herb");
    const std::string herbText = herb && !herb->isNone() ? herb->text() : std::string();
    // A text of one or two characters counts as no herb.
    if (herbText.size() > 2) out(" ; Kraut: " + herbText + "\n");
    if (region.orcified) out(" ; Die Region ist verorkt!\n");
    static const char* const kDirections[] = {"Nordwesten", "Nordosten",  "Osten",
                                              "Suedosten",  "Suedwesten", "Westen"};
    for (const auto& border : region.borderList) {
        const int d = border->direction;
        // The index runs clockwise from the north-west; a direction outside 0 to 5 gets a general
        // wording instead of reading past the table.
        const char* direction = d >= 0 && d < 6 ? kDirections[d] : "unbekannter Richtung";
        out(formatText(" ; %s (%d%%) in %s\n", border->type.c_str(), border->completion,
                       direction));
    }
}

// --- economy, pool, comments, messages -------------------------------------

void writeEconomy(const CTemplateContext& context, const CRegion& region) {
    // Shows the region's income if positive, then one line of costs. Food is counted for the
    // faction's own units here, by the upkeep of each unit's effective race.
    if (!on(Switch::TradeBalance)) return;
    const int32_t income = regionIncome(region);
    if (income > 0) out(formatText(" ; Regionseinnahmen:%6d Silber\n", income));
    long long food = 0;
    for (const auto& unit : region.unitList) {
        if (unit->faction != context.factionNumber) continue;
        // Rounded down for each unit before adding, so the total can be lower than the rounded
        // total of all persons: two units needing 7.5 each give 14, not 15.
        food += static_cast<long long>(raceRule(unit->effectiveRace()).upkeep() * unit->persons);
    }
    const int32_t expenses = regionExpenses(region);
    // Without other expenses the food has a line of its own, or none if it is 0. Otherwise one
    // line shows the sum: expenses of 200 and food of 150 appear as 350.
    if (expenses < 1) {
        if (food != 0) out(formatText(" ; Nahrungskosten:  %6lld Silber\n", food));
    } else {
        out(formatText(" ; Regionsausgaben: %6lld Silber\n", expenses + food));
    }
}

// Raises the first letter and each letter after a blank. It works byte by byte in Latin-1, where
// one byte is one character.
std::string capitalised(std::string name) {
    for (size_t i = 0; i < name.size(); ++i)
        if (i == 0 || name[i - 1] == ' ') name[i] = latin1::toUpper(name[i]);
    return name;
}

void writeMaterialPool(const CTemplateContext& context, const CRegion& region) {
    if (!on(Switch::MaterialPool)) return;
    // The pool is that of the base report and the context's faction, even while other factions'
    // units stand in the region.
    const ItemPool& pool = itemPool(*context.baseReport, context.factionNumber, region);
    std::string list;
    for (const auto& [name, amount] : pool) {
        if (!list.empty()) list += ", ";
        list += std::to_string(amount) + " " + capitalised(poolItemName(name));
    }
    if (!list.empty())
        writeWrapped("Materialpool: " + list, infoWidth(), " ; ", " ;               ");
}

// A battle's own messages; the marker that a battle took place stays.
bool isBattleMessage(const CReport& report, const CMessage& message) {
    // Type -1 is tested before the section, because it is the marker that has to stay even when
    // battle messages are suppressed.
    std::optional<int32_t> type = messageType(message);
    if (type && *type == -1) return false;
    return messageTypeSection(report, message) == "battle";
}

// Prints the plain text lists first, then the messages rendered by messageText(), and last the
// passers-by. Messages are wrapped, with "> " marking where each one begins; the travel lines are
// written unwrapped.
void writeMessages(const CTemplateContext& context, const CRegion& region) {
    if (!on(Switch::RegionMessages)) return;
    auto line = [](const std::string& text) { writeWrapped(text, infoWidth(), " ; > ", " ;   "); };
    for (const std::string& text : listEntries(region, "REGIONSEREIGNISSE")) line(text);
    for (const std::string& text : listEntries(region, "REGIONSBOTSCHAFTEN")) line(text);
    for (const std::string& text : region.textMessages) line(text);
    const bool skipBattles = on(Switch::NoBattleMessages);
    for (const auto& message : region.messages) {
        // Empty slots in the message list are passed over before the message is examined.
        if (!message || (skipBattles && isBattleMessage(*context.baseReport, *message))) continue;
        // A message without text (the battle marker of a report without
        // message types) has no line.
        const std::string text = messageText(*message);
        if (!text.empty()) line(text);
    }
    for (const std::string& name : region.travelThrough) out(" ; Durchgereist:  " + name + "\n");
    for (const std::string& name : region.sailThrough) out(" ; Durchgesegelt: " + name + "\n");
}

// --- units ------------------------------------------------------------------

void writeGroupHeader(const CTemplateContext& context, const CRegion& region, const CEinheit& unit,
                      std::set<int32_t>& shownBuildings, std::set<int32_t>& shownShips) {
    // After the separator exactly one heading follows: ship, building or open field.
    out(kSeparator);
    // The ship has precedence. If the unit's ship or building is not in the region's list, the
    // heading for the open field is used.
    if (unit.ship != 0) {
        auto it = region.ships.find(unit.ship);
        if (it != region.ships.end()) {
            shipBlockHeader(context, *it->second);
            // Recorded so that writeUnshownStructures() does not print this header a second time.
            shownShips.insert(unit.ship);
            return;
        }
    } else if (unit.building != 0) {
        auto it = region.buildings.find(unit.building);
        if (it != region.buildings.end()) {
            buildingBlockHeader(context, *it->second, region);
            shownBuildings.insert(unit.building);
            return;
        }
    }
    out(" ; Auf freiem Feld:\n");
}

// Writes the units in list order. With SortByBuildings a heading is put wherever building or ship
// differs from the unit before, which depends on the list having been sorted into groups first; in
// an unsorted list the same heading could come up repeatedly.
void writeUnits(CTemplateContext& context, CRegion& region, CReport* previousReport,
                std::set<int32_t>& shownBuildings, std::set<int32_t>& shownShips) {
    const bool groups = on(Switch::SortByBuildings);
    const CEinheit* last = nullptr;
    for (const auto& entry : region.unitList) {
        CEinheit& unit = *entry;
        // Tested for every unit, also for those not printed, so a building with foreign units
        // alone gets its heading here.
        if (groups && (!last || unit.building != last->building || unit.ship != last->ship))
            writeGroupHeader(context, region, unit, shownBuildings, shownShips);
        last = &unit;
        const bool own = unit.faction == context.factionNumber;
        // The full block goes to own units that are no traitors and pass the group filter. Own
        // units outside the filter get the short form with or without the in-place switch, so they
        // do not vanish from the template.
        if (own && unit.traitor == 0 && passesGroupFilter(unit)) {
            writeUnitBlock(context, unit, previousReport);
        } else if (on(Switch::ForeignUnitsInPlace) || (own && !passesGroupFilter(unit))) {
            writeForeignUnitBlock(context, unit, previousReport);
        }
    }
}

// Lists the structures for which writeUnits() wrote no heading, buildings before ships. If unit
// blocks are switched off, both sets are empty and every structure is listed.
void writeUnshownStructures(const CTemplateContext& context, const CRegion& region,
                            const std::set<int32_t>& shownBuildings,
                            const std::set<int32_t>& shownShips) {
    for (const auto& building : region.buildingList) {
        if (shownBuildings.count(building->number)) continue;
        out(kSeparator);
        buildingBlockHeader(context, *building, region);
    }
    for (const auto& ship : region.shipList) {
        if (shownShips.count(ship->number)) continue;
        out(kSeparator);
        shipBlockHeader(context, *ship);
    }
}

// True when the previous report has the same unit number at the same coordinates. Without a
// previous report, or when the unit had no region there, the answer is false and the unit counts
// as new.
bool stoodHereBefore(const CReport* previousReport, const CEinheit& unit, const CRegion& region) {
    if (!previousReport) return false;
    auto it = previousReport->units.find(unit.number);
    return it != previousReport->units.end() && it->second->region &&
           it->second->region->coordinates() == region.coordinates();
}

// Writes foreign units as a section of their own. With ForeignUnitsInPlace it does nothing,
// because writeUnits() has already printed them among the others.
void writeForeignUnits(CTemplateContext& context, const CRegion& region,
                       const CRegion* previousRegion, CReport* previousReport) {
    if (on(Switch::NoUnitBlocks) || on(Switch::ForeignUnitsInPlace) ||
        !(on(Switch::ForeignUnits) || on(Switch::ForeignUnitsVerbose)))
        return;
    const bool onlyNew = on(Switch::OnlyNewForeignUnits);
    bool headed = false;
    for (const auto& unit : region.unitList) {
        // A traitor carries the faction's number but belongs to another
        // faction: it gets no unit block, so it is listed here.
        if (unit->faction == context.factionNumber && unit->traitor == 0) continue;
        // Without a previous region nothing can be called old, so all foreign units are listed
        // under the heading for new ones.
        if (onlyNew && previousRegion && stoodHereBefore(previousReport, *unit, region)) continue;
        // The heading waits for the first unit that passes, so a section without entries leaves no
        // trace.
        if (!headed) {
            out(kSeparator);
            out(onlyNew ? " ; Neue fremde Einheiten:\n" : " ; Fremde Einheiten:\n");
            headed = true;
        }
        writeForeignUnitBlock(context, *unit, previousReport);
    }
    // Skipped when the report shows no unit at all in the region.
    if (!region.unitList.empty()) hiddenForeignUnits(context, region, previousReport);
}

// The blank is part of the text, since it is appended directly to the count or to the bracket with
// the change.
std::string personsText(int32_t persons) {
    return persons == 1 ? " Person" : " Personen";
}

// Prints a paragraph per foreign faction with persons, their change and, with MaterialPool, its
// items. The map orders factions by number, so those with a negative number come first.
void writeFactionOverview(const CTemplateContext& context, const CRegion& region,
                          const CRegion* previousRegion, CReport* previousReport) {
    if (!on(Switch::FactionOverview)) return;
    // Summed in 64 bits and limited afterwards, the same way as presenceOf() does it, so that both
    // counts can be compared.
    std::map<int32_t, int64_t> sums;
    for (const auto& unit : region.unitList) sums[unit->faction] += unit->persons;
    std::map<int32_t, int32_t> persons;
    for (const auto& [faction, sum] : sums) persons.emplace(faction, saturated(sum));
    // One faction alone gives no overview, even if it is a foreign one.
    if (persons.size() <= 1) return;
    const CReport& report = *context.baseReport;
    // Unlike the table, this compares with any previous region, also one that held no own units.
    const bool changes = on(Switch::SkillChanges) && previousRegion;
    out(kSeparator);
    // The literal is split because a hex escape takes in all hex digits that follow; joined, the
    // "be" would become part of the character code.
    out(" ; Partei\xFC"
        "bersicht:\n");
    for (const auto& [faction, count] : persons) {
        if (faction == context.factionNumber) continue;
        std::string text;
        if (faction < 0) {
            text = " parteigetarnt";
        } else {
            auto named = report.factionNames.find(faction);
            // The first character of a stored name is not printed, so a name of one character
            // counts as none and "#" takes its place.
            const bool hasName = named != report.factionNames.end() && named->second.size() > 1;
            text = " " + (hasName ? named->second.substr(1) : std::string("#")) + " (" +
                   numberText(faction, report.factionBase) + ")";
        }
        text += ", " + std::to_string(count);
        // Without a comparison `before` equals the count and the bracket is dropped. A faction
        // that was not here earlier has 0 before: 12 persons read ", 12(+12) Personen".
        const int32_t before = changes ? presenceOf(*previousRegion, faction).persons : count;
        if (before != count) text += "(" + signedText(int64_t{count} - before) + ")";
        text += personsText(count);
        if (on(Switch::MaterialPool)) {
            const ItemPool& pool = itemPool(*context.baseReport, faction, region);
            const ItemPool* old = changes && previousReport
                                      ? &itemPool(*previousReport, faction, *previousRegion)
                                      : nullptr;
            bool first = true;
            // Walks the present pool, so an item that the faction held before and has no entry for
            // now is not mentioned.
            for (const auto& [name, amount] : pool) {
                text += first ? ", hat: " : ", ";
                first = false;
                text += std::to_string(amount);
                const int32_t was = old ? poolAmount(*old, name) : amount;
                // The same device as for persons: without an old pool both amounts are equal and
                // no bracket appears. 30 after 25 reads "30(+5) ".
                text += was != amount ? "(" + signedText(int64_t{amount} - was) + ") " : " ";
                text += capitalised(poolItemName(name));
            }
        }
        out("\n");
        std::string first = "  ; ";
        first += factionMarker(report, faction);
        writeWrapped(text, infoWidth(), first, "  ;   ");
    }
}

}  // namespace

// Stays in force for all later region blocks until set again; an empty optional lifts the filter.
void setGroupFilter(std::optional<int32_t> group) {
    filterGroup() = group;
}
// Returns a reference to the live value, so a later setGroupFilter() shows through it.
const std::optional<int32_t>& groupFilter() {
    return filterGroup();
}

// Lists foreign units that the run's unit database places here but the base report does not
// contain. It is reached from writeRegionBlock() with ForeignUnitsInPlace and from
// writeForeignUnits() without it, so a region block gets this section at most once.
void hiddenForeignUnits(CTemplateContext& context, const CRegion& region, CReport* previousReport) {
    auto here = unitsByCoordinates().find(region.coordinates());
    if (here == unitsByCoordinates().end()) return;
    const CReport& report = *context.baseReport;
    bool headed = false;
    for (const auto& [number, unit] : here->second) {
        if (!unit || unit->faction == context.factionNumber) continue;
        // A unit in the base report, in whatever region, is left to the ordinary unit sections.
        if (report.units.count(number)) continue;
        // The record found by coordinates may be outdated; if the latest one for this number has
        // no region or lies elsewhere, the unit is not claimed to be here.
        const CEinheit* latest = databaseUnit(number);
        if (!latest || !latest->region || latest->region->coordinates() != region.coordinates())
            continue;
        if (!headed) {
            out(kSeparator);
            out(" ; Unsichtbare oder getarnte fremde Einheiten:\n");
            headed = true;
        }
        writeForeignUnitBlock(context, *unit, previousReport);
    }
}

// Writes one region block from top to bottom. The units are sorted first, in the region itself,
// because headings and sections below follow the list order. The lists filled by the OnRegion and
// EndRegion hooks are printed here, so the script pass has to run before this.
void writeRegionBlock(CTemplateContext& context, CRegion& region, const CRegion* previousRegion,
                      CReport* previousReport) {
    context.currentRegion = &region;
    // Hooks called while the block is written see this region as REGION.
    ContextScope<CRegion> current(scriptContext().region, &region);
    forgetShownDescriptions();
    // The list is opened for editing just when a sort switch is on; otherwise the report's order
    // remains.
    if (on(Switch::SortByBuildings) || on(Switch::SortBySkills) ||
        on(Switch::SortByPrivateDescription))
        CEinheitenSorter().sort(region.unitList.edit());
    const bool commented = on(Switch::CommentedTemplate);
    const int width = infoWidth();

    out(commented ? "\n; --------------------------------------------------------------\n\n"
                  : "\n");
    // A script procedure of this name replaces the region line, the table, the description and the
    // economy lines. Material pool, comments and messages follow in either case.
    if (hookDefined("CreateRegionHeader")) {
        CValArray lines;
        callProcedure("CreateRegionHeader", &lines);
        for (const CValue& line : lines.lines()) out(" " + line.text() + "\n");
    } else {
        writeRegionLine(context, region);
        writeRegionInfo(context, region, previousRegion);
        if (on(Switch::UnitDescriptions) && !region.description.empty())
            writeWrapped(region.description, width, " ; ");
        writeEconomy(context, region);
    }
    writeMaterialPool(context, region);
    if (commented)
        for (const std::string& line : listEntries(region, "REGIONSKOMMENTAR"))
            writeWrapped(line, width, " ; ");
    writeMessages(context, region);
    // Lines from OnRegion stand above the units, those from EndRegion at the very end of the
    // block.
    writeCommentList(region.headerOutput, width);
    if (!commented) out("\n");

    // Filled by writeUnits() and read by writeUnshownStructures(), so the units must be written
    // first.
    std::set<int32_t> shownBuildings, shownShips;
    if (!on(Switch::NoUnitBlocks))
        writeUnits(context, region, previousReport, shownBuildings, shownShips);
    // Depends on its own switch alone, so hidden units are listed even when the unit blocks are
    // turned off.
    if (on(Switch::ForeignUnitsInPlace)) hiddenForeignUnits(context, region, previousReport);
    if (on(Switch::SortByBuildings))
        writeUnshownStructures(context, region, shownBuildings, shownShips);
    writeForeignUnits(context, region, previousRegion, previousReport);
    writeFactionOverview(context, region, previousRegion, previousReport);
    writeCommentList(region.commentOutput, width);
}

}  // namespace tavelin
