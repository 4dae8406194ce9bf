// The report loader; see report_loader.h.
//
// One LoaderRun walks one file. The top level of a report is a flat list of
// blocks whose meaning depends on what came before (an "ALLIANZ" block
// belongs to the faction or group block before it, "MESSAGE" blocks after a
// "BATTLE" header are battle messages), so the run keeps that context in a
// few members and every block handler leaves the reader on the first record
// it did not consume. From the first region header on, the region reader
// reads the rest of the file; the run only completes the report afterwards.
//
// Tags and the headers "VERSION", "OPTIONEN" are compared with namesEqual
// because old reports and hand-edited files vary their spelling; the other
// header names are the server's fixed block names and are compared exactly.
#include "report/report_loader.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "block/hierarchy.h"
#include "block/lasting.h"
#include "block/report_reader.h"
#include "config/config_file.h"
#include "config/config_paths.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/message.h"
#include "report/message_places.h"
#include "report/number_index.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/report.h"
#include "rules/building_type_text.h"
#include "rules/rule_tables.h"
#include "text/latin1.h"
#include "text/names.h"
#include "text/number_text.h"
#include "text/regex.h"

namespace tavelin {
namespace {

struct LoaderState {
    int32_t highestVersion = 0;
    int32_t highestTurn = 0;
    std::map<int32_t, std::shared_ptr<CPartei>> factions;
    std::map<int32_t, std::shared_ptr<CPartei>> groups;
    std::set<std::string> givenWarnings;  // about configuration files
};

// Lasting: the tables hold messages' and reports' neighbours, which may be
// destroyed by other static tables at exit.
LoaderState& state() {
    static Lasting<LoaderState> s;
    return s.get();
}

bool tagNamed(const CReportReader& reader, std::string_view tag) {
    return !reader.tag().empty() && namesEqual(reader.tag(), tag);
}

void addFlag(Switch s) { settings().switches.add(s); }
void removeFlag(Switch s) { settings().switches.remove(s); }

// A text-message list header and its category.
int textListCategory(std::string_view header) {
    if (header == "EREIGNISSE") return 1;
    if (header == "HANDEL") return 2;
    if (header == "EINKOMMEN") return 3;
    if (header == "MELDUNGEN" || header == "PRODUKTION" || header == "BEWEGUNGEN") return 0;
    return -1;
}

bool isRegionHeader(std::string_view header) {
    return header == "REGION" || header == "DURCHREISEREGION" || header == "SPEZIALREGION";
}

// The integer of an attribute; 0 when it is missing or no number.
int32_t intAttribute(const CBlockBase& block, AttributeKey key) {
    AttributeView v = block.findAttribute(key);
    return v && v->isNumber() ? v->intPart() : 0;
}
int32_t intAttribute(const CBlockBase& block, std::string_view key) {
    return intAttribute(block, findAttributeKey(key));
}

// An attribute that may hold coordinates: "key" and the further numbers
// "key:1", "key:2" of a number line. Interned once, because every message
// of a report is asked for them.
struct CoordinateKey {
    explicit CoordinateKey(std::string_view name)
        : key(internAttributeKey(name)),
          second(internAttributeKey(std::string(name) + ":1")),
          third(internAttributeKey(std::string(name) + ":2")) {}
    AttributeKey key, second, third;
};

// The attribute keys the loader reads from messages.
struct MessageKeys {
    AttributeKey type = internAttributeKey("type");
    AttributeKey from = internAttributeKey("from");
    AttributeKey unit = internAttributeKey("unit");
    AttributeKey building = internAttributeKey("building");
    AttributeKey used = internAttributeKey("_used");
    AttributeKey units[4] = {unit, internAttributeKey("target"), internAttributeKey("teacher"),
                             internAttributeKey("student")};
    CoordinateKey region{"region"};
    CoordinateKey places[3] = {region, CoordinateKey("start"), CoordinateKey("end")};
};

const MessageKeys& messageKeys() {
    static const MessageKeys keys;
    return keys;
}

// Coordinates of a message attribute: an integer triple "key", "key:1",
// "key:2", or a text "x,y[,z]". False when the attribute is missing or
// empty, or a text that holds no coordinates.
bool coordinatesOf(const CBlockBase& message, const CoordinateKey& key, Coordinates& c) {
    AttributeView v = message.findAttribute(key.key);
    if (!v || v->isNone()) return false;
    if (v->isNumber()) {
        c = {v->intPart(), intAttribute(message, key.second), intAttribute(message, key.third)};
        return true;
    }
    if (v->isString()) return !v->str().empty() && parseCoordinateText(v->str(), c);
    return false;
}

// A number written in `base` (2-36, letters in either case); false for an
// empty text or a character that is no digit of the base.
bool parseNumberInBase(std::string_view text, int base, int32_t& out) {
    if (text.empty() || text.size() > 12) return false;
    int64_t value = 0;
    for (char ch : text) {
        int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'a' && ch <= 'z') digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'Z') digit = ch - 'A' + 10;
        else return false;
        if (digit >= base) return false;
        value = value * base + digit;
        if (value > INT32_MAX) return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

// --- the money flow of faction messages ---------------------------------------

struct MoneyRule {
    int32_t type;
    bool fromFaction;     // the amount comes from the faction in "from"
    const char* amount;   // the attribute with the amount
    int sign;
};

// The message types about silver that the game used up to turn 226, and
// those it used from turn 227 on (one of them only in turn 227, one from 228).
const MoneyRule* moneyRule(int32_t turn, int32_t type) {
    static const MoneyRule kOld[] = {
        {364, false, "money", -1},
        {2097, false, "amount", +1},
        {9386, true, "amount", +1},
        {24543, false, "cost", -1},
    };
    static const MoneyRule kTurn227 = {-1376149197, false, "amount", +1};
    static const MoneyRule kNew[] = {
        {170076, false, "money", -1},
        {443066738, false, "cost", -1},
        {1682429624, true, "amount", +1},
    };
    static const MoneyRule kFrom228 = {771334452, false, "amount", +1};
    if (turn <= 226) {
        for (const MoneyRule& r : kOld)
            if (r.type == type) return &r;
        return nullptr;
    }
    if (turn == 227 && type == kTurn227.type) return &kTurn227;
    if (turn >= 228 && type == kFrom228.type) return &kFrom228;
    for (const MoneyRule& r : kNew)
        if (r.type == type) return &r;
    return nullptr;
}

// --- one loader run -------------------------------------------------------------

class LoaderRun {
public:
    LoaderRun(CReport& report, CReportReader& reader) : report_(report), reader_(reader) {}

    void run() {
        setActiveRulesPath(report_.configPath);
        reader_.advance();
        if (reader_.atEnd()) return;  // no line: nothing is loaded
        while (!reader_.atEnd() && !inRegions_) {
            if (reader_.isHeader()) handleHeader();
            else handleTopLevelTag();
        }
        if (inRegions_) readRegions();
        complete();
    }

private:
    // --- dispatch -----------------------------------------------------------

    void handleHeader() {
        const std::string_view name = reader_.name();
        if (++headerCount_ == 2) {
            if (!rulesSelected_) selectRules();
            loadKnownTags(report_.configPath);
        }
        if (!namesEqual(name, "MESSAGE")) battle_ = false;

        if (namesEqual(name, "VERSION")) return readVersion();
        if (namesEqual(name, "OPTIONEN")) return readOptions();
        if (name == "PARTEI" || name == "ALLIANZ") return readFactionBlock(name == "PARTEI");
        if (name == "GRUPPE") return readGroup();
        if (name == "ADRESSEN") return readAddressList('-');
        if (name == "ALLIIERTE") return readAddressList('+');
        if (name == "MESSAGE") return readMessage();
        if (name == "BATTLE") return readBattle();
        if (name == "ZAUBER" || name == "TRAENKE" || name == "BATTLESPEC") return skipTagLines();
        if (int category = textListCategory(name); category >= 0) return readTextList(category);
        if (isRegionHeader(name)) {
            inRegions_ = true;
            settleOwnFaction();
            return;
        }
        // An unknown top-level block: kept when the hierarchy expects it at
        // the top, else only its header is dropped.
        if (isKnownChild("VERSION", name)) report_.addGenericSubBlock(reader_);
        else reader_.advance();
    }

    // --- the report header block --------------------------------------------

    void readVersion() {
        int32_t n = reader_.first();
        int32_t& highest = state().highestVersion;
        report_.version = n;
        if (n < 20 && n > highest + 1) {
            report_.gameName = "Empiria";
            report_.gameKnown = true;
        }
        if (n >= 29) addFlag(Switch::HexCoordinates);
        if (n >= 32) {
            addFlag(Switch::Base36Units);
            report_.unitBase = 36;
        }
        if (n >= 49) {
            addFlag(Switch::ModernReport);
            setAllBases(36);
        }
        if (n >= 57) addFlag(Switch::Report57);
        if (n >= 59) addFlag(Switch::Report59);
        if (n < 50 && n > highest + 1) setCastleStageFromSize(true);
        highest = std::max(highest, n);
        reader_.advance();
    }

    void setAllBases(int32_t base) {
        report_.unitBase = report_.factionBase = report_.buildingBase = base;
    }

    void handleTopLevelTag() {
        const CReportReader& r = reader_;
        bool number = r.isNumbers();
        bool text = r.isString();
        if (text && tagNamed(r, "charset")) {
            if (namesEqual(r.name(), "utf-8") || namesEqual(r.name(), "utf8")) {
                report_.utf8 = true;
                reader_.setDecodeUtf8(true);
            }
        } else if (text && tagNamed(r, "Spiel")) {
            nameGame(std::string(r.name()));
        } else if (number && tagNamed(r, "noskillpoints")) {
            if (r.first() != 0 && !on(Switch::QuantisedSkillPoints)) addFlag(Switch::NoSkillPoints);
            report_.storeRecord(r);
        } else if (text && tagNamed(r, "Konfiguration")) {
            report_.configurationName = r.name();
        } else if (number && tagNamed(r, "Basis")) {
            report_.unitBase = r.first();
            if (r.first() != 36) removeFlag(Switch::Base36Units);
        } else if (text && tagNamed(r, "Koordinaten")) {
            if (!namesEqual(r.name(), "Hex")) removeFlag(Switch::HexCoordinates);
        } else if (number && tagNamed(r, "Runde")) {
            report_.turn = r.first();
            state().highestTurn = std::max(state().highestTurn, r.first());
            if (r.first() > 207 && playsEressea(report_.gameName)) {
                addFlag(Switch::ModernReport);
                setAllBases(36);
            }
        } else if (number && tagNamed(r, "Zeitalter")) {
            report_.age = r.first();
            if (rulesSelected_) selectRules();
        } else if (text && tagNamed(r, "mailcmd")) {
            readMailCommand(r.name());
            report_.storeRecord(r);
        } else if (number && tagNamed(r, "reportowner")) {
            reportOwner_ = r.first();
            report_.storeRecord(r);
        } else {
            report_.storeRecord(r);
        }
        reader_.advance();
    }

    // "Spiel": the game decides the bases and the configuration file.
    void nameGame(const std::string& game) {
        report_.gameName = game;
        report_.gameKnown = true;
        if (!playsEressea(game)) {
            removeFlag(Switch::ModernReport);
            report_.factionBase = report_.buildingBase = 10;
        }
        selectRules();
    }

    // The game whose rules apply. E3 is played with Eressea's server, which
    // names the game "Eressea" and tells the age by "Zeitalter" and the mail
    // subject ("ERESSEA 3 BEFEHLE"); older E3 servers named it "E3".
    std::string rulesGame() const {
        if (!report_.gameKnown) return {};
        if (namesEqual(report_.gameName, "eressea") && (report_.age == 3 || thirdAgeMail_))
            return "E3";
        return report_.gameName;
    }

    // Points the report's configuration to the file of its game. A game
    // without a file of its own (or a report that names none) is read with
    // Eressea's rules rather than with none, which would simulate every
    // terrain and miss every chapter.
    void selectRules() {
        const std::string game = rulesGame();
        const std::string key = gameConfigurationKey(game);
        if (rulesSelected_ && key == selectedKey_) return;
        rulesSelected_ = true;
        selectedKey_ = key;
        const std::string start = report_.configPath;
        GameConfiguration found;
        if (!key.empty()) found = gameConfigurationPath(start, game);
        if (!found.readable) {
            GameConfiguration fallback = gameConfigurationPath(start, "Eressea");
            if (fallback.readable) {
                if (key.empty())
                    warnOnce(
                        formatText("Warnung: Der Report nennt kein Spiel, es gelten die Regeln "
                                   "aus '%s'.",
                                   fallback.path.c_str()));
                else
                    warnOnce(
                        formatText("Warnung: Keine Konfigurationsdatei '%s' fuer das Spiel "
                                   "'%s', es gelten die Regeln aus '%s'.",
                                   found.path.c_str(), game.c_str(), fallback.path.c_str()));
                found = fallback;
            } else if (key.empty()) {
                return;  // nothing better than the configuration path
            }
        }
        report_.configPath = found.path;
        if (found.readable) setConfigurationPath(found.path);
        setActiveRulesPath(report_.configPath);
        loadKnownTags(report_.configPath);
    }

    static void warnOnce(const std::string& text) {
        if (state().givenWarnings.insert(text).second) report(text);
    }

    // "mailcmd": the subject of the order mail names the game and its age.
    void readMailCommand(std::string_view subject) {
        const std::string lower = latin1::toLower(subject);
        if (lower.starts_with("eressea 3 ") || lower.starts_with("e3 ") || lower == "e3")
            thirdAgeMail_ = true;
        if (rulesSelected_) selectRules();
    }

    // --- lists ---------------------------------------------------------------

    void readOptions() {
        while (reader_.advance() && !reader_.isHeader()) {
            bool set = reader_.isNumbers() && reader_.first() != 0;
            report_.options.push_back((set ? "+" : "-") + std::string(reader_.tag()));
        }
    }

    // A line that does not end a sentence continues on the next line (the
    // server breaks long texts once).
    void readTextList(int category) {
        reader_.advance();
        while (!reader_.atEnd() && reader_.isString()) {
            std::string text(reader_.name());
            reader_.advance();
            if (!text.empty() && text.back() != '.' && text.back() != '!' && !reader_.atEnd() &&
                reader_.isString()) {
                text += ' ';
                text += reader_.name();
                reader_.advance();
            }
            report_.textMessages.push_back({category, std::move(text)});
        }
    }

    void skipTagLines() {
        while (reader_.advance() && !reader_.isHeader()) {
        }
    }

    // --- factions ----------------------------------------------------------------

    std::shared_ptr<CPartei> reportFaction(int32_t number, bool withTurn) {
        auto& slot = report_.factions[number];
        if (!slot) {
            slot = std::make_shared<CPartei>(number);
            slot->setAttribute("Nummer", CValue(number));
            if (withTurn) slot->setAttribute("Runde", CValue(report_.turn));
        }
        return slot;
    }

    void enterGlobalFaction(const std::shared_ptr<CPartei>& faction, int32_t number) {
        auto& slot = state().factions[number];
        if (!slot || intAttribute(*slot, "Runde") < report_.turn) slot = faction;
    }

    // "ADRESSEN" and "ALLIIERTE": factions with their names.
    void readAddressList(char prefix) {
        std::shared_ptr<CPartei> current;
        int32_t pendingNumber = -1;
        std::optional<std::string> pendingName;
        while (reader_.advance() && !reader_.isHeader()) {
            if (current) current->storeRecord(reader_);
            if (reader_.isNumbers() && tagNamed(reader_, "Partei")) {
                current = reportFaction(reader_.first(), false);
                pendingNumber = reader_.first();
            } else if (reader_.isString() && tagNamed(reader_, "Parteiname")) {
                pendingName = reader_.name();
            }
            if (pendingNumber >= 0 && pendingName) {
                registerName(pendingNumber, prefix + *pendingName);
                pendingNumber = -1;
                pendingName.reset();
            }
        }
    }

    // What one "PARTEI" block says about the faction; the report takes it
    // over when the block is the authorised one.
    struct FactionBlock {
        std::optional<std::string> name;
        int32_t recruitingCost, persons, points, averagePoints, turn;
        std::string password;
        bool authorised = false;
        bool quietAuthorised = false;  // only "Magiegebiet"
    };

    void readFactionBlock(bool isParteiBlock) {
        const int32_t number = reader_.first();
        std::shared_ptr<CPartei> faction = reportFaction(number, true);
        enterGlobalFaction(faction, number);

        char prefix = '+';
        if (isParteiBlock) {
            groupContext_.reset();
            factionContext_ = faction;
            prefix = '-';
            if (authCounter_ == 1) authCounter_ = 2;
        }
        const int32_t pendingNumber = number;

        FactionBlock block{{}, report_.recruitingCost, report_.persons, report_.points,
                           report_.averagePoints, report_.turn, report_.password};
        while (reader_.advance() && !reader_.isHeader()) {
            const CReportReader& r = reader_;
            if (factionContext_) faction->storeRecord(r);
            bool num = r.isNumbers();
            bool text = r.isString();
            if (num && tagNamed(r, "status")) {
                if (report_.turn >= state().highestTurn) {
                    CPartei* holder = factionContext_ ? factionContext_.get() : groupContext_.get();
                    if (holder) holder->allianceStatus[pendingNumber] = r.first();
                }
            } else if (num && tagNamed(r, "Rekrutierungskosten")) {
                block.recruitingCost = r.first();
            } else if (num && tagNamed(r, "Anzahl Personen")) {
                block.persons = r.first();
            } else if (text && tagNamed(r, "Passwort")) {
                block.password = r.name();
                prefix = '+';
                markAuthorised(block, number, false);
            } else if (num && tagNamed(r, "Punkte")) {
                if (report_.points < 1) {
                    block.points = r.first();
                    markAuthorised(block, number, false);
                }
            } else if (num && tagNamed(r, "Punktedurchschnitt")) {
                block.averagePoints = r.first();
                markAuthorised(block, number, false);
            } else if (num && tagNamed(r, "Runde")) {
                block.turn = report_.turn != 0 ? report_.turn : r.first();
            } else if (text && tagNamed(r, "Parteiname")) {
                block.name = r.name();
            } else if (text && tagNamed(r, "Magiegebiet")) {
                markAuthorised(block, number, true);
            }
        }

        if (isParteiBlock && authCounter_ == 1 && authorisedFaction_ == number) takeOver(number, block);
        if (isParteiBlock && !authorisedFaction_) unauthorisedBlocks_.emplace(number, block);
        if (pendingNumber >= 0 && block.name) registerName(pendingNumber, prefix + *block.name);
    }

    // Only one faction of a report is the report's own: the first block that
    // shows the faction's private data. A second one is reported (once per
    // faction) and ignored.
    void markAuthorised(FactionBlock& block, int32_t number, bool quiet) {
        if (block.authorised) return;
        block.authorised = true;
        block.quietAuthorised = quiet;
        if (!authorisedFaction_) {
            authorisedFaction_ = number;
            authCounter_ = 1;
            return;
        }
        if (*authorisedFaction_ == number) return;
        if (authCounter_ < 2) authCounter_ = 2;
        if (quiet || !warnedFactions_.insert(number).second) return;
        report(formatText("Line %d, Warnung: Mehr als eine authorisierte Partei! Ignoriere %s",
                          reader_.lineNumber(), numberText(number, report_.factionBase).c_str()));
    }

    void takeOver(int32_t number, const FactionBlock& block) {
        report_.factionNumber = number;
        if (block.name) report_.factionName = *block.name;
        report_.recruitingCost = block.recruitingCost;
        report_.persons = block.persons;
        report_.password = block.password;
        report_.points = block.points;
        report_.averagePoints = block.averagePoints;
        report_.turn = block.turn;
    }

    void readGroup() {
        const int32_t number = reader_.first();
        auto& slot = state().groups[number];
        if (!slot) {
            slot = std::make_shared<CPartei>(number);
            slot->setAttribute("Nummer", CValue(number));
        }
        factionContext_.reset();
        groupContext_ = slot;
        while (reader_.advance() && !reader_.isHeader()) slot->storeRecord(reader_);
    }

    // "+" marks the own faction, allies and factions with a password, "-"
    // the others; a "+" entry is never overwritten.
    void registerName(int32_t number, std::string text) {
        auto& entry = report_.factionNames[number];
        if (entry.empty() || entry[0] == '-') entry = std::move(text);
    }

    // --- messages and battles -----------------------------------------------

    void readMessage() {
        auto message = std::make_shared<CMessage>(reader_, report_.turn);
        shiftMessagePlaces(*message, report_.offsetX, report_.offsetY);
        if (battle_) {
            const CoordinateKey& place = messageKeys().region;
            AttributeView region = message->findAttribute(place.key);
            if (!region || region->isNone() || (region->isString() && region->str().empty())) {
                message->setAttribute(place.key, battleAt_.x);
                message->setAttribute(place.second, battleAt_.y);
                message->setAttribute(place.third, battleAt_.z);
            }
        }
        report_.messages.push_back(std::move(message));
    }

    void addMoneyFlow(const CMessage& message) {
        const MessageKeys& keys = messageKeys();
        const MoneyRule* rule = moneyRule(report_.turn, intAttribute(message, keys.type));
        if (!rule) return;
        int64_t amount = static_cast<int64_t>(rule->sign) * intAttribute(message, rule->amount);
        if (amount == 0) return;
        if (rule->fromFaction && intAttribute(message, keys.from) == report_.factionNumber) amount = -amount;
        amount = std::clamp<int64_t>(amount, -INT32_MAX, INT32_MAX);
        if (amount < 0) report_.expenses = saturatingAdd(report_.expenses, -amount);
        else report_.income = saturatingAdd(report_.income, amount);

        MoneyFlow flow;
        flow.unit = intAttribute(message, keys.unit);
        flow.building = intAttribute(message, keys.building);
        Coordinates c;
        if (coordinatesOf(message, keys.region, c)) {
            flow.x = c.x;
            flow.y = c.y;
            flow.z = c.z;
        }
        flow.amount = static_cast<int32_t>(amount);
        report_.moneyFlow.push_back(flow);
    }

    static int32_t saturatingAdd(int32_t total, int64_t add) {
        return static_cast<int32_t>(std::min<int64_t>(INT32_MAX, total + add));
    }

    void readBattle() {
        battle_ = true;
        battleAt_ = {boundedCoordinate(int64_t{reader_.first()} + report_.offsetX),
                     boundedCoordinate(int64_t{reader_.second()} + report_.offsetY),
                     reader_.third()};
        auto marker = std::make_shared<CMessage>(report_.turn);
        marker->setAttribute("region", CValue(battleAt_.x));
        marker->setAttribute("region:1", CValue(battleAt_.y));
        marker->setAttribute("region:2", CValue(battleAt_.z));
        marker->setAttribute("type", CValue(-1));
        report_.messages.push_back(std::move(marker));
        while (reader_.advance() && !(reader_.isHeader() && namesEqual(reader_.name(), "MESSAGE"))) {
        }
    }

    // --- regions -------------------------------------------------------------------

    void readRegions() {
        auto endOfGlobal = std::make_shared<CMessage>(report_.turn);
        endOfGlobal->setAttribute("type", CValue(-2));
        report_.messages.push_back(std::move(endOfGlobal));
        int32_t index = 0;
        while (!reader_.atEnd()) {
            if (reader_.isHeader() && isRegionHeader(reader_.name())) {
                report_.regions().expect({reader_.first(), reader_.second(), reader_.third()});
                auto region = std::make_unique<CRegion>(reader_, report_.regions(), report_.turn, index++);
                report_.regions().add(std::move(region));
            } else {
                reader_.advance();
            }
        }
    }

    // --- end of file -------------------------------------------------------------

    // A report whose faction blocks show no private data (current reports
    // carry no password, and a faction may have no points or magic school
    // yet) still names its faction in "reportowner". The own faction counts
    // as a friend ("+") wherever factions are listed.
    void settleOwnFaction() {
        if (ownFactionSettled_) return;
        ownFactionSettled_ = true;
        if (!authorisedFaction_ && reportOwner_) {
            auto block = unauthorisedBlocks_.find(*reportOwner_);
            if (block != unauthorisedBlocks_.end())
                takeOver(*reportOwner_, block->second);
            else
                report_.factionNumber = *reportOwner_;
        }
        if (report_.factionNumber < 0) return;
        std::string& entry = report_.factionNames[report_.factionNumber];
        if (!entry.empty() && entry[0] == '-') entry[0] = '+';
    }

    void complete() {
        if (!rulesSelected_) selectRules();
        settleOwnFaction();
        addPseudoMessageTypes();
        attachMessages();
        attachTextMessages();
        readConfigurationOptions();
        if (report_.password.empty()) report_.password = settings().password;
        report_.loaded = true;
    }

    void addPseudoMessageTypes() {
        if (report_.messageTypeFormat == 2) {
            report_.messageTypeTexts[-1] = "\"In $region($region) fand ein Kampf statt.\"";
            report_.messageTypeTexts[-2] = "\"Ende der globalen Nachrichten.\"";
        } else {
            report_.messageTypeTexts[-1] = "In {region} fand ein Kampf statt.";
            report_.messageTypeTexts[-2] = "Ende der globalen Nachrichten.";
        }
        report_.messageTypeSections[-1] = "battle";
        report_.messageTypeSections[-2] = "dummy";
    }

    // A unit of the own faction by number, or nullptr. The report's unit
    // table answers directly: nearly every unit a message names is an own
    // unit, whose record the attachment reads anyway, so checking its
    // faction costs no extra wait, while a table of the own units would
    // first have to read every unit of the report.
    CEinheit* ownUnit(int32_t number) const {
        if (number == 0) return nullptr;
        const auto it = report_.units.find(number);
        if (it == report_.units.end()) return nullptr;
        CEinheit* unit = it->second;
        return unit && unit->faction == report_.factionNumber ? unit : nullptr;
    }

    // Messages go to the own units they name; a message that names none goes
    // to the regions it names. Their money flow is taken on the way.
    //
    // The units a message names lie anywhere in memory, and finding one is a
    // chain of waits: the hash slot, the table entry, the unit. One message
    // at a time, each wait is paid in full; so the pass reads the numbers a
    // message names some messages ahead and asks for one step of the chain
    // per distance, and by the time it reaches a message its units are at
    // hand.
    void attachMessages() {
        const MessageKeys& keys = messageKeys();
        const auto& messages = report_.messages;
        const auto& units = report_.units;
        constexpr size_t kSlotAhead = 12, kEntryAhead = 8, kUnitAhead = 4;
        constexpr size_t kRing = 16;  // more than kSlotAhead
        int32_t named[kRing][4];
        auto gather = [&](size_t i) {
            int32_t* numbers = named[i % kRing];
            for (size_t k = 0; k < 4; ++k) {
                numbers[k] = intAttribute(*messages[i], keys.units[k]);
                if (numbers[k] != 0) units.prefetchSlot(numbers[k]);
            }
        };
        const size_t count = messages.size();
        for (size_t i = 0; i < count && i < kSlotAhead; ++i) gather(i);
        for (size_t i = 0; i < count; ++i) {
            if (i + kSlotAhead < count) gather(i + kSlotAhead);
            if (i + kEntryAhead < count)
                for (int32_t number : named[(i + kEntryAhead) % kRing])
                    if (number != 0) units.prefetchEntry(number);
            if (i + kUnitAhead < count)
                for (int32_t number : named[(i + kUnitAhead) % kRing]) {
                    if (number == 0) continue;
                    const auto it = units.find(number);
                    if (it != units.end() && it->second) __builtin_prefetch(&it->second->faction);
                }
            // The money flow of every message, while it is at hand: the
            // game writes messages about silver beside the faction and
            // inside the regions.
            addMoneyFlow(*messages[i]);
            attachMessage(messages[i], named[i % kRing]);
        }
    }

    void attachMessage(const std::shared_ptr<CMessage>& message, const int32_t (&numbers)[4]) {
        const MessageKeys& keys = messageKeys();
        bool used = false;
        CEinheit* previous = nullptr;
        for (int32_t number : numbers) {
            CEinheit* unit = ownUnit(number);
            // A message that names one unit twice (a unit teaching itself)
            // is listed once.
            if (!unit || unit == previous) continue;
            unit->messages.push_back(message);
            previous = unit;
            used = true;
        }
        if (!used) {
            CRegion* previousRegion = nullptr;
            for (const CoordinateKey& key : keys.places) {
                Coordinates c;
                if (!coordinatesOf(*message, key, c)) continue;
                CRegion* region = report_.regions().at(c);
                if (!region || region == previousRegion) continue;
                region->messages.push_back(message);
                previousRegion = region;
                used = true;
            }
        }
        if (used) message->setAttribute(keys.used, 1);
    }

    // Text messages name units as "Name (abc)" and regions as "(x,y)".
    void attachTextMessages() {
        const int base = on(Switch::Base36Units) ? 36 : 10;
        for (const TextMessage& entry : report_.textMessages) {
            const std::string& text = entry.text;
            bool taken = false;
            int32_t firstNumber = 0;
            bool haveFirst = false;
            size_t from = 0;
            for (int tries = 0; tries < 2; ++tries) {
                std::string_view group;
                if (!nextGroup(text, from, false, group)) break;
                int32_t number;
                if (!parseNumberInBase(group, base, number)) continue;
                if (haveFirst && number == firstNumber) continue;
                haveFirst = true;
                firstNumber = number;
                if (CEinheit* unit = ownUnit(number)) {
                    unit->textMessages.push_back(text);
                    taken = true;
                }
            }
            if (taken) continue;
            std::string_view group;
            size_t start = 0;
            Coordinates c;
            if (nextGroup(text, start, true, group) && parseCoordinateText(group, c)) {
                c.x = boundedCoordinate(int64_t{c.x} + report_.offsetX);
                c.y = boundedCoordinate(int64_t{c.y} + report_.offsetY);
                if (CRegion* region = report_.regions().at(c)) region->textMessages.push_back(text);
            }
        }
    }

    // The next "(...)" group at or after `from` whose contents hold a comma
    // (withComma) or hold none; `from` moves past it.
    static bool nextGroup(const std::string& text, size_t& from, bool withComma, std::string_view& group) {
        while (from < text.size()) {
            size_t open = text.find('(', from);
            if (open == std::string::npos) break;
            size_t close = text.find(')', open + 1);
            if (close == std::string::npos) break;
            std::string_view inside(text.data() + open + 1, close - open - 1);
            from = close + 1;
            if ((inside.find(',') != std::string_view::npos) == withComma) {
                group = inside;
                return true;
            }
        }
        from = text.size();
        return false;
    }

    // Chapter "Options" of the game configuration: number bases and the
    // password of the faction line.
    void readConfigurationOptions() {
        CConfigFile config(report_.configPath);
        Regex unitBase("EBase\\s*=\\s*");
        Regex factionBase("PBase\\s*=\\s*");
        Regex buildingBase("BBase\\s*=\\s*");
        Regex wage("Lohn\\s*=\\s*");
        Regex password("Passwor[dt](" + numberText(report_.factionNumber, report_.factionBase) +
                       ")?\\s*=\\s*");
        for (uint64_t n = 1; config.findEntry("Options", n, false); ++n) {
            std::string entry = config.text(0);
            if (takeBase(unitBase, entry, report_.unitBase)) continue;
            if (takeBase(factionBase, entry, report_.factionBase)) continue;
            if (takeBase(buildingBase, entry, report_.buildingBase)) continue;
            if (wage.match(entry)) {
                const std::string value = std::string(wage.prefix()) + std::string(wage.suffix());
                report_.wageIsRaceUpkeep = namesEqual(value, "Unterhalt");
                continue;
            }
            if (!report_.password.empty() || !settings().password.empty()) continue;
            if (!password.match(entry)) continue;
            std::string value = std::string(password.prefix()) + std::string(password.suffix());
            if (!value.empty() && value.front() == '"') {
                value.erase(0, 1);
                if (!value.empty() && value.back() == '"') value.pop_back();
            }
            report_.password = std::move(value);
        }
    }

    static bool takeBase(Regex& pattern, const std::string& entry, int32_t& base) {
        if (!pattern.match(entry)) return false;
        std::string rest = std::string(pattern.prefix()) + std::string(pattern.suffix());
        int32_t value = leadingInteger(rest);
        if (value >= 2 && value <= 36) base = value;
        return true;
    }

    // atoi without its undefined overflow.
    static int32_t leadingInteger(std::string_view text) {
        return readDecimal(text, 0, LeadingSpace::Blanks).value;
    }

    CReport& report_;
    CReportReader& reader_;
    int headerCount_ = 0;
    bool inRegions_ = false;
    bool battle_ = false;
    Coordinates battleAt_;
    std::shared_ptr<CPartei> factionContext_;
    std::shared_ptr<CPartei> groupContext_;
    std::optional<int32_t> authorisedFaction_;
    int authCounter_ = 0;
    std::set<int32_t> warnedFactions_;
    std::optional<int32_t> reportOwner_;
    std::map<int32_t, FactionBlock> unauthorisedBlocks_;
    bool ownFactionSettled_ = false;
    bool rulesSelected_ = false;
    std::string selectedKey_;
    bool thirdAgeMail_ = false;
};

}  // namespace

void load(CReport& report, const std::string& fileName) {
    CReportReader reader(fileName);
    LoaderRun(report, reader).run();
}

void loadText(CReport& report, std::string text) {
    CReportReader reader(inMemoryText, std::move(text));
    LoaderRun(report, reader).run();
}

int32_t highestReportVersion() { return state().highestVersion; }
int32_t highestTurnSeen() { return state().highestTurn; }

const std::map<int32_t, std::shared_ptr<CPartei>>& globalFactions() { return state().factions; }
const std::map<int32_t, std::shared_ptr<CPartei>>& globalGroups() { return state().groups; }

void resetLoaderState() {
    LoaderState& s = state();
    s.highestVersion = 0;
    s.highestTurn = 0;
    s.factions.clear();
    s.groups.clear();
    s.givenWarnings.clear();
}

}  // namespace tavelin
