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

// One id per on/off switch. Option switches are named after their option;
// the last group are the report-format flags that the report loader sets.
enum class Switch : int {
    B, CR, D, ET, FD, FR, FullCom, FullRegs, G, HB, K, KL, KLP, KK, KKAll, L, M, More, N,
    NoBattleMessages, NV, Pedantic, PB, PI, PM, RC, Restricted, SB, SI, SK, SP, ST,
    StripDuplicateDescr, T, TD, TS, U, UV, UP, US, UN, UQ, Version2, WAll, WFirst, WS, MapR,
    CommentedTemplate,  // on by default, removed by -nrzv
    NoConsole,          // neither stdout nor stderr is a terminal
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
