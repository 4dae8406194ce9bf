// Script set-up, the script files and the template loop; see
// template_runs.h.
//
// Each faction's destination is registered as "tavelin" before its
// template; registering the next one releases (and closes) the file of the
// faction before, so a run over many factions holds one template file open
// at a time.
#include "driver/template_runs.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/command_line.h"
#include "driver/exit.h"
#include "driver/output_guard.h"
#include "output/stopwatch.h"
#include "messages/message_renderer.h"
#include "objects/entity_objects.h"
#include "objects/object_evaluator.h"
#include "objects/script_context.h"
#include "output/console_writer.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/output_channel.h"
#include "output/settings.h"
#include "report/islands.h"
#include "text/latin1.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/report_set.h"
#include "rules/rule_tables.h"
#include "script/builtin_context.h"
#include "script/builtins.h"
#include "script/console_input.h"
#include "script/evaluator.h"
#include "script/script_exceptions.h"
#include "script/script_setup.h"
#include "template/calendar.h"
#include "template/map_export.h"
#include "template/svg_map.h"
#include "template/region_block.h"
#include "template/report_output.h"
#include "template/template_context.h"
#include "template/template_header.h"
#include "template/template_writer.h"

namespace tavelin {
namespace {

// The function-local static is built on the first call and then shared: every faction's template
// and the later map export work on this one context.
CTemplateContext& templateContext() {
    static CTemplateContext context;
    return context;
}

void replaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contained the
    // placeholder is not expanded again and cannot keep the loop running. The placeholder must not
    // be empty, since an empty one would match at every position without end.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// A kept-open file channel registered as "tavelin"; false (reported) when
// the file cannot be opened.
bool registerTemplateFile(const std::string& name, const char* failureFormat) {
    OutputChannel* channel = createFile(name, false);
    if (!channel->isOpen()) {
        release(channel);
        report(formatText(failureFormat, fromTerminal(name).c_str()));
        return false;
    }
    registerChannel("tavelin", channel);
    return true;
}

// The file this faction's template (or, with -cr, its report) goes to and
// the option that names it; no option for standard output, an empty name
// when -ox finds no ".cr" to replace.
struct Destination {
    const char* option = nullptr;
    std::string file;
};

Destination destinationOf(const CReport& base) {
    const RunSettings& s = settings();
    if (!s.outputPattern.empty()) return {"-o", outputFileName(s.outputPattern, base)};
    if (!s.outputExtension.empty())
        return {"-ox", extensionFileName(base.fileName, s.outputExtension)};
    return {};
}

// Where this faction's template goes; false when it gets none.
bool chooseDestination(const CReport& base) {
    const Destination destination = destinationOf(base);
    if (!destination.option) return true;
    const std::string& name = destination.file;
    if (std::string_view(destination.option) == "-o")
        return registerTemplateFile(
            name, "FEHLER: Datei '%s' konnte nicht fuer die Ausgabe geoeffnet werden!\n");
    if (name.empty()) return false;
    std::error_code error;
    if (!settings().overwrite && std::filesystem::exists(name, error)) {
        report(formatText("FEHLER: Datei '%s' existiert bereits!\n", fromTerminal(name).c_str()));
        return false;
    }
    return registerTemplateFile(name,
                                "FEHLER: Datei '%s' konnte nicht fuer die Ausgabe ge\xF6"
                                "ffnet werden!\n");
}

// The -o and -ox names need the reports (placeholders, the report's own
// name), so they are checked once the reports are read, all of them before
// the first template file is opened. With -cr the base report is copied
// while its output is written, and any other input would be lost as well.
using TemplateList = std::vector<std::pair<CReport*, CReport*>>;  // base and previous report

void guardTemplateFiles(const TemplateList& templates) {
    for (const auto& [base, previous] : templates) {
        const Destination destination = destinationOf(*base);
        if (destination.option && !destination.file.empty())
            guardOutput(destination.file, destination.option);
    }
}

void setGroupFilterFromSettings() {
    // An empty setting clears the filter explicitly instead of looking up a group with an empty
    // name. This runs again for each faction before its template is written.
    if (settings().groupFilter.empty())
        setGroupFilter(std::nullopt);
    else
        setGroupFilter(groupByName(settings().groupFilter));
}

// Without --output-encoding a template is written in its base report's
// character set: what the player's order checker and the game read. The -cr
// copy writes the report's bytes as they are, whatever is set here.
void chooseTemplateEncoding(const CReport& base) {
    if (!settings().outputEncoding.empty()) return;
    setChannelEncoding(findChannel("tavelin"),
                       base.utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1);
}

// Writes one faction's template; false when the run-time limit ended it.
bool writeFactionTemplate(CReport& base, CReport* previous) {
    setGroupFilterFromSettings();
    if (!chooseDestination(base)) return true;
    chooseTemplateEncoding(base);
    setActiveRulesPath(base.configPath);
    try {
        writeTemplate(templateContext(), base, previous, settings().timing);
    } catch (const CTimeoutException& timeout) {
        report(formatText("FEHLER: Abbruch durch zu lange Skriptlaufzeit nach %d Sekunden!\n",
                          static_cast<int>(timeout.seconds())));
        return false;
    }
    return true;
}

}  // namespace

void setUpScripts() {
    scriptSetUp();
    registerCoreBuiltins();
    installObjectPathParser();
    installObjectModel();
    installEntityObjects();
    installMessageRenderer();
    // The lambda reads the script context each time it is called, so the built-ins see the region
    // being worked on at that moment, not the one at start-up. Without a base report, unitBase
    // keeps the default of CurrentRegion.
    setCurrentRegionSource([] {
        const ScriptContext& current = scriptContext();
        CurrentRegion answer;
        answer.region = current.region;
        if (current.baseReport) answer.unitBase = current.baseReport->unitBase;
        return answer;
    });
    setVersionTexts(versionText(), kNoticeLine);
    // -cr: an unreadable base report ends the run.
    setReportOutputWriter([](CReport& base) {
        if (!writeReport(base)) exitRun(1);
    });
}

void loadScripts() {
    if (!loadScriptFiles()) exitRun(1);
}

int64_t runTemplates() {
    const bool timing = settings().timing;
    Stopwatch generation;
    TemplateList templates;
    for (int32_t faction : factions()) {
        if (faction < 1) continue;
        CReport* base = baseReportFor(faction);
        if (!base) continue;
        if (!settings().factionFilter.empty() &&
            factionFilterNumber(settings().factionFilter, *base) != faction)
            continue;
        templates.emplace_back(base, previousReportFor(faction));
    }
    guardTemplateFiles(templates);
    if (timing) trace("erzeuge Zugtavelin(n)...");
    const bool processed = !templates.empty();
    for (const auto& [base, previous] : templates)
        if (!writeFactionTemplate(*base, previous)) break;
    const int64_t inputWait = inputWaitMillis();
    if (timing) trace(secondsLine(generation.elapsedMillis() - inputWait).substr(1));
    if (!processed) {
        if (settings().factionFilter.empty())
            report("FEHLER: Konnte keine Befehle finden, habe nichts ausgefuehrt.");
        else
            report(
                formatText("FEHLER: Konnte keine Befehle fuer Partei '%s' finden, habe nichts "
                           "ausgefuehrt.",
                           settings().factionFilter.c_str()));
    }
    if (!settings().mapFile.empty() &&
        !writeMapReport(templateContext(), settings().mapFile, timing))
        exitRun(1);
    if (!settings().svgFile.empty() && !writeSvgMap(settings().svgFile, timing)) exitRun(1);
    return inputWait;
}

std::string outputFileName(const std::string& pattern, const CReport& base) {
    const GameDate date = calendar(base);
    std::string name = pattern;
    // Placeholders are case-sensitive: "@p" inserts the decimal faction number, "@P" the same
    // number in the report's own base. For faction 42 in turn 7, "@p-@r.txt" becomes "42-7.txt".
    replaceAll(name, "@p", std::to_string(base.factionNumber));
    replaceAll(name, "@P", numberText(base.factionNumber, base.factionBase));
    replaceAll(name, "@r", std::to_string(base.turn));
    replaceAll(name, "@j", formatText("%02d", date.year));
    // Month 7 becomes "7" when the report's age is 2 and "07" otherwise, so file names differ in
    // width between ages.
    replaceAll(name, "@m", formatText(base.age == 2 ? "%d" : "%02d", date.month));
    replaceAll(name, "@w", std::to_string(date.week));
    return name;
}

std::string extensionFileName(const std::string& reportFile, const std::string& extension) {
    const size_t n = reportFile.size();
    // The length test comes first because n - 3 would wrap around for shorter names.
    if (n < 3 || reportFile[n - 3] != '.' || latin1::toLower(reportFile[n - 2]) != 'c' ||
        latin1::toLower(reportFile[n - 1]) != 'r')
        return {};
    std::string_view suffix = extension;
    if (!suffix.empty() && suffix.front() == '.') suffix.remove_prefix(1);
    // The dot of the report name is kept and one leading dot of the extension was dropped above,
    // so "txt" and ".txt" both turn "report.cr" into "report.txt".
    return reportFile.substr(0, n - 2) + std::string(suffix);
}

int32_t factionFilterNumber(const std::string& text, const CReport& base) {
    // Reading stops at the first character that is no digit in this base. Text without any digit
    // gives 0, which matches no faction because runTemplates skips numbers below 1.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, base.factionBase));
}

}  // namespace tavelin
