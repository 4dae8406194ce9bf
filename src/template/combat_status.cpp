// Combat status words and masked silver; see combat_status.h.
//
// Both chapters are small and read once, into plain tables; a missing
// chapter is normal (the built-in words apply) and is not reported.
#include "template/combat_status.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/config_file.h"
#include "output/format.h"
#include "output/settings.h"
#include "rules/rule_tables.h"

namespace tavelin {
namespace {

struct ConfiguredWords {
    bool read = false;
    std::map<int32_t, std::string> status;               // number -> word
    std::vector<std::pair<int32_t, std::string>> masks;  // threshold, name
};

ConfiguredWords& configured() {
    static ConfiguredWords words;
    return words;
}

void readChapters(ConfiguredWords& words) {
    words.read = true;
    const std::string& path = activeRules().path();
    if (path.empty()) return;
    CConfigFile config(path);
    for (uint64_t n = 1; config.findEntry("Kampfstatus", n, false); ++n)
        words.status.emplace(config.integer(1), config.text(0));
    // Name and threshold may stand in either order; the name is the string.
    for (uint64_t n = 1; config.findEntry("SilverMasks", n, false); ++n) {
        if (config.isString(0))
            words.masks.emplace_back(config.integer(1), config.text(0));
        else
            words.masks.emplace_back(config.integer(0), config.text(1));
    }
}

const ConfiguredWords& words() {
    ConfiguredWords& w = configured();
    if (!w.read) readChapters(w);
    return w;
}

const char* builtinWord(int32_t status) {
    static const char* const kOld[] = {"vorne", "hinten", "k\xE4mpft nicht", "flieht"};
    static const char* const kNew[] = {"aggressiv", "vorne",           "hinten",
                                       "defensiv",  "k\xE4mpft nicht", "flieht"};
    if (on(Switch::Report57)) return status >= 0 && status < 6 ? kNew[status] : "unbekannt";
    return status >= 0 && status < 4 ? kOld[status] : "unbekannt";
}

}  // namespace

std::string combatStatusWord(int32_t status) {
    const ConfiguredWords& w = words();
    if (!w.status.empty()) {
        auto it = w.status.find(status);
        return it != w.status.end() ? it->second : "unbekannt";
    }
    return builtinWord(status);
}

std::string maskedSilverText(int32_t silver) {
    const ConfiguredWords& w = words();
    if (w.masks.empty()) return silver >= 5000 ? " Silberkassette" : " Silberbeutel";
    std::string text;
    for (const auto& [threshold, name] : w.masks) {
        if (threshold <= 0 || silver < threshold) continue;
        if (!text.empty()) text += ", ";
        text += formatText("%d %s", silver / threshold, name.c_str());
    }
    return text;
}

void resetCombatStatusWords() {
    configured() = ConfiguredWords();
}

}  // namespace tavelin
