// Which orders a unit's template keeps: the report's orders give way only
// to orders that a script or meta-command wrote, never to comments,
// diagnostics or the BESCHREIBE PRIVAT line of -pm. Whole runs of the
// program on a small report, and on the sample report with every bundled
// script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";
const std::string kExamples = std::string(TAVELIN_SOURCE_DIR) + "/examples/";

// Orders that a script writes can end in a blank, which would make equal orders compare as
// different.
std::string withoutTrailingBlanks(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// The order lines (not comments) of each own unit, by its EINHEIT line.
std::vector<std::pair<std::string, std::vector<std::string>>> unitOrders(const std::string& text) {
    // A list of pairs keeps the units in template order, so two runs can be compared index by
    // index.
    std::vector<std::pair<std::string, std::vector<std::string>>> units;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline still counts; at then passes the end of the text and the
        // loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.starts_with("  EINHEIT ")) {
            // The key is cut before the ';' but keeps its two leading blanks, as in "  EINHEIT
            // mb4". Callers must search for it in that form.
            units.push_back({line.substr(0, line.find(';')), {}});
        } else if (!units.empty() && line.starts_with("    ")) {
            // Only a leading ';' marks a comment here, so "// Notiz" and meta-command lines count
            // as orders. Lines of blanks alone are skipped, and indentation beyond the four blanks
            // stays in the order's text.
            const size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos && line[first] != ';')
                units.back().second.push_back(withoutTrailingBlanks(line.substr(4)));
        }
    }
    return units;
}

class OutputOrders : public tavelin::testing::ProgramTest {
  protected:
    OutputOrders() : ProgramTest("tavelin_output_orders_") {}

    // The report goes last, after the fixed arguments and the options of the case. A wrong exit
    // code is recorded without stopping the test, so the output comes back even from a failed run.
    std::string run(std::vector<std::string> options, const std::string& report) {
        std::vector<std::string> args = {"--cfgpath", kData, "-q", "-pw", "geheim"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(report);
        const tavelin::testing::RunResult r = runProgram(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
    std::string file(const std::string& name, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the program reads it. An existing file of that name is replaced.
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
};

// One unit with an order, a comment and, per case, a meta-command line and
// a private description.
std::string smallReport(const std::string& metaLine, const std::string& privat) {
    // The 30 silver decide the #if cases below: UNIT.Silber>10 holds, UNIT.Silber>1000 does not.
    std::string text =
        "VERSION 66\n\"Eressea\";Spiel\n\"Standard\";Konfiguration\n\"Hex\";Koordinaten\n"
        "36;Basis\n300;Runde\n1;Zeitalter\nPARTEI 1\n\"Eigene\";Parteiname\n\"geheim\";Passwort\n"
        "REGION 0 0\n\"Berge\";Terrain\n\"Eisenhain\";Name\n"
        "EINHEIT 101\n\"Bergleute\";Name\n1;Partei\n3;Anzahl\n\"Zwerge\";Typ\n30;Silber\n";
    // The description belongs to the unit's own fields and so must come before COMMANDS. Both
    // parameters are put between quotes unescaped, so they must not contain double quotes
    // themselves.
    if (!privat.empty()) text += "\"" + privat + "\";privat\n";
    text += "COMMANDS\n\"MACHE Eisen\"\n\"// Notiz\"\n";
    // The meta-command is the unit's last order, which is why the expected lists show it after "//
    // Notiz".
    if (!metaLine.empty()) text += "\"" + metaLine + "\"\n";
    return text;
}

TEST_F(OutputOrders, OnlyWrittenOrdersReplaceTheReportOrders) {
    // The first script only leaves a message in the unit's output, the second writes a real order.
    // The difference decides whether "MACHE Eisen" survives.
    const std::string comment = "#proc OnUnit\n{\n#message 'Hinweis'\n}\n";
    const std::string order = "#proc OnUnit\n{\nLERNE Bergbau\n}\n";
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string script;
        std::string metaLine;
        std::string privat;
        std::vector<std::string> orders;
    };
    // When an order is written, "MACHE Eisen" disappears, "// Notiz" stays and the new order
    // follows; -rc keeps "MACHE Eisen" as well. A counter that has not run out writes nothing but
    // is still counted down: #after 3 comes back as #after 2, also inside the BESCHREIBE PRIVAT
    // line. With #default the condition 30 > 1000 fails, so "MACHE Eisen" is written again, now
    // behind the meta-command. Under --fullcom a mere comment also keeps the order but moves it
    // behind "// Notiz".
    const Case cases[] = {
        {"no script", {}, "", "", "", {"MACHE Eisen", "// Notiz"}},
        {"a script writes a comment", {}, comment, "", "", {"MACHE Eisen", "// Notiz"}},
        {"a script writes an order", {}, order, "", "", {"// Notiz", "LERNE Bergbau"}},
        {"a failing meta-command",
         {},
         "",
         "// #call nichtda",
         "",
         {"MACHE Eisen", "// Notiz", "// #call nichtda"}},
        {"a meta-command writes nothing",
         {},
         "",
         "// #after 3 { LERNE Taktik }",
         "",
         {"MACHE Eisen", "// Notiz", "// #after 2 { LERNE Taktik }"}},
        {"a meta-command writes an order",
         {},
         "",
         "// #if UNIT.Silber>10 { LERNE Taktik }",
         "",
         {"// Notiz", "// #if UNIT.Silber>10 { LERNE Taktik }", "LERNE Taktik"}},
        {"#default writes the orders again",
         {},
         "",
         "// #if UNIT.Silber>1000 { LERNE Taktik }: #default",
         "",
         {"// Notiz", "// #if UNIT.Silber>1000 { LERNE Taktik }: #default", "MACHE Eisen"}},
        {"-rc and an order", {"-rc"}, order, "", "", {"MACHE Eisen", "// Notiz", "LERNE Bergbau"}},
        {"-rc and a comment", {"-rc"}, comment, "", "", {"MACHE Eisen", "// Notiz"}},
        {"-pm, a description that writes nothing",
         {"-pm"},
         "",
         "",
         "#after 3 { LERNE Taktik }",
         {"MACHE Eisen", "// Notiz", "BESCHREIBE PRIVAT \"#after 2 { LERNE Taktik }\""}},
        {"-pm, a failing description",
         {"-pm"},
         "",
         "",
         "#call nichtda",
         {"MACHE Eisen", "// Notiz", "BESCHREIBE PRIVAT \"#call nichtda\""}},
        {"-pm, a description that writes an order",
         {"-pm"},
         "",
         "",
         "LERNE Taktik",
         {"// Notiz", "LERNE Taktik", "BESCHREIBE PRIVAT \"LERNE Taktik\""}},
        {"-pm and a script comment",
         {"-pm"},
         comment,
         "",
         "; Notiz",
         {"MACHE Eisen", "// Notiz", "BESCHREIBE PRIVAT \"; Notiz\""}},
        {"--fullcom and a comment", {"--fullcom"}, comment, "", "", {"// Notiz", "MACHE Eisen"}},
        {"--fullcom and an order", {"--fullcom"}, order, "", "", {"// Notiz", "LERNE Bergbau"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = c.options;
        // An empty script text means a run without -i, not a run with an empty script file.
        if (!c.script.empty()) {
            options.push_back("-i");
            options.push_back(file("skript.tav", c.script));
        }
        // The same file names serve each case in turn, which works because a run has ended before
        // the next case writes its files.
        const std::string report = file("r.cr", smallReport(c.metaLine, c.privat));
        const auto units = unitOrders(run(options, report));
        // This has to stop the test on failure, because the next line reads units[0].
        ASSERT_EQ(units.size(), 1u) << c.name;
        // The whole list is compared, so a changed sequence or an extra order fails as well as a
        // lost one.
        EXPECT_EQ(units[0].second, c.orders) << c.name;
    }
}

// Every bundled script on the sample report: no unit loses an order of its
// template without scripts (lernen.tav only gives orders to a unit that
// has none).
TEST_F(OutputOrders, BundledScriptsKeepTheSampleUnitsOrders) {
    const std::string sample = kExamples + "beispiel.cr";
    std::vector<std::string> scripts;
    for (const auto& entry : fs::directory_iterator(kExamples))
        if (entry.path().extension() == ".tav") scripts.push_back(entry.path().string());
    // A directory is listed in no fixed order; sorting makes the runs and their failure messages
    // repeatable.
    std::sort(scripts.begin(), scripts.end());
    // Without a lower bound, an empty examples folder would let the loops below pass without
    // checking a single script.
    ASSERT_GE(scripts.size(), 4u);
    for (const bool pm : {false, true}) {
        std::vector<std::string> plainOptions;
        if (pm) plainOptions.push_back("-pm");
        // The baseline uses the same -pm setting as the script runs, so the BESCHREIBE PRIVAT
        // lines are part of what must be kept.
        const auto plain = unitOrders(run(plainOptions, sample));
        ASSERT_GE(plain.size(), 10u);
        for (const std::string& script : scripts) {
            std::vector<std::string> options = plainOptions;
            options.insert(options.end(), {"-xn", kExamples + "namen.txt", "-i", script});
            const auto withScript = unitOrders(run(options, sample));
            // Equal sizes are required before the loop, which uses one index for both lists.
            ASSERT_EQ(withScript.size(), plain.size()) << script;
            for (size_t u = 0; u < plain.size(); ++u) {
                EXPECT_EQ(withScript[u].first, plain[u].first);
                // Only presence is checked: a script may add orders or move them, but each order
                // of the plain template must still be found.
                const std::vector<std::string>& kept = withScript[u].second;
                for (const std::string& order : plain[u].second)
                    EXPECT_TRUE(std::find(kept.begin(), kept.end(), order) != kept.end())
                        << script << (pm ? " -pm " : " ") << plain[u].first << ": " << order;
            }
        }
    }
}

// With -pm the sample's magician keeps his order beside the line that
// keeps his private description, though the description is no script.
TEST_F(OutputOrders, PrivateDescriptionLineComesBesideTheOrders) {
    const auto units = unitOrders(run({"-pm"}, kExamples + "beispiel.cr"));
    const auto magician = std::find_if(units.begin(), units.end(),
                                       [](const auto& u) { return u.first == "  EINHEIT mb4"; });
    // If the unit is not found, the test must end here, since the end iterator cannot be
    // dereferenced below.
    ASSERT_NE(magician, units.end());
    EXPECT_EQ(magician->second,
              (std::vector<std::string>{"LERNE Magie",
                                        "BESCHREIBE PRIVAT \"Nicht nach Tarnwiesen schicken.\""}));
}

}  // namespace
