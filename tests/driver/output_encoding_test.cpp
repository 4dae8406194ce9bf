// The character set of what the program writes: a template in its report's
// character set unless --output-encoding says otherwise, every stream in one
// encoding from its first byte on, a byte order mark only at the start of a
// UTF-8 file, the -cr copy byte for byte, and command-line arguments shown
// in the program's character set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/program_runner.h"

namespace tavelin::testing {
namespace {

const std::string kData = std::string(TAVELIN_SOURCE_DIR) + "/data/";
const std::string kFixtures = std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/encoding/";
constexpr const char* kBom = "\xEF\xBB\xBF";

class OutputEncodingRun : public ProgramTest {
  protected:
    OutputEncodingRun() : ProgramTest("tavelin_encoding_") {}
};

// One line with an umlaut in each of its two encodings.
struct Line {
    const char* latin1;
    const char* utf8;
};
const Line kOrder = {"    LERNE Armbrustschie\xDF" "en\n", "    LERNE Armbrustschie\xC3\x9F" "en\n"};
const Line kBanner = {"ohne jede Gew\xE4hr.\n", "ohne jede Gew\xC3\xA4hr.\n"};
const Line kCopied = {"\"Gr\xFCnfeld\";Name\n", "\"Gr\xC3\xBCnfeld\";Name\n"};

TEST_F(OutputEncodingRun, EachStreamInOneEncodingWithAMarkOnlyAtTheStartOfAFile) {
    enum Stream { Out, Err, TemplateFile, ErrorFile };
    struct Case {
        const char* report;              // the fixture: "utf8" or "latin1"
        std::vector<std::string> options;
        Stream stream;
        const Line* line;
        bool utf8;  // the stream is UTF-8
        int marks;  // byte order marks in the stream, all at its start
    };
    const std::string t = path("t.txt"), e = path("e.txt");
    const Case cases[] = {
        // The template follows its report, --output-encoding overrides.
        {"utf8", {"-q"}, Out, &kOrder, true, 1},
        {"latin1", {"-q"}, Out, &kOrder, false, 0},
        {"utf8", {"-q", "--output-encoding", "latin1"}, Out, &kOrder, false, 0},
        {"latin1", {"-q", "--output-encoding", "utf-8"}, Out, &kOrder, true, 1},
        {"utf8", {"-q", "-o", t}, TemplateFile, &kOrder, true, 1},
        // Messages follow --output-encoding from the banner on.
        {"utf8", {}, Err, &kBanner, false, 0},
        {"utf8", {"--output-encoding", "utf-8"}, Err, &kBanner, true, 1},
        {"utf8", {"--output-encoding", "utf-8", "-e", e}, ErrorFile, &kBanner, true, 1},
        {"latin1", {"--output-encoding", "utf-8", "-o", t}, Out, &kBanner, true, 1},
        {"latin1", {"--output-encoding", "utf-8", "-o", t}, TemplateFile, &kOrder, true, 1},
        // -cr copies the report's bytes: its own mark once, no second one.
        {"utf8", {"-q", "-cr"}, Out, &kCopied, true, 1},
        {"utf8", {"-q", "-cr", "--output-encoding", "utf-8"}, Out, &kCopied, true, 1},
        {"utf8", {"-q", "-cr", "--output-encoding", "latin1"}, Out, &kCopied, true, 1},
        {"latin1", {"-q", "-cr", "--output-encoding", "utf-8"}, Out, &kCopied, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--cfgpath", kData, "-pw", "g"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(kFixtures + c.report + ".cr");
        RunResult r = runProgram(args);
        std::string text = c.stream == Out            ? r.out
                           : c.stream == Err          ? r.err
                           : c.stream == TemplateFile ? readFile(t)
                                                      : readFile(e);
        std::string label = std::string(c.report);
        for (const std::string& o : c.options) label += " " + o;
        label += " stream " + std::to_string(c.stream);
        EXPECT_EQ(r.exitCode, 0) << label;
        EXPECT_EQ(count(text, kBom), static_cast<size_t>(c.marks)) << label;
        EXPECT_EQ(text.rfind(kBom, 0) == 0, c.marks > 0) << label;
        EXPECT_NE(text.find(c.utf8 ? c.line->utf8 : c.line->latin1), std::string::npos)
            << label << "\n" << text;
        if (c.utf8)
            EXPECT_TRUE(isUtf8(text)) << label;
        else
            EXPECT_EQ(text.find(c.line->utf8), std::string::npos) << label;
    }
}

TEST_F(OutputEncodingRun, CopyOfAUtf8ReportIsTheReportsBytes) {
    // Without scripts the -cr output is the report with the processing mark
    // and the unit's orders written back: every other byte as it stood.
    RunResult r = runProgram({"--cfgpath", kData, "-q", "-pw", "g", "-cr", "--output-encoding",
                              "utf-8", kFixtures + "utf8.cr"});
    const std::string report = readFile(kFixtures + "utf8.cr");
    const std::string mark = "\"Tavelin\";Konfiguration\n";
    const size_t at = report.find("\"Standard\";Konfiguration\n");
    ASSERT_NE(at, std::string::npos);
    std::string expected = report;
    expected.replace(at, std::string("\"Standard\";Konfiguration\n").size(), mark);
    EXPECT_EQ(r.out, expected);
}

TEST_F(OutputEncodingRun, ArgumentsAreShownInTheTerminalsCharacterSet) {
    // A UTF-8 terminal types "bär.cr" as UTF-8 bytes. The file opens by
    // those bytes; the progress line (ISO-8859-1 here) and the "Aufruf:"
    // line of the UTF-8 template show the name once encoded.
    const std::string name = path("b\xC3\xA4r.cr");
    std::filesystem::copy_file(kFixtures + "utf8.cr", name);
    RunResult r = runProgram({"--cfgpath", kData, "-pw", "g", name}, {"LANG=de_DE.UTF-8"});
    EXPECT_EQ(r.exitCode, 0);
    const std::string shown = dir_.string() + "/b";
    EXPECT_NE(r.err.find("lese '" + shown + "\xE4r.cr'..."), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(kOrder.utf8), std::string::npos);
    EXPECT_NE(r.out.find("b\xC3\xA4r.cr"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("b\xC3\x83\xC2\xA4r.cr"), std::string::npos) << r.out;

    // In another locale the bytes are the program's characters as they are.
    RunResult plain = runProgram({"--cfgpath", kData, "-pw", "g", name}, {"LANG=C"});
    EXPECT_NE(plain.err.find("lese '" + shown + "\xC3\xA4r.cr'..."), std::string::npos);
}

}  // namespace
}  // namespace tavelin::testing
