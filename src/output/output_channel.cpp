// Channel registries, reference counting, line filters and the raw write.
//
// All channels live in one pool of unique_ptrs; the registries hold plain
// pointers and the reference count decides when a channel leaves the pool.
// The maps take string_view keys directly (std::less<>), so the hot path of
// writing a template line by channel name allocates nothing. Text for an
// ISO-8859-1 destination (the default) reaches fwrite without a copy.
#include "output/output_channel.h"

#include <algorithm>
#include <cstdarg>
#include <map>
#include <memory>
#include <vector>

#include "output/character_mapper.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/platform.h"
#include "output/settings.h"
#include "text/utf8.h"

namespace tavelin {

namespace {
// Takes text written to a channel and delivers it to a standard stream, a file or a memory buffer.
// A write looks up a line filter by the channel's name; with one, text gathers in pending_ until a
// line ends and goes through the script function, without one it passes straight on. rawWrite then
// follows the alias to the owner of the destination, settles the encoding and hands over the
// bytes. The free functions and ChannelCapture work on one shared State, which sets itself up on
// first use and again after closeAll. It has no lock, so callers must not enter it from two
// threads at once.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kReleaseInUse =
    "FEHLER: Freigabe eines benutzen Ausgabekanals! (interner Fehler)\n";
}  // namespace

class ChannelRegistry {
public:
    struct State {
        std::vector<std::unique_ptr<OutputChannel>> pool;
        std::map<std::string, OutputChannel*, std::less<>> channels;
        // Maps a file name to the channel that opened it, never to an alias. Names are compared as
        // written, so two spellings of one path count as two files.
        std::map<std::string, OutputChannel*, std::less<>> files;
        // Maps a channel name to its filter function. The key is the name, not the channel, so a
        // filter stays in force when another channel is registered under that name.
        std::map<std::string, std::string, std::less<>> filters;
        // The encoding each standard stream was first written in; several
        // channels share a stream.
        std::vector<std::pair<std::FILE*, TextEncoding>> streamEncodings;
        LineFilterCall filterCaller;
        std::FILE* out = stdout;
        std::FILE* err = stderr;
        TextEncoding outputEncoding = TextEncoding::Latin1;
        bool initialised = false;
    };

    // The registries, with the standard channels in place even when nothing
    // has set them up yet (code that writes before start-up, tests).
    static State& state() {
        static State s;
        if (!s.initialised) {
            // Set before registerStandard, which comes back here through make() and
            // registerChannel(); set afterwards, that would recurse without end.
            s.initialised = true;
            registerStandard(s, s.out, s.err, false);
        }
        return s;
    }

    static void registerStandard(State& s, std::FILE* out, std::FILE* err, bool setNoConsole) {
        // Also kept as fallbacks: find() and failed file opens send their text to s.err.
        s.out = out;
        s.err = err;
        bool outConsole = streamIsConsole(out);
        bool errConsole = streamIsConsole(err);
        // Each name gets a channel of its own even where the stream is shared, so filters and
        // encodings can differ by name. On a second call, registerChannel releases the channels
        // set up before.
        registerChannel("stdout", createStandard(out));
        registerChannel("stderr", createStandard(err));
        registerChannel("tavelin", createStandard(out));
        registerChannel("debug", createStandard(err));
        registerChannel("trace", createStandard(err));
        // Standard output if it is a console, otherwise the error stream, whether or not that is
        // one.
        registerChannel("console", createStandard(outConsole ? out : err));
        if (setNoConsole && !outConsole && !errConsole) settings().switches.add(Switch::NoConsole);
    }

    static OutputChannel* make() {
        State& s = state();
        // The pool owns through unique_ptr, so the plain pointers handed out stay valid when the
        // vector grows.
        s.pool.push_back(std::make_unique<OutputChannel>(OutputChannel::Key{}));
        return s.pool.back().get();
    }

    static OutputChannel* createStandard(std::FILE* stream) {
        OutputChannel* ch = make();
        ch->open_ = stream != nullptr;
        ch->standardStream_ = true;
        ch->stream_ = stream;
        return ch;
    }

    // Opens a file for a channel, or joins one already open under the same name. The result is
    // never null: if the open fails, the channel has open_ false and no stream, and rawWrite sends
    // its text to s.err.
    static OutputChannel* createFile(const std::string& fileName, bool perWrite) {
        State& s = state();
        OutputChannel* ch = make();
        ch->fileName_ = fileName;
        ch->perWriteOpening_ = perWrite;
        if (auto it = s.files.find(fileName); it != s.files.end()) {
            // A second fopen with "wb" would cut off what the first channel wrote. The alias holds
            // a reference to the owner, so the file stays open until both are released.
            ch->alias_ = it->second;
            ++it->second->references_;
            ch->open_ = true;
            return ch;
        }
        // Creates or empties the file even for per-write opening, whose later writes append with
        // "ab".
        std::FILE* f = std::fopen(fileName.c_str(), "wb");
        if (!f) return ch;
        ch->open_ = true;
        s.files.emplace(fileName, ch);
        if (perWrite)
            std::fclose(f);
        else
            ch->stream_ = f;
        return ch;
    }

    static OutputChannel* createMemory() {
        OutputChannel* ch = make();
        ch->open_ = true;
        ch->memoryChannel_ = true;
        return ch;
    }

    // Takes over the caller's reference to the channel. A channel already under that name loses
    // the registry's reference and is destroyed if nobody else holds one.
    static void registerChannel(const std::string& name, OutputChannel* ch) {
        if (!ch) return;
        State& s = state();
        ch->name_ = name;
        auto [it, inserted] = s.channels.try_emplace(name, ch);
        if (inserted) return;
        OutputChannel* previous = it->second;
        // Must come before the release: destroy() erases the entries that still point at the dying
        // channel and would take this one with it.
        it->second = ch;
        release(previous);
    }

    // Removes the name without releasing the channel: the registry's reference passes to the
    // caller, who must register or release it. Null if the name is unknown.
    static OutputChannel* detach(std::string_view name) {
        State& s = state();
        auto it = s.channels.find(name);
        if (it == s.channels.end()) return nullptr;
        OutputChannel* ch = it->second;
        s.channels.erase(it);
        return ch;
    }

    static void renameChannel(const std::string& from, const std::string& to) {
        if (OutputChannel* ch = detach(from)) registerChannel(to, ch);
    }

    static OutputChannel* registered(std::string_view name) {
        State& s = state();
        auto it = s.channels.find(name);
        return it == s.channels.end() ? nullptr : it->second;
    }

    // Never returns null. An unknown name gets a new channel on the error stream.
    static OutputChannel* find(std::string_view name) {
        if (OutputChannel* ch = registered(name)) return ch;
        std::string key(name);
        OutputChannel* ch = createStandard(state().err);
        // Registered before the report, so that a further lookup of the name, even one made while
        // reporting, finds the channel and does not report again.
        registerChannel(key, ch);
        report(
            formatText("FEHLER: Der interne Ausgabekanal '%s' wurde nicht gefunden!", key.c_str()));
        return ch;
    }

    // Drops one reference; the last one writes out what is pending and destroys the channel. Null
    // is allowed and ends the recursion along the aliases.
    static void release(OutputChannel* ch) {
        if (!ch || --ch->references_ > 0) return;
        // An unfinished line goes out unfiltered. This has to precede destroy(), and for an alias
        // the owner must still be alive to receive the text.
        if (!ch->pending_.empty()) {
            std::string rest;
            rest.swap(ch->pending_);
            rawWrite(ch, rest, std::nullopt);
        }
        // Read before destroy() frees the channel. The owner is released last, giving back the
        // reference createFile took.
        OutputChannel* owner = ch->alias_;
        destroy(ch);
        release(owner);
    }

    static void destroy(OutputChannel* ch) {
        State& s = state();
        if (!ch->alias_) {
            // The entry must be this very channel: one whose open failed carries the file name
            // too, while the entry may belong to another that succeeded.
            if (auto it = s.files.find(ch->fileName_); it != s.files.end() && it->second == ch)
                s.files.erase(it);
        }
        // A channel released once too often must not stay reachable.
        std::erase_if(s.channels, [ch](const auto& entry) { return entry.second == ch; });
        auto it = std::find_if(s.pool.begin(), s.pool.end(),
                               [ch](const auto& p) { return p.get() == ch; });
        if (it != s.pool.end()) s.pool.erase(it);
    }

    // Releases the registered channels, then drops the rest of the pool. filterCaller and
    // outputEncoding keep their values.
    static void closeAll() {
        State& s = state();
        // Releasing changes the registry, so the pointers are gathered first and the map is not
        // walked while channels die.
        std::vector<OutputChannel*> order;
        for (const auto& [name, ch] : s.channels)
            if (ch->alias_) order.push_back(ch);
        for (const auto& [name, ch] : s.channels)
            if (!ch->alias_) order.push_back(ch);
        s.channels.clear();
        // A channel registered under two names is listed twice and may be gone at the second turn;
        // isLive compares pointers only and does not read through them.
        for (OutputChannel* ch : order)
            if (isLive(ch)) release(ch);
        // What is left was never registered or is still referenced by a
        // holder that did not let go; the destructor reports the latter.
        std::vector<std::unique_ptr<OutputChannel>> rest;
        // Swapped out first, so that the pool is already empty while the destructors run.
        rest.swap(s.pool);
        rest.clear();
        s.files.clear();
        s.filters.clear();
        s.streamEncodings.clear();
        s.out = stdout;
        s.err = stderr;
        // Comes last: the releases above call state(), which would otherwise set up the standard
        // channels again in the middle of closing.
        s.initialised = false;
    }

    // Walks the whole pool, so it is meant for rare checks, not for each write.
    static bool isLive(const OutputChannel* ch) {
        const auto& pool = state().pool;
        return std::any_of(pool.begin(), pool.end(), [ch](const auto& p) { return p.get() == ch; });
    }

    // --- writing ---

    static void write(OutputChannel* ch, std::string_view text) {
        if (!ch || text.empty()) return;
        State& s = state();
        size_t start = 0;
        while (start < text.size()) {
            // Looked up anew for each line, because a filter that fails is removed and a script
            // may change it. While the filter itself runs, its writes take the unfiltered path.
            const std::string* function = ch->filtering_ ? nullptr : filterFor(s, ch->name_);
            if (!function) {
                // Left from a time when a filter was set; it is older than the new text and goes
                // first.
                if (!ch->pending_.empty()) {
                    std::string rest;
                    rest.swap(ch->pending_);
                    rawWrite(ch, rest, std::nullopt);
                }
                rawWrite(ch, text.substr(start), std::nullopt);
                return;
            }
            // Either character ends a line and stays part of it. With a filter set, "ab\ncd" sends
            // "ab\n" through the function and keeps "cd" in pending_ for the next write.
            size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) {
                ch->pending_.append(text.substr(start));
                return;
            }
            ch->pending_.append(text.substr(start, end + 1 - start));
            start = end + 1;
            std::string line;
            line.swap(ch->pending_);
            // The name is copied because the filter entry may be erased or replaced during the
            // call, while the error message still needs it.
            runFilter(ch, std::string(*function), line, true);
        }
    }

    // The pointer leads into the map and holds only until that filter is changed or removed.
    static const std::string* filterFor(State& s, std::string_view channelName) {
        if (s.filters.empty()) return nullptr;
        auto it = s.filters.find(channelName);
        return it == s.filters.end() ? nullptr : &it->second;
    }

    // One line through a filter function. The channel holds an extra
    // reference while the script runs, and writes the filter makes to its
    // own channel go out unfiltered instead of recursing.
    static void runFilter(OutputChannel* ch, const std::string& function, const std::string& line,
                          bool removeOnFailure) {
        State& s = state();
        FilterResult result;
        if (s.filterCaller) {
            // Restores the flag and gives back the reference on every way out, an exception from
            // the script call included.
            struct Guard {
                OutputChannel* ch;
                bool wasFiltering;
                ~Guard() {
                    ch->filtering_ = wasFiltering;
                    release(ch);
                }
            } guard{ch, ch->filtering_};
            ++ch->references_;
            ch->filtering_ = true;
            result = s.filterCaller(function, line);
            // Reset before the report below, so that only the script's own writes count as made by
            // the filter.
            ch->filtering_ = guard.wasFiltering;
            if (result.ok) {
                rawWrite(ch, result.text, std::nullopt);
                return;
            }
            // Removed before the report: if the message reaches this same channel, it must not run
            // into the failing filter again.
            if (removeOnFailure) s.filters.erase(ch->name_);
            if (result.error)
                report(
                    formatText("FEHLER: Fehler in Ausgabefilter '%s', Filter wird abgeschaltet: %s",
                               function.c_str(), result.error->c_str()));
            // The line goes out as it was, so a failing filter loses no text.
            rawWrite(ch, line, std::nullopt);
            return;
        }
        if (removeOnFailure) s.filters.erase(ch->name_);
        rawWrite(ch, line, std::nullopt);
    }

    // Sets the filter of a channel name; an empty function name removes it. The channel need not
    // exist yet.
    static void setFilter(const std::string& channelName, const std::string& function) {
        State& s = state();
        std::string old;
        if (auto it = s.filters.find(channelName); it != s.filters.end()) old = it->second;
        if (function.empty())
            s.filters.erase(channelName);
        else
            s.filters[channelName] = function;
        // With the same function the unfinished line simply stays pending.
        if (old.empty() || old == function) return;
        OutputChannel* ch = registered(channelName);
        if (!ch || ch->pending_.empty()) return;
        std::string line;
        line.swap(ch->pending_);
        // The unfinished line was collected for the old function and still goes through it. The
        // entry now belongs to the new function, so a failure here must not remove it.
        runFilter(ch, old, line, false);
    }

    static void setEncoding(OutputChannel* ch, std::optional<TextEncoding> encoding) {
        // An empty optional puts the channel back on the general output encoding. A destination
        // already written to keeps the encoding it began with.
        if (ch) ch->encoding_ = encoding;
    }

    // Text held back for a line filter goes out before bytes that bypass it.
    static void writeEncoded(OutputChannel* ch, std::string_view bytes, TextEncoding encoding) {
        if (!ch || bytes.empty()) return;
        if (!ch->pending_.empty()) {
            std::string rest;
            rest.swap(ch->pending_);
            rawWrite(ch, rest, std::nullopt);
        }
        rawWrite(ch, bytes, encoding);
    }

    // The encoding a destination was first written in; `first` tells
    // whether this text is the first.
    static TextEncoding destinationEncoding(State& s, OutputChannel* owner, TextEncoding wanted,
                                            bool& first) {
        first = false;
        // Remembered by stream, not by channel: if "stdout" has written ISO-8859-1, "tavelin" on
        // the same stream stays with it even when set to UTF-8.
        if (owner->standardStream_) {
            for (const auto& [stream, encoding] : s.streamEncodings)
                if (stream == owner->stream_) return encoding;
            s.streamEncodings.emplace_back(owner->stream_, wanted);
            first = true;
            return wanted;
        }
        if (!owner->written_) {
            owner->written_ = wanted;
            first = true;
        }
        return *owner->written_;
    }

    // Program text (ISO-8859-1) in the channel's encoding, or, with
    // `encodedAs`, bytes that already are in that encoding.
    static void rawWrite(OutputChannel* ch, std::string_view text,
                         std::optional<TextEncoding> encodedAs) {
        if (text.empty()) return;
        State& s = state();
        // The channel written to chooses the encoding; the owner of the file
        // holds what the file has received.
        const TextEncoding wanted =
            encodedAs ? *encodedAs : ch->encoding_.value_or(s.outputEncoding);
        OutputChannel* owner = ch;
        while (owner->alias_) owner = owner->alias_;
        // Memory takes the text unconverted and without a byte order mark, whatever encoding is
        // set.
        if (owner->memoryChannel_) {
            owner->memory_.append(text);
            return;
        }
        // A console gets the text with its source encoding named; nothing is recorded in
        // streamEncodings.
        if (owner->standardStream_ && owner->stream_ && streamIsConsole(owner->stream_)) {
            consoleWrite(owner->stream_, text, encodedAs.value_or(TextEncoding::Latin1));
            return;
        }
        bool first = false;
        const TextEncoding encoding = destinationEncoding(s, owner, wanted, first);
        // The owner's buffer is reused write after write: a UTF-8 template
        // makes one write per line, and a fresh string each time cost an
        // allocation and a free per line.
        std::string& converted = owner->converted_;
        converted.clear();
        if (first) {
            owner->bomPending_ = false;
            // A standard stream may be redirected into a file that already has content, where a
            // mark would land in the middle.
            const bool atFileStart = !owner->standardStream_ || startsEmptyFile(owner->stream_);
            if (!encodedAs && encoding == TextEncoding::Utf8 && atFileStart)
                converted = kByteOrderMark;
        }
        // A first write of byte E9 to a new UTF-8 file gives EF BB BF C3 A9, the next one only C3
        // A9. Bytes that come already encoded are not converted and get no mark.
        if (!encodedAs && encoding == TextEncoding::Utf8) {
            appendUtf8(converted, text);
            text = converted;
        } else if (!converted.empty()) {
            converted += text;
            text = converted;
        }
        if (owner->standardStream_) {
            consoleWrite(owner->stream_, text);
            return;
        }
        // The owner's mode decides, so an alias asked for with the other mode still writes the way
        // the file was first opened.
        if (owner->perWriteOpening_) {
            std::FILE* f = owner->open_ ? std::fopen(owner->fileName_.c_str(), "ab") : nullptr;
            if (!f) {
                std::fwrite(text.data(), 1, text.size(), s.err);
                return;
            }
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
            return;
        }
        std::fwrite(text.data(), 1, text.size(), owner->stream_ ? owner->stream_ : s.err);
    }
};

// The last release arrives with a count of 0 and a channel never registered with 1, so more than 1
// means someone still holds it. The message goes straight to stderr, since the channels may be
// going down. Standard streams are not closed here.
OutputChannel::~OutputChannel() {
    if (references_ > 1) std::fputs(kReleaseInUse, stderr);
    if (stream_ && !standardStream_ && !alias_) std::fclose(stream_);
}

OutputChannel* createStandard(std::FILE* stream) {
    return ChannelRegistry::createStandard(stream);
}
OutputChannel* createFile(const std::string& fileName, bool perWriteOpening) {
    return ChannelRegistry::createFile(fileName, perWriteOpening);
}
OutputChannel* createMemory() {
    return ChannelRegistry::createMemory();
}
void registerChannel(const std::string& name, OutputChannel* channel) {
    ChannelRegistry::registerChannel(name, channel);
}
void renameChannel(const std::string& from, const std::string& to) {
    ChannelRegistry::renameChannel(from, to);
}
OutputChannel* findChannel(std::string_view name) {
    return ChannelRegistry::find(name);
}
OutputChannel* registeredChannel(std::string_view name) {
    return ChannelRegistry::registered(name);
}
void release(OutputChannel* channel) {
    ChannelRegistry::release(channel);
}
void closeAll() {
    ChannelRegistry::closeAll();
}

void createStandardChannels(std::FILE* out, std::FILE* err) {
    // On a first call this sets up the default channels, which the next line replaces at once.
    // Only this way in can set Switch::NoConsole.
    ChannelRegistry::State& s = ChannelRegistry::state();
    ChannelRegistry::registerStandard(s, out, err, true);
}

void writeToChannel(OutputChannel* channel, std::string_view text) {
    ChannelRegistry::write(channel, text);
}

void printToChannel(OutputChannel* channel, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    ChannelRegistry::write(channel, text);
}

void writeEncodedToChannel(OutputChannel* channel, std::string_view bytes, TextEncoding encoding) {
    ChannelRegistry::writeEncoded(channel, bytes, encoding);
}

void setOutputEncoding(std::string_view name) {
    // Names other than those of UTF-8 select ISO-8859-1. Applies to channels without an encoding
    // of their own.
    ChannelRegistry::state().outputEncoding =
        isUtf8Name(name) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}
bool outputIsUtf8() {
    return ChannelRegistry::state().outputEncoding == TextEncoding::Utf8;
}
void setChannelEncoding(OutputChannel* channel, std::optional<TextEncoding> encoding) {
    ChannelRegistry::setEncoding(channel, encoding);
}

void setLineFilterCaller(LineFilterCall caller) {
    ChannelRegistry::state().filterCaller = std::move(caller);
}
void setFilter(const std::string& channelName, const std::string& functionName) {
    ChannelRegistry::setFilter(channelName, functionName);
}
std::string filterOf(std::string_view channelName) {
    // Returned as a copy; an empty result means no filter, and setFilter takes it back with that
    // meaning, so a caller can save and restore.
    const std::string* function = ChannelRegistry::filterFor(ChannelRegistry::state(), channelName);
    return function ? *function : std::string();
}

// Detaching the previous channel keeps its reference here; registering over it would release and
// perhaps destroy it. The memory channel then has two references, the registry's and this
// object's.
ChannelCapture::ChannelCapture(std::string name)
    : name_(std::move(name)), channel_(createMemory()), previous_(ChannelRegistry::detach(name_)) {
    ++channel_->references_;  // ours, so that text() outlives a replacement
    registerChannel(name_, channel_);
}

ChannelCapture::~ChannelCapture() {
    // Registering the previous channel releases whatever holds the name now, be it the capture or
    // a replacement. With no previous one, the name is cleared only if it still leads to the
    // capture.
    if (previous_)
        registerChannel(name_, previous_);
    else if (registeredChannel(name_) == channel_)
        release(ChannelRegistry::detach(name_));
    release(channel_);
}

// The reference is good while the capture lives and grows with further writes. With a line filter
// on the name, an unfinished line is not in it yet.
const std::string& ChannelCapture::text() const {
    return channel_->memory_;
}

}  // namespace tavelin
