// The counters #after, #next and #every.
//
// They exist for meta-commands, which run once per run of the tool: the
// count lives in the command text and is rewritten there, so the next turn
// sees the decreased count. Inside procedures the count must be a variable.
//
// The rewritten text travels through the game: the player sends it back as
// an order line "// ...", and the game returns it in the next report. The
// game cuts every order line at the first ';' outside quotes, so nothing
// written here may contain one, and every count written must read back as
// the same number next turn.
#include <algorithm>
#include <string>

#include "output/format.h"
#include "script/keyword_statements.h"
#include "script/statement_executor.h"

namespace tavelin::statements {
namespace {

// Counts are 32-bit integers. A literal too large for one turns into
// -2147483648, a text is read with its full digits, so a count outside this
// range cannot be rewritten into a number the next run reads alike.
constexpr long kLargestCount = 2147483647;

// An expired #after that makes up the whole command turns into a plain
// comment that keeps what it was; the player may re-arm it by deleting the
// mark.
constexpr const char* kExpiredMark = "abgelaufen:";

// The count word as fetched: where it stands and what it named.
struct CountWord {
    size_t index = 0;
    bool plainVariable = false;
    CValue* variable = nullptr;
    long value = 0;
    std::string written;  // as the command has it, for messages
};

bool countWord(RunContext& c, CountWord& count) {
    if (!argument(c)) {
        reportAt(c, "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!");
        return false;
    }
    count.index = c.wordIndex;
    count.plainVariable = c.wordClass() == WordClass::PlainVariable;
    count.variable = c.designated;
    count.value = c.wordFailed ? 0 : leadingInteger(c.word);
    count.written = c.rawWord();
    return true;
}

// A count out of range refuses the whole statement: its blocks are skipped
// and the command text stays as the player wrote it, so the message shows
// again until the player mends it.
bool inRange(RunContext& c, const char* keyword, long value, const std::string& written) {
    if (value >= -kLargestCount && value <= kLargestCount) return true;
    reportAt(c, formatText("FEHLER: Die Zahl '%s' fuer %s liegt ausserhalb von -2147483647 bis "
                           "2147483647, der Befehl wird uebergangen!",
                           written.c_str(), keyword));
    skippedBlocks(c);
    return false;
}

// The index of the "}" that closes the block opening at `open`, or npos.
size_t blockClose(const Definition& d, size_t open) {
    if (open >= d.words.size() || d.classes[open] != WordClass::Open) return std::string::npos;
    int depth = 0;
    for (size_t i = open; i < d.words.size(); ++i) {
        if (d.classes[i] == WordClass::Open) ++depth;
        if (d.classes[i] == WordClass::Close && --depth == 0) return i;
    }
    return std::string::npos;
}

// Whether the counter at `keywordIndex` is the whole meta-command of an
// order line: the first word behind the comment marker, with its block (and
// an else block) ending the command. Only then may the expired counter take
// the whole line along; a private description is run whatever it says.
bool isWholeCommand(const MetaCommand& meta, const Definition& d, size_t keywordIndex,
                    size_t countIndex) {
    if (meta.home != MetaHome::OrderLine || keywordIndex != 1 || d.words.empty() ||
        d.words[0] != "//")
        return false;
    size_t close = blockClose(d, countIndex + 1);
    if (close != std::string::npos && close + 1 < d.words.size() &&
        (d.words[close + 1] == "else" || d.words[close + 1] == "#else"))
        close = blockClose(d, close + 2);
    return close != std::string::npos && close + 1 == d.words.size();
}

// Stores the new count. An expired #after (`expired`) that is the whole
// command becomes a comment; inside a longer command it keeps the count 0,
// which never runs its block again and leaves the rest of the command alive.
void storeCount(RunContext& c, const char* keyword, size_t keywordIndex, const CountWord& count,
                long value, bool expired = false) {
    if (count.plainVariable) {
        if (count.variable) count.variable->assign(CValue::integer(static_cast<int32_t>(value)));
        return;
    }
    if (c.meta) {
        replaceWord(c.meta->replaced, count.index, std::to_string(value));
        if (expired && isWholeCommand(*c.meta, *c.definition, keywordIndex, count.index))
            replaceWord(c.meta->replaced, keywordIndex, std::string(kExpiredMark) + " " + keyword);
        *c.meta->text = joinWords(*c.definition, c.meta->replaced);
        return;
    }
    reportAt(c, formatText("FEHLER: In Prozeduren sind fuer %s nur Variable erlaubt!", keyword));
}

}  // namespace

void after(RunContext& c) {
    const size_t keyword = c.wordIndex;
    CountWord count;
    if (!countWord(c, count)) return;
    if (!inRange(c, "#after", count.value, count.written)) return;
    const bool runs = count.value == 1;
    storeCount(c, "#after", keyword, count, std::max(count.value - 1, 0L), count.value < 2);
    if (runs) writeLine(c, "; INFO: #after ist abgelaufen!");
    conditionalBlocks(c, runs);
}

void next(RunContext& c) {
    const size_t keyword = c.wordIndex;
    CountWord count;
    if (!countWord(c, count)) return;
    if (!inRange(c, "#next", count.value, count.written)) return;
    const bool runs = count.value >= 1;
    storeCount(c, "#next", keyword, count, runs ? count.value - 1 : count.value);
    if (!runs) writeLine(c, "; INFO: #next ist abgelaufen!");
    conditionalBlocks(c, runs);
}

void every(RunContext& c) {
    const size_t keyword = c.wordIndex;
    if (!argument(c)) {
        reportAt(c, "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!");
        return;
    }
    const long period = c.wordFailed ? 0 : leadingInteger(c.word);
    const std::string periodWritten(c.rawWord());
    CountWord count;
    if (!countWord(c, count)) return;
    if (!inRange(c, "#every", period, periodWritten) ||
        !inRange(c, "#every", count.value, count.written))
        return;
    // A negative counter only ever decreases; it stops at the end of the
    // range rather than leave it.
    long value = std::max(count.value - 1, -kLargestCount);
    const bool runs = value == 0;
    if (runs) value = period;
    storeCount(c, "#every", keyword, count, value);
    conditionalBlocks(c, runs);
}

}  // namespace tavelin::statements
