// The script passes over the map: hook procedures and meta-commands.
//
// Before a template's region blocks are written, the scripts get their
// turn. A pass walks the region database once and calls the hook
// procedures the scripts define (OnInit, OnRegion, OnBuilding, OnShip,
// OnUnit, EndUnit, EndRegion, OnExit), each with the output list its lines
// belong to, and runs the meta-commands that players keep in their units'
// persistent comments (or, with -pm, in the private descriptions). The
// writers of the header, region and unit blocks turn the lists into
// template lines afterwards, so a pass writes nothing to the template
// itself; only the -pi progress display goes to the console.
//
// The current report, region, unit, building and ship of the script object
// model are set with scope guards while a hook runs, so a failing or
// timed-out script never leaves a stale region behind.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

class CEinheit;
class CRegion;
class CReport;
class CTemplateContext;
class CValArray;

// Whether the scripts define a procedure of that name.
bool hookDefined(std::string_view name);

// Runs the procedure with `output` as its output list when the scripts
// define it; true when it ran.
bool callHook(const std::string& name, CValArray* output);

// A comment line that holds a meta-command: "//" after leading blanks and
// tabs, then "#" after further blanks and tabs.
bool isMetaCommandLine(std::string_view line);

// Runs the meta-commands of one unit (from its comments, or from its
// private description with -pm) and writes the rewritten texts back.
void runUnitMetaCommands(CEinheit& unit, const CReport& baseReport);

// How a pass is numbered in the progress display.
struct PassNumbering {
    long passNumber = 1;
    bool multiPass = false;  // -mi: "Pass %ld: " before the percentage
    bool firstPass = true;   // the -pi display starts on a new trace line
};

// One pass over the region database for the context's faction. The script
// run-time limit leaves as CTimeoutException.
void runPass(CTemplateContext& context, CReport& baseReport, const PassNumbering& numbering);

}  // namespace tavelin
