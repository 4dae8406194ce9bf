// The run settings: the switch set and the valued settings of one run.
//
// The settings live at the bottom of the program because every layer reads
// them (the diagnostic reporter tests -wall, the report loader adds its
// report-format flags, the template writer tests nearly everything). The
// driver fills them from the command line; afterwards only the report loader
// changes the report-format flags.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavelin {

// One id per on/off switch, named after what it does; the comment names the
// option that sets it. The last group are the report-format flags that the
// report loader sets.
enum class Switch : int {
    UnitDescriptions,            // -b
    ReportOutput,                // -cr
    DebugMode,                   // -d
    BreakOnScriptError,          // -et
    DeclareVariables,            // -fd
    PersistentComments,          // --fullcom
    AllRegions,                  // --fullregs
    ItemList,                    // -g
    TradeBalance,                // -hb
    MiniMap,                     // -k, -kl, -klp
    MiniMapPrices,               // -kl, -klp
    MiniMapOfferedLuxury,        // -klp
    CompleteMap,                 // -kk
    CompleteMapOfAll,            // --kkall
    WeightSummary,               // -l
    MaterialPool,                // -m
    PauseEachScreen,             // -more
    RegionMessages,              // -n
    NoBattleMessages,            // --no-battle-messages
    NoTemplate,                  // -nv
    ShowPrivateDescriptions,     // -pb
    ProgressDisplay,             // -pi
    MetaInPrivateDescription,    // -pm
    KeepReportOrders,            // -rc
    Restricted,                  // --restricted
    SortByBuildings,             // -sb
    SortRegionsByIsland,         // -si
    CommandersFirst,             // -sk
    SortByPrivateDescription,    // -sp
    SortBySkills,                // -st
    StripDuplicateDescriptions,  // --strip-duplicate-descr
    SkillList,                   // -t, -td
    SkillChanges,                // -td
    QuantisedSkillPoints,        // -ts
    ForeignUnits,                // -u
    ForeignUnitsVerbose,         // -uv
    FactionOverview,             // -up
    ForeignUnitsInPlace,         // -us
    OnlyNewForeignUnits,         // -un
    NoUnitBlocks,                // -uq
    Version2Warnings,            // --version2
    NoWarnings,                  // -wall
    WarnOnce,                    // -wfirst
    NoUnknownTagWarnings,        // -ws
    MapWithTurnInfo,             // --mapr
    CommentedTemplate,           // on by default, removed by -nrzv
    NoConsole,                   // neither stdout nor stderr is a terminal
    // Report-format flags (set and cleared by the report loader only).
    HexCoordinates, Base36Units, ModernReport, Report57, Report59, NoSkillPoints,
    Count
};

class SwitchSet {
public:
    bool on(Switch s) const { return bits_.test(static_cast<size_t>(s)); }
    void add(Switch s) { bits_.set(static_cast<size_t>(s)); }
    void remove(Switch s) { bits_.reset(static_cast<size_t>(s)); }
    void clear() { bits_.reset(); }

private:
    std::bitset<static_cast<size_t>(Switch::Count)> bits_;
};

struct RunSettings {
    SwitchSet switches;

    int infoLineWidth = 100;               // -w
    int orderLineWidth = 100;              // -wc, else the info width
    int32_t containerLimit = 2147483647;   // -cl
    int passCount = 0;                     // -mi
    std::optional<long> runtimeLimit;      // --limit-runtime, seconds
    std::optional<unsigned long> randomSeed;  // --rseed
    std::string factionFilter;             // -p
    std::string groupFilter;               // -gr
    std::string configBaseName = "tavelin";  // -cfg
    std::string configDirectory;           // --cfgpath, else the program's directory
    std::string password;                  // -pw
    std::string outputPattern;             // -o
    std::string outputExtension;           // -ox
    bool overwrite = false;                // -f
    std::string mapFile;                   // -map, --mapr
    std::string svgFile;                   // --svg
    std::string outputEncoding;            // --output-encoding; empty: as the base report
    std::vector<std::string> scriptFiles;  // -i, in order
    std::string islandTestFile;            // -insel
    bool timing = true;                    // -q clears it
    bool waitAtExit = false;               // -wait
    int offsetX = 0, offsetY = 0;          // -mr (the current offsets)
    bool forceRendering = false;           // -fr
    bool declareVariables = false;         // -fd
    std::string commandLineComment;        // "Aufruf: ..."
};

// The one settings object of the process.
RunSettings& settings();
inline bool on(Switch s) { return settings().switches.on(s); }

}  // namespace tavelin
