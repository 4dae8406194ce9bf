// POSIX implementations of the platform layer.
#include "output/platform.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "output/diagnostics.h"
#include "text/latin1.h"

namespace tavelin {

// Wraps POSIX calls that ask about streams, the terminal, file identity and the program's own
// path. A failed query becomes an ordinary answer such as false, no value or an empty string, so
// callers handle no errno. The quit handler works separately, passing its signal on through the
// shared flag of breakRequest().
bool isConsole(std::FILE* stream) {
    if (!stream) return false;
    int fd = fileno(stream);
    return fd >= 0 && isatty(fd) == 1;
}

bool startsEmptyFile(std::FILE* stream) {
    if (!stream) return false;
    int fd = fileno(stream);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // ftell counts what the stream still buffers; the size what others wrote.
    return info.st_size == 0 && std::ftell(stream) == 0;
}

bool isRegularFileApartFrom(std::FILE* stream, std::FILE* other) {
    if (!stream) return false;
    int fd = fileno(stream);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    int otherFd = other ? fileno(other) : -1;
    struct stat otherInfo {};
    // With no other stream, or one that can't be queried, the regular file counts as apart.
    if (otherFd < 0 || fstat(otherFd, &otherInfo) != 0) return true;
    return info.st_dev != otherInfo.st_dev || info.st_ino != otherInfo.st_ino;
}

std::optional<WindowSize> windowSize(std::FILE* stream) {
    if (!stream) return std::nullopt;
    int fd = fileno(stream);
    struct winsize size {};
    // A terminal may answer the request with zero columns or rows when its size is unset, so zeros
    // count as unknown.
    if (fd < 0 || ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return std::nullopt;
    return WindowSize{size.ws_col, size.ws_row};
}

bool terminalIsUtf8() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string lower = latin1::toLower(value);
        // The first non-empty variable decides alone: LC_ALL=C gives false even when
        // LANG=de_DE.UTF-8.
        return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
    }
    return false;
}

const char* nullDevicePath() {
    return "/dev/null";
}

namespace {
void onQuitSignal(int) {
    breakRequest().store(true);
}
}  // namespace

void installBreakHandler() {
    breakRequest();  // construct the flag now, not inside the handler
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets an interrupted read or write resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGQUIT, &action, nullptr);
}

std::string programPath() {
    std::string path(1024, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return std::string();
        // readlink cuts a long path silently and adds no terminator. A result that fills the
        // buffer may be cut, so 1024 bytes returned means another try with 2048.
        if (static_cast<size_t>(n) < path.size()) {
            path.resize(static_cast<size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

namespace {
std::string normalisedPath(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Unlike canonical, this accepts a path whose last parts don't exist, resolving symbolic links
    // in the leading part that does.
    fs::path path = fs::weakly_canonical(fs::path(name), error);
    if (error) path = fs::absolute(fs::path(name), error).lexically_normal();
    return path.string();
}
}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    const bool firstExists = ::stat(a.c_str(), &first) == 0;
    const bool secondExists = ::stat(b.c_str(), &second) == 0;
    if (firstExists && secondExists)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (firstExists || secondExists) return false;
    return normalisedPath(a) == normalisedPath(b);
}

bool isRegularFile(const std::string& name) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file passes too.
    return ::stat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace tavelin
