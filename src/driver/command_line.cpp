// The command line: assembling the argument list, the pre-scans, the option
// tables and the option loop.
//
// Every option is one row of a table: switch options list the switches they
// add, valued options their message for a missing value and a handler for
// the value. The loop itself only knows the four words that are neither
// (-e, -v, -mr and the end of the options), so adding an option is adding a
// row. Options are processed strictly in order: an option's error ends the
// run before anything after it is looked at.
#include "driver/command_line.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "config/config_paths.h"
#include "driver/exit.h"
#include "driver/output_guard.h"
#include "output/stopwatch.h"
#include "output/character_mapper.h"
#include "output/console_writer.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/output_channel.h"
#include "output/settings.h"
#include "text/number_text.h"
#include "text/regex.h"

namespace tavelin {

// Both the start banner and the answer to -v print this line. The umlaut is written as a Latin-1
// byte escape; the escape ends by itself because the h after it is no hex digit.
const char* const kNoticeLine = "Zugvorlagen fuer Eressea, ohne jede Gew\xE4hr.";

namespace {

// The build identifier after the version number: Tavelin's own POSIX build.
constexpr const char* kBuildIdentifier = "posix";

// The help text in output order; each entry brings its own line ends, so showUsage() and
// usageText() add nothing between entries. Nothing ties this text to the option tables: a new row
// there needs its line added here by hand.
const char* const kUsageLines[] = {
    "\nAufruf: TAVELIN [Optionen] [CR-Datei1] { [CR-Datei2] {...} } { [> Tavelinndatei] }\n\n",
    "    -b        Beschreibungen der Einheiten mit in die Tavelin uebernehmen\n",
    "    -cfg s    Gibt den Basisnamen der Konfigurationsdatei an\n",
    "   --cfgpath p Pfad in dem die Konfig-Dateien gesucht werden\n",
    "    -cr       Ausgabe der Metabefehlsauswertung als CR, statt in eine Tavelin\n",
    "    -cl n     Limitierung der Behaeltergroesse auf n, Warnung wenn groesser\n",
    "    -d        Debug-Mode aktivieren\n",
    "    -do f     Die Debugausgaben von Tavelin erfolgen in die Datei f\n",
    "    -e f      Die Fehlermeldungen von Tavelin erfolgen in die Datei f\n",
    "    -et       Bei Skript-Fehlern in den Debugger springen\n",
    "    -f        Forciert das Ueberschreiben bestehender Zugdateien\n",
    "    -fd       Fordert das Deklarieren von Variablen vor erstem Gebrauch\n",
    "    -fr       Erzwingt das Rendern der Messages durch Tavelin (nicht empfohlen)\n",
    "   --fullcom  Unit-Output enthaelt auch die persistenten Kommentare\n",
    "   --fullregs Alle Regionen des aktuellen CRs oder mit 'visibility' in OnRegion\n",
    "              und EndRegion beruecksichtigen\n",
    "    -g        Gegnstandsliste in Einheitenkommentar\n",
    "    -gr n     Zugtavelin nur fuer Gruppe n erzeugen (kein Einfluss bei -cr)\n",
    "    -hb       Parteihandelsbilanz zu Beginn der Tavelin\n",
    "    -i f      Datei f als Skriptdatei einlesen; Die Option kann mehrfach\n",
    "              verwendet werden\n",
    "    -k        Minikarte der Nachbarregionen und Regionsinfos\n",
    "    -kl       Wie -k, aber mit Luxusgutpreisen\n",
    "    -klp      Wie -k, aber mit angebotenem Luxusgut\n",
    "    -kk       Komplettkarte der Ausdehnung des Basis-Reports im Kopf der Tavelin\n",
    "   --kkall    Komplettkarte ohne Beachtung des Basis-Reports, also alles\n",
    "    -l        Gewichtsuebersicht in Einheitenkommentar\n",
    "   --limit-runtime t\n",
    "              Skriptlaufzeit auf t Sekunden beschraenken\n",
    "    -m        Materialpool anzeigen\n",
    "    -mi n     Multipass-Interpretation n-fach mit Durchlaufnummer in $PASSNUM\n",
    "    -map f    Karten-CR exportieren\n",
    "   --mapr f   Karten-CR incl. Runden-Infos exportieren\n",
    "   --svg f    Karte der bekannten Welt als SVG-Bild in die Datei f schreiben\n",
    "    -more     Bei Bildschirmausgaben nach jedem Bildschirm anhalten\n",
    "    -mr dx dy Bei nachfolgenden CRs dx und dy zu den Koordinaten addieren\n",
    "    -n        Regionsspezifische Nachrichten in Regionsinfo uebernehmen\n",
    "   --no-battle-messages\n",
    "              Unterdrueckt detailierte Kampf-Nachrichten in den Redionen\n",
    "    -nrzv     Zugtavelin wie im Anhang des NR\n",
    "    -nv       Ausgabe der Zugtavelin unterdruecken\n",
    "    -o f      Die Ausgabe der Tavelin erfolgt nicht auf stdout, sondern\n",
    "              in die Datei mit dem Namen f\n",
    "    -ox x     Wie -o, aber es wird nur eine Dateierweiterung angegeben,\n",
    "              die mit dem Dateinamen des Reports den neuen Namen ergibt.\n",
    "   --output-encoding e\n",
    "              Ermoeglicht die Angabe eines Zeichensatzes fuer die Ausagedateien\n",
    "    -p n      Legt fest, fuer welchen Spieler die Tavelin erstellt wird,\n",
    "              wenn CRs von verschiedenen Spielern uebergeben werden\n",
    "    -pb       Zeigt BESCHREIBE-PRIVAT-Inhalte in der Tavelin an\n",
    "   --pedantic Mehr Fehlermeldungen zur Fehlersuche in Skripten\n",
    "    -pi       Fortschrittsanzeige bei der Abarbeitung der Einheiten\n",
    "    -pm       Metabefehle in privaten Beschreibungen statt persistenten\n",
    "              Kommentaren suchen\n",
    "    -pw p     Passwort w fuer Zugtavelin, wenn keines in CR gefunden\n",
    "    -q        Unterdrueckt die Ausgabe der Zeitmessungen\n",
    "    -rc       Befehle aus CR nicht durch Metabefehl-Ergebnisse ueberschreiben\n",
    "    -sb       Einheiten-Sortierung u. Gruppierung nach Bauwerken (auch Schiffe)\n",
    "    -si       Sortierung der Regionen nach Inseln\n",
    "    -sk       Komandofuehrende Einheiten falls Sortierung immer an den Anfang\n",
    "    -sp       Einheiten-Sortierung nach Privat-Beschreibung\n",
    "    -st       Einheiten-Sortierung nach Talenten\n",
    "              Diese drei Sortierungen koennen kombiniert werden;\n",
    "              Es wird dann innerhalb der Bauwerkegruppen nach\n",
    "              Talenten sortiert\n",
    "   --restricted\n",
    "              Dateifunktionen und Serveruntaugliche Befehle werden blockiert\n",
    "   --rseed n  Initialisiert den Zufallsgenerator mit dem angegebenen Wert\n",
    "   --strip-duplicate-descr\n",
    "              Doppelte Einheiten-Beschreibungen in einer Region abkuerzen\n",
    "    -t        Talentliste in Einheitenkommentar\n",
    "    -ts       Quantisierte Talentpunkte-Anzeige fuer aktuelle Eressea-Zuege\n",
    "    -td       Talentliste in Einheitenkommentar mit Aenderungen wenn moeglich\n",
    "    -u        Fremde Einheiten am Ende der Einheiten einer Region auflisten\n",
    "    -uv       Wie -u, aber mit Angabe von Beschreibung und Guetern\n",
    "    -up       Uebersicht ueber die Parteien in der Region einfuegen\n",
    "    -us       Fremde Einheiten nicht am Ende auflisten sondern einsortieren\n",
    "    -un       fremde Einheiten werden mit -u o. -uv nur angezeigt, wenn sie\n",
    "              im vorreport nicht in derselben Region waren (oder die Region\n",
    "              neu im Report ist)\n",
    "    -uq       Die Ausgabe jeglicher Einheitenbloecke wird unterdrueckt.\n",
    "    -v        Ausgabe der Versionsinfo von Tavelin und Ende\n",
    "   --version2 Warnungen bei Features die ab V2.0 nicht unterstuetzt werden\n",
    "    -w l      Nachrichten und Info-Zeilen auf l Zeichen umbrechen (default: 100)\n",
    "    -wc l     Befehle auf l Zeichen umbrechen (default: -w l)\n",
    "    -ws       Warnungen ueber unbekannte Feldkennungen unterdruecken\n",
    "    -wall     Alle Warnungen unterdruecken\n",
    "    -wait     Nach der Ausfuehrung auf Druck auf die Eingabetaste warten\n",
    "    -wfirst   Warnungen und Fehlermeldungen nur beim ersten auftreten melden\n",
    "    -xn f     Das Regelfile f fuer den Namensgenerator verwenden\n",
};

// The loader lives in a function-local static, so it is initialised on first use and can be set at
// any time. It is returned by reference because setNameRulesLoader() assigns through it; it stays
// null until then, and readNameRulesOption() tests for that.
NameRulesLoader& nameRulesLoader() {
    static NameRulesLoader loader = nullptr;
    return loader;
}

// Only blank and tab part words. Other control characters would stay inside a word, which is why
// readControlFile() strips the end of a line before it is split.
bool isWordSeparator(char c) {
    return c == ' ' || c == '\t';
}

// --- channels the options re-point -------------------------------------------

// A per-write file channel under the name; ends the run when the file can't
// be created.
void redirectToFile(const char* channelName, const std::string& fileName) {
    // The open state is read before the pointer is handed to registerChannel(), and the channel is
    // not used here afterwards. The run is ended only once the channel stands registered under its
    // name.
    OutputChannel* channel = createFile(fileName, true);
    bool open = channel->isOpen();
    registerChannel(channelName, channel);
    if (!open)
        failRun(formatText("FEHLER: Datei '%s' konnte nicht fuer die Ausgabe geoeffnet werden!\n",
                           fromTerminal(fileName).c_str()));
}

// --- assembling the argument list --------------------------------------------

void stripTrailingControls(std::string& line) {
    // Control files are read in binary mode, so a line written as "-q\r\n" arrives as "-q\r";
    // without this step the word would be "-q\r" and match no option. Codes 1 to 31 are dropped
    // from the end until another character or a zero byte stops the loop.
    while (!line.empty()) {
        unsigned char last = static_cast<unsigned char>(line.back());
        if (last < 1 || last > 31) break;
        line.pop_back();
    }
}

// The words are added as they stand. An "@name" or "--cfgpath" that comes from the options
// variable or a control file is therefore not expanded here: assembleArguments() looks for these
// two in argv alone.
void appendWords(std::vector<std::string>& words, std::string_view text) {
    for (std::string& word : splitWords(text)) words.push_back(std::move(word));
}

// A directory opens like a file but fails at the first read: it counts as
// a file that cannot be opened, and it adds no words.
void readControlFile(const std::string& name, std::vector<std::string>& words) {
    std::ifstream file(name, std::ios::binary);
    // Words are gathered here first and passed on after the whole file was read, so a read error
    // halfway leaves `words` as it was.
    std::vector<std::string> read;
    std::string line;
    while (std::getline(file, line)) {
        stripTrailingControls(line);
        appendWords(read, line);
    }
    // A normal end of file also leaves the stream in a failed state, so the plain stream test
    // would not do; bad() is set by a real read error. An empty file passes and adds no words.
    if (!file.is_open() || file.bad()) {
        // The literal is split after \xF6 because the following f is a hex digit and would be
        // taken into the escape. The problem is reported and the run goes on without the words of
        // this file, unlike the option errors that call failRun().
        report(
            formatText("FEHLER: Steuerdatei-Datei '%s' konnte nicht ge\xF6"
                       "ffnet werden!\n",
                       fromTerminal(name).c_str()));
        return;
    }
    for (std::string& word : read) words.push_back(std::move(word));
}

// --- the pre-scans ----------------------------------------------------------

void preScan(const std::vector<std::string>& words, bool& versionAsked) {
    // These settings are needed before the option loop gets to them: the banner, the messages and
    // the error files come first. Words are compared by their text alone, wherever they stand in
    // the list.
    RunSettings& s = settings();
    // The output encoding holds from the first line written (the banner) on:
    // a stream that began in one encoding can't switch to another. The
    // option loop still reports a name it does not know.
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == "--output-encoding" && isKnownCharacterSet(words[i + 1]))
            setOutputEncoding(words[i + 1]);
    for (const std::string& word : words) {
        // The banner already fills the console's first page.
        if (word == "-more") s.switches.add(Switch::PauseEachScreen);
        // With the template going to a file, messages move to standard output. openErrorFiles()
        // runs after this scan, so an -e anywhere in the list still replaces this channel, even
        // when it stands before the -o.
        if (word == "-o" || word == "-ox") registerChannel("stderr", createStandard(stdout));
        // parseCommandLine() writes the banner only while timing is on, so -q must be known here;
        // the row in the option table would come too late for that.
        if (word == "-q") s.timing = false;
        // Keeps the banner away when showVersion() is going to print the version itself.
        if (word == "-v") versionAsked = true;
    }
}

// Opens the file of each -e as it is met, so with several of them the last one stays registered as
// "stderr". Because this runs before the option loop, a final -e without a name ends the run even
// when an earlier word is an unknown option.
void openErrorFiles(const std::vector<std::string>& words, bool& errorFileGiven) {
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "-e") continue;
        if (i + 1 >= words.size())
            failRun("FEHLER: Kein Dateiname fuer die Fehlerausgabe mit Option '-e'!\n");
        redirectToFile("stderr", words[i + 1]);
        errorFileGiven = true;
    }
}

// Joins the assembled words, so options from the variable and from control files show up as if
// typed: "-q" and "a.cr" give "Aufruf: -q a.cr". The "@file" arguments and --cfgpath of argv were
// taken out before and do not appear.
std::string commandLineComment(const std::vector<std::string>& words) {
    std::string comment = "Aufruf:";
    for (const std::string& word : words) {
        comment += ' ';
        comment += fromTerminal(word);
    }
    return comment;
}

// --- the option tables -----------------------------------------------------

struct LoopState {
    // A reference to the run's settings, not a copy: what a handler stores is seen at once by code
    // that calls settings() itself, as readNameRulesOption() does during the loop.
    RunSettings& settings;
    bool orderWidthGiven = false;
};

// An option without a value. Its switches are added first, then `effect` runs if there is one;
// rows that leave it out get a null pointer. The lambdas in the table must capture nothing, or
// they would not convert to this function pointer.
struct SwitchOption {
    const char* name;
    std::vector<Switch> adds;
    void (*effect)(RunSettings&) = nullptr;
};

// An option that takes exactly the next word as its value, even one starting with "-": in "-mi -1"
// the -1 goes to the handler and is refused there by the range check. With no next word,
// `missingMessage` ends the run.
struct ValuedOption {
    const char* name;
    const char* missingMessage;
    void (*handle)(LoopState&, const std::string& value);
};

// Built on the first call and kept for the whole run, so the row pointers findOption() returns
// stay valid. Order on the command line matters where rows touch the same switch:
// parseCommandLine() sets CommentedTemplate beforehand, "-b -nrzv" ends without it, and "-nrzv -b"
// ends with it because -b adds it again.
const std::vector<SwitchOption>& switchOptions() {
    using S = Switch;
    static const std::vector<SwitchOption> table = {
        {"-b", {S::UnitDescriptions, S::CommentedTemplate}},
        {"-cr", {S::ReportOutput}},
        {"-d", {S::DebugMode}},
        {"-et", {S::BreakOnScriptError}},
        {"-f", {}, [](RunSettings& s) { s.overwrite = true; }},
        {"-fd", {S::DeclareVariables}, [](RunSettings& s) { s.declareVariables = true; }},
        {"-fr", {}, [](RunSettings& s) { s.forceRendering = true; }},
        {"--fullcom", {S::PersistentComments}},
        {"--fullregs", {S::AllRegions}},
        {"-g", {S::ItemList, S::CommentedTemplate}},
        {"-hb", {S::TradeBalance}},
        {"-k", {S::MiniMap, S::CommentedTemplate}},
        {"-kl", {S::MiniMap, S::MiniMapPrices, S::CommentedTemplate}},
        {"-klp", {S::MiniMap, S::MiniMapPrices, S::MiniMapOfferedLuxury, S::CommentedTemplate}},
        {"-kk", {S::CompleteMap}},
        {"--kkall", {S::CompleteMapOfAll}},
        {"-l", {S::WeightSummary}},
        {"-m", {S::MaterialPool}},
        {"-more", {S::PauseEachScreen}},
        {"-n", {S::RegionMessages}},
        {"--no-battle-messages", {S::NoBattleMessages}},
        {"-nrzv", {}, [](RunSettings& s) { s.switches.remove(Switch::CommentedTemplate); }},
        {"-nv", {S::NoTemplate}},
        // Accepted for the control files that pass it; it changes nothing.
        {"--pedantic", {}},
        {"-pb", {S::ShowPrivateDescriptions}},
        {"-pi", {S::ProgressDisplay}},
        {"-pm", {S::MetaInPrivateDescription}},
        {"-q", {}, [](RunSettings& s) { s.timing = false; }},
        {"-rc", {S::KeepReportOrders}},
        {"--restricted", {S::Restricted}},
        {"-sb", {S::SortByBuildings}},
        {"-si", {S::SortRegionsByIsland}},
        {"-sk", {S::CommandersFirst}},
        {"-sp", {S::SortByPrivateDescription}},
        {"-st", {S::SortBySkills}},
        {"--strip-duplicate-descr", {S::StripDuplicateDescriptions}},
        {"-t", {S::SkillList, S::CommentedTemplate}},
        {"-td", {S::SkillList, S::SkillChanges, S::CommentedTemplate}},
        {"-ts", {S::QuantisedSkillPoints}},
        {"-u", {S::ForeignUnits}},
        {"-uv", {S::ForeignUnitsVerbose}},
        {"-up", {S::FactionOverview}},
        {"-us", {S::ForeignUnitsInPlace}},
        {"-un", {S::OnlyNewForeignUnits}},
        {"-uq", {S::NoUnitBlocks}},
        {"--version2", {S::Version2Warnings}},
        {"-wait", {}, [](RunSettings& s) { s.waitAtExit = true; }},
        {"-wall", {S::NoWarnings}},
        {"-wfirst", {S::WarnOnce}},
        {"-ws", {S::NoUnknownTagWarnings}},
    };
    return table;
}

// Shared by -w and -wc; 40 itself is accepted and there is no upper bound. Like the other checks
// in this file it relies on failRun() ending the run, since the value is returned right after the
// test.
int lineWidth(const std::string& value) {
    int width = parseDecimal(value);
    if (width < 40) failRun("FEHLER: Zeilenlaenge darf nicht kleiner als 40 sein!\n");
    return width;
}

// The run-time limit is compared in milliseconds; a number of seconds
// beyond the int range would overflow there and end every script at once.
long runtimeLimit(const std::string& value) {
    // The value stays a long until it has been compared. Where long is wider than int, 2147483648
    // is seen as too large and refused, while a conversion to int before the test could have
    // turned it into some other number.
    const long seconds = parseWithBase(value);
    if (seconds < 0 || seconds > INT_MAX)
        failRun(
            formatText("FEHLER: Falscher Wert fuer die Option '--limit-runtime' (0-%d "
                       "Sekunden)!\n",
                       INT_MAX));
    return seconds;
}

// The group filter is a regular expression over the group names; one that
// does not compile would silently select no unit at all.
std::string groupPattern(const std::string& value) {
    // The expression is compiled only to test it. The object is dropped and the text itself goes
    // into the settings, so whoever applies the filter compiles it again.
    Regex pattern(value);
    if (!pattern.ok())
        failRun(
            formatText("FEHLER: Fehlerhafter regulaerer Ausdruck '%s' fuer die Option '-gr' "
                       "(Stelle %d)!\n",
                       value.c_str(), static_cast<int>(pattern.errorOffset())));
    return value;
}

// Runs while the options are still being walked, so the rules are read at the position of -xn and
// once for each -xn. Without a loader the file is skipped, but the timing lines are still written.
// A -q further back in the list already counts here, since the pre-scan has seen it.
void readNameRulesOption(const std::string& file) {
    Stopwatch watch;
    if (settings().timing) trace(formatText("lese '%s'...", fromTerminal(file).c_str()));
    if (nameRulesLoader()) nameRulesLoader()(file);
    if (settings().timing) trace(secondsLine(watch.elapsedMillis()));
}

// A known name was already put into effect by the pre-scan; here it is also recorded in the
// settings. An unknown name, which the pre-scan passes over in silence, ends the run at this
// point.
void selectOutputEncoding(const std::string& name) {
    if (!isKnownCharacterSet(name))
        failRun(formatText("FEHLER: Encoding '%s' wird nicht unterstuetzt!\n", name.c_str()));
    settings().outputEncoding = name;
    setOutputEncoding(name);
}

// Handlers run in the order of the command line. Those that assign let the last value win, while
// -i collects its files in the order given. -do and -to open their file at once, so a failure
// there comes before errors of later options. -e has no row because its file is already open when
// the loop starts.
const std::vector<ValuedOption>& valuedOptions() {
    using V = const std::string&;
    static const std::vector<ValuedOption> table = {
        {"-cfg", "FEHLER: Kein Spielname fuer die Option '-cfg'!\n",
         [](LoopState& l, V v) { l.settings.configBaseName = v; }},
        {"-cl", "FEHLER: Keine Groessenangabe fuer die Option '-cl'!\n",
         [](LoopState& l, V v) {
             int limit = parseDecimal(v);
             if (limit < 16) failRun("FEHLER: Behaelterlimit darf nicht kleiner als 16 sein!\n");
             l.settings.containerLimit = limit;
         }},
        {"-do", "FEHLER: Kein Dateiname fuer die Debugausgabe mit Option '-do'!\n",
         [](LoopState&, V v) { redirectToFile("debug", v); }},
        {"-gr", "FEHLER: Kein Gruppenname fuer die Option '-gr'!\n",
         [](LoopState& l, V v) { l.settings.groupFilter = groupPattern(v); }},
        {"-i", "FEHLER: Kein Dateiname fuer Import!\n",
         [](LoopState& l, V v) { l.settings.scriptFiles.push_back(v); }},
        {"-insel", "FEHLER: Kein Dateiname fuer den Inseltest!\n",
         [](LoopState& l, V v) { l.settings.islandTestFile = v; }},
        {"--limit-runtime", "FEHLER: Keine Zeit fuer die Option '--limit-runtime'!\n",
         [](LoopState& l, V v) { l.settings.runtimeLimit = runtimeLimit(v); }},
        {"-map", "FEHLER: Kein Dateiname fuer die Option '-map'!\n",
         [](LoopState& l, V v) { l.settings.mapFile = v; }},
        {"--mapr", "FEHLER: Kein Dateiname fuer die Option '--mapr'!\n",
         [](LoopState& l, V v) {
             // Shares the file name with -map, so the later of the two decides the file. The
             // turn-info switch is not taken back: "--mapr a -map b" writes to b with the switch
             // still set.
             l.settings.mapFile = v;
             l.settings.switches.add(Switch::MapWithTurnInfo);
         }},
        {"--svg", "FEHLER: Kein Dateiname fuer die Option '--svg'!\n",
         [](LoopState& l, V v) { l.settings.svgFile = v; }},
        {"-mi", "FEHLER: Anzahl der Durchlaeufe fehlt fuer die Option '-mi'!\n",
         [](LoopState& l, V v) {
             // Both ends of the range are accepted, so 0 and 10 pass and 11 ends the run.
             int passes = parseDecimal(v);
             if (passes < 0 || passes > 10)
                 failRun("FEHLER: Falscher Wert fuer die Anzahl der Durchlaeufe (0-10)!\n");
             l.settings.passCount = passes;
         }},
        {"-o", "FEHLER: Kein Dateiname fuer die Ausgabe mit Option '-o'!\n",
         [](LoopState& l, V v) { l.settings.outputPattern = v; }},
        {"--output-encoding", "FEHLER: Kein Encoding fuer die Option '--output-encoding'!\n",
         [](LoopState&, V v) { selectOutputEncoding(v); }},
        {"-ox", "FEHLER: Keine Dateierweiterung fuer die Ausgabe mit Option '-ox'!\n",
         [](LoopState& l, V v) { l.settings.outputExtension = v; }},
        {"-p", "FEHLER: Keine Parteinummer fuer die Option '-p'!\n",
         [](LoopState& l, V v) { l.settings.factionFilter = v; }},
        {"-pw", "FEHLER: Kein Passwort fuer die Option '-pw'!\n",
         [](LoopState& l, V v) { l.settings.password = v; }},
        {"--rseed", "FEHLER: Kein Initialisierungswert fuer die Option '--rseed'!\n",
         [](LoopState& l, V v) {
             // The number is read as signed and then converted, so a negative seed is accepted and
             // wraps round: -1 becomes the largest unsigned long.
             l.settings.randomSeed = static_cast<unsigned long>(parseWithBase(v));
         }},
        {"-to", "FEHLER: Kein Dateiname fuer die Traceausgabe mit Option '-to'!\n",
         [](LoopState&, V v) { redirectToFile("trace", v); }},
        {"-w", "FEHLER: Keine Zeilenlaenge fuer die Option '-w'!\n",
         [](LoopState& l, V v) { l.settings.infoLineWidth = lineWidth(v); }},
        {"-wc", "FEHLER: Keine Zeilenlaenge fuer die Option '-wc'!\n",
         [](LoopState& l, V v) {
             // The flag, rather than the width, tells parseCommandLine() that -wc was given. So
             // "-wc 60 -w 80" and "-w 80 -wc 60" both end with 60 for orders and 80 for info
             // lines.
             l.settings.orderLineWidth = lineWidth(v);
             l.orderWidthGiven = true;
         }},
        {"-xn", "FEHLER: Kein Dateiname fuer den Namensregeln!\n",
         [](LoopState&, V v) { readNameRulesOption(v); }},
    };
    return table;
}

// Compares whole words, so "-k", "-kl" and "-klp" do not get in each other's way whatever the
// order of the rows. The result points into the table, which must therefore outlive it; both
// tables here are static. Null means the word is no option of this table.
template <typename Row>
const Row* findOption(const std::vector<Row>& table, const std::string& word) {
    for (const Row& row : table)
        if (word == row.name) return &row;
    return nullptr;
}

// Reached from the option loop, so an error in an option before -v ends the run first. Since it
// never returns, its case in the loop needs no break.
[[noreturn]] void showVersion() {
    trace(formatText("\n%s,\n%s\n", versionText().c_str(), kNoticeLine));
    exitRunAtOnce(0);
}

// What a word of the option section is; the option loop and the scan ahead
// of it (scanOptions) walk the words by this one answer.
enum class WordKind { Switch, Valued, ErrorFile, Offsets, Version, Unknown, Report };

// The tables are asked before the test for a leading "-", which would otherwise claim their
// options as unknown. A lone "-" counts as an unknown option. An empty word, which only an empty
// argument in argv can produce, counts as a report name and so ends the option section.
WordKind kindOf(const std::string& word) {
    if (findOption(switchOptions(), word)) return WordKind::Switch;
    if (findOption(valuedOptions(), word)) return WordKind::Valued;
    if (word == "-e") return WordKind::ErrorFile;
    if (word == "-mr") return WordKind::Offsets;
    if (word == "-v") return WordKind::Version;
    if (!word.empty() && word[0] == '-') return WordKind::Unknown;
    return WordKind::Report;
}

// Walks the options; returns the index of the first report file name.
size_t optionLoop(const std::vector<std::string>& words, LoopState& loop) {
    size_t i = 0;
    for (; i < words.size(); ++i) {
        // Bound before `i` is moved on, so `word` still names the option after its value has been
        // taken.
        const std::string& word = words[i];
        switch (kindOf(word)) {
            case WordKind::Switch: {
                // Cannot be null: kindOf() gave this kind because the same lookup found a row.
                const SwitchOption* option = findOption(switchOptions(), word);
                for (Switch s : option->adds) loop.settings.switches.add(s);
                if (option->effect) option->effect(loop.settings);
                break;
            }
            case WordKind::Valued: {
                const ValuedOption* valued = findOption(valuedOptions(), word);
                if (i + 1 >= words.size()) failRun(valued->missingMessage);
                // Steps onto the value; the loop's own increment then goes on to the word after
                // it.
                valued->handle(loop, words[++i]);
                break;
            }
            case WordKind::ErrorFile:
                ++i;  // the pre-scan has opened the error file
                break;
            case WordKind::Offsets:
                // Must come before the step: it ends the run unless two words follow, so `i` stays
                // inside the list. With -mr at 4 the offsets are 5 and 6, `i` becomes 6, and the
                // loop goes on at 7.
                readOffsets(words, i);
                i += 2;
                break;
            case WordKind::Version:
                showVersion();
            case WordKind::Unknown:
                failRun(formatText("FEHLER: Unbekannte Option '%s'!\n", word.c_str()));
            case WordKind::Report:
                return i;
        }
    }
    // Reached when the words ran out without a report name; the result is then words.size(), which
    // parseCommandLine() tests for.
    return i;
}

// The report names from the first one on, without the "-mr dx dy" between
// them (the run sequence reads them the same way).
std::vector<std::string> reportNames(const std::vector<std::string>& words, size_t first) {
    // Past the first report only -mr is special; any other word, even one with a leading "-", is
    // taken as a name. An -mr with too few words after it simply ends the walk here without a
    // message.
    std::vector<std::string> names;
    for (size_t i = first; i < words.size(); ++i) {
        if (words[i] == "-mr") {
            i += 2;
            continue;
        }
        names.push_back(words[i]);
    }
    return names;
}

// Before anything is opened for writing: the inputs of the run, then every
// file the options will write. The error files come from the whole list, as
// the pre-scan opens them; -do and -to are opened where the loop meets them,
// each one; of -map and --mapr the last one counts, and of --svg.
void guardOutputFiles(const std::vector<std::string>& words,
                      const std::vector<std::string>& controlFiles) {
    // A dry run over the same words, so the files are known before the option loop opens or stores
    // anything. It stops where the loop would stop, and options beyond that point are not checked.
    const OptionScan scan = scanOptions(words);
    std::vector<std::string> inputs = reportNames(words, scan.firstReport);
    inputs.insert(inputs.end(), controlFiles.begin(), controlFiles.end());
    // These point into scan.values, which is const and lives to the end of the function. Each
    // match in the loop overwrites the pointer, which leaves the last one, just as the settings
    // keep the last file name.
    const std::pair<std::string, std::string>* map = nullptr;
    const std::pair<std::string, std::string>* svg = nullptr;
    for (const auto& value : scan.values) {
        if (value.first == "-insel") inputs.push_back(value.second);
        if (value.first == "-map" || value.first == "--mapr") map = &value;
        if (value.first == "--svg") svg = &value;
    }
    // Has to precede the guard calls below, so that the list of inputs is in place when the
    // outputs are checked.
    setRunInputs(std::move(inputs));
    // The same walk over every word as in openErrorFiles(), so the names checked are the ones
    // opened there. A change to one loop needs the same change in the other. A final -e without a
    // name is left for that function to report.
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == "-e") guardLogFile(words[i + 1], "-e");
    for (const auto& [option, file] : scan.values)
        if (option == "-do" || option == "-to") guardLogFile(file, option.c_str());
    if (map) guardOutput(map->second, map->first.c_str());
    if (svg) guardOutput(svg->second, svg->first.c_str());
}

// Called twice by parseCommandLine(), before the options with the preset base name and after them
// with the one -cfg may have set. The second call replaces all three values, so they belong
// together.
void applyConfigurationPath(const std::optional<std::string>& cfgPath,
                            const std::string& programPath) {
    RunSettings& s = settings();
    setConfigurationPath(locateConfigurationPath(cfgPath, programPath, s.configBaseName));
    // Copies the path just set, so the line above has to come first. At this point the run's path
    // and the start path are equal.
    setStartConfigurationPath(configurationPath());
    s.configDirectory = std::string(directoryPart(configurationPath()));
}

// With an -e file the help goes to the "stderr" channel and thus into that file, otherwise to
// "stdout". The run ends with code 0, so a call without reports does not count as an error.
[[noreturn]] void showUsage(bool toErrorChannel) {
    const char* channel = toErrorChannel ? "stderr" : "stdout";
    for (const char* line : kUsageLines) writeChannel(channel, line);
    trace("\n");
    exitRun(0);
}

}  // namespace

// Runs of separators count as one and there is no quoting: " -w\t80 " gives "-w" and "80". A file
// name containing a blank can therefore come from argv but not from a control file or the options
// variable.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isWordSeparator(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isWordSeparator(text[i])) ++i;
        // Fails only when the text ends in separators; without the test an empty word would be
        // added, and kindOf() would take it for a report name.
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// Puts the words of the variable first, then argv with each control file unfolded at its place.
// Since later values replace earlier ones, "-w 80" in the variable and "-w 100" in argv give 100.
AssembledArguments assembleArguments(int argc, const char* const* argv,
                                     const char* optionsVariable) {
    AssembledArguments result;
    if (optionsVariable) appendWords(result.words, optionsVariable);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--cfgpath") {
            if (i + 1 < argc) result.cfgPath = argv[++i];
            continue;  // a final --cfgpath without a value is ignored
        }
        // After -o an argument such as "@x" is the name of the output file, not a control file.
        // The test looks at the last assembled word, so an "-o" that ended the variable or a
        // control file counts too.
        bool afterO = !result.words.empty() && result.words.back() == "-o";
        if (!arg.empty() && arg[0] == '@' && !afterO) {
            // Recorded before the file is read, so guardOutputFiles() treats it as an input of the
            // run even when reading fails.
            result.controlFiles.push_back(arg.substr(1));
            readControlFile(result.controlFiles.back(), result.words);
            continue;
        }
        result.words.push_back(std::move(arg));
    }
    return result;
}

// Walks the options without carrying them out. For "-o out -mr 1 2 a.cr" it gives the pair ("-o",
// "out") and firstReport 5. Where the option loop would end the run, it returns quietly with the
// pairs found so far and firstReport equal to the number of words; the message is left to the
// loop.
OptionScan scanOptions(const std::vector<std::string>& words) {
    const size_t n = words.size();
    OptionScan scan;
    scan.firstReport = n;
    for (size_t i = 0; i < n; ++i) {
        switch (kindOf(words[i])) {
            case WordKind::Switch:
                break;
            case WordKind::Valued:
            case WordKind::ErrorFile:
                if (i + 1 >= n) return scan;
                scan.values.emplace_back(words[i], words[i + 1]);
                ++i;
                break;
            case WordKind::Offsets:
                if (i + 2 >= n) return scan;
                i += 2;
                break;
            case WordKind::Version:
            case WordKind::Unknown:
                return scan;
            case WordKind::Report:
                scan.firstReport = i;
                return scan;
        }
    }
    return scan;
}

// `at` is the index of "-mr" itself. Both checks come before the first assignment, so a lone
// offset changes nothing. The new offsets replace the earlier ones and are not added to them.
void readOffsets(const std::vector<std::string>& words, size_t at) {
    if (at + 1 >= words.size())
        failRun("FEHLER: Keine Koordinatenoffsets fuer die Option '-mr'!\n");
    if (at + 2 >= words.size())
        failRun("FEHLER: Nur ein Koordinatenoffset fuer die Option '-mr'!\n");
    settings().offsetX = parseDecimal(words[at + 1]);
    settings().offsetY = parseDecimal(words[at + 2]);
}

// Only the value of the reading is passed on, so a caller cannot tell how much of the text was
// used; the range checks of the options work on the number alone.
int parseDecimal(const std::string& text) {
    return readDecimal(text, 0, LeadingSpace::Spaces).value;
}

// Base 0 lets the prefix decide: "0x1F" gives 31 and "010" gives 8, not 10. The end of the number
// is not asked for, so "12s" gives 12 and "abc" gives 0 like a real zero. Values beyond the range
// of long are clamped to its limits.
long parseWithBase(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 0);
}

std::string versionText() {
    return std::string("Tavelin 1.7.5-") + kBuildIdentifier;
}

// The same lines showUsage() writes, without the extra newline it sends afterwards.
std::string usageText() {
    std::string text;
    for (const char* line : kUsageLines) text += line;
    return text;
}

// Has to be called before parseCommandLine(), since -xn calls the loader while the options are
// being read.
void setNameRulesLoader(NameRulesLoader loader) {
    nameRulesLoader() = loader;
}

// The order of the steps is fixed: words, a first configuration path, pre-scan, output checks,
// error files, banner, option loop, final path. `words` refers to the list inside the result,
// which firstReport indexes.
CommandLine parseCommandLine(int argc, const char* const* argv, const char* optionsVariable,
                             const std::string& programPath) {
    RunSettings& s = settings();
    AssembledArguments assembled = assembleArguments(argc, argv, optionsVariable);
    CommandLine result;
    result.words = std::move(assembled.words);
    const std::vector<std::string>& words = result.words;

    applyConfigurationPath(assembled.cfgPath, programPath);
    bool versionAsked = false, errorFileGiven = false;
    preScan(words, versionAsked);
    // Must stay ahead of openErrorFiles(), the first step that opens a file for writing.
    guardOutputFiles(words, assembled.controlFiles);
    openErrorFiles(words, errorFileGiven);
    // Comes after the error files are open, so that the "stderr" channel already has its final
    // target when the first line is written.
    if (s.timing && !versionAsked)
        report(
            formatText("\n%s [Build %d],\n%s\n", versionText().c_str(), kBuildNumber, kNoticeLine));
    s.commandLineComment = commandLineComment(words);
    // The commented template is the default. It is set before the loop so that -nrzv can take it
    // away; set afterwards, it would undo that option.
    s.switches.add(Switch::CommentedTemplate);

    LoopState loop{s};
    result.firstReport = optionLoop(words, loop);
    if (!loop.orderWidthGiven) s.orderLineWidth = s.infoLineWidth;
    // The island test reads its own file: it needs no report name.
    if (result.firstReport >= words.size() && s.islandTestFile.empty()) showUsage(errorFileGiven);

    // -cfg only replaces the base name; the path is built with the final one.
    applyConfigurationPath(assembled.cfgPath, programPath);
    return result;
}

}  // namespace tavelin
