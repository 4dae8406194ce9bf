// Output channels: named destinations for every text the program writes.
//
// A channel is a standard stream (written through the console writer), a
// file kept open, or a file opened for appending on every write. Channels
// are found by name ("stdout", "stderr", "tavelin", "debug", "trace",
// "console" and whatever the run adds), and the destination behind a name
// can be replaced at run time: -o sends the template to a file, -e the
// diagnostics, and the template writer parks "tavelin" while it discards.
//
// Channels are reference counted by hand because one file may be open under
// several names: a second channel created on an already open file name
// becomes an alias that holds a reference on the channel owning the file.
// The registry holds one reference per registered name; the pointer that the
// create functions return carries the creator's reference, which
// registerChannel() hands over to the registry. All channels are owned by the
// channel module itself and destroyed when their last reference goes.
//
// Every destination is written in one encoding: the run's output encoding
// (--output-encoding), or the one set for the channel (the template follows
// its base report). The first text a stream or file receives decides; text
// that arrives for another encoding later is written in that one, so a
// stream never mixes the two. A UTF-8 destination begins with a byte order
// mark when it is a file that starts with this text (never a console, a
// pipe or a file that already holds something).
//
// A channel may carry a line filter (a script function that rewrites each
// line). The script engine sits above this layer, so it installs the call
// through setLineFilterCaller() at start-up.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/console_writer.h"
#include "output/text_encoding.h"

namespace tavelin {

class OutputChannel {
    struct Key {
        explicit Key() = default;
    };

public:
    // Channels are made by the create functions below only.
    explicit OutputChannel(Key) {}
    ~OutputChannel();
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    // The destination could be opened (an alias counts as open).
    bool isOpen() const { return open_; }
    bool isStandardStream() const { return standardStream_; }
    bool perWriteOpening() const { return perWriteOpening_; }
    bool byteOrderMarkPending() const { return bomPending_; }
    int32_t referenceCount() const { return references_; }
    // Empty for standard streams.
    const std::string& fileName() const { return fileName_; }
    // The name under which the channel was last registered.
    const std::string& name() const { return name_; }
    // The open file or standard stream; null for per-write files and aliases.
    std::FILE* stream() const { return stream_; }
    // The channel that owns the file, when this one is an alias.
    OutputChannel* alias() const { return alias_; }
    // The unfinished last line held back while a line filter is active.
    const std::string& pendingLine() const { return pending_; }
    // The encoding set for this channel; none: the run's output encoding.
    const std::optional<TextEncoding>& encoding() const { return encoding_; }
    // What a memory channel (tests) has received.
    const std::string& captured() const { return memory_; }

private:
    friend class ChannelRegistry;
    friend class ChannelCapture;

    bool open_ = false;
    bool standardStream_ = false;
    bool perWriteOpening_ = false;
    bool bomPending_ = true;
    bool memoryChannel_ = false;
    bool filtering_ = false;  // inside this channel's filter call
    std::optional<TextEncoding> encoding_;
    std::optional<TextEncoding> written_;  // a file's encoding, once text went out
    int32_t references_ = 1;
    std::string pending_;
    std::string fileName_;
    std::string name_;
    std::FILE* stream_ = nullptr;
    OutputChannel* alias_ = nullptr;
    std::string memory_;
    std::string converted_;  // the text of the current write, encoded (reused)
};

// --- creating, naming, releasing ---

// A channel on a standard stream (stdout or stderr).
OutputChannel* createStandard(std::FILE* stream);
// A file channel. On a file name that is already open the new channel is an
// alias of the owner; otherwise the file is created or truncated (and, with
// per-write opening, closed again at once so that it exists and is empty).
// Callers test isOpen() and report the failure themselves.
OutputChannel* createFile(const std::string& fileName, bool perWriteOpening);
// A channel that collects its text in memory; used by tests.
OutputChannel* createMemory();

// Registers the channel under the name, taking over the caller's reference.
// A channel that the name held before loses the registry's reference (and
// is closed and destroyed when that was its last one).
void registerChannel(const std::string& name, OutputChannel* channel);
// Moves the channel registered as from to the name to; nothing happens when
// from is not registered.
void renameChannel(const std::string& from, const std::string& to);
// The registered channel. An unknown name gets a new standard-error channel
// and the diagnostic "FEHLER: Der interne Ausgabekanal '%s' wurde nicht
// gefunden!".
OutputChannel* findChannel(std::string_view name);
// The registered channel or null, without any diagnostic.
OutputChannel* registeredChannel(std::string_view name);
// Drops one reference (first the one held on the aliased channel). At zero
// a file of its own is closed and the channel destroyed.
void release(OutputChannel* channel);
// Program end: every registered channel is released, aliases first, and the
// registries are emptied.
void closeAll();

// Start-up: the six standard channels. "console" goes to the first of out and
// err that is a console (err when neither is one, and then the no-console
// switch is set).
void createStandardChannels(std::FILE* out = stdout, std::FILE* err = stderr);

// --- writing ---

// Raw text through the channel's line filter (if any) to its destination.
void writeToChannel(OutputChannel* channel, std::string_view text);
// printf-style text, never cut.
void printToChannel(OutputChannel* channel, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Bytes that are already in `encoding` (the -cr copy of a report), written
// as they are: no line filter, no conversion, no byte order mark. A console
// still gets them in its own character set.
void writeEncodedToChannel(OutputChannel* channel, std::string_view bytes, TextEncoding encoding);

// --- output character set ---

// --output-encoding: "utf-8" and "utf8" (in any spelling namesEqual accepts)
// select ISO-8859-1 to UTF-8 for everything that is not a console; any other
// name keeps ISO-8859-1. Validating the name is the caller's business.
void setOutputEncoding(std::string_view name);
bool outputIsUtf8();
// The encoding of one channel's text, instead of the run's; none goes back
// to the run's. A destination that has received text keeps its encoding.
void setChannelEncoding(OutputChannel* channel, std::optional<TextEncoding> encoding);

// --- line filters ---

// The outcome of one filter call.
struct FilterResult {
    bool ok = false;
    std::string text;                  // the line to write instead (when ok)
    std::optional<std::string> error;  // the error text of a failed call, if any
};
using LineFilterCall =
    std::function<FilterResult(const std::string& function, const std::string& line)>;
// Installed by the script engine; without it every filter fails silently.
void setLineFilterCaller(LineFilterCall caller);

// Sets the filter function of a channel name; an empty function removes it.
// Text held back for the old filter is passed through it first.
void setFilter(const std::string& channelName, const std::string& functionName);
// The filter function of a channel name (empty when none).
std::string filterOf(std::string_view channelName);

// --- test support ---

// Replaces the channel registered under a name by a memory channel for the
// lifetime of the object and puts the previous channel back afterwards.
class ChannelCapture {
public:
    explicit ChannelCapture(std::string name);
    ~ChannelCapture();
    ChannelCapture(const ChannelCapture&) = delete;
    ChannelCapture& operator=(const ChannelCapture&) = delete;
    const std::string& text() const;

private:
    std::string name_;
    OutputChannel* channel_;
    OutputChannel* previous_;
};

}  // namespace tavelin
