// The command line: from argv, the options variable and control files to the
// run settings.
//
// The argument list is assembled first (TAVELINOPTIONS words, then the
// command-line words with "@" control files expanded in place and
// "--cfgpath" taken out), a few options are looked at over the whole list
// before anything else (-o/-ox, -q, -v, -e: they decide where messages go
// and whether the banner appears), every file the options will write is
// checked against the run's inputs before the first is opened
// (driver/output_guard.h), and then the option loop walks the list strictly
// in order up to the first report file name. Options are tables,
// not an if-chain, so that every option's switches and messages sit in one
// row. Fatal errors end the run through the exit routine (driver/exit.h),
// i.e. by throwing ExitRequest.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavelin {

struct CommandLine {
    std::vector<std::string> words;  // the assembled argument list
    size_t firstReport = 0;          // index of the first report file name
};

// Fills settings() from the arguments. optionsVariable is the value of
// TAVELINOPTIONS or null; programPath is the program file's full path (the
// default place of the configuration file). Ends the run (throws
// ExitRequest) for -v, for the usage text and for every malformed option.
CommandLine parseCommandLine(int argc, const char* const* argv, const char* optionsVariable,
                             const std::string& programPath);

// --- The steps, exposed for tests -------------------------------------------

struct AssembledArguments {
    std::vector<std::string> words;
    std::optional<std::string> cfgPath;  // the value of --cfgpath, if given
    std::vector<std::string> controlFiles;  // the names after "@", in order
};

// Splits at blanks and tabs; there is no quoting.
std::vector<std::string> splitWords(std::string_view text);
// Step 1 and 2: the options variable, the command line, control files.
AssembledArguments assembleArguments(int argc, const char* const* argv,
                                     const char* optionsVariable);

// The option section walked without acting on it: the index of the first
// report name (the number of words when the option loop would end the run
// before one: -v, an unknown option, a missing value) and every valued
// option (and -e) with its value, in order, up to there.
struct OptionScan {
    size_t firstReport = 0;
    std::vector<std::pair<std::string, std::string>> values;
};
OptionScan scanOptions(const std::vector<std::string>& words);

// Number rules: decimal from the leading characters like atoi (blanks
// skipped, optional sign, 0 without digits; clamped to the int range), and
// an integer whose prefix chooses the base ("0x" hex, leading 0 octal).
int parseDecimal(const std::string& text);
long parseWithBase(const std::string& text);

// "-mr dx dy" at words[at]: sets the coordinate offsets for the reports
// that follow; ends the run when one or both values are missing.
void readOffsets(const std::vector<std::string>& words, size_t at);

// The version text and the notice line of the banner and of -v.
std::string versionText();
extern const char* const kNoticeLine;
constexpr int kBuildNumber = 567;

// The usage text, line by line as it is written.
std::string usageText();

// The seam for the name generator (-xn): loads a name rule file. The loader
// reports its own problems, each with the file name and line, and the run
// goes on with the rules that could be read. Until the name generator
// installs its loader, nothing is loaded.
using NameRulesLoader = bool (*)(const std::string& file);
void setNameRulesLoader(NameRulesLoader loader);

}  // namespace tavelin
