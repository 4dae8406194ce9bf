// Report generator for benchmarks: writes a computer report of the current
// Eressea format (VERSION 69, UTF-8 with byte order mark) of about the
// requested size.
//
//     bench_generate_report <megabytes> <output file> [seed]
//
// The report looks like one a large faction receives: the faction with its
// alliances, groups and messages (income, study, production, movement,
// errors, battles), the other factions, and regions around the origin in
// rings -- ocean and land of every common terrain, with resources, prices,
// roads, region messages, castles and other buildings, ships, own units with
// orders, skills and items, and foreign units. The benchmarks need the same
// input on every machine, so the generator uses its own random number
// generator and its own number formatting: the same arguments give the same
// bytes. It stands alone (no part of Tavelin's library) so that a fault in
// the reader cannot hide in the data that tests it.
//
// Regions are written first into one buffer until they fill most of the
// size; the faction messages, which refer to the units placed there, then
// fill the rest, and the file is written header, messages, regions.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// SplitMix64: small, fast and fully specified, unlike the distributions of
// <random>, whose results differ between standard libraries.
class Random {
  public:
    // The seed becomes the state unchanged; any value will do, zero included, since the first draw
    // adds the step before mixing.
    explicit Random(uint64_t seed) : state_(seed) {}

    // Each draw moves the state on by a fixed odd step, so the state runs through all 2^64 values
    // before it repeats. The shifts and multiplications then spread neighbouring states over the
    // whole range. The unsigned arithmetic is meant to wrap around.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from lo to hi inclusive.
    int range(int lo, int hi) {
        // The caller must pass hi >= lo. range(16, 4096) takes the draw modulo 4081 and adds 16. A
        // draw is used up even when lo equals hi, so the sequence moves on either way.
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // chance(30) holds for the numbers 1 to 30 out of 100. It costs one draw whatever the result,
    // so adding or removing a call shifts everything generated after it.
    bool chance(int percent) { return range(1, 100) <= percent; }
    template <class T, size_t N>
    const T& pick(const T (&table)[N]) {
        // The table is taken by reference to an array, so its length N comes from the type and
        // grows with the table. A plain pointer does not compile here.
        return table[next() % N];
    }

  private:
    uint64_t state_;
};

// The report text under construction, with the three line forms of the
// format: headers, tagged values and list entries.
class Text {
  public:
    // Gives write access to the buffer itself; run() uses it to append the regions and to move the
    // finished text out.
    std::string& str() { return s_; }
    // Counts bytes, not characters. The loops that fill the report compare this with their budget.
    size_t size() const { return s_.size(); }

    Text& raw(std::string_view v) {
        s_.append(v);
        return *this;
    }
    // Twenty characters hold the longest long long with its sign, so the buffer cannot overflow.
    // to_chars ignores the locale and writes no terminating zero, hence the append up to res.ptr.
    Text& num(long long v) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        s_.append(buf, res.ptr);
        return *this;
    }
    // Header lines carry the block name and up to two numbers, without a semicolon:
    // header("REGION", 1, -2) writes REGION 1 -2. Tags written afterwards belong to the block that
    // was opened last.
    void header(std::string_view name) { raw(name).raw("\n"); }
    void header(std::string_view name, long long a) { raw(name).raw(" ").num(a).raw("\n"); }
    void header(std::string_view name, long long a, long long b) {
        raw(name).raw(" ").num(a).raw(" ").num(b).raw("\n");
    }
    // The value comes before the key: tag("Runde", 1300) writes 1300;Runde. An int argument
    // chooses this overload and a string the next one, which adds the quotes.
    void tag(std::string_view key, long long v) { num(v).raw(";").raw(key).raw("\n"); }
    void tag(std::string_view key, std::string_view v) { quoted(v).raw(";").raw(key).raw("\n"); }
    // The third coordinate is fixed at 0, so coords("region", 3, -2) writes 3 -2 0;region.
    void coords(std::string_view key, int x, int y) {
        num(x).raw(" ").num(y).raw(" 0;").raw(key).raw("\n");
    }
    // Two numbers share one value: skill("Reiten", 90, 2) writes 90 2;Reiten.
    void skill(std::string_view key, long long days, int level) {
        num(days).raw(" ").num(level).raw(";").raw(key).raw("\n");
    }
    // A quoted line without a key, used for orders and for the travellers of a region.
    void entry(std::string_view v) { quoted(v).raw("\n"); }

  private:
    // Quotes and backslashes are escaped as the server does it for texts.
    Text& quoted(std::string_view v) {
        // The order ZAUBERE "Magie analysieren" gets a backslash before each inner quote. Testing
        // single bytes is enough for UTF-8, because the bytes of an umlaut are all above the ASCII
        // range and cannot be taken for a quote or backslash. Line breaks are not escaped, so
        // texts must not contain them.
        s_.push_back('"');
        for (char c : v) {
            if (c == '"' || c == '\\') s_.push_back('\\');
            s_.push_back(c);
        }
        s_.push_back('"');
        return *this;
    }
    std::string s_;
};

// Unit, faction and building numbers as players see them.
std::string base36(long long n) {
    // The digit for 21 is a capital L, which cannot be confused with 1. The index n % 36 requires
    // that n is not negative.
    static const char digits[] = "0123456789abcdefghijkLmnopqrstuvwxyz";
    std::string s;
    // Digits are found from the lowest up and put in front. 10000 leaves 28, 25 and 7, which gives
    // "7ps". The test stands at the end so that 0 yields "0" and not an empty text.
    do {
        s.insert(s.begin(), digits[n % 36]);
        n /= 36;
    } while (n > 0);
    return s;
}

// Only for readable message texts, as in (3,-2); tagged coordinates go through Text::coords, which
// has another form.
std::string coordText(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Game data (German names, UTF-8).

struct Terrain {
    const char* name;
    const char* article;  // for "Dabei wurde ... durchquert"
    int peasants;         // typical peasants of a settled region
    // Mountain terrain gets iron and stone but no trees and at most five horses; the other
    // terrains get trees and horses but no iron or stone.
    bool mountain;
};
// Each entry is about equally likely. The ocean is not listed because writeRegion decides on it
// before it picks from this table.
const Terrain kLand[] = {
    {"Ebene", "die Ebene", 3000, false},       {"Wald", "der Wald", 2500, false},
    {"Hochland", "das Hochland", 1500, false}, {"Berge", "das Bergland", 600, true},
    {"Sumpf", "der Sumpf", 700, false},        {"W\xC3\xBCste", "die W\xC3\xBCste", 250, false},
    {"Gletscher", "der Gletscher", 60, true},  {"Vulkan", "der Vulkan", 200, true},
};

struct Race {
    const char* plural;
    int weight;  // hundredths of GE per person
};
// The first entry is the race of the report's own faction; the other factions draw from the whole
// table.
const Race kRaces[] = {{"Menschen", 1000},     {"Elfen", 1000},         {"Zwerge", 1000},
                       {"Orks", 1000},         {"Halblinge", 1000},     {"Trolle", 2000},
                       {"Meermenschen", 1000}, {"Insekten", 1000},      {"Katzen", 1000},
                       {"Goblins", 600},       {"D\xC3\xA4monen", 1000}};

struct Item {
    const char* name;
    const char* plural;
    int weight;  // hundredths of GE
};
// The order matters: production messages take the entries 8 to 10, which are Eisen, Holz and
// Stein. An item inserted before them would change what units produce.
const Item kItems[] = {
    {"Schwert", "Schwerter", 100},
    {"Speer", "Speere", 100},
    {"Bogen", "B\xC3\xB6gen", 100},
    {"Armbrust", "Armbr\xC3\xBCste", 100},
    {"Kettenhemd", "Kettenhemden", 200},
    {"Schild", "Schilde", 100},
    {"Plattenpanzer", "Plattenpanzer", 400},
    {"Kriegsaxt", "Kriegs\xC3\xA4xte", 200},
    {"Eisen", "Eisen", 500},
    {"Holz", "Holz", 500},
    {"Stein", "Steine", 6000},
    {"Pferd", "Pferde", 5000},
    {"Wagen", "Wagen", 4000},
    {"Balsam", "Balsam", 200},
    {"Gew\xC3\xBCrz", "Gew\xC3\xBCrze", 200},
    {"Juwel", "Juwelen", 100},
    {"Myrrhe", "Myrrhe", 200},
    {"\xC3\x96l", "\xC3\x96l", 300},
    {"Seide", "Seide", 300},
    {"Weihrauch", "Weihrauch", 200},
    {"Wundsalbe", "Wundsalben", 0},
    {"Flachwurz", "Flachwurz", 0},
    {"Elfenlieb", "Elfenlieb", 0},
    {"Heiltrank", "Heiltr\xC3\xA4nke", 0},
};
// Names alone are enough here, since foreign units are written without a weight.
const char* const kForeignItems[] = {"Amulett",      "Phiole",  "Ring",  "Kr\xC3\xA4uterbeutel",
                                     "Silberbeutel", "Schwert", "Speer", "Pferd"};
// Runs parallel to kLuxuryBase: the same index gives the good and its base price. Both tables must
// keep the same length and order, and writePrices counts on seven entries.
const char* const kLuxuries[] = {"Balsam",    "Gew\xC3\xBCrz", "Juwel",    "Myrrhe",
                                 "\xC3\x96l", "Seide",         "Weihrauch"};
const int kLuxuryBase[] = {4, 5, 7, 5, 3, 6, 4};

// Some names are split after \x9F because a hex escape swallows every hex digit that follows; the
// "e" of "en" would otherwise become part of the escape.
const char* const kSkills[] = {"Alchemie",
                               "Armbrustschie\xC3\x9F"
                               "en",
                               "Bergbau",
                               "Bogenschie\xC3\x9F"
                               "en",
                               "Burgenbau",
                               "Handeln",
                               "Holzf\xC3\xA4llen",
                               "Kr\xC3\xA4uterkunde",
                               "Magie",
                               "Pferdedressur",
                               "Reiten",
                               "R\xC3\xBCstungsbau",
                               "Schiffbau",
                               "Hiebwaffen",
                               "Segeln",
                               "Stangenwaffen",
                               "Spionage",
                               "Steinbau",
                               "Stra\xC3\x9F"
                               "enbau",
                               "Taktik",
                               "Tarnung",
                               "Unterhaltung",
                               "Waffenbau",
                               "Wagenbau",
                               "Wahrnehmung",
                               "Steuereintreiben",
                               "Ausdauer"};

// Serves both as the orders of own units and as the commands quoted in error messages. The entry
// with inner quotes, the comment lines and the orders with @ give the reader the special forms to
// handle.
const char* const kOrders[] = {"ARBEITE",
                               "LERNE Hiebwaffen",
                               "LERNE Wahrnehmung",
                               "MACHE Holz",
                               "MACHE Eisen",
                               "MACHE Stein",
                               "UNTERHALTE",
                               "TREIBE",
                               "BEWACHE",
                               "KAUFE 10 Seide",
                               "VERKAUFE ALLES Juwel",
                               "NACH o no",
                               "MACHE 5 Schwert",
                               "REKRUTIERE 4",
                               "LERNE Taktik",
                               "@ARBEITE",
                               "@BEWACHE",
                               "LEHRE abc",
                               "ZAUBERE \"Magie analysieren\"",
                               "// Vorrat sammeln",
                               "; Notiz: im Winter nach Osten"};

// Some syllables start with an umlaut, whose first byte is not an ASCII letter; syllableName has
// to allow for that when it capitalises.
const char* const kSyllables[] = {"ka",  "dor",  "vel",       "\xC3\xBCn", "ta",  "mir", "gos",
                                  "ra",  "thal", "\xC3\xB6s", "be",        "lin", "ur",  "wen",
                                  "sil", "mar",  "ko",        "fen",       "dra", "is",  "nor"};

const char* const kFirstNames[] = {"Aldric", "Berta",  "Cuno",     "Dagmar", "Eberhard",
                                   "Frieda", "Gero",   "Hilde",    "Ingo",   "J\xC3\xB6rg",
                                   "Konrad", "Liesel", "Margot",   "Notker", "Ortrun",
                                   "Quirin", "Rudolf", "Sieglinde"};
const char* const kLastNames[] = {"Eisenfaust",
                                  "Wei\xC3\x9F"
                                  "dorn",
                                  "B\xC3\xA4rent\xC3\xB6ter",
                                  "Sturmwind",
                                  "Steinhauer",
                                  "Falkenauge",
                                  "Graubart",
                                  "der K\xC3\xBChne",
                                  "Schattenl\xC3\xA4ufer"};

// Buildings other than castles, whose type name comes from castleStage instead.
const char* const kBuildings[] = {"Leuchtturm", "Bergwerk",    "Steinbruch", "S\xC3\xA4gewerk",
                                  "Schmiede",   "Pferdezucht", "Hafen",      "Akademie",
                                  "Taverne",    "Monument"};

// size is written as the ship's Groesse; capacity is also the upper limit for the cargo that is
// drawn.
struct ShipType {
    const char* name;
    int size;
    int capacity;  // hundredths of GE
};
const ShipType kShips[] = {{"Boot", 5, 5000},
                           {"Langboot", 50, 50000},
                           {"Drachenschiff", 100, 100000},
                           {"Karavelle", 250, 300000},
                           {"Trireme", 200, 200000}};

// The limits are tested in rising order, so each test needs only its upper bound: size 9 is a
// Handelsposten, 10 already a Befestigung. Castles in the report have sizes from 1 to 800 and so
// reach Burg at most.
const char* castleStage(int size) {
    if (size < 2) return "Grundmauern";
    if (size < 10) return "Handelsposten";
    if (size < 50) return "Befestigung";
    if (size < 250) return "Turm";
    if (size < 1250) return "Burg";
    if (size < 6250) return "Festung";
    return "Zitadelle";
}

// Hash numbers of the resources' internal keys, as the server puts them into
// RESOURCE headers.
constexpr long long kResPeasant = 347593380, kResTree = 6035652, kResSapling = 1352714618,
                    kResMoney = 210060480, kResHorse = 200695649, kResIron = 5478848,
                    kResStone = 221560393;

// Message type ids of the current server.
constexpr long long kMsgIncome = 771334452, kMsgStudyCost = 443066738, kMsgProduce = 2087428775,
                    kMsgTravel = 1242100855, kMsgError = 2034044502, kMsgMailResult = 2110306401,
                    kMsgStartBattle = 26679501, kMsgArmy = 1801908756, kMsgBattleText = 1803906635,
                    kMsgKillsHits = 1436762363, kMsgArmyReport = 1109807897;

// race points into kRaces, which lives as long as the program, so factions can be copied freely.
struct Faction {
    long long number;
    std::string name;
    const Race* race;
};

// A unit of the report's own faction, remembered for the faction messages.
struct OwnUnit {
    // The messages repeat these values, so they must equal what was written in the unit's own
    // block. The region name is kept as a copy because the string in writeRegion is gone by then.
    long long number;
    std::string name;
    int x, y;
    std::string regionName;
    int persons;
};

// All parts of the report draw from one random sequence, so the order of the calls decides the
// content. An object is good for one run(): a second call would go on with the advanced sequence,
// the raised counters and the units already remembered.
class Generator {
  public:
    // The factions are made here because every later step refers to them. makeFactions draws
    // random numbers, which works since all members are initialised before the constructor body
    // runs.
    Generator(uint64_t seed, size_t target) : rnd_(seed), target_(target) { makeFactions(); }

    std::string run() {
        Text regions;
        // Regions may take seven eighths of the size. For a target of 8388608 bytes that is
        // 7340032, which leaves at least part of the rest for messages.
        writeRegions(regions, target_ - target_ / 8);
        Text head;
        // Must come after writeRegions although it stands first in the file: the header states the
        // number of persons, which writeOwnUnit adds up while the regions are written.
        writeHeader(head);
        // The last region can overshoot its budget, and with a tiny target even the origin alone
        // may exceed the whole size. The comparison keeps the unsigned subtraction from wrapping
        // to a huge budget. Header and other factions are not counted, so the size is met only
        // roughly.
        writeFactionMessages(head, target_ > regions.size() ? target_ - regions.size() : 0);
        writeOtherFactions(head);
        head.str().append(regions.str());
        // str() returns a reference, so without the move the whole report would be copied once
        // more.
        return std::move(head.str());
    }

  private:
    std::string syllableName(int parts) {
        // Two parts such as "ka" and "dor" give "Kador".
        std::string s;
        for (int i = 0; i < parts; ++i) s += rnd_.pick(kSyllables);
        // Capitalise an ASCII first letter; names that start with an umlaut
        // keep it lower-case, which the game allows as well.
        if (s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
        return s;
    }

    void makeFactions() {
        // The elements of a braced list are evaluated from left to right, so the number is drawn
        // before the syllables of the name.
        own_ = {1000000 + rnd_.range(0, 500000), "Die Erben von " + syllableName(3), &kRaces[0]};
        for (int i = 0; i < 12; ++i) {
            // The fixed distance of 7919 keeps the twelve numbers different from each other and
            // from the own one. With the own number 1000000 they run from 1007919 to 1095028.
            Faction f{own_.number + 7919LL * (i + 1), "Clan " + syllableName(2),
                      &kRaces[rnd_.next() % (sizeof kRaces / sizeof kRaces[0])]};
            others_.push_back(f);
        }
    }

    // The step is at least 1, so numbers only rise and no unit number is handed out twice. The
    // gaps make them look scattered, as in a real report.
    long long nextUnitNumber() { return unitNumber_ += rnd_.range(1, 97); }

    void writeHeader(Text& t) {
        // The byte order mark has to be the very first output, before the VERSION line.
        t.raw("\xEF\xBB\xBF");
        t.header("VERSION", 69);
        t.tag("charset", "UTF-8");
        t.tag("locale", "de");
        t.tag("noskillpoints", 1);
        t.tag("date", 1800000000 + rnd_.range(0, 1000000));
        t.tag("Spiel", "Eressea");
        t.tag("Konfiguration", "Standard");
        t.tag("Koordinaten", "Hex");
        t.tag("max_units", 2500);
        // Matches base36(), which writes the unit, faction and building numbers inside texts;
        // headers and tags hold the same numbers in decimal.
        t.tag("Basis", 36);
        t.tag("Runde", 1300);
        t.tag("Zeitalter", 2);
        t.tag("Build", "31.4.0-bench");
        t.tag("mailto", "befehle@example.org");
        t.tag("mailcmd", "ERESSEA 2 BEFEHLE");
        t.header("PARTEI", own_.number);
        t.tag("locale", "de");
        t.tag("age", 140);
        t.tag("Optionen", 599);
        t.tag("Typ", own_.race->plural);
        t.tag("Rekrutierungskosten", 75);
        t.tag("Anzahl Personen", ownPersons_);
        t.tag("Magiegebiet", "illaun");
        t.tag("Parteiname", own_.name);
        t.tag("email", "erben@example.org");
        t.tag("banner", "Generiert f\xC3\xBCr Messungen.");
        t.header("OPTIONEN");
        // The named options with their bits in the Optionen field above.
        static const struct {
            const char* name;
            int bit;
        } options[] = {{"AUSWERTUNG", 0}, {"COMPUTER", 1}, {"ZUGVORLAGE", 2},   {"STATISTIK", 4},
                       {"DEBUG", 5},      {"ZIPPED", 6},   {"ZEITUNG", 7},      {"ADRESSEN", 9},
                       {"BZIP2", 10},     {"PUNKTE", 11},  {"SHOWSKCHANGE", 12}};
        // 599 is 512 + 64 + 16 + 4 + 2 + 1, so the bits 0, 1, 2, 4, 6 and 9 are set: AUSWERTUNG,
        // COMPUTER, ZUGVORLAGE, STATISTIK, ZIPPED and ADRESSEN get 1, the rest 0. The number
        // stands here and in the Optionen tag, and the two must be changed together.
        for (const auto& o : options) t.tag(o.name, (599 >> o.bit) & 1);
        // Takes every second faction, six of the twelve; only the first gets the status 59.
        for (size_t i = 0; i < others_.size(); i += 2) {
            t.header("ALLIANZ", others_[i].number);
            t.tag("Parteiname", others_[i].name);
            t.tag("Status", i == 0 ? 59 : 16);
        }
        // The group numbers 101 to 103 are the ones writeOwnUnit puts into its gruppe tag. The
        // alliance written inside the loop follows its GRUPPE header and so belongs to that group.
        // The index g needs at least four other factions.
        for (int g = 1; g <= 3; ++g) {
            t.header("GRUPPE", 100 + g);
            t.tag("name", "Gruppe " + std::to_string(g));
            t.header("ALLIANZ", others_[g].number);
            t.tag("Parteiname", others_[g].name);
            t.tag("Status", 8);
        }
    }

    // Opens a message and writes the tags common to all; the caller adds the parameters directly
    // afterwards, before it opens another block. The number rises by at least 16 each time, so
    // message numbers do not repeat.
    void beginMessage(Text& t, long long type, std::string_view section,
                      const std::string& rendered) {
        t.header("MESSAGE", messageNumber_ += rnd_.range(16, 4096));
        t.tag("type", type);
        t.tag("section", section);
        t.tag("rendered", rendered);
    }

    // Gives a form such as "Einheit 7ps (7ps)" for unit 10000.
    std::string unitText(const OwnUnit& u) { return u.name + " (" + base36(u.number) + ")"; }
    // Gives the region name and its coordinates, as in "Kador (3,-2)".
    std::string where(const OwnUnit& u) { return u.regionName + " " + coordText(u.x, u.y); }

    void writeFactionMessages(Text& t, size_t budget) {
        // Small reports may contain no own unit. Without this return the choice below would divide
        // by zero.
        if (ownUnits_.empty()) return;
        // The buffer already holds the header, so only the growth from here on counts against the
        // budget.
        size_t start = t.size();
        while (t.size() - start < budget) {
            const OwnUnit& u = ownUnits_[rnd_.next() % ownUnits_.size()];
            // Of ten equally likely values, three give income, one study, two production, one
            // movement, two errors and one a battle.
            int kind = rnd_.range(0, 9);
            if (kind <= 2) {
                // Ten to thirty silver per person: five persons with factor 2 earn 100. The same
                // amount goes into the text and the tags, so a reader can check one against the
                // other.
                int amount = 10 * u.persons * rnd_.range(1, 3);
                beginMessage(t, kMsgIncome, "economy",
                             unitText(u) + " verdient in " + where(u) + " " +
                                 std::to_string(amount) + " Silber.");
                t.tag("unit", u.number);
                t.coords("region", u.x, u.y);
                t.tag("amount", amount);
                t.tag("wanted", amount);
                t.tag("mode", 0);
            } else if (kind == 3) {
                int cost = 200 * u.persons;
                beginMessage(t, kMsgStudyCost, "study",
                             unitText(u) + " in " + where(u) + " verbraucht " +
                                 std::to_string(cost) +
                                 " Silber f\xC3\xBCr das Studium von Alchemie.");
                t.tag("unit", u.number);
                t.coords("region", u.x, u.y);
                t.tag("cost", cost);
                t.tag("skill", "Alchemie");
            } else if (kind <= 5) {
                const Item& item = kItems[rnd_.range(8, 10)];
                // At most two pieces per person. The text uses the plural unless the amount is 1,
                // while the resource tag keeps the singular name.
                int amount = rnd_.range(1, u.persons * 2);
                beginMessage(t, kMsgProduce, "production",
                             unitText(u) + " in " + where(u) + " produziert " +
                                 std::to_string(amount) + " " +
                                 (amount == 1 ? item.name : item.plural) + ".");
                t.tag("unit", u.number);
                t.coords("region", u.x, u.y);
                t.tag("amount", amount);
                t.tag("wanted", amount);
                t.tag("resource", item.name);
            } else if (kind == 6) {
                // Any own unit's region can be the start, so the two ends need not be neighbours
                // and may even be the same region.
                const OwnUnit& from = ownUnits_[rnd_.next() % ownUnits_.size()];
                beginMessage(
                    t, kMsgTravel, "movement",
                    unitText(u) + " wandert von " + where(from) + " nach " + where(u) + ".");
                t.tag("unit", u.number);
                t.tag("mode", 2);
                t.coords("start", from.x, from.y);
                t.coords("end", u.x, u.y);
                t.tag("regions", "");
            } else if (kind <= 8) {
                // The order goes into the rendered text and into the command tag; any quotes in it
                // are escaped in both by Text::tag.
                std::string order = rnd_.pick(kOrders);
                beginMessage(t, kMsgError, "errors",
                             unitText(u) + " in " + where(u) + ": '" + order +
                                 "' - Die Region wird bewacht.");
                t.tag("unit", u.number);
                t.coords("region", u.x, u.y);
                t.tag("command", order);
            } else {
                writeBattle(t, u);
            }
        }
    }

    // Writes a BATTLE block at the unit's region with a start message, two messages per army, the
    // unit's hits and a closing report per army. One such block is much longer than a single
    // message, so the budget can be overshot by that much.
    void writeBattle(Text& t, const OwnUnit& u) {
        const Faction& enemy = others_[rnd_.next() % others_.size()];
        std::string ownArmy = own_.name + " (" + base36(own_.number) + ")";
        std::string enemyArmy = enemy.name + " (" + base36(enemy.number) + ")";
        t.header("BATTLE", u.x, u.y);
        beginMessage(t, kMsgStartBattle, "battle",
                     "Der Kampf wurde ausgel\xC3\xB6st von " + enemyArmy + ".");
        t.tag("factions", enemyArmy);
        // Side 0 is the enemy and side 1 the own faction, here and in the closing reports, so 1 -
        // side names the opponent.
        for (int side = 0; side < 2; ++side) {
            const std::string& army = side == 0 ? enemyArmy : ownArmy;
            beginMessage(t, kMsgArmy, "battle", "Heer " + std::to_string(side) + ": " + army);
            t.tag("index", side);
            t.tag("name", army);
            t.tag("faction", side == 0 ? enemy.number : own_.number);
            std::string against = "K\xC3\xA4mpft gegen: Heer " + std::to_string(1 - side);
            beginMessage(t, kMsgBattleText, "battle", against);
            t.tag("string", against);
        }
        // Every third hit kills, rounded down: 20 hits give 6 kills, 2 hits give none.
        int hits = rnd_.range(0, 20);
        beginMessage(t, kMsgKillsHits, "battle",
                     unitText(u) + " erzielte " + std::to_string(hits) +
                         " Treffer und t\xC3\xB6tete " + std::to_string(hits / 3) + " Gegner.");
        t.tag("unit", u.number);
        t.tag("hits", hits);
        t.tag("kills", hits / 3);
        for (int side = 0; side < 2; ++side) {
            std::string abbrev = base36(side == 0 ? enemy.number : own_.number);
            int dead = rnd_.range(0, 5);
            beginMessage(t, kMsgArmyReport, "battle",
                         "Heer " + std::to_string(side) + "(" + abbrev +
                             "): " + std::to_string(dead) + " Tote, 0 Geflohene, " +
                             std::to_string(u.persons) +
                             " \xC3\x9C"
                             "berlebende.");
            t.tag("index", side);
            t.tag("abbrev", abbrev);
            t.tag("dead", dead);
            t.tag("fled", 0);
            t.tag("survived", u.persons);
        }
    }

    void writeOtherFactions(Text& t) {
        // Foreign units name their faction by number only; these blocks supply the names for it.
        for (const Faction& f : others_) {
            t.header("PARTEI", f.number);
            t.tag("Parteiname", f.name);
            t.tag("email", "clan" + std::to_string(f.number % 1000) + "@example.org");
            t.tag("locale", "de");
        }
    }

    // Regions in rings around the origin, in a fixed order.
    void writeRegions(Text& t, size_t budget) {
        // The origin is written even when the budget is zero, so a report has at least one region.
        writeRegion(t, 0, 0);
        // The size is tested in all three loops, so the output stops within a ring as soon as the
        // budget is reached. Every region adds text, which makes sure that the loop ends.
        for (int ring = 1; t.size() < budget; ++ring) {
            for (int x = -ring; x <= ring && t.size() < budget; ++x) {
                for (int y = -ring; y <= ring && t.size() < budget; ++y) {
                    // Distance from the origin on the hex grid. The loops cover a square, and this
                    // picks out the ring: (2,-1) gives (2+1+1)/2 = 2 and is written in ring 2,
                    // while (2,1) gives 3 and waits for ring 3. Thus each region appears once, and
                    // ring 2 writes 12 of its 25 candidates.
                    int d = (std::abs(x) + std::abs(y) + std::abs(x + y)) / 2;
                    if (d == ring) writeRegion(t, x, y);
                }
            }
        }
    }

    // Writes the region with everything in it and returns early where less is seen: ocean,
    // neighbouring and travelled regions end before the prices, buildings and land units.
    void writeRegion(Text& t, int x, int y) {
        t.header("REGION", x, y);
        t.tag("id", 1000 + static_cast<long long>(rnd_.next() % 2000000000));
        if (rnd_.chance(30)) {
            t.tag("Terrain", "Ozean");
            if (rnd_.chance(70)) {
                t.tag("visibility", "neighbour");
            } else {
                writeShips(t, x, y, true);
            }
            return;
        }
        const Terrain& terrain = rnd_.pick(kLand);
        std::string name = syllableName(rnd_.range(2, 3));
        t.tag("Name", name);
        t.tag("Terrain", terrain.name);
        // Four of ten land regions are seen only from next door, one in travelling through, and
        // five fully.
        int seen = rnd_.range(0, 9);
        if (seen <= 3) {  // a neighbour only
            t.tag("visibility", "neighbour");
            return;
        }
        bool travel = seen == 4;
        if (travel) t.tag("visibility", "travel");
        // Between half and one and a half times the typical number: 1500 to 4500 for the Ebene, 30
        // to 90 for the Gletscher. Silver, recruits and, outside the mountains, horses depend on
        // this value.
        int peasants = terrain.peasants / 2 + rnd_.range(0, terrain.peasants);
        int silver = peasants * rnd_.range(15, 60);
        int horses = terrain.mountain ? rnd_.range(0, 5) : rnd_.range(0, peasants / 40);
        int trees = terrain.mountain ? 0 : rnd_.range(0, 600);
        // Fewer than five trees give no saplings, and then both the tag and the resource block are
        // left out.
        int saplings = trees / 5;
        if (!travel) t.tag("Beschr", "Eine Gegend namens " + name + ".");
        t.tag("Bauern", peasants);
        t.tag("Pferde", horses);
        t.tag("Silber", silver);
        t.tag("Unterh", silver / 20);
        t.tag("Rekruten", peasants / 40);
        // Zero means no castle. The size is drawn this early because the wage depends on it, long
        // before the building itself is written.
        int castle = rnd_.chance(25) ? rnd_.range(1, 800) : 0;
        // Each comparison counts as 0 or 1. A castle of size 60 passes two of the limits and gives
        // 13, one of size 300 gives 14. The limits are those of castleStage.
        t.tag("Lohn", 11 + (castle >= 10) + (castle >= 50) + (castle >= 250));
        if (trees > 0) t.tag("Baeume", trees);
        if (saplings > 0) t.tag("Schoesslinge", saplings);
        int iron = terrain.mountain ? rnd_.range(10, 120) : 0;
        int stone = terrain.mountain ? rnd_.range(20, 200) : 0;
        if (iron) t.tag("Eisen", iron);
        if (stone) t.tag("Steine", stone);
        // The RESOURCE blocks repeat the numbers of the tags above from the same variables, so
        // both must change together. Tags belong to the block opened last, so all plain region
        // tags have to be written before this point.
        writeResource(t, kResPeasant, "Bauern", peasants);
        if (trees) writeResource(t, kResTree, "B\xC3\xA4ume", trees);
        if (saplings)
            writeResource(t, kResSapling,
                          "Sch\xC3\xB6\xC3\x9F"
                          "linge",
                          saplings);
        writeResource(t, kResMoney, "Silber", silver);
        if (horses) writeResource(t, kResHorse, "Pferde", horses);
        if (iron) writeResource(t, kResIron, "Eisen", iron, 1);
        if (stone) writeResource(t, kResStone, "Steine", stone, 1);
        if (travel) {
            t.header("DURCHREISE");
            // The std::string in the middle is needed because two C strings cannot be added. The
            // traveller's number is taken from the common counter, so no unit written later can
            // have it.
            t.entry(rnd_.pick(kFirstNames) + std::string(" ") + rnd_.pick(kLastNames) + " (" +
                    base36(nextUnitNumber()) + ")");
            return;
        }
        // Only a Gletscher stays below this limit, with 90 peasants at most; every other terrain
        // has at least 100.
        if (peasants >= 100) writePrices(t);
        if (rnd_.chance(20)) {
            t.header("GRENZE", 1);
            t.tag("typ",
                  "Stra\xC3\x9F"
                  "e");
            t.tag("richtung", rnd_.range(0, 5));
            t.tag("prozent", rnd_.chance(50) ? 100 : rnd_.range(1, 99));
        }
        if (rnd_.chance(15)) {
            t.header("MESSAGE", messageNumber_ += rnd_.range(16, 4096));
            t.tag("type", kMsgMailResult);
            t.tag("section", "events");
            std::string text = "Handel gesucht: Eisen gegen Silber.";
            t.tag("rendered", "Eine Botschaft von Einheit " + base36(unitNumber_ + 1) + " (" +
                                  base36(unitNumber_ + 1) + "): '" + text + "'");
            t.tag("unit", unitNumber_ + 1);
            t.tag("message", text);
        }
        // Units are planned first: a building names its owner, who is the
        // first unit inside, and the units follow the buildings.
        struct Planned {
            long long number;
            bool own;
            size_t building;  // index + 1 into buildings, 0 = outside
        };
        // The castle, if there is one, comes first and so has the number 1 in Planned::building.
        std::vector<std::pair<std::string, int>> buildings;
        if (castle) buildings.emplace_back(castleStage(castle), castle);
        if (rnd_.chance(20)) buildings.emplace_back(rnd_.pick(kBuildings), rnd_.range(1, 25));
        // Decides for the whole region. If it holds, the first unit is surely an own one and each
        // further unit is with 60 percent; otherwise all units are foreign.
        bool own = rnd_.chance(45);
        std::vector<Planned> units(static_cast<size_t>(rnd_.range(1, 6)));
        for (size_t i = 0; i < units.size(); ++i) {
            units[i].number = nextUnitNumber();
            units[i].own = own && (i == 0 || rnd_.chance(60));
            // The test for empty comes first and protects the modulo from a division by zero. With
            // two buildings the result is 1 or 2; units left outside keep 0.
            units[i].building =
                !buildings.empty() && rnd_.chance(40) ? 1 + rnd_.next() % buildings.size() : 0;
        }
        std::vector<long long> buildingNumbers;
        for (size_t b = 0; b < buildings.size(); ++b) {
            // The pointer goes into units, which no longer changes its size, so it stays valid
            // until the building is written. Without a unit inside, both owner values become 0 and
            // their tags are left out; a foreign owner is named without a faction.
            const Planned* owner = nullptr;
            for (const Planned& u : units) {
                if (u.building == b + 1) {
                    owner = &u;
                    break;
                }
            }
            buildingNumbers.push_back(writeBuilding(t, buildings[b].first, buildings[b].second,
                                                    owner ? owner->number : 0,
                                                    owner && owner->own ? own_.number : 0));
        }
        // With ocean false no crew is written, so no unit block can come between the buildings and
        // the planned units.
        writeShips(t, x, y, false);
        for (const Planned& u : units) {
            // Turns the index, which starts at 1, back into a position in buildingNumbers, which
            // was filled in the same order as buildings.
            long long building = u.building ? buildingNumbers[u.building - 1] : 0;
            if (u.own) {
                writeOwnUnit(t, u.number, x, y, name, building);
            } else {
                writeForeignUnit(t, u.number, building);
            }
        }
    }

    void writeResource(Text& t, long long hash, std::string_view type, int number, int skill = 0) {
        t.header("RESOURCE", hash);
        t.tag("type", type);
        // A skill of 0 stands for none and leaves the tag out; only iron and stone pass one.
        if (skill) t.tag("skill", skill);
        t.tag("number", number);
    }

    void writePrices(Text& t) {
        t.header("PREISE");
        // One luxury is on offer and gets its negative base price; the others get one to six times
        // their base. For Juwel that is -7, or a value from 7 to 42. A price is drawn for the
        // offered good as well, so each region uses the same number of draws here.
        int offered = rnd_.range(0, 6);
        for (int i = 0; i < 7; ++i) {
            int price = kLuxuryBase[i] * rnd_.range(1, 6);
            t.tag(kLuxuries[i], i == offered ? -kLuxuryBase[i] : price);
        }
    }

    // Returns the new number so that the units inside can name the building in their Burg tag. An
    // owner or faction of 0 means none.
    long long writeBuilding(Text& t, std::string_view type, int size, long long owner,
                            long long ownerFaction) {
        long long number = buildingNumber_ += rnd_.range(1, 300);
        t.header("BURG", number);
        t.tag("Typ", type);
        t.tag("Name", std::string(type) + " " + base36(number));
        if (rnd_.chance(30)) {
            t.tag("Beschr", "Erbaut im Jahr " + std::to_string(rnd_.range(1, 40)) + ".");
        }
        t.tag("Groesse", size);
        if (owner) t.tag("Besitzer", owner);
        if (ownerFaction) t.tag("Partei", ownerFaction);
        return number;
    }

    // Ships at sea carry an own crew or a foreign one the faction cannot
    // see; ships at a coast lie empty.
    void writeShips(Text& t, int x, int y, bool ocean) {
        // Six of ten calls at sea place a ship, but only 15 of 100 at a coast. A call writes one
        // ship at most.
        if (!rnd_.chance(ocean ? 60 : 15)) return;
        const ShipType& type = rnd_.pick(kShips);
        long long number = shipNumber_ += rnd_.range(1, 500);
        bool own = ocean && rnd_.chance(50);
        // The ship block names its captain before the captain's own block follows, so the number
        // has to be drawn in advance and passed on to writeOwnUnit.
        long long captain = own ? nextUnitNumber() : 0;
        t.header("SCHIFF", number);
        t.tag("Name", syllableName(2));
        t.tag("Typ", type.name);
        t.tag("Anzahl", 1);
        t.tag("Groesse", type.size);
        if (rnd_.chance(10)) t.tag("Schaden", rnd_.range(1, 60));
        if (own) {
            t.tag("Kapitaen", captain);
            t.tag("Partei", own_.number);
            t.tag("capacity", type.capacity);
            t.tag("cargo", rnd_.range(0, type.capacity));
            t.tag("speed", rnd_.range(2, 6));
        }
        if (!ocean) t.tag("Kueste", rnd_.range(0, 5));
        if (own) writeOwnUnit(t, captain, x, y, "Ozean", 0, number);
    }

    // The caller draws the number first, since buildings and ships may already have named it. Zero
    // for building or ship means that the unit is in none. At the end the unit is remembered for
    // the messages and its persons are added to the faction's total.
    void writeOwnUnit(Text& t, long long number, int x, int y, const std::string& regionName,
                      long long building, long long ship = 0) {
        int persons = rnd_.chance(30) ? 1 : rnd_.range(2, 60);
        std::string name = rnd_.chance(50)
                               ? std::string(rnd_.pick(kFirstNames)) + " " + rnd_.pick(kLastNames)
                               : "Einheit " + base36(number);
        t.header("EINHEIT", number);
        t.tag("Name", name);
        if (rnd_.chance(10)) t.tag("Beschr", "Eine Einheit aus " + regionName + ".");
        if (rnd_.chance(15)) t.tag("gruppe", 100 + rnd_.range(1, 3));
        t.tag("Partei", own_.number);
        t.tag("Anzahl", persons);
        t.tag("Typ", own_.race->plural);
        if (building) t.tag("Burg", building);
        if (ship) t.tag("Schiff", ship);
        if (rnd_.chance(10)) t.tag("bewacht", 1);
        t.tag("Kampfstatus", rnd_.range(0, 5));

        struct Held {
            const Item* item;
            int amount;
        };
        // The items are drawn before they are written because the weight tag comes ahead of the
        // item list and must include them.
        std::vector<Held> held;
        int silver = rnd_.range(0, 100 * persons);
        int items = rnd_.range(0, 4);
        // In hundredths of GE, where each silver coin counts as one. Ten Menschen with 500 silver
        // and 3 Eisen weigh 10000 + 500 + 1500 = 12000. The cast makes the product a long long
        // before it is added up.
        long long weight = static_cast<long long>(persons) * own_.race->weight + silver;
        for (int i = 0; i < items; ++i) {
            const Item& item = rnd_.pick(kItems);
            int amount = rnd_.range(1, persons * 2);
            held.push_back({&item, amount});
            weight += static_cast<long long>(amount) * item.weight;
        }
        t.tag("weight", weight);
        if (rnd_.chance(5)) t.tag("hp", "verwundet");
        t.header("COMMANDS");
        int orders = rnd_.range(0, 4);
        for (int i = 0; i < orders; ++i) t.entry(rnd_.pick(kOrders));
        t.header("TALENTE");
        int skills = rnd_.range(1, 5);
        for (int i = 0; i < skills; ++i) {
            int level = rnd_.range(1, 8);
            // Thirty days per person times the sum of the levels up to this one: ten persons at
            // level 3 have 30 * 10 * 6 = 1800 days. One of level and level + 1 is even, so the
            // division by 2 loses nothing.
            t.skill(rnd_.pick(kSkills), 30LL * persons * level * (level + 1) / 2, level);
        }
        t.header("GEGENSTAENDE");
        if (silver) t.tag("Silber", silver);
        for (const Held& h : held) t.tag(h.item->name, h.amount);

        // The messages are written only after all regions, so no reference into this vector is in
        // use while it grows.
        ownUnits_.push_back({number, name, x, y, regionName, persons});
        ownPersons_ += persons;
    }

    // Writes only what an observer sees: no orders, skills or weight, and items just for about
    // half of the units. The race comes from the faction, so all units of one faction are of the
    // same race.
    void writeForeignUnit(Text& t, long long number, long long building) {
        const Faction& f = others_[rnd_.next() % others_.size()];
        t.header("EINHEIT", number);
        t.tag("Name", "Einheit " + base36(number));
        t.tag("Partei", f.number);
        t.tag("Anzahl", rnd_.range(1, 40));
        t.tag("Typ", f.race->plural);
        if (building) t.tag("Burg", building);
        if (rnd_.chance(20)) t.tag("bewacht", 1);
        if (rnd_.chance(50)) {
            t.header("GEGENSTAENDE");
            int n = rnd_.range(1, 3);
            for (int i = 0; i < n; ++i) t.tag(rnd_.pick(kForeignItems), rnd_.range(1, 20));
        }
    }

    Random rnd_;
    size_t target_;
    Faction own_;
    std::vector<Faction> others_;
    std::vector<OwnUnit> ownUnits_;
    long long ownPersons_ = 0;
    // The counters hold the number given out last and are raised before use, so the first unit
    // gets at least 10001. Units, buildings, ships and messages count separately.
    long long unitNumber_ = 10000;
    long long buildingNumber_ = 5000;
    long long shipNumber_ = 3000;
    long long messageNumber_ = 100000000;
};

// The whole text must be a number: "0.5" passes, while "12MB" stops at the M and an empty text
// moves end nowhere. The range test also turns down infinity and NaN, because comparisons with NaN
// are false. On failure out may have been overwritten.
bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0 && out <= 4096;
}

}  // namespace

// Returns 2 for wrong arguments, 1 if the file cannot be written and 0 on success.
int main(int argc, char** argv) {
    double megabytes = 0;
    // The number of arguments is tested first, so argv[1] is read only when it exists.
    if (argc < 3 || argc > 4 || !parseNumber(argv[1], megabytes)) {
        std::cerr << "Aufruf: " << (argc > 0 ? argv[0] : "bench_generate_report")
                  << " <Megabytes (bis 4096)> <Ausgabedatei> [Startwert]\n";
        return 2;
    }
    uint64_t seed = 1;
    if (argc == 4) {
        char* end = nullptr;
        seed = std::strtoull(argv[3], &end, 10);
        // As with the size, digits must be present and nothing may follow them. Without this
        // argument the seed stays 1.
        if (end == argv[3] || *end != '\0') {
            std::cerr << "Startwert muss eine Zahl sein: " << argv[3] << "\n";
            return 2;
        }
    }
    // Fractions of a megabyte are allowed: 0.5 gives 524288 bytes.
    auto target = static_cast<size_t>(megabytes * 1024 * 1024);
    std::string report = Generator(seed, target).run();
    // Binary mode keeps Windows from turning each line feed into two bytes, which would make the
    // file differ between machines.
    std::ofstream out(argv[2], std::ios::binary);
    out.write(report.data(), static_cast<std::streamsize>(report.size()));
    // Closing flushes the buffer, so a full disk may show up only here. A failed open or write
    // also leaves its mark on the stream, and the single test afterwards covers all three.
    out.close();
    if (!out) {
        std::cerr << "Kann nicht schreiben: " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
