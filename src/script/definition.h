// Definitions: the word lists that the statement executor runs.
//
// Every #proc and #func of a script file, and every meta-command prepared
// from a unit's comment line, becomes a Definition. Its text is cut into
// words once, when it is read: a statement is the run of words up to the
// next ":" separator or the closing "}" of its block, and the end of a
// source line ends a statement, so the splitter inserts ":" words there.
//
// What the executor needs to know about a word over and over (is it a
// separator, a brace, a plain variable, a keyword, something to evaluate)
// is decided once as well, when the definition is finished, so that running
// the body for every unit of a large report costs no re-scanning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

struct Node;  // a parsed expression (expression.h)

enum class DefinitionKind : uint8_t { Procedure, Function };

// What a word is, decided when the definition is finished.
enum class WordClass : uint8_t {
    Separator,     // ":"
    Open,          // "{"
    Close,         // "}"
    Unevaluated,   // starts with '/', '#', '{', '}' or ':' (keywords among them)
    PlainVariable, // '$' and name characters only
    Expression,    // anything else
};

struct Definition {
    DefinitionKind kind = DefinitionKind::Procedure;
    bool variadic = false;            // header ended with "..."
    bool referenceVariadic = false;   // header ended with "&..."
    bool inplace = false;             // some line held "$("
    // Word 0 is the parameter-count text after reading (for meta-commands
    // the first word of the line), word 1 the name, then the parameters,
    // then the body.
    std::vector<std::string> words;
    std::vector<long> lines;  // the source line of every word
    std::string file;

    // --- derived by finish() ---
    std::vector<WordClass> classes;
    std::vector<int8_t> keywords;  // index in the keyword table, or -1
    size_t bodyStart = 0;          // index of the first "{" word (words.size() if none)
    int parameterCount = 0;        // declared parameters (words between name and body)
    // The parsed form of each word, filled by the evaluator on first use:
    // a word runs again and again (every pass of a loop, every unit), and
    // finding its tree here costs neither hashing nor copying its text. The
    // words never change once finished (a rewritten meta-command is a new
    // text and so a new definition), so a tree stays right for its word.
    mutable std::vector<std::shared_ptr<const Node>> trees;

    bool isFunction() const { return kind == DefinitionKind::Function; }
    const std::string& name() const;
    // The declared parameter i (from 0) as written, with a leading '&'.
    const std::string& parameter(int i) const { return words[2 + static_cast<size_t>(i)]; }
    bool parameterIsReference(int i) const { return parameter(i).starts_with('&'); }
    // The local variable name of parameter i: without a leading '&'.
    std::string_view parameterName(int i) const;

    // Classifies the words and finds the body; call after the words are
    // complete.
    void finish();
    void append(std::string word, long line);
};

// Splits one line into words and appends them (the end of the previous
// line becomes a ":" separator). Returns the change of brace depth.
int splitWords(Definition& definition, std::string_view line, long lineNumber);

// The text of the parameter-count word: words before the first "{" counting
// from word 1 (parameters + 1), negative for a variadic procedure.
std::string parameterCountText(const Definition& definition);

// A definition made of one text line (a meta-command): kind procedure, no
// name registration, finished.
std::unique_ptr<Definition> makeDefinition(std::string_view text, long line, std::string file);

// The same for meta-commands that run again and again: the words of a text
// are split once and shared while the text stays the same. The lines of the
// result are 0; the run supplies the file and the line. The definition stays
// valid as long as the returned pointer is held.
std::shared_ptr<const Definition> preparedMetaCommand(std::string_view text);
void clearPreparedMetaCommands();

// Whether `word` is a variable identifier for declarations: '$', then a
// letter, '_' or '~', then letters, digits, '_' or '~' ('@' not allowed).
bool isVariableIdentifier(std::string_view word);
// The same without the '$' (constant names).
bool isConstantIdentifier(std::string_view word);
// '$' followed by name characters only (what fetchWord reads directly).
bool isPlainVariableName(std::string_view word);

// The words joined by single blanks, word i replaced by replacement i where
// one is given (the rewritten text of a meta-command).
struct WordReplacement {
    size_t index;
    std::string text;
};
std::string joinWords(const Definition& definition, const std::vector<WordReplacement>& replaced);
// Gives word `index` the replacement `text`; a word keeps only the last one
// given.
void replaceWord(std::vector<WordReplacement>& replaced, size_t index, std::string text);

}  // namespace tavelin
