// The console writer remembers per standard stream whether it is a console,
// in a short deque: there are only ever two or three streams, a linear
// search beats a map, and references stay valid while a prompt may add
// stdin to the list. The page being filled and the cursor column belong to
// the terminal, so all consoles share them.
// Paging works on the program's ISO-8859-1 text, so that one character is
// one column; each finished piece is converted just before it is written.
#include "output/console_writer.h"

#include <deque>

#include "output/settings.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

constexpr int kTabStop = 8;
constexpr const char* kPagePrompt = "[Weiter mit der Eingabetaste]";

struct StreamState {
    std::FILE* stream = nullptr;
    bool console = false;
};

// The terminal's page, shared by every console stream.
struct Page {
    bool haveSize = false;  // the window size of the current page was read
    WindowSize size;
    int lines = 0;
    int column = 0;
};

struct ConsoleState {
    ConsoleHooks hooks;
    std::deque<StreamState> streams;  // stable references while paging
    Page page;
    std::optional<bool> utf8Terminal;
    std::FILE* progressStream = nullptr;  // the console showing an open progress line
};

ConsoleState& consoleState() {
    static ConsoleState s;
    return s;
}

bool askIsConsole(std::FILE* stream) {
    const ConsoleHooks& hooks = consoleState().hooks;
    return hooks.isConsole ? hooks.isConsole(stream) : isConsole(stream);
}

StreamState& stateOf(std::FILE* stream) {
    ConsoleState& s = consoleState();
    for (StreamState& entry : s.streams)
        if (entry.stream == stream) return entry;
    StreamState entry;
    entry.stream = stream;
    entry.console = askIsConsole(stream);
    s.streams.push_back(entry);
    return s.streams.back();
}

bool utf8Terminal() {
    ConsoleState& s = consoleState();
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

WindowSize currentWindow(Page& page, std::FILE* stream) {
    if (!page.haveSize) {
        const ConsoleHooks& hooks = consoleState().hooks;
        std::optional<WindowSize> size =
            hooks.windowSize ? hooks.windowSize(stream) : windowSize(stream);
        page.size = size.value_or(WindowSize{80, 25});
        if (page.size.columns < 1) page.size.columns = 80;
        page.haveSize = true;
    }
    return page.size;
}

class Pager {
public:
    explicit Pager(std::FILE* stream) : stream_(stream), page_(consoleState().page) {}

    void write(std::string_view text) {
        for (char c : text) {
            currentWindow(page_, stream_);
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
                    page_.column = 0;
                    break;
                case '\t':
                    do add(' ');
                    while (page_.column % kTabStop != 0);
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
        if (++page_.column >= page_.size.columns) {
            line_ += '\n';
            endLine();
        }
    }
    void flush() {
        writeConverted(stream_, line_);
        line_.clear();
    }
    void endLine() {
        flush();
        page_.column = 0;
        ++page_.lines;
        if (page_.lines >= page_.size.rows - 1 && page_.size.rows >= 6) {
            writeRaw(stream_, kPagePrompt);
            std::fflush(stream_);
            readConsoleLine();
        }
    }

    std::FILE* stream_;
    Page& page_;
    std::string line_;
};

// Text in ISO-8859-1 to a console.
void emitToConsole(std::FILE* stream, std::string_view text) {
    if (!on(Switch::PauseEachScreen))
        writeConverted(stream, text);
    else
        Pager(stream).write(text);
}

std::optional<std::string> readPlatformLine() {
    char buffer[1024];
    if (!std::fgets(buffer, sizeof buffer, stdin)) return std::nullopt;
    return std::string(buffer);
}

}  // namespace

void consoleWrite(std::FILE* stream, std::string_view text, TextEncoding encoding) {
    if (!stream || text.empty()) return;
    if (!stateOf(stream).console) {
        writeRaw(stream, text);
        return;
    }
    std::string decoded;
    if (encoding == TextEncoding::Utf8) {
        decoded = decodeUtf8(text);
        text = decoded;
    }
    ConsoleState& all = consoleState();
    if (all.progressStream && text.find('\n') != std::string_view::npos) {
        std::FILE* progress = all.progressStream;
        all.progressStream = nullptr;
        emitToConsole(progress, "\n");
    }
    emitToConsole(stream, text);
}

bool streamIsConsole(std::FILE* stream) {
    return stateOf(stream).console;
}

void markProgressLineOpen(std::FILE* stream) {
    consoleState().progressStream = stream;
}
bool progressLineOpen() {
    return consoleState().progressStream != nullptr;
}
void forgetProgressLine() {
    consoleState().progressStream = nullptr;
}

std::string fromTerminal(std::string_view text) {
    return utf8Terminal() ? decodeUtf8(text) : std::string(text);
}

std::string readConsoleLine() {
    ConsoleState& s = consoleState();
    std::fflush(stdout);
    std::fflush(stderr);
    std::optional<std::string> line = s.hooks.readLine ? s.hooks.readLine() : readPlatformLine();
    // The user's Enter ends the page and leaves the cursor at the start of
    // a line.
    s.page = Page{};
    if (!line) return std::string();
    if (streamIsConsole(stdin) && utf8Terminal()) decodeUtf8InPlace(*line);
    return *line;
}

void setConsoleHooks(ConsoleHooks hooks) {
    consoleState().hooks = std::move(hooks);
    resetConsoleState();
}

void resetConsoleState() {
    ConsoleState& s = consoleState();
    s.streams.clear();
    s.page = Page{};
    s.utf8Terminal.reset();
    s.progressStream = nullptr;
}

}  // namespace tavelin
