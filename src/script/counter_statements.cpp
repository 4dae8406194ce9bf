// The counters #after, #next and #every.
//
// They exist for meta-commands, which run once per run of the tool: the
// count lives in the command text and is rewritten there, so the next turn
// sees the decreased count. Inside procedures the count must be a variable.
#include <algorithm>

#include "output/format.h"
#include "script/keyword_statements.h"
#include "script/statement_executor.h"

namespace tavelin::statements {
namespace {

// The count word as fetched: where it stands and what it named.
struct CountWord {
    size_t index = 0;
    bool plainVariable = false;
    CValue* variable = nullptr;
    long value = 0;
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
    return true;
}

void replaceWord(MetaCommand& meta, size_t index, std::string text) {
    for (WordReplacement& r : meta.replaced) {
        if (r.index == index) {
            r.text = std::move(text);
            return;
        }
    }
    meta.replaced.push_back({index, std::move(text)});
}

// Stores the new count; `expired` turns an #after command into a comment.
void storeCount(RunContext& c, const char* keyword, size_t keywordIndex, const CountWord& count,
                long value, bool expired = false) {
    if (count.plainVariable) {
        if (count.variable) count.variable->assign(CValue::integer(static_cast<int32_t>(value)));
        return;
    }
    if (c.meta) {
        replaceWord(*c.meta, count.index, std::to_string(value));
        if (expired) replaceWord(*c.meta, keywordIndex, ";");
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
    const bool runs = count.value == 1;
    storeCount(c, "#after", keyword, count, std::max(count.value - 1, 0L), count.value < 2);
    if (runs) writeLine(c, "; INFO: #after ist abgelaufen!");
    conditionalBlocks(c, runs);
}

void next(RunContext& c) {
    const size_t keyword = c.wordIndex;
    CountWord count;
    if (!countWord(c, count)) return;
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
    CountWord count;
    if (!countWord(c, count)) return;
    long value = count.value - 1;
    const bool runs = value == 0;
    if (runs) value = period;
    storeCount(c, "#every", keyword, count, value);
    conditionalBlocks(c, runs);
}

}  // namespace tavelin::statements
