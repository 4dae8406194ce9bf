// Where Tavelin looks for its game configuration and script files.
//
// The configuration path names the game configuration file of the run. It is
// built once at start from --cfgpath (or the program's own directory) and the
// -cfg base name, and a report that names its game moves it to that game's
// file when the file exists. Each report keeps its own copy, the report
// configuration path, which follows its game even when the file is missing
// (its rule readers then report the unreadable file). Script and table files
// that are not found under their own name are searched in the directories of
// the configuration file's chapter "Path".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavelin {

// The run's configuration path (empty until set at start).
const std::string& configurationPath();
void setConfigurationPath(std::string path);

// Directory + base name + ".cfg". The directory is `cfgPath` with "/" added
// unless it ends in a slash or backslash, else `programPath`; either is cut
// after its last backslash, slash or colon (nothing left when there is
// none). An empty `baseName` means "tavelin".
std::string composeConfigurationPath(const std::optional<std::string>& cfgPath,
                                     std::string_view programPath, std::string_view baseName);

// The text up to and including the last backslash, slash or colon ("" when
// there is none).
std::string_view directoryPart(std::string_view path);

// The directory of the shipped configuration files in an installation that
// keeps programs and data apart (bin/tavelin, share/tavelin/): "share/tavelin/"
// in the parent of the program's directory, or "../share/tavelin/" beside it
// when the program's directory has no parent in its name. Empty when the
// program path is unknown.
std::string sharedDataDirectory(std::string_view programPath);

// The run's configuration path: composeConfigurationPath, except that
// without `cfgPath`, when the program's directory holds no readable file of
// that name and the shared data directory does, the file there is taken.
// When neither holds it, the path beside the program stays (its readers
// report the missing file).
std::string locateConfigurationPath(const std::optional<std::string>& cfgPath,
                                    std::string_view programPath, std::string_view baseName);

struct GameConfiguration {
    std::string path;       // the new report configuration path
    bool readable = false;  // the file opens; the configuration path follows it
};

// The base name of a game's configuration file: the letters and digits of
// the game's compact lower-case name ("Vinyambar II" -> "vinyambarii"), so
// that no report can name a file outside the configuration directory.
std::string gameConfigurationKey(std::string_view gameName);

// The report configuration path for a report of game `gameName`: the game's
// configuration key + ".cfg" beside `reportConfigPath`. When that file can
// be read it also becomes the run's configuration path.
GameConfiguration gameConfigurationPath(std::string_view reportConfigPath,
                                        std::string_view gameName);

// The configuration path fixed at start (before any report moved it); its
// chapter "Path", which a user extends in the overlay beside it, is
// searched after the game's.
const std::string& startConfigurationPath();
void setStartConfigurationPath(std::string path);

// `name` when it opens as it is, else the first directory of chapter "Path"
// of the configuration file, then of the start configuration file, under
// which it opens, else `name` unchanged.
std::string findInPath(const std::string& name);

}  // namespace tavelin
