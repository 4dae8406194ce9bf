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

#include "driver/command_line.h"
#include "driver/exit.h"
#include "driver/stopwatch.h"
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
#include "report/latin1.h"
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
#include "template/region_block.h"
#include "template/report_output.h"
#include "template/template_context.h"
#include "template/template_header.h"
#include "template/template_writer.h"

namespace tavelin {
namespace {

CTemplateContext& templateContext() {
    static CTemplateContext context;
    return context;
}

void replaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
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

// Where this faction's template goes; false when it gets none.
// With -cr the base report is copied line by line while the output is
// written, so an output file that is the base report itself would be
// truncated before it is read: the player's report would be lost.
bool overwritesBaseReport(const std::string& name, const CReport& base) {
    if (!on(Switch::CR)) return false;
    std::error_code error;
    if (!std::filesystem::equivalent(name, base.fileName, error)) return false;
    report(formatText("FEHLER: Datei '%s' ist der Basisreport und kann nicht zugleich "
                      "Ausgabedatei sein!\n",
                      fromTerminal(name).c_str()));
    return true;
}

bool chooseDestination(const CReport& base) {
    const RunSettings& s = settings();
    if (!s.outputPattern.empty()) {
        const std::string name = outputFileName(s.outputPattern, base);
        if (overwritesBaseReport(name, base)) return false;
        return registerTemplateFile(
            name, "FEHLER: Datei '%s' konnte nicht fuer die Ausgabe geoeffnet werden!\n");
    }
    if (s.outputExtension.empty()) return true;
    const std::string name = extensionFileName(base.fileName, s.outputExtension);
    if (name.empty()) return false;
    if (overwritesBaseReport(name, base)) return false;
    std::error_code error;
    if (!s.overwrite && std::filesystem::exists(name, error)) {
        report(formatText("FEHLER: Datei '%s' existiert bereits!\n", fromTerminal(name).c_str()));
        return false;
    }
    return registerTemplateFile(name,
                                "FEHLER: Datei '%s' konnte nicht fuer die Ausgabe ge\xF6"
                                "ffnet werden!\n");
}

void setGroupFilterFromSettings() {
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
    if (timing) trace("erzeuge Zugtavelin(n)...");
    bool processed = false;
    for (int32_t faction : factions()) {
        if (faction < 1) continue;
        CReport* base = baseReportFor(faction);
        if (!base) continue;
        if (!settings().factionFilter.empty() &&
            factionFilterNumber(settings().factionFilter, *base) != faction)
            continue;
        processed = true;
        if (!writeFactionTemplate(*base, previousReportFor(faction))) break;
    }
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
    return inputWait;
}

std::string outputFileName(const std::string& pattern, const CReport& base) {
    const GameDate date = calendar(base);
    std::string name = pattern;
    replaceAll(name, "@p", std::to_string(base.factionNumber));
    replaceAll(name, "@P", numberText(base.factionNumber, base.factionBase));
    replaceAll(name, "@r", std::to_string(base.turn));
    replaceAll(name, "@j", formatText("%02d", date.year));
    replaceAll(name, "@m", formatText(base.age == 2 ? "%d" : "%02d", date.month));
    replaceAll(name, "@w", std::to_string(date.week));
    return name;
}

std::string extensionFileName(const std::string& reportFile, const std::string& extension) {
    const size_t n = reportFile.size();
    if (n < 3 || reportFile[n - 3] != '.' || latin1::toLower(reportFile[n - 2]) != 'c' ||
        latin1::toLower(reportFile[n - 1]) != 'r')
        return {};
    std::string_view suffix = extension;
    if (!suffix.empty() && suffix.front() == '.') suffix.remove_prefix(1);
    return reportFile.substr(0, n - 2) + std::string(suffix);
}

int32_t factionFilterNumber(const std::string& text, const CReport& base) {
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, base.factionBase));
}

}  // namespace tavelin
