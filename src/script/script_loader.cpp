// Reading script files: physical lines with backslash continuation, the
// global commands, and the definitions with their brace counting.
//
// A definition's body ends at the line where its brace depth falls back
// below 1. A body that is still open when the file ends is rejected with a
// message instead of being registered: running it would stop at the first
// block error anyway, and the message names the real cause.
#include "script/script_loader.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "config/config_paths.h"
#include "output/character_mapper.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "script/definition.h"
#include "script/definition_registry.h"
#include "script/evaluator.h"
#include "script/variables.h"
#include "text/latin1.h"
#include "text/names.h"
#include "text/regex.h"

namespace tavelin {
namespace {

// Covers the blank and the control characters below it, so the '\r' of a CRLF line end goes too; a
// NUL byte stays.
bool isTrimmedTail(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}

void trimTail(std::string& s) {
    while (!s.empty() && isTrimmedTail(s.back())) s.pop_back();
}
void trimHead(std::string& s) {
    s.erase(0, latin1::skipBlanks(s, 0));
}
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && latin1::isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && latin1::isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The physical lines of a text, joined where a line ends with a backslash.
class LineSource {
public:
    // Only a view is kept: the text must outlive the source.
    explicit LineSource(std::string_view text) : text_(text) {}

    // The next logical line and the number of its first physical line.
    bool read(std::string& line, long& number) {
        // The number is taken before any joining, so messages point at the line where the
        // statement begins. Only the blanks after a backslash and at the head of the next line
        // vanish: "a \" followed by "  b" becomes "a b". The loop tests the joined line again, so
        // continuations chain.
        if (!physical(line)) return false;
        number = lineNumber_;
        trimTail(line);
        std::string next;
        while (!line.empty() && line.back() == '\\') {
            line.pop_back();
            // A backslash on the last line is dropped, and what was read up to there still counts
            // as a line.
            if (!physical(next)) break;
            trimTail(next);
            trimHead(next);
            line += next;
        }
        return true;
    }

private:
    bool physical(std::string& out) {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        out.assign(text_.substr(pos_, end - pos_));
        // May land one past the end of the text when the last line has no newline; the >= test
        // above covers that. A final newline yields no extra empty line.
        pos_ = end + 1;
        ++lineNumber_;
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    long lineNumber_ = 0;
};

// The files being read, outermost first, to refuse include cycles.
std::vector<std::string>& loadStack() {
    static std::vector<std::string> stack;
    return stack;
}

// Keeps a file on the load stack for as long as it is read and takes it off on every way out,
// exceptions included. A copy would pop twice, hence the deleted copy operations.
class LoadStackEntry {
public:
    explicit LoadStackEntry(std::string key) { loadStack().push_back(std::move(key)); }
    ~LoadStackEntry() { loadStack().pop_back(); }
    LoadStackEntry(const LoadStackEntry&) = delete;
    LoadStackEntry& operator=(const LoadStackEntry&) = delete;
};

bool beingRead(const std::string& key) {
    for (const std::string& k : loadStack())
        if (k == key) return true;
    return false;
}

class FileReader {
public:
    // The text is not copied; it has to live until readAll() returns.
    FileReader(std::string file, std::string_view text) : file_(std::move(file)), source_(text) {}

    bool readAll();

private:
    // Fail ends the reading of this file and, through #include, of the files that include it.
    // Mistakes in constants, declarations, encodings and definitions are only reported, and
    // reading goes on.
    enum class Outcome { Continue, Fail };

    Outcome dispatch(std::string& line, long number);
    void encoding(std::string_view rest, long number);
    void constant(const std::string& line, long number);
    void declare(std::string_view keyword, std::string_view rest, long number);
    void definition(std::string header, long number);
    bool readBody(Definition& d);
    void decode(std::string& line) const {
        if (decoder_) decoder_->convertInPlace(line);
    }
    void error(long number, const std::string& text) {
        report(formatText("%s(%ld) : ", file_.c_str(), number) + text);
    }

    std::string file_;
    LineSource source_;
    std::optional<CharacterMapper> decoder_;  // none: ISO-8859-1, nothing to convert
};

std::string_view firstWord(std::string_view line) {
    size_t end = 0;
    while (end < line.size() && !latin1::isBlank(line[end]) && line[end] != ';') ++end;
    return line.substr(0, end);
}

std::string_view afterFirstWord(std::string_view line) {
    return trimBlanks(line.substr(firstWord(line).size()));
}

// Handles the global lines. When a line starts a definition, dispatch() takes the body lines from
// the same source, so the loop resumes behind the body.
bool FileReader::readAll() {
    std::string line;
    long number = 0;
    while (source_.read(line, number)) {
        // The UTF-8 byte order mark must be taken off before the line is dispatched, or its bytes
        // would count as stray text. It selects the decoder just as an encoding line would.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) {
            decoder_.emplace("utf-8", "ISO-8859-1");
            line.erase(0, 3);
        }
        // At global level the first ';' ends the line, quoted or not. Bodies go through
        // cutComment() instead, which respects quotes.
        if (size_t cut = line.find(';'); cut != std::string::npos) line.resize(cut);
        trimTail(line);
        trimHead(line);
        if (line.empty()) continue;
        decode(line);
        if (dispatch(line, number) == Outcome::Fail) return false;
    }
    return true;
}

// Commands are recognised by their beginning, so "#proc" also accepts longer spellings. The branch
// for a plain "#" must stay behind the known commands, since it would catch them all.
FileReader::Outcome FileReader::dispatch(std::string& line, long number) {
    std::string_view l = line;
    if (l.starts_with("#enco")) {
        encoding(afterFirstWord(l), number);
    } else if (l.starts_with("#proc") || l.starts_with("#func")) {
        definition(line, number);
    } else if (l.starts_with("#const")) {
        constant(line, number);
    } else if (l.starts_with("#var") || l.starts_with("#array") || l.starts_with("#dict")) {
        declare(firstWord(l), afterFirstWord(l), number);
    } else if (l.starts_with("#include")) {
        std::string name(afterFirstWord(l));
        // The stack already holds the current file, so at most 32 files are open at once; the
        // include that would open the 33rd is refused.
        if (loadStack().size() >= static_cast<size_t>(kMaxIncludeDepth)) {
            error(number, formatText("FEHLER: #include '%s' ist zu tief verschachtelt!", name.c_str()));
            return Outcome::Fail;
        }
        std::string path = findInPath(name);
        std::error_code ec;
        // The canonical form makes different spellings of one path, such as "a" and "./a", compare
        // equal. It must be built as in loadScriptFile(), which pushes the key.
        std::string key = std::filesystem::weakly_canonical(path, ec).string();
        if (ec) key = path;
        if (beingRead(key)) {
            error(number, formatText("FEHLER: #include '%s' bindet eine Datei ein, die gerade gelesen wird!",
                  name.c_str()));
            return Outcome::Fail;
        }
        // The included file gets its own FileReader, so it starts without a decoder, and an
        // encoding set there does not reach back into this file.
        if (!loadScriptFile(name)) return Outcome::Fail;
    } else if (l.starts_with("#")) {
        std::string word(firstWord(l));
        error(number, formatText("FEHLER: Unbekannter oder ausserhalb von Funktionen oder Prozeduren unerlaubter "
              "Befehl '%s'!",
              word.c_str()));
        return Outcome::Fail;
    } else {
        error(number, formatText("FEHLER: Unerwartete Zeichen: %s", excerpt(line).c_str()));
        return Outcome::Fail;
    }
    return Outcome::Continue;
}

// Takes effect from the next line on, as the current one is decoded already. An unknown name is
// reported and leaves the previous decoder in place.
void FileReader::encoding(std::string_view rest, long number) {
    std::string name(rest);
    if (isUtf8Name(name) || isKnownCharacterSet(name)) {
        if (isLatin1Name(name))
            decoder_.reset();
        else
            decoder_.emplace(name, "ISO-8859-1");
        return;
    }
    error(number, formatText("FEHLER: Encoding '%s' wird nicht unterstuetzt!", name.c_str()));
}

void FileReader::constant(const std::string& line, long number) {
    // A word is a run of characters other than blanks, in which quoted parts may contain blanks.
    // "#const A 'x y'" gives "#const", "A" and "'x y'", hence the expected count of three.
    static Regex argument(R"(([^ \t\n\r\f']|'([^']|\')+')+)");
    std::vector<std::string> args;
    for (size_t offset = 0; offset < line.size() && argument.match(line, offset);
         offset = argument.end(0))
        args.emplace_back(argument.capture(0));
    if (args.size() != 3) {
        error(number, "FEHLER: Falsche Anzahl von Argumenten fuer '#const <name> <value>'!");
        return;
    }
    if (!isConstantIdentifier(args[1])) {
        error(number, formatText("FEHLER: Ungueltiger Bezeichner '%s' fuer '#const <name> <value>'!",
              args[1].c_str()));
        return;
    }
    // The value is computed once, while loading, so it can build only on globals that were read
    // before this line.
    Evaluator evaluator(&globalVariables(), args[2], false, true);
    evaluator.setPosition(file_, number);
    CValue value;
    bool assignment = false;
    evaluator.evaluate(value, assignment);
    storeConstant(args[1], value);
}

// One line may declare several names. Each is checked by itself, so a bad one is reported and the
// rest are still declared.
void FileReader::declare(std::string_view keyword, std::string_view rest, long number) {
    size_t pos = 0;
    while (pos < rest.size()) {
        pos = latin1::skipBlanks(rest, pos);
        size_t end = pos;
        while (end < rest.size() && !latin1::isBlank(rest[end])) ++end;
        if (end == pos) break;
        std::string name(rest.substr(pos, end - pos));
        pos = end;
        if (!isVariableIdentifier(name)) {
            error(number, formatText("FEHLER: '%s' ist kein gueltiger Bezeichner!", name.c_str()));
            continue;
        }
        // Constants are stored without the leading character of a variable name: "$MAX" collides
        // with the constant "MAX". A name repeated on the same line is caught here as well.
        if (globalVariables().count(name) || constantValues().count(name.substr(1))) {
            error(number, formatText("FEHLER: Im globalen Kontext existiert bereits ein Bezeichner '%s'!",
                  name.c_str()));
            continue;
        }
        CValue initial;
        if (keyword.starts_with("#array")) initial = CValue::array();
        if (keyword.starts_with("#dict")) initial = CValue::dictionary();
        globalVariables().emplace(std::move(name), std::move(initial));
    }
}

// The text before the first ';' that is neither quoted nor escaped.
void cutComment(std::string& line) {
    // The quote state starts afresh with each logical line. In "#x 'a;b' ; c" the first ';' is
    // quoted and stays, the second cuts the line.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\') {
            // Skips the escaped character, so \' does not switch the quote state and \; does not
            // cut.
            ++i;
        } else if (c == '\'') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            line.resize(i);
            return;
        }
    }
}

// Builds a definition from its header and the body lines that follow, and registers it only if the
// body is complete. The kind has to be read from the header first, because the first word is
// overwritten later.
void FileReader::definition(std::string header, long number) {
    auto d = std::make_shared<Definition>();
    d->file = file_;
    d->kind = header.starts_with("#func") ? DefinitionKind::Function : DefinitionKind::Procedure;
    trimTail(header);
    if (size_t quote = header.find('\''); quote != std::string::npos) header.resize(quote);
    trimTail(header);
    // The marks are peeled off from the end. "#proc p $a &..." loses "..." and becomes variadic,
    // then loses "&" and takes its extra arguments by reference, leaving "#proc p $a " to be split
    // into words.
    if (header.ends_with("...")) {
        d->variadic = true;
        header.resize(header.size() - 3);
        if (header.ends_with("&")) {
            header.pop_back();
            d->referenceVariadic = true;
            if (d->isFunction())
                error(number, "FEHLER: Funktionen koennen nicht mit Referenzparametern arbeiten!");
        }
        if (!header.starts_with("#proc")) {
            error(number, "FEHLER: Es wurde '...' ohne #proc verwendet!");
            // After the message the function is still read, as one with a fixed parameter list;
            // otherwise its body lines would turn up as stray text at global level.
            d->variadic = d->referenceVariadic = false;
        }
    }
    splitWords(*d, header, number);  // a "{" here is kept but does not open the body
    // readBody() has already reported the reason. The definition is dropped, and loading goes on
    // with the line after the last one read.
    if (!readBody(*d)) return;
    if (d->words.size() < 3) return;
    // The kind is stored in the definition by now, so the slot of the command word is reused for
    // the parameter count.
    d->words[0] = parameterCountText(*d);
    d->finish();
    if (d->isFunction()) {
        for (int i = 0; i < d->parameterCount; ++i)
            if (d->parameterIsReference(i))
                error(number, "FEHLER: Funktionen koennen nicht mit Referenzparametern arbeiten!");
    }
    registerDefinition(std::move(d), number);
}

// Adds up the brace balance that splitWords() returns for each line. The lines "{", "{", "}", "}"
// give depths 1, 2, 1, 0, and the body ends at the fourth. A first line that opens no block leaves
// the depth at 0, so it is the whole body.
bool FileReader::readBody(Definition& d) {
    std::string line;
    long number = 0;
    int depth = 0;
    bool anyLine = false;
    while (source_.read(line, number)) {
        // Comments go before the words are split, so braces inside them are not counted.
        cutComment(line);
        trimTail(line);
        // Blank and comment lines must not reach the depth test below, which would end the body
        // before its first real line.
        if (line.empty()) continue;
        trimHead(line);
        decode(line);
        if (line.starts_with(';')) continue;
        anyLine = true;
        depth += splitWords(d, line, number);
        if (depth < 0) {
            error(number, "FEHLER: Ein ueberzaehliges '}' gefunden!");
            return false;
        }
        if (depth < 1) return true;
    }
    // Applies to a header with nothing but a name at the end of the file. With a parameter there
    // are three words already, and the message below is given.
    if (d.words.size() < 3 && !anyLine) return true;  // dropped silently afterwards
    // Prefers the first line recorded for the definition over the last line read, which may be far
    // from the definition left open.
    error(d.lines.empty() ? number : d.lines.front(), formatText("FEHLER: Die Definition '%s' ist am Dateiende nicht abgeschlossen, es fehlt ein '}'!",
          d.name().c_str()));
    return false;
}

// Binary mode delivers the bytes unchanged, and the trimming of lines deals with '\r'. An empty
// file sets the fail state on the buffer, not on the input, so it loads as a text without lines.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

}  // namespace

bool loadScriptFile(const std::string& name) {
    std::string path = findInPath(name);
    std::string text;
    std::error_code ec;
    // Directories are tested separately because on some platforms a stream opens them without an
    // error.
    if (std::filesystem::is_directory(path, ec) || !readFile(path, text)) {
        report(formatText("Auf die Skript-Datei '%s' kann nicht zugegriffen werden!", name.c_str()));
        return false;
    }
    std::string key = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) key = path;
    // Must exist before reading starts, so that an #include inside the file finds the file on the
    // stack.
    LoadStackEntry entry(key);
    return FileReader(path, text).readAll();
}

bool importPseudoFile(const std::string& name, std::string text) {
    if (!addPseudoFile(name, std::move(text))) {
        report(formatText("Import of pseudo file with duplicate name '%s'!", name.c_str()));
        return false;
    }
    LoadStackEntry entry(name);
    // The text was moved into the registry, so it is read from there; the local one can no longer
    // be used.
    return FileReader(name, *pseudoFileText(name)).readAll();
}

}  // namespace tavelin
