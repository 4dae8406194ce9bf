// The state of one execution of a word list.
//
// A procedure or function body and a meta-command each run in a RunContext: the definition with the
// position of the next word, the current word with its value and the
// variable or container it designates, the local variables, the output list
// that text lines and diagnostics go to, and, for meta-commands only, the
// command text that counters and reference parameters rewrite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/definition.h"
#include "script/variables.h"
#include "value/value.h"

namespace tavelin {

// How a run is being left early: #break and #continue end the blocks up to
// the innermost #while of the same run, #return ends the body of the call.
// Each statement loop returns as soon as it sees one set, so these leave
// many levels of blocks without an exception (they happen on every pass of
// many loops and every call of many functions).
enum class Unwind : uint8_t { None, Break, Continue, Return };

// Where a meta-command lives between runs: in an order line of its own,
// which the game keeps as a comment, or inside a longer text (the private
// description), which the game keeps whatever it says.
enum class MetaHome : uint8_t { OrderLine, Text };

// The comment line of a running meta-command and the words changed so far.
struct MetaCommand {
    std::string* text = nullptr;  // rewritten in place
    std::vector<WordReplacement> replaced;
    MetaHome home = MetaHome::OrderLine;
};

struct RunContext {
    const Definition* definition = nullptr;
    // Where the words came from; for shared meta-command definitions the
    // file and line are the command's, not the definition's.
    const std::string* file = nullptr;
    long lineOffset = 0;

    size_t position = 0;                       // index of the next word
    size_t wordIndex = static_cast<size_t>(-1);  // index of the current word (npos at the end)
    std::string word;                          // current word; after evaluation its text form
    CValue value;                              // value of the current word
    CValue* designated = nullptr;              // variable or container the word names
    bool wordFailed = false;                   // its evaluation failed
    bool wordWasAssignment = false;

    int loopDepth = 0;
    Unwind unwind = Unwind::None;
    CValue returnValue;  // the value of #return <expr> while unwinding
    VariableMap* locals = nullptr;
    CValArray* output = nullptr;
    MetaCommand* meta = nullptr;  // null unless a meta-command runs

    bool inMetaCommand() const { return meta != nullptr; }
    bool inFunction() const { return !meta && definition && definition->isFunction(); }

    // The current word as written ("" at the end of the list).
    std::string_view rawWord() const {
        return wordIndex < definition->words.size() ? std::string_view(definition->words[wordIndex])
                                                    : std::string_view();
    }
    WordClass wordClass() const {
        return wordIndex < definition->words.size() ? definition->classes[wordIndex]
                                                    : WordClass::Unevaluated;
    }
    bool atEnd() const { return wordIndex >= definition->words.size(); }
    // The current word ends a statement: the end, ":" or "}".
    bool atTerminator() const {
        if (atEnd()) return true;
        WordClass c = definition->classes[wordIndex];
        return c == WordClass::Separator || c == WordClass::Close;
    }
    // The next word (not yet fetched) would end the statement.
    bool nextIsTerminator() const {
        if (position >= definition->words.size()) return true;
        WordClass c = definition->classes[position];
        return c == WordClass::Separator || c == WordClass::Close;
    }

    const std::string& fileName() const { return file ? *file : definition->file; }
    // The source line of word i (the last word's line beyond the end).
    long lineOf(size_t i) const {
        const std::vector<long>& lines = definition->lines;
        if (lines.empty()) return lineOffset;
        return lineOffset + (i < lines.size() ? lines[i] : lines.back());
    }
    long line() const { return lineOf(wordIndex); }
};

}  // namespace tavelin
