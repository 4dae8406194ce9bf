// Word splitting and the derived facts of definitions.
//
// The splitter follows the line rules of the script language: blanks, tabs
// and ':' end a word, a quoted part (with backslash escapes) belongs to the
// word it stands in, ';' outside quotes starts a comment, and a ":" left at
// the end of the previous line is dropped before "{", "}", "else" and
// "#else" so that blocks and else branches may start on a line of their own.
#include "script/definition.h"

#include <unordered_map>

#include "script/keyword_table.h"
#include "script/tokenizer.h"
#include "text/latin1.h"
#include "text/text_hash.h"

namespace tavelin {
namespace {

// The end of the word that starts at `pos`.
size_t wordEnd(std::string_view line, size_t pos) {
    while (pos < line.size()) {
        char c = line[pos];
        if (c == '\'') {
            ++pos;
            while (pos < line.size() && line[pos] != '\'') pos += line[pos] == '\\' ? 2 : 1;
            if (pos < line.size()) ++pos;  // the closing quote
            continue;
        }
        if (latin1::isBlank(c) || c == ':' || c == ';') break;
        ++pos;
    }
    return pos < line.size() ? pos : line.size();
}

bool dropsSeparator(std::string_view word) {
    return word == "else" || word == "#else" || word == "{" || word == "}";
}

bool isNameChar(char c) { return isNameLetter(c) || latin1::isDigit(c); }

WordClass classify(std::string_view word) {
    if (word == ":") return WordClass::Separator;
    if (word == "{") return WordClass::Open;
    if (word == "}") return WordClass::Close;
    if (word.empty()) return WordClass::Unevaluated;
    switch (word[0]) {
        case '/': case '#': case '{': case '}': case ':':
            return WordClass::Unevaluated;
        default:
            break;
    }
    return isPlainVariableName(word) ? WordClass::PlainVariable : WordClass::Expression;
}

}  // namespace

const std::string& Definition::name() const {
    static const std::string kNone;
    return words.size() > 1 ? words[1] : kNone;
}

std::string_view Definition::parameterName(int i) const {
    std::string_view p = parameter(i);
    if (p.starts_with('&')) p.remove_prefix(1);
    return p;
}

void Definition::append(std::string word, long line) {
    words.push_back(std::move(word));
    lines.push_back(line);
}

void Definition::finish() {
    classes.resize(words.size());
    keywords.resize(words.size());
    trees.assign(words.size(), nullptr);
    bodyStart = words.size();
    for (size_t i = 0; i < words.size(); ++i) {
        classes[i] = classify(words[i]);
        keywords[i] = static_cast<int8_t>(keywordIndex(words[i]));
        if (classes[i] == WordClass::Open && bodyStart == words.size()) bodyStart = i;
    }
    parameterCount = bodyStart > 2 ? static_cast<int>(bodyStart - 2) : 0;
}

int splitWords(Definition& definition, std::string_view line, long lineNumber) {
    if (line.find("$(") != std::string_view::npos) definition.inplace = true;
    std::vector<std::string>& words = definition.words;
    if (!words.empty() && words.back() != ":" && words.back() != "{")
        definition.append(":", lineNumber);
    int depth = 0;
    size_t pos = latin1::skipBlanks(line, 0);
    while (pos < line.size() && line[pos] != ';') {
        size_t end = wordEnd(line, pos);
        if (end > pos) {
            std::string_view word = line.substr(pos, end - pos);
            if (dropsSeparator(word) && !words.empty() && words.back() == ":") {
                words.pop_back();
                definition.lines.pop_back();
            }
            if (word == "{") ++depth;
            if (word == "}") --depth;
            definition.append(std::string(word), lineNumber);
        }
        pos = end;
        if (pos < line.size() && line[pos] == ':') {
            definition.append(":", lineNumber);
            ++pos;
        }
        pos = latin1::skipBlanks(line, pos);
    }
    return depth;
}

std::string parameterCountText(const Definition& definition) {
    size_t count = 0;
    for (size_t i = 1; i < definition.words.size() && definition.words[i] != "{"; ++i) ++count;
    long value = static_cast<long>(count);
    if (definition.variadic) value = -value;
    return std::to_string(value);
}

namespace {

// A meta-command line starts with "//"; written without a blank before the
// '#' ("//#after 3 {"), the marker would glue to the keyword and the
// command would be taken for text, so the marker is made a word of its own.
std::string_view separateCommentMarker(std::string_view text, std::string& buffer) {
    size_t pos = latin1::skipBlanks(text, 0);
    if (text.substr(pos, 2) != "//" || pos + 2 >= text.size() || text[pos + 2] != '#') return text;
    buffer.assign(text.substr(0, pos + 2));
    buffer += ' ';
    buffer.append(text.substr(pos + 2));
    return buffer;
}

}  // namespace

std::unique_ptr<Definition> makeDefinition(std::string_view text, long line, std::string file) {
    auto definition = std::make_unique<Definition>();
    definition->file = std::move(file);
    std::string buffer;
    splitWords(*definition, separateCommentMarker(text, buffer), line);
    definition->finish();
    return definition;
}

namespace {

using PreparedMap =
    std::unordered_map<std::string, std::shared_ptr<const Definition>, TextHash, std::equal_to<>>;

PreparedMap& prepared() {
    static PreparedMap map;
    return map;
}

// Enough for the distinct commands of a large report; when full, the cache
// starts again with the commands in use.
constexpr size_t kMaxPrepared = 20000;

}  // namespace

std::shared_ptr<const Definition> preparedMetaCommand(std::string_view text) {
    PreparedMap& map = prepared();
    auto it = map.find(text);
    if (it != map.end()) return it->second;
    if (map.size() >= kMaxPrepared) map.clear();
    std::shared_ptr<const Definition> definition = makeDefinition(text, 0, {});
    map.emplace(std::string(text), definition);
    return definition;
}

void clearPreparedMetaCommands() { prepared().clear(); }

bool isConstantIdentifier(std::string_view word) {
    if (word.empty()) return false;
    auto letter = [](char c) { return c != '@' && isNameLetter(c); };
    if (!letter(word[0])) return false;
    for (char c : word.substr(1))
        if (!letter(c) && !latin1::isDigit(c)) return false;
    return true;
}

bool isVariableIdentifier(std::string_view word) {
    return word.size() > 1 && word[0] == '$' && isConstantIdentifier(word.substr(1));
}

bool isPlainVariableName(std::string_view word) {
    if (word.size() < 2 || word[0] != '$') return false;
    for (char c : word.substr(1))
        if (!isNameChar(c)) return false;
    return true;
}

std::string joinWords(const Definition& definition, const std::vector<WordReplacement>& replaced) {
    std::string text;
    for (size_t i = 0; i < definition.words.size(); ++i) {
        if (i) text += ' ';
        const std::string* word = &definition.words[i];
        for (const WordReplacement& r : replaced)
            if (r.index == i) word = &r.text;
        text += *word;
    }
    return text;
}

void replaceWord(std::vector<WordReplacement>& replaced, size_t index, std::string text) {
    for (WordReplacement& r : replaced) {
        if (r.index == index) {
            r.text = std::move(text);
            return;
        }
    }
    replaced.push_back({index, std::move(text)});
}

}  // namespace tavelin
