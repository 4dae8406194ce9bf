// The configuration path, the per-game configuration file and the file
// search through chapter "Path".
//
// Directories in a configuration file may be written the Windows way or the
// POSIX way, so a backslash, a slash and a drive colon all end a directory.
// When a directory of chapter "Path" needs a separator, a slash is added: it
// works on every platform Tavelin runs on, a backslash only on Windows.
#include "config/config_paths.h"

#include "config/config_file.h"
#include "text/latin1.h"
#include "text/names.h"

namespace tavelin {
namespace {

std::string& pathStore() {
    static std::string path;
    return path;
}

std::string& startPathStore() {
    static std::string path;
    return path;
}

bool endsWithSeparator(std::string_view text) {
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
}

}  // namespace

const std::string& configurationPath() { return pathStore(); }
void setConfigurationPath(std::string path) { pathStore() = std::move(path); }

const std::string& startConfigurationPath() {
    return startPathStore();
}
void setStartConfigurationPath(std::string path) {
    startPathStore() = std::move(path);
}

std::string_view directoryPart(std::string_view path) {
    size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
}

std::string composeConfigurationPath(const std::optional<std::string>& cfgPath,
                                     std::string_view programPath, std::string_view baseName) {
    std::string directory;
    if (cfgPath) {
        directory = *cfgPath;
        if (!endsWithSeparator(directory)) directory += '/';
    } else {
        directory = programPath;
    }
    std::string path(directoryPart(directory));
    path += baseName.empty() ? std::string_view("tavelin") : baseName;
    path += ".cfg";
    return path;
}

std::string sharedDataDirectory(std::string_view programPath) {
    if (programPath.empty()) return std::string();
    std::string_view directory = directoryPart(programPath);
    std::string_view parent =
        directory.empty() ? directory : directoryPart(directory.substr(0, directory.size() - 1));
    std::string result(parent.empty() ? directory : parent);
    if (parent.empty()) result += "../";
    result += "share/tavelin/";
    return result;
}

std::string locateConfigurationPath(const std::optional<std::string>& cfgPath,
                                    std::string_view programPath, std::string_view baseName) {
    std::string path = composeConfigurationPath(cfgPath, programPath, baseName);
    if (cfgPath || programPath.empty() || canReadFile(path)) return path;
    std::string shared = composeConfigurationPath(sharedDataDirectory(programPath), "", baseName);
    return canReadFile(shared) ? shared : path;
}

std::string gameConfigurationKey(std::string_view gameName) {
    std::string key = compactKey(latin1::toLower(gameName));
    std::erase_if(key, [](char c) { return !latin1::isAlnum(c); });
    return key;
}

GameConfiguration gameConfigurationPath(std::string_view reportConfigPath,
                                        std::string_view gameName) {
    GameConfiguration result;
    result.path = directoryPart(reportConfigPath);
    result.path += gameConfigurationKey(gameName);
    result.path += ".cfg";
    result.readable = canReadFile(result.path);
    if (result.readable) setConfigurationPath(result.path);
    return result;
}

namespace {

// The first directory of chapter "Path" of `configPath` that holds `name`.
std::optional<std::string> searchPathChapter(const std::string& configPath, const std::string& name,
                                             bool reportMissing) {
    CConfigFile config(configPath);
    for (uint64_t n = 1; config.findEntry("Path", n, reportMissing); ++n) {
        std::string candidate = config.text(0);
        if (!candidate.empty() && !endsWithSeparator(candidate)) candidate += '/';
        candidate += name;
        if (canReadFile(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

// A report that names its game moves the configuration path to the game's
// file; the directories the user keeps in the overlay of the start file
// (tavelin-user.cfg) must still be searched then.
std::string findInPath(const std::string& name) {
    if (name.empty() || canReadFile(name)) return name;
    if (auto found = searchPathChapter(configurationPath(), name, true)) return *found;
    const std::string& start = startConfigurationPath();
    // A start file that cannot be read was reported when the run began.
    if (!start.empty() && start != configurationPath() && canReadFile(start))
        if (auto found = searchPathChapter(start, name, false)) return *found;
    return name;
}

}  // namespace tavelin
