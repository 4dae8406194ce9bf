// The command line parsed in-process: argument assembly, the option tables,
// the range checks and the fatal paths (which throw ExitRequest here instead
// of ending the test binary).
#include "driver/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config_paths.h"
#include "driver/exit.h"
#include "output/diagnostics.h"
#include "output/output_channel.h"
#include "output/settings.h"

namespace tavelin {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps carriage returns and Latin-1 bytes as they are on disk, so exact comparisons
// hold. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The size test has to come first: with a tail longer than the text the unsigned subtraction would
// wrap and compare() would throw std::out_of_range. An empty tail matches any text.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The parser leaves its results in process-wide state: the settings, the diagnostic counts, the
// registered channels, the encoding, the name rules loader and the configuration path. The fixture
// therefore brackets each test. fresh() resets the first three and may be called again between
// runs inside one test; TearDown also puts back the rest.
class CommandLineTest : public ::testing::Test {
  protected:
    // When exit is set, line is still the default-constructed one, because the throw leaves
    // parseCommandLine before the assignment happens.
    struct Outcome {
        std::optional<ExitRequest> exit;  // set when the run would have ended
        CommandLine line;
    };

    void SetUp() override {
        // Process id and test name together keep the directories of test binaries running at the
        // same time apart.
        dir_ = fs::temp_directory_path() /
               ("tavelin_cl_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        fresh();
    }
    void TearDown() override {
        // fresh() does not touch the encoding, the loader or the configuration path, so a test
        // that changes them would otherwise pass its values on to the next one.
        setOutputEncoding("ISO-8859-1");
        setNameRulesLoader(nullptr);
        setConfigurationPath(std::string());
        captures_.clear();
        settings() = RunSettings{};
        resetDiagnostics();
        fs::remove_all(dir_);
    }

    // A clean run: default settings, no diagnostics, empty captured channels.
    void fresh() {
        // The old captures go before new ones are made for the same channel names, so two captures
        // of one channel never overlap.
        captures_.clear();
        settings() = RunSettings{};
        resetDiagnostics();
        // The order matters: err(), traced() and out() pick their capture by position 0, 1 and 2.
        // The fourth channel is captured too but has no accessor.
        for (const char* name : {"stderr", "trace", "stdout", "debug"})
            captures_.push_back(std::make_unique<ChannelCapture>(name));
    }
    const std::string& err() const { return captures_[0]->text(); }
    const std::string& traced() const { return captures_[1]->text(); }
    const std::string& out() const { return captures_[2]->text(); }

    // Runs the parser as main would, with a program name in front and the given text in place of
    // the options variable. The last argument of the call is the program path, from which the
    // configuration directory is derived when there is no --cfgpath. The arguments are taken by
    // value, so the insertion leaves the caller's list alone.
    Outcome parse(std::vector<std::string> args, const char* optionsVariable = nullptr) {
        args.insert(args.begin(), "tavelin");
        std::vector<const char*> argv;
        // The pointers lead into the strings of args, so the loop must bind by reference and args
        // must not change after this point. No null pointer closes the list; the count passed
        // along is its only limit.
        for (const std::string& a : args) argv.push_back(a.c_str());
        Outcome outcome;
        try {
            outcome.line = parseCommandLine(static_cast<int>(argv.size()), argv.data(),
                                            optionsVariable, "/opt/tavelin/bin/tavelin");
        } catch (const ExitRequest& request) {
            outcome.exit = request;
        }
        return outcome;
    }

    // The run ended with code 1 and exactly this one diagnostic.
    void expectFatal(const std::vector<std::string>& args, const std::string& message) {
        // Call fresh() before this, since the error count must be exactly 1. An ASSERT leaves just
        // this helper, so a table loop in the caller goes on with its next case.
        Outcome outcome = parse(args);
        ASSERT_TRUE(outcome.exit.has_value()) << message;
        EXPECT_EQ(outcome.exit->code, 1) << message;
        // Only the end is compared because the banner comes first when -q is not given. The
        // message brings its own line break and the diagnostic adds another, which makes a blank
        // line after it.
        EXPECT_TRUE(endsWith(err(), message + "\n")) << err();
        EXPECT_EQ(errorCount(), 1u) << message;
    }

    // Names a file inside the test's directory without creating it.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::vector<std::unique_ptr<ChannelCapture>> captures_;
    fs::path dir_;
};

TEST_F(CommandLineTest, EveryValuedOptionWithoutItsValueEndsTheRun) {
    // In these rows the option is the last word, so nothing is left to serve as its value. -mr
    // needs two values and so has two rows: none given, and only the first given.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"-cfg"}, "FEHLER: Kein Spielname fuer die Option '-cfg'!\n"},
        {{"-cl"}, "FEHLER: Keine Groessenangabe fuer die Option '-cl'!\n"},
        {{"-do"}, "FEHLER: Kein Dateiname fuer die Debugausgabe mit Option '-do'!\n"},
        {{"-gr"}, "FEHLER: Kein Gruppenname fuer die Option '-gr'!\n"},
        {{"-i"}, "FEHLER: Kein Dateiname fuer Import!\n"},
        {{"-insel"}, "FEHLER: Kein Dateiname fuer den Inseltest!\n"},
        {{"--limit-runtime"}, "FEHLER: Keine Zeit fuer die Option '--limit-runtime'!\n"},
        {{"-map"}, "FEHLER: Kein Dateiname fuer die Option '-map'!\n"},
        {{"--mapr"}, "FEHLER: Kein Dateiname fuer die Option '--mapr'!\n"},
        {{"--svg"}, "FEHLER: Kein Dateiname fuer die Option '--svg'!\n"},
        {{"-mi"}, "FEHLER: Anzahl der Durchlaeufe fehlt fuer die Option '-mi'!\n"},
        {{"-mr"}, "FEHLER: Keine Koordinatenoffsets fuer die Option '-mr'!\n"},
        {{"-mr", "3"}, "FEHLER: Nur ein Koordinatenoffset fuer die Option '-mr'!\n"},
        {{"--output-encoding"}, "FEHLER: Kein Encoding fuer die Option '--output-encoding'!\n"},
        {{"-p"}, "FEHLER: Keine Parteinummer fuer die Option '-p'!\n"},
        {{"-pw"}, "FEHLER: Kein Passwort fuer die Option '-pw'!\n"},
        {{"--rseed"}, "FEHLER: Kein Initialisierungswert fuer die Option '--rseed'!\n"},
        {{"-to"}, "FEHLER: Kein Dateiname fuer die Traceausgabe mit Option '-to'!\n"},
        {{"-w"}, "FEHLER: Keine Zeilenlaenge fuer die Option '-w'!\n"},
        {{"-wc"}, "FEHLER: Keine Zeilenlaenge fuer die Option '-wc'!\n"},
        {{"-xn"}, "FEHLER: Kein Dateiname fuer den Namensregeln!\n"},
        {{"-e"}, "FEHLER: Kein Dateiname fuer die Fehlerausgabe mit Option '-e'!\n"},
        // An option's error comes before anything after it.
        {{"-q", "-x", "-w"}, "FEHLER: Unbekannte Option '-x'!\n"},
        {{"-"}, "FEHLER: Unbekannte Option '-'!\n"},
    };
    for (const auto& [args, message] : cases) {
        // Captured text and error count add up over runs; without a reset the second case would
        // already see two errors.
        fresh();
        expectFatal(args, message);
    }
    // -o and -ox send the messages to standard output; an error file catches them here.
    const std::pair<const char*, const char*> redirecting[] = {
        {"-o", "FEHLER: Kein Dateiname fuer die Ausgabe mit Option '-o'!\n"},
        {"-ox", "FEHLER: Keine Dateierweiterung fuer die Ausgabe mit Option '-ox'!\n"},
    };
    for (const auto& [option, message] : redirecting) {
        fresh();
        // -q keeps the banner out, so the file must hold the diagnostic and nothing else. Both
        // rounds use the same file name, and the exact comparison in the second also shows that
        // the first round's text is gone.
        Outcome o = parse({"-q", "-e", path("e.txt"), option});
        ASSERT_TRUE(o.exit.has_value());
        EXPECT_EQ(o.exit->code, 1);
        EXPECT_EQ(readFile(path("e.txt")), std::string(message) + "\n");
    }
}

TEST_F(CommandLineTest, RangeChecks) {
    const char* kWidth = "FEHLER: Zeilenlaenge darf nicht kleiner als 40 sein!\n";
    const char* kLimit = "FEHLER: Behaelterlimit darf nicht kleiner als 16 sein!\n";
    const char* kPasses = "FEHLER: Falscher Wert fuer die Anzahl der Durchlaeufe (0-10)!\n";
    const char* kRuntime =
        "FEHLER: Falscher Wert fuer die Option '--limit-runtime' (0-2147483647 Sekunden)!\n";
    const char* kGroup =
        "FEHLER: Fehlerhafter regulaerer Ausdruck 'Boote(' fuer die Option '-gr' (Stelle 6)!\n";
    // The values sit just outside their limits: 39 under 40, 15 under 16, 11 and -1 around 0-10,
    // and 0x80000000 is 2147483648, one above the maximum. -w reads decimal only, so "0x80" stops
    // at the x and gives 0, not 128; "abc" gives 0 as well. The twenty-digit number must be
    // refused, not wrapped into the range.
    const std::pair<std::vector<std::string>, const char*> failing[] = {
        {{"--limit-runtime", "99999999999999999999", "r.cr"}, kRuntime},
        {{"--limit-runtime", "0x80000000", "r.cr"}, kRuntime},
        {{"--limit-runtime", "-1", "r.cr"}, kRuntime},
        {{"-gr", "Boote(", "r.cr"}, kGroup},
        {{"-w", "39", "r.cr"}, kWidth},
        {{"-w", "0x80", "r.cr"}, kWidth},
        {{"-w", "abc", "r.cr"}, kWidth},
        {{"-wc", "39", "r.cr"}, kWidth},
        {{"-cl", "15", "r.cr"}, kLimit},
        {{"-mi", "11", "r.cr"}, kPasses},
        {{"-mi", "-1", "r.cr"}, kPasses},
    };
    for (const auto& [args, message] : failing) {
        fresh();
        expectFatal(args, message);
    }

    fresh();
    // The counterpart to the failing table: 40, 16, 10 and 0x7fffffff (2147483647) are the
    // outermost values still accepted.
    Outcome ok = parse({"-w", "40", "-cl", "16", "-mi", "10", "--limit-runtime", "0x7fffffff",
                        "-gr", "^Boote$", "r.cr"});
    ASSERT_FALSE(ok.exit.has_value());
    EXPECT_EQ(settings().runtimeLimit, 2147483647l);
    EXPECT_EQ(settings().groupFilter, "^Boote$");
    EXPECT_EQ(settings().infoLineWidth, 40);
    EXPECT_EQ(settings().orderLineWidth, 40);  // follows -w without -wc
    EXPECT_EQ(settings().containerLimit, 16);
    EXPECT_EQ(settings().passCount, 10);
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(CommandLineTest, OrderWidthKeepsItsOwnValueWhenGiven) {
    ASSERT_FALSE(parse({"-wc", "60", "r.cr"}).exit.has_value());
    // 100 is the default information width; -wc alone must not change it.
    EXPECT_EQ(settings().infoLineWidth, 100);
    EXPECT_EQ(settings().orderLineWidth, 60);
    fresh();
    // -wc before -w is the telling order: if -w copied its value into the order width as soon as
    // it was read, the result would be 80 and not 60.
    ASSERT_FALSE(parse({"-wc", "60", "-w", "80", "r.cr"}).exit.has_value());
    EXPECT_EQ(settings().orderLineWidth, 60);
    EXPECT_EQ(settings().infoLineWidth, 80);
}

TEST_F(CommandLineTest, NumberRules) {
    // parseDecimal skips leading blanks, takes a sign and stops at the first character that is no
    // digit, so "\t-3x" gives -3. Without digits the result is 0, and overflow ends at the nearest
    // int limit. The lowest int is written as a subtraction because 2147483648 does not fit an int
    // literal.
    const std::pair<const char*, int> decimal[] = {
        {"42", 42},
        {"  +7", 7},
        {"\t-3x", -3},
        {"abc", 0},
        {"0x80", 0},
        {"", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : decimal) EXPECT_EQ(parseDecimal(text), value) << text;
    // Here the prefix chooses the base: 0x means hexadecimal and a leading 0 octal, so "010" is 8.
    // The sign stands before the prefix.
    const std::pair<const char*, long> based[] = {
        {"0x10", 16}, {"010", 8}, {"12", 12}, {"-0x2", -2}};
    for (const auto& [text, value] : based) EXPECT_EQ(parseWithBase(text), value) << text;

    // Both options use the prefix rule, so a runtime written as 010 means 8 seconds, not 10.
    ASSERT_FALSE(parse({"--rseed", "0x10", "--limit-runtime", "010", "r.cr"}).exit.has_value());
    EXPECT_EQ(settings().randomSeed, 16ul);
    EXPECT_EQ(settings().runtimeLimit, 8l);
}

// Control files may still pass --pedantic: it is taken and sets nothing.
TEST_F(CommandLineTest, PedanticIsAcceptedAndSetsNothing) {
    std::vector<bool> plain, pedantic;
    // The baseline passes -q twice, so the two runs differ in nothing but the second word.
    for (const char* option : {"-q", "--pedantic"}) {
        fresh();
        ASSERT_FALSE(parse({"-q", option, "r.cr"}).exit.has_value()) << option;
        // The option is compared as a string because comparing two const char* would compare
        // addresses.
        std::vector<bool>& states = std::string(option) == "-q" ? plain : pedantic;
        // Count closes the enumeration, so the loop visits every switch and a newly added one is
        // covered without a change here.
        for (int i = 0; i < static_cast<int>(Switch::Count); ++i)
            states.push_back(on(static_cast<Switch>(i)));
    }
    EXPECT_EQ(plain, pedantic);
}

TEST_F(CommandLineTest, SwitchOptionsAddTheirSwitches) {
    using S = Switch;
    const std::pair<const char*, std::vector<S>> cases[] = {
        {"-kl", {S::MiniMap, S::MiniMapPrices}},
        {"-klp", {S::MiniMap, S::MiniMapPrices, S::MiniMapOfferedLuxury}},
        {"-td", {S::SkillList, S::SkillChanges}},
        {"-fd", {S::DeclareVariables}},
        {"--no-battle-messages", {S::NoBattleMessages}},
        {"--strip-duplicate-descr", {S::StripDuplicateDescriptions}},
        {"-uq", {S::NoUnitBlocks}},
        {"-wfirst", {S::WarnOnce}},
    };
    for (const auto& [option, switches] : cases) {
        fresh();
        ASSERT_FALSE(parse({option, "r.cr"}).exit.has_value()) << option;
        for (S s : switches) EXPECT_TRUE(on(s)) << option << " " << static_cast<int>(s);
        // None of the listed options includes CompleteMap; this catches an option that turns on
        // more than its own switches.
        EXPECT_FALSE(on(S::CompleteMap)) << option;
    }
    fresh();
    // --mapr takes m.cr as its value, which leaves r.cr as the report.
    ASSERT_FALSE(parse({"-f", "-fd", "-fr", "-wait", "--mapr", "m.cr", "r.cr"}).exit.has_value());
    EXPECT_TRUE(settings().overwrite);
    EXPECT_TRUE(settings().declareVariables);
    EXPECT_TRUE(settings().forceRendering);
    EXPECT_TRUE(settings().waitAtExit);
    EXPECT_TRUE(on(S::MapWithTurnInfo));
    EXPECT_EQ(settings().mapFile, "m.cr");
}

TEST_F(CommandLineTest, CommentedTemplateFollowsTheOrderOfNrzvAndT) {
    ASSERT_FALSE(parse({"r.cr"}).exit.has_value());
    EXPECT_TRUE(on(Switch::CommentedTemplate));  // on by default
    fresh();
    ASSERT_FALSE(parse({"-nrzv", "-t", "r.cr"}).exit.has_value());
    EXPECT_TRUE(on(Switch::CommentedTemplate));
    fresh();
    // The later option wins: -t before -nrzv ends with the comments off, the reverse order above
    // with them on.
    ASSERT_FALSE(parse({"-t", "-nrzv", "r.cr"}).exit.has_value());
    EXPECT_FALSE(on(Switch::CommentedTemplate));
    // SkillList is still on, so -nrzv takes back the comments without undoing the rest of -t.
    EXPECT_TRUE(on(Switch::SkillList));
}

TEST_F(CommandLineTest, ValuedOptionsStoreTheirValuesInOrder) {
    Outcome o = parse({"-i",  "a.tav",  "-p",  "abc", "-p",  "xyz", "-i", "-b.tav", "-gr", "Boote",
                       "-pw", "geheim", "-ox", "zug", "-mr", "-3",  "4",  "-cfg",   "vin", "r.cr"});
    ASSERT_FALSE(o.exit.has_value());
    // -i collects its files where -p keeps the last value. "-b.tav" shows that the word after a
    // valued option is its value even when it begins with a dash.
    EXPECT_EQ(settings().scriptFiles, (std::vector<std::string>{"a.tav", "-b.tav"}));
    EXPECT_EQ(settings().factionFilter, "xyz");  // a later value overrides
    EXPECT_EQ(settings().groupFilter, "Boote");
    EXPECT_EQ(settings().password, "geheim");
    EXPECT_EQ(settings().outputExtension, "zug");
    EXPECT_EQ(settings().offsetX, -3);
    EXPECT_EQ(settings().offsetY, 4);
    EXPECT_EQ(settings().configBaseName, "vin");
    // Seven options with one value take words 0 to 13, -mr with its two offsets 14 to 16 and -cfg
    // 17 and 18, which puts r.cr at 19.
    EXPECT_EQ(o.line.firstReport, 19u);
    // The scan ahead of the loop finds the same place and every value.
    const OptionScan scan = scanOptions(o.line.words);
    EXPECT_EQ(scan.firstReport, 19u);
    // The eight pairs are the seven up to -ox at 0 to 6 and -cfg at 7; the two offsets of -mr add
    // no pair.
    ASSERT_EQ(scan.values.size(), 8u);
    EXPECT_EQ(scan.values[3], (std::pair<std::string, std::string>{"-i", "-b.tav"}));
    EXPECT_EQ(scan.values[7], (std::pair<std::string, std::string>{"-cfg", "vin"}));
    // Where the loop ends the run, no report follows.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"-e", "f", "-v", "r.cr"},
                                                  {"-x", "r.cr"},
                                                  {"-mr", "1", "r.cr"},
                                                  {"-q", "-o"},
                                                  {"-q"}}) {
        // An index equal to the word count means that there is no report. In "-mr 1 r.cr" the
        // report name is used up as the second offset, so none remains.
        const OptionScan ended = scanOptions(words);
        EXPECT_EQ(ended.firstReport, words.size()) << words[0];
    }
    // The value of -e is recorded because it comes before -v stops the scan.
    EXPECT_EQ(scanOptions({"-e", "f", "-v"}).values.size(), 1u);
}

TEST_F(CommandLineTest, FirstNonOptionEndsTheOptions) {
    // -x would be fatal as an option, so a run without error shows that nothing after r.cr is
    // interpreted.
    Outcome o = parse({"-q", "r.cr", "-x", "-w", "1"});
    ASSERT_FALSE(o.exit.has_value());
    EXPECT_EQ(o.line.firstReport, 1u);
    EXPECT_EQ(o.line.words, (std::vector<std::string>{"-q", "r.cr", "-x", "-w", "1"}));
    EXPECT_EQ(settings().infoLineWidth, 100);  // -w after the report is no option
    // The comment repeats all words, those after the report included, but leaves out the program
    // name.
    EXPECT_EQ(settings().commandLineComment, "Aufruf: -q r.cr -x -w 1");
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(CommandLineTest, OptionsVariableWordsComeFirst) {
    // argv[0] is dropped. Runs of blanks and tabs count as one separator, and the trailing blank
    // must not produce an empty word.
    AssembledArguments a =
        assembleArguments(2, std::vector<const char*>{"t", "r.cr"}.data(), "-q  -u\t-k ");
    EXPECT_EQ(a.words, (std::vector<std::string>{"-q", "-u", "-k", "r.cr"}));
    EXPECT_EQ(splitWords("  "), std::vector<std::string>{});
}

TEST_F(CommandLineTest, ControlFilesAreReadInPlace) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // parse() reads it. The text mixes the separators: CR LF, an empty line, double blanks, a tab
    // and the control bytes 0x01 and 0x1F. The last line has no line break and must still count.
    std::ofstream(path("ctl.txt"), std::ios::binary) << "-u\r\n\n-k  -t\t-g\x01\x1F\n@inner.txt";
    Outcome o = parse({"-q", "@" + path("ctl.txt"), "r.cr"});
    ASSERT_FALSE(o.exit.has_value());
    // A word beginning with "@" inside a control file is an ordinary word.
    EXPECT_EQ(o.line.words,
              (std::vector<std::string>{"-q", "-u", "-k", "-t", "-g", "@inner.txt", "r.cr"}));
    // Index 5 is "@inner.txt": it does not begin with a dash, so it ends the options and is taken
    // as the first report ahead of r.cr.
    EXPECT_EQ(o.line.firstReport, 5u);
    EXPECT_TRUE(on(Switch::ForeignUnits));
    EXPECT_TRUE(on(Switch::ItemList));
}

TEST_F(CommandLineTest, UnreadableControlFileIsAnErrorButNotFatal) {
    // A directory opens like a file but cannot be read.
    for (const std::string& name : {path("none.txt"), dir_.string()}) {
        fresh();
        Outcome o = parse({"-q", "@" + name, "-u", "r.cr"});
        ASSERT_FALSE(o.exit.has_value());
        // 0xF6 is the o umlaut in ISO-8859-1. The literal is split after it because a hex escape
        // takes in every hex digit that follows, here the two f of "ffnet".
        EXPECT_EQ(err(), "FEHLER: Steuerdatei-Datei '" + name +
                             "' konnte nicht ge\xF6"
                             "ffnet werden!\n\n");
        EXPECT_EQ(errorCount(), 1u);
        // -u stands after the unreadable file, so this shows that the words behind it are still
        // processed.
        EXPECT_TRUE(on(Switch::ForeignUnits));
        EXPECT_EQ(o.line.words, (std::vector<std::string>{"-q", "-u", "r.cr"}));
    }
}

TEST_F(CommandLineTest, OutputPatternMayBeginWithAt) {
    // If argument assembly took the value of -o for a control file, "@p.txt" would vanish from the
    // words and an error would be counted.
    Outcome o = parse({"-q", "-o", "@p.txt", "r.cr"});
    ASSERT_FALSE(o.exit.has_value());
    EXPECT_EQ(settings().outputPattern, "@p.txt");
    EXPECT_EQ(errorCount(), 0u);
    // With the template in a file, messages go to standard output.
    OutputChannel* stderrChannel = registeredChannel("stderr");
    ASSERT_NE(stderrChannel, nullptr);
    EXPECT_EQ(stderrChannel->stream(), stdout);
}

TEST_F(CommandLineTest, CfgPathOnlyOnTheRealCommandLine) {
    // --cfgpath and its value are taken out during assembly, so the option loop never meets them.
    AssembledArguments a = assembleArguments(
        5, std::vector<const char*>{"t", "-q", "--cfgpath", "/etc/tav", "r.cr"}.data(), nullptr);
    EXPECT_EQ(a.words, (std::vector<std::string>{"-q", "r.cr"}));
    EXPECT_EQ(a.cfgPath, "/etc/tav");

    // As the last word --cfgpath has no value; it is dropped without an error and the path stays
    // unset.
    AssembledArguments last =
        assembleArguments(3, std::vector<const char*>{"t", "r.cr", "--cfgpath"}.data(), nullptr);
    EXPECT_EQ(last.words, std::vector<std::string>{"r.cr"});
    EXPECT_FALSE(last.cfgPath.has_value());

    // Elsewhere --cfgpath is a word like any other, and no option.
    Outcome o = parse({"r.cr"}, "--cfgpath /etc/tav");
    ASSERT_TRUE(o.exit.has_value());
    EXPECT_EQ(o.exit->code, 1);
    EXPECT_TRUE(endsWith(err(), "FEHLER: Unbekannte Option '--cfgpath'!\n\n")) << err();
}

TEST_F(CommandLineTest, ConfigurationPathFromCfgPathOrProgramAndFinalBaseName) {
    // The directory comes from --cfgpath or else from the program path, the file name from the
    // last -cfg before the report, with "tavelin" as the default. A slash at the end of --cfgpath
    // is not doubled.
    const struct {
        std::vector<std::string> args;
        const char* path;
    } cases[] = {
        {{"-q", "r.cr"}, "/opt/tavelin/bin/tavelin.cfg"},
        {{"-q", "-cfg", "a", "-cfg", "vin", "r.cr"}, "/opt/tavelin/bin/vin.cfg"},
        {{"--cfgpath", "/etc/tav", "-q", "-cfg", "vin", "r.cr"}, "/etc/tav/vin.cfg"},
        {{"--cfgpath", "/etc/tav/", "-q", "r.cr"}, "/etc/tav/tavelin.cfg"},
        {{"-q", "r.cr", "-cfg", "vin"}, "/opt/tavelin/bin/tavelin.cfg"},  // after the report
    };
    for (const auto& c : cases) {
        fresh();
        ASSERT_FALSE(parse(c.args).exit.has_value());
        EXPECT_EQ(configurationPath(), c.path);
    }
    // The last case has no --cfgpath, so the directory of the two cases before it must not have
    // remained.
    EXPECT_EQ(settings().configDirectory, "/opt/tavelin/bin/");
}

TEST_F(CommandLineTest, VersionGoesToTraceAndEndsAtOnce) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-v"}, {"-q", "-wait", "-v", "r.cr"}}) {
        fresh();
        Outcome o = parse(args);
        ASSERT_TRUE(o.exit.has_value());
        EXPECT_EQ(o.exit->code, 0);
        // The second argument list includes -wait, yet the request says not to wait.
        EXPECT_FALSE(o.exit->honourWait);
        EXPECT_EQ(traced(), "\nTavelin 1.7.5-posix,\n" + std::string(kNoticeLine) + "\n");
        EXPECT_EQ(err(), "");  // no banner with -v
    }
}

TEST_F(CommandLineTest, BannerIsADiagnosticThatCountsNothing) {
    ASSERT_FALSE(parse({"r.cr"}).exit.has_value());
    // Comparing the whole text also shows that nothing besides the banner was written.
    EXPECT_EQ(err(), "\nTavelin 1.7.5-posix [Build 567],\n" + std::string(kNoticeLine) + "\n\n");
    EXPECT_EQ(errorCount(), 0u);
    EXPECT_EQ(warningCount(), 0u);
}

TEST_F(CommandLineTest, UsageWithoutReport) {
    Outcome o = parse({"-q", "-u"});
    ASSERT_TRUE(o.exit.has_value());
    EXPECT_EQ(o.exit->code, 0);
    EXPECT_EQ(out(), usageText());
    // Standard output gets exactly the usage text; the line break goes to the trace channel.
    EXPECT_EQ(traced(), "\n");
    EXPECT_EQ(err(), "");
}

TEST_F(CommandLineTest, ErrorFileTakesTheMessagesAndTheUsage) {
    // With no report the usage is due, and -e moves it from standard output into the file.
    Outcome o = parse({"-q", "-e", path("err.txt")});
    ASSERT_TRUE(o.exit.has_value());
    EXPECT_EQ(o.exit->code, 0);
    EXPECT_EQ(readFile(path("err.txt")), usageText());
    EXPECT_EQ(out(), "");

    fresh();
    o = parse({"-q", "-e", path("err2.txt"), "-x"});
    ASSERT_TRUE(o.exit.has_value());
    EXPECT_EQ(readFile(path("err2.txt")), "FEHLER: Unbekannte Option '-x'!\n\n");
}

TEST_F(CommandLineTest, UncreatableFilesEndTheRun) {
    // The parent directories do not exist, so creating the file must fail.
    const std::string bad = path("no/such/dir/f.txt");
    const std::string message =
        "FEHLER: Datei '" + bad + "' konnte nicht fuer die Ausgabe geoeffnet werden!\n";
    for (const char* option : {"-do", "-to"}) {
        fresh();
        expectFatal({"-q", option, bad, "r.cr"}, message);
    }
    fresh();
    // For -e itself the test checks the exit code and the count, not where the message appears.
    Outcome o = parse({"-q", "-e", bad, "r.cr"});
    ASSERT_TRUE(o.exit.has_value());
    EXPECT_EQ(o.exit->code, 1);
    EXPECT_EQ(errorCount(), 1u);
}

TEST_F(CommandLineTest, DebugAndTraceFilesAreRegistered) {
    ASSERT_FALSE(
        parse({"-q", "-do", path("d.txt"), "-to", path("t.txt"), "r.cr"}).exit.has_value());
    OutputChannel* debug = registeredChannel("debug");
    ASSERT_NE(debug, nullptr);
    // The debug channel opens its file for each write, so the test checks name and mode here,
    // while the trace file must already exist when parsing ends.
    EXPECT_TRUE(debug->perWriteOpening());
    EXPECT_EQ(debug->fileName(), path("d.txt"));
    EXPECT_TRUE(fs::exists(path("t.txt")));
    EXPECT_EQ(registeredChannel("trace")->fileName(), path("t.txt"));
}

TEST_F(CommandLineTest, OutputEncoding) {
    ASSERT_FALSE(parse({"-q", "--output-encoding", "UTF-8", "r.cr"}).exit.has_value());
    EXPECT_TRUE(outputIsUtf8());
    fresh();
    // fresh() leaves the encoding alone, so the UTF-8 of the first run is undone by hand.
    setOutputEncoding("ISO-8859-1");
    ASSERT_FALSE(parse({"-q", "--output-encoding", "cp850", "r.cr"}).exit.has_value());
    EXPECT_FALSE(outputIsUtf8());
    EXPECT_EQ(settings().outputEncoding, "cp850");
    fresh();
    expectFatal({"-q", "--output-encoding", "klingon", "r.cr"},
                "FEHLER: Encoding 'klingon' wird nicht unterstuetzt!\n");
}

std::vector<std::string> loadedNameRules;

// Records the file name and reports failure, so the test can see whether a failed load stops the
// run.
bool recordingNameRules(const std::string& file) {
    loadedNameRules.push_back(file);
    return false;
}

TEST_F(CommandLineTest, NameRulesAreLoadedWithTheirTimingFrame) {
    Outcome o = parse({"-xn", "namen.txt", "r.cr"});
    ASSERT_FALSE(o.exit.has_value());
    // This reference leads into the trace capture, which the later fresh() destroys; do not use it
    // after that call.
    const std::string& t = traced();
    // The elapsed time in the middle varies from run to run, so only the start and the end of the
    // line are compared.
    EXPECT_EQ(t.rfind("lese 'namen.txt'... (", 0), 0u) << t;
    EXPECT_TRUE(endsWith(t, " sek.)\n")) << t;

    // A file the loader could not read does not end the run: the loader
    // has said what was wrong, line by line.
    fresh();
    setNameRulesLoader(recordingNameRules);
    o = parse({"-q", "-xn", "namen.txt", "-xn", "mehr.txt", "r.cr"});
    EXPECT_FALSE(o.exit.has_value());
    // The second name arrives although the loader returned false for the first, and the order is
    // that of the command line.
    EXPECT_EQ(loadedNameRules, (std::vector<std::string>{"namen.txt", "mehr.txt"}));
}

}  // namespace
}  // namespace tavelin
