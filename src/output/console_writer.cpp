// The console writer keeps a little state per standard stream (console or
// not, the page being filled, the terminal column) in a short deque: there
// are only ever two or three streams, a linear search beats a map, and the
// pager keeps a reference while a prompt may add stdin to the list.
// Paging works on the program's ISO-8859-1 text, so that one character is
// one column; each finished piece is converted just before it is written.
#include "output/console_writer.h"

#include <deque>

#include "output/settings.h"
#include "report/utf8.h"

namespace tavelin {
namespace {

constexpr int kTabStop = 8;
constexpr const char* kPagePrompt = "[Weiter mit der Eingabetaste]";

struct StreamState {
    std::FILE* stream = nullptr;
    bool console = false;
    bool haveSize = false;  // the window size of the current page was read
    WindowSize size;
    int pageLines = 0;
    int column = 0;
};

struct ConsoleState {
    ConsoleHooks hooks;
    std::deque<StreamState> streams;  // stable references while paging
    std::optional<bool> utf8Terminal;
    bool progressOpen = false;
};

ConsoleState& state() {
    static ConsoleState s;
    return s;
}

bool askIsConsole(std::FILE* stream) {
    const ConsoleHooks& hooks = state().hooks;
    return hooks.isConsole ? hooks.isConsole(stream) : isConsole(stream);
}

StreamState& stateOf(std::FILE* stream) {
    ConsoleState& s = state();
    for (StreamState& entry : s.streams)
        if (entry.stream == stream) return entry;
    StreamState entry;
    entry.stream = stream;
    entry.console = askIsConsole(stream);
    s.streams.push_back(entry);
    return s.streams.back();
}

bool utf8Terminal() {
    ConsoleState& s = state();
    if (!s.utf8Terminal)
        s.utf8Terminal = s.hooks.terminalIsUtf8 ? s.hooks.terminalIsUtf8() : terminalIsUtf8();
    return *s.utf8Terminal;
}

void writeRaw(std::FILE* stream, std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

// Latin-1 text to the console in the terminal's character set.
void writeConverted(std::FILE* stream, std::string_view text) {
    if (text.empty()) return;
    if (utf8Terminal())
        writeRaw(stream, encodeUtf8(text));
    else
        writeRaw(stream, text);
}

WindowSize currentWindow(StreamState& s) {
    if (!s.haveSize) {
        const ConsoleHooks& hooks = state().hooks;
        std::optional<WindowSize> size =
            hooks.windowSize ? hooks.windowSize(s.stream) : windowSize(s.stream);
        s.size = size.value_or(WindowSize{80, 25});
        if (s.size.columns < 1) s.size.columns = 80;
        s.haveSize = true;
    }
    return s.size;
}

class Pager {
public:
    explicit Pager(StreamState& s) : s_(s) {}

    void write(std::string_view text) {
        for (char c : text) {
            currentWindow(s_);
            switch (c) {
                case '\n':
                    line_ += '\n';
                    endLine();
                    break;
                case '\f':
                    break;
                case '\r':
                    line_ += '\r';
                    flush();
                    s_.column = 0;
                    break;
                case '\t':
                    do add(' ');
                    while (s_.column % kTabStop != 0);
                    break;
                default:
                    add(c);
            }
        }
        flush();
    }

private:
    void add(char c) {
        line_ += c;
        if (++s_.column >= s_.size.columns) {
            line_ += '\n';
            endLine();
        }
    }
    void flush() {
        writeConverted(s_.stream, line_);
        line_.clear();
    }
    void endLine() {
        flush();
        s_.column = 0;
        ++s_.pageLines;
        if (s_.pageLines >= s_.size.rows - 1 && s_.size.rows >= 6) {
            writeRaw(s_.stream, kPagePrompt);
            std::fflush(s_.stream);
            readConsoleLine();
        }
    }

    StreamState& s_;
    std::string line_;
};

void emit(StreamState& s, std::string_view text) {
    if (!s.console)
        writeRaw(s.stream, text);
    else if (!on(Switch::More))
        writeConverted(s.stream, text);
    else
        Pager(s).write(text);
}

std::optional<std::string> readPlatformLine() {
    char buffer[1024];
    if (!std::fgets(buffer, sizeof buffer, stdin)) return std::nullopt;
    return std::string(buffer);
}

}  // namespace

void consoleWrite(std::FILE* stream, std::string_view text) {
    if (!stream || text.empty()) return;
    StreamState& s = stateOf(stream);
    ConsoleState& all = state();
    if (all.progressOpen && text.find('\n') != std::string_view::npos) {
        all.progressOpen = false;
        emit(s, "\n");
    }
    emit(s, text);
}

bool streamIsConsole(std::FILE* stream) {
    return stateOf(stream).console;
}

void markProgressLineOpen() {
    state().progressOpen = true;
}
bool progressLineOpen() {
    return state().progressOpen;
}

std::string readConsoleLine() {
    ConsoleState& s = state();
    std::fflush(stdout);
    std::fflush(stderr);
    std::optional<std::string> line = s.hooks.readLine ? s.hooks.readLine() : readPlatformLine();
    // The user's Enter ends the page on every stream and leaves the cursor
    // at the start of a line.
    for (StreamState& entry : s.streams) {
        entry.pageLines = 0;
        entry.haveSize = false;
        entry.column = 0;
    }
    if (!line) return std::string();
    if (streamIsConsole(stdin) && utf8Terminal()) decodeUtf8InPlace(*line);
    return *line;
}

void setConsoleHooks(ConsoleHooks hooks) {
    state().hooks = std::move(hooks);
    resetConsoleState();
}

void resetConsoleState() {
    ConsoleState& s = state();
    s.streams.clear();
    s.utf8Terminal.reset();
    s.progressOpen = false;
}

}  // namespace tavelin
