// The -cr report writer; see report_output.h.
//
// One pass over the file: each line is written, then classified by its
// beginning. After a REGION, EINHEIT, SCHIFF or BURG header the block's tag
// lines are copied with the script tags folded in; after the COMMANDS
// header of a unit the model knows, the old order lines are skipped and the
// unit's orders and output lines written instead. Blocks whose entity the
// model lacks pass unchanged. Text goes to the channel in large pieces: a
// report of tens of megabytes must not cost one channel call per line.
//
// What the copy gives a unit's COMMANDS block reads back as the orders its
// template showed: the orders as they stand, comments and meta-commands
// included, then the output lines, each escaped like every other report
// string and otherwise unchanged (no quotes folded into "~", which would
// change a quoted text with escaped quotes or backslashes; output lines
// only lose their trailing blanks), and nothing for a unit that has no
// orders. Two things go beyond the plain copy, each so that nothing the
// template would show is lost from the written report: a unit block
// without COMMANDS (the game leaves it out for units without orders) gets
// one at its end when scripts gave the unit output lines; and with
// --fullcom a unit to whose output no script wrote an order keeps its
// ordinary orders after the output lines, as its template does.
#include "template/report_output.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "block/block_base.h"
#include "block/hierarchy.h"
#include "output/diagnostics.h"
#include "output/output_channel.h"
#include "output/settings.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/report.h"
#include "report/schiff.h"
#include "template/output_orders.h"
#include "template/report_file_lines.h"
#include "template/report_strings.h"
#include "text/latin1.h"
#include "text/number_text.h"
#include "text/regex.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

constexpr const char* kTemplateChannel = "tavelin";
constexpr const char* kParkedChannel = "tavelin_backup";
constexpr const char* kMark = "\"Tavelin\";Konfiguration\n";
constexpr size_t kFlushSize = 1 << 16;

// Collects the output and hands it to the channel in large pieces. The
// pieces are already in the report's own encoding (copied lines as they
// stand, new text re-encoded), so the channel passes them unconverted.
class ChannelSink {
  public:
    explicit ChannelSink(bool utf8)
        : channel_(findChannel(kTemplateChannel)),
          encoding_(utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1) {
        buffer_.reserve(kFlushSize + 4096);
    }
    ChannelSink(const ChannelSink&) = delete;
    ChannelSink& operator=(const ChannelSink&) = delete;
    ~ChannelSink() { flush(); }

    void write(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kFlushSize) flush();
    }
    void line(std::string_view text) {
        write(text);
        write("\n");
    }
    void flush() {
        if (!buffer_.empty()) writeEncodedToChannel(channel_, buffer_, encoding_);
        buffer_.clear();
    }

  private:
    OutputChannel* channel_;
    TextEncoding encoding_;
    std::string buffer_;
};

bool startsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

// Up to `count` decimal integers from `at` on, each separated from the next
// by one character; a missing one is 0 (the reading of sscanf "%d%*c%d").
// Values beyond 32 bits are clamped.
void readNumbers(std::string_view text, size_t at, int32_t* numbers, int count) {
    for (int i = 0; i < count; ++i) numbers[i] = 0;
    for (int i = 0; i < count; ++i) {
        const DecimalRead number = readDecimal(text, at, LeadingSpace::Spaces);
        if (!number.found) return;
        numbers[i] = number.value;
        at = number.end + 1;  // the one separating character
    }
}

int32_t numberAfter(std::string_view line, size_t at) {
    int32_t number = 0;
    readNumbers(line, at, &number, 1);
    return number;
}

// The entity of that number in one of the report's tables, or nullptr.
template <class Table>
auto entityOf(const Table& table, int32_t number)
    -> std::remove_cvref_t<decltype(table.find(number)->second)> {
    auto found = table.find(number);
    if (found == table.end()) return nullptr;
    return found->second;
}

// One tag set by a script on the block being copied.
struct ScriptTag {
    AttributeKey key;
    AttributeView value;
    bool handled = false;
};

std::vector<ScriptTag> scriptTagsOf(const CBlockBase* block) {
    std::vector<ScriptTag> tags;
    if (!block) return tags;
    for (const auto& [key, value] : block->attributes()) {
        const std::string_view text = attributeKeyText(key);
        if (!text.empty() && text.front() == '!') tags.push_back({key, value});
    }
    return tags;
}

// The tag line of a script tag: a string quoted and escaped, anything else
// as its integer part.
std::string tagLine(const CValue& value, std::string_view tag, bool utf8) {
    std::string line;
    if (value.isString()) {
        line = "\"" + reportStringText(value.str(), utf8) + "\";";
    } else {
        line = std::to_string(value.intPart()) + ";";
    }
    line.append(tag);
    line.push_back('\n');
    return line;
}

// A line opens a new block when it starts with a letter.
bool isBlockHeader(std::string_view line) {
    return !line.empty() && latin1::isAlpha(line.front());
}

// A header line as the report reader classifies it.
bool startsHeader(std::string_view line) {
    return !line.empty() && line.front() >= 'A' && line.front() <= 'Z';
}

// A header that the unit reader takes as part of the unit.
bool isUnitChild(std::string_view line) {
    const std::string_view name = line.substr(0, line.find_first_of(" \t;"));
    for (std::string_view child : {"COMMANDS", "TALENTE", "GEGENSTAENDE", "SPRUECHE",
                                   "EINHEITSBOTSCHAFTEN", "KAMPFZAUBER", "EFFECTS"})
        if (name == child) return true;
    return isKnownChild("EINHEIT", name);
}

class ReportRewriter {
  public:
    ReportRewriter(CReport& base, ReportFileLines& lines) : base_(base), lines_(lines), out_(base.utf8) {}

    void run() {
        std::string line;
        while (nextLine(line)) {
            if (openUnit_ && startsHeader(line) && !isUnitChild(line)) closeUnit();
            if (!marked_ && placesMark(line)) continue;
            out_.line(line);
            classify(line);
        }
        if (openUnit_) closeUnit();
    }

  private:
    bool nextLine(std::string& line) {
        if (!pending_) return lines_.next(line);
        line.swap(pendingLine_);
        pending_ = false;
        return true;
    }
    void handOn(std::string& line) {
        pendingLine_.swap(line);
        pending_ = true;
    }

    // The mark goes in place of an existing Konfiguration tag, or before
    // the first long line that starts a block. True when the line was
    // replaced.
    bool placesMark(const std::string& line) {
        if (line.size() < 16 || (line.front() != '"' && (line.front() < 'A' || line.front() > 'Z')))
            return false;
        static Regex candidate("^(\"[^\"]*\"\\s*;\\s*(?i:Konfiguration)|[A-Z]+)");
        if (!candidate.match(line)) return false;
        marked_ = true;
        out_.write(kMark);
        static Regex existing("^\"[^\"]*\"\\s*;\\s*(?i:Konfiguration)");
        return existing.match(line);
    }

    void classify(const std::string& line) {
        if (startsWith(line, "REGION ")) {
            int32_t c[3];
            readNumbers(line, 7, c, 3);
            // The file holds the coordinates as the game wrote them; the
            // model holds them moved by the offsets the report was read with.
            const int32_t x = boundedCoordinate(int64_t{c[0]} + base_.offsetX);
            const int32_t y = boundedCoordinate(int64_t{c[1]} + base_.offsetY);
            rewriteBlockTags(base_.regions().find(x, y, boundedCoordinate(c[2]), false));
        } else if (startsWith(line, "EINHEIT ")) {
            currentUnit_ = entityOf(base_.units, numberAfter(line, 8));
            openUnit_ = currentUnit_;
            rewriteBlockTags(currentUnit_);
        } else if (startsWith(line, "SCHIFF ")) {
            rewriteBlockTags(entityOf(base_.ships, numberAfter(line, 7)));
        } else if (startsWith(line, "BURG ")) {
            rewriteBlockTags(entityOf(base_.buildings, numberAfter(line, 5)));
        } else if (startsWith(line, "COMMANDS") && currentUnit_) {
            skipOldCommands();
            writeCommands(*currentUnit_);
            currentUnit_ = openUnit_ = nullptr;
        }
    }

    // A unit block without COMMANDS ends: what the scripts gave the unit
    // gets a COMMANDS block of its own.
    void closeUnit() {
        const CValArray& output = openUnit_->comments;
        if (output.lineCount() > 0) {
            out_.write("COMMANDS\n");
            writeCommands(*openUnit_);
        }
        currentUnit_ = openUnit_ = nullptr;
    }

    // Copies the block's tag lines up to the next block header (handed on),
    // script tags replacing their lines, and adds the script tags the block
    // had no line for.
    void rewriteBlockTags(const CBlockBase* block) {
        std::vector<ScriptTag> tags = scriptTagsOf(block);
        std::string line;
        bool header = false;
        while (lines_.next(line)) {
            if (isBlockHeader(line)) {
                header = true;
                break;
            }
            if (tags.empty() || !replaceTag(line, tags)) out_.line(line);
        }
        for (const ScriptTag& tag : tags) {
            if (tag.handled) continue;
            const std::string_view name = attributeKeyText(tag.key).substr(1);
            out_.write(
                tagLine(*tag.value, base_.utf8 ? encodeUtf8(name) : std::string(name), base_.utf8));
        }
        if (header) handOn(line);
    }

    // True when a script tag took the line's place.
    bool replaceTag(const std::string& line, std::vector<ScriptTag>& tags) {
        const size_t semicolon = line.rfind(';');
        if (semicolon == std::string::npos) return false;
        const std::string_view tag = std::string_view(line).substr(semicolon + 1);
        const AttributeKey key =
            findAttributeKey("!" + (base_.utf8 ? decodeUtf8(tag) : std::string(tag)));
        if (key == 0) return false;
        for (ScriptTag& scriptTag : tags) {
            if (scriptTag.key != key) continue;
            scriptTag.handled = true;
            if (scriptTag.value->isNone()) return false;
            out_.write(tagLine(*scriptTag.value, tag, base_.utf8));
            return true;
        }
        return false;
    }

    void writeCommand(const std::string& text) {
        out_.write("\"");
        out_.write(text);
        out_.write("\"\n");
    }
    void writeOrder(const std::string& order) { writeCommand(reportStringText(order, base_.utf8)); }
    void writeOutputLine(const std::string& line) {
        writeCommand(outputLineText(line, base_.utf8));
    }

    // The report's old order lines give way to the unit's.
    void skipOldCommands() {
        std::string line;
        while (lines_.next(line)) {
            if (line.empty() || line.front() != '"') {
                handOn(line);
                return;
            }
        }
    }

    // The unit's orders and output lines, as its template shows them. The
    // template empties the orders that output replaces; those stay out. A
    // unit without any keeps its block empty, as the game writes it: an
    // empty string would come back as an empty order.
    void writeCommands(const CEinheit& unit) {
        const CValArray& orders = unit.orders;
        const CValArray& output = unit.comments;
        if (!on(Switch::PersistentComments)) {
            const bool keepAll = output.lineCount() == 0 || on(Switch::KeepReportOrders);
            for (const CValue& order : orders.lines()) {
                const std::string text = order.text();
                if (keepAll || !text.empty()) writeOrder(text);
            }
            for (const CValue& entry : output.lines()) writeOutputLine(entry.text());
            return;
        }
        for (const CValue& entry : output.lines()) writeOutputLine(entry.text());
        if (outputReplacesOrders(unit)) return;
        for (const CValue& order : orders.lines()) {
            const std::string text = order.text();
            if (!text.empty() && !isCommentOrder(text)) writeOrder(text);
        }
    }

    CReport& base_;
    ReportFileLines& lines_;
    ChannelSink out_;
    std::string pendingLine_;
    bool pending_ = false;
    bool marked_ = false;
    CEinheit* currentUnit_ = nullptr;
    CEinheit* openUnit_ = nullptr;  // in its block, no COMMANDS seen yet
};

}  // namespace

bool writeReport(CReport& base) {
    renameChannel(kParkedChannel, kTemplateChannel);
    ReportFileLines lines(base.fileName);
    if (!lines.isOpen()) {
        report("Auf die Report-Datei kann nicht zugegriffen werden!");
        return false;
    }
    ReportRewriter(base, lines).run();
    return true;
}

}  // namespace tavelin
