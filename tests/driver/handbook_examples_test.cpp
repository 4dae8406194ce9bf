// The examples of the players' handbook (docs/handbuch.md) run against the
// real program, so the handbook cannot drift from what Tavelin does.
//
// The handbook marks its examples with fenced blocks whose info string
// names their role:
//
//   ```tavelin-skript NAME     a script file, written as NAME into the
//                               example's working directory
//   ```tavelin-befehle UNIT    order lines added to the orders of unit UNIT
//                               (its number as the template shows it) in
//                               the example's copy of examples/beispiel.cr
//   ```tavelin-aufruf [exit=N] one line "tavelin ARGUMENTS"; it runs in a
//                               fresh directory holding a copy of examples/
//                               and the scripts and orders given since the
//                               previous call; with exit=N the exit code
//                               must be N, otherwise 0
//   ```ausgabe [genau]         lines that must appear in this order in
//                               standard output (with "genau": the whole
//                               standard output)
//   ```meldungen [genau]       the same for standard error
//                               (blank lines at the end do not count)
//
// ausgabe and meldungen belong to the call before them. Any other fenced
// block is prose.
//
// Encodings: the handbook is UTF-8; a template of the UTF-8 sample report
// is UTF-8, while messages on a redirected stream are ISO-8859-1. Both
// sides are therefore compared in the program's own ISO-8859-1: the
// handbook's lines are decoded from UTF-8, and each output line is decoded
// from UTF-8 when it is valid UTF-8 with at least one multi-byte sequence
// and taken as ISO-8859-1 otherwise (a Latin-1 line with umlauts is never
// valid UTF-8). A byte order mark, carriage returns and trailing blanks
// (the template ends orders with a blank) are ignored on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/program_runner.h"
#include "text/utf8.h"

namespace {

namespace fs = std::filesystem;
using tavelin::testing::readFile;

const fs::path kSource = TAVELIN_SOURCE_DIR;

struct Expectation {
    int line = 0;  // of the opening fence, for the failure message
    bool standardError = false, whole = false;
    std::vector<std::string> lines;
};

struct Example {
    int line = 0;
    std::string command;
    int exitCode = 0;
    std::vector<std::pair<std::string, std::string>> scripts;  // name, text
    std::vector<std::pair<std::string, std::string>> orders;   // unit, order line
    std::vector<Expectation> expectations;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string w; in >> w;) result.push_back(w);
    return result;
}

std::string stripLine(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

bool isMultiByteUtf8(const std::string& text) {
    bool multiByte = false;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80         ? 1
                        : (c >> 5) == 6  ? 2
                        : (c >> 4) == 14 ? 3
                        : (c >> 3) == 30 ? 4
                                         : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        multiByte |= length > 1;
        i += length;
    }
    return multiByte;
}

// The lines of a program stream in ISO-8859-1, as described above.
std::vector<std::string> outputLines(std::string text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line = stripLine(line);
        lines.push_back(isMultiByteUtf8(line) ? tavelin::decodeUtf8(line) : line);
    }
    return lines;
}

// Reads the examples of the handbook; a malformed example fails the test.
std::vector<Example> readExamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<Example> examples;
    Example pending;  // scripts and orders waiting for their call
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = stripLine(line);
        if (line.rfind("```", 0) != 0 || line.size() == 3) continue;
        const std::vector<std::string> info = words(line.substr(3));
        const int opening = number;
        std::vector<std::string> body;
        bool closed = false;
        while (std::getline(in, line)) {
            ++number;
            line = stripLine(line);
            if (line == "```") {
                closed = true;
                break;
            }
            body.push_back(line);
        }
        if (!closed) {
            ADD_FAILURE() << "handbuch.md:" << opening << ": block without closing fence";
            break;
        }
        const std::string& kind = info.at(0);
        std::string text;
        for (const std::string& l : body) text += l + "\n";
        if (kind == "tavelin-skript") {
            if (info.size() != 2)
                ADD_FAILURE() << "handbuch.md:" << opening << ": script without name";
            else
                pending.scripts.emplace_back(info[1], text);
        } else if (kind == "tavelin-befehle") {
            if (info.size() != 2)
                ADD_FAILURE() << "handbuch.md:" << opening << ": orders without unit";
            else
                for (const std::string& order : body) pending.orders.emplace_back(info[1], order);
        } else if (kind == "tavelin-aufruf") {
            Example example = std::move(pending);
            pending = Example{};
            example.line = opening;
            if (body.size() != 1 || body[0].rfind("tavelin ", 0) != 0)
                ADD_FAILURE() << "handbuch.md:" << opening << ": a call is one line 'tavelin ...'";
            else
                example.command = body[0];
            for (size_t i = 1; i < info.size(); ++i) {
                if (info[i].rfind("exit=", 0) == 0)
                    example.exitCode = std::stoi(info[i].substr(5));
                else
                    ADD_FAILURE() << "handbuch.md:" << opening << ": unknown mark " << info[i];
            }
            examples.push_back(std::move(example));
        } else if (kind == "ausgabe" || kind == "meldungen") {
            if (examples.empty()) {
                ADD_FAILURE() << "handbuch.md:" << opening << ": expected output without a call";
                continue;
            }
            Expectation expectation;
            expectation.line = opening;
            expectation.standardError = kind == "meldungen";
            expectation.whole = info.size() == 2 && info[1] == "genau";
            if (info.size() > 2 || (info.size() == 2 && !expectation.whole))
                ADD_FAILURE() << "handbuch.md:" << opening << ": unknown mark " << info.back();
            if (body.empty())
                ADD_FAILURE() << "handbuch.md:" << opening
                              << ": an empty output block shows nothing";
            for (const std::string& l : body) expectation.lines.push_back(tavelin::decodeUtf8(l));
            examples.back().expectations.push_back(std::move(expectation));
        } else if (kind.rfind("tavelin-", 0) == 0) {
            // A misspelt mark would silently turn an example into prose.
            ADD_FAILURE() << "handbuch.md:" << opening << ": unknown block " << kind;
        }
    }
    if (!pending.scripts.empty() || !pending.orders.empty())
        ADD_FAILURE() << "handbuch.md: scripts or orders after the last call";
    return examples;
}

std::string base36(long number) {
    const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    do {
        text.insert(text.begin(), digits[number % 36]);
        number /= 36;
    } while (number > 0);
    return text;
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The sample report with the example's order lines added to the COMMANDS
// block of their units; fails for a unit the sample does not have.
std::string sampleWithOrders(const Example& example) {
    const std::string sample = readFile(kSource / "examples" / "beispiel.cr");
    if (example.orders.empty()) return sample;
    std::istringstream in(sample);
    std::string result, unit;
    std::vector<std::string> placed;
    for (std::string line; std::getline(in, line);) {
        result += line + "\n";
        const std::string bare = stripLine(line);
        if (bare.rfind("EINHEIT ", 0) == 0) unit = base36(std::stol(bare.substr(8)));
        if (bare != "COMMANDS") continue;
        for (const auto& [who, order] : example.orders) {
            if (lowered(who) != unit) continue;
            std::string quoted = "\"";
            for (char c : order) {
                if (c == '"' || c == '\\') quoted += '\\';
                quoted += c;
            }
            result += quoted + "\"\n";
            placed.push_back(who);
        }
    }
    for (const auto& [who, order] : example.orders)
        if (std::find(placed.begin(), placed.end(), who) == placed.end())
            ADD_FAILURE() << "handbuch.md:" << example.line << ": no unit " << who
                          << " in the sample";
    return result;
}

std::vector<std::string> withoutTrailingBlankLines(std::vector<std::string> lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Whether every wanted line is among the actual lines, in this order.
bool containsInOrder(const std::vector<std::string>& actual,
                     const std::vector<std::string>& wanted) {
    size_t at = 0;
    for (const std::string& want : wanted) {
        while (at < actual.size() && actual[at] != want) ++at;
        if (at == actual.size()) return false;
        ++at;
    }
    return true;
}

std::string shown(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += "    " + tavelin::encodeUtf8(l) + "\n";
    return text;
}

class HandbookExamples : public tavelin::testing::ProgramTest {
  protected:
    HandbookExamples() : ProgramTest("tavelin_handbook_") {}

    // Runs one example in a fresh copy of examples/ and checks its output.
    void check(const Example& example) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path());
        fs::copy(kSource / "examples", dir_ / "examples", fs::copy_options::recursive);
        std::ofstream(dir_ / "examples" / "beispiel.cr", std::ios::binary)
            << sampleWithOrders(example);
        for (const auto& [name, text] : example.scripts) {
            fs::create_directories((dir_ / name).parent_path());
            std::ofstream(dir_ / name, std::ios::binary) << text;
        }

        std::vector<std::string> arguments = words(example.command);
        arguments.erase(arguments.begin());
        const tavelin::testing::RunResult result = runProgram(arguments, {}, true);
        EXPECT_EQ(result.exitCode, example.exitCode)
            << "handbuch.md:" << example.line << ": " << example.command;
        const std::vector<std::string> out = outputLines(result.out), err = outputLines(result.err);

        for (const Expectation& expected : example.expectations) {
            const std::vector<std::string>& actual = expected.standardError ? err : out;
            const bool ok = expected.whole ? withoutTrailingBlankLines(actual) ==
                                                 withoutTrailingBlankLines(expected.lines)
                                           : containsInOrder(actual, expected.lines);
            EXPECT_TRUE(ok) << "handbuch.md:" << expected.line << ": the output of '"
                            << example.command << "' (line " << example.line << ") "
                            << (expected.whole ? "is not" : "does not contain in this order")
                            << ":\n"
                            << shown(expected.lines)
                            << (expected.standardError ? "standard error" : "standard output")
                            << " was:\n"
                            << shown(actual);
        }
    }
};

TEST_F(HandbookExamples, EveryExampleShowsWhatTheProgramWrites) {
    const std::vector<Example> examples = readExamples(kSource / "docs" / "handbuch.md");
    // The handbook shows examples in every chapter; an empty or unreadable
    // handbook must not pass.
    ASSERT_GE(examples.size(), 15u);
    for (const Example& example : examples) {
        SCOPED_TRACE("handbuch.md:" + std::to_string(example.line));
        EXPECT_FALSE(example.expectations.empty())
            << "handbuch.md:" << example.line << ": a call without shown output";
        if (!example.command.empty()) check(example);
    }
}

}  // namespace
