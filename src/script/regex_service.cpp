// The regular-expression service; see regex_service.h.
//
// One Regex serves every built-in: compiling the pattern it already holds
// costs nothing, which is the common case of a script applying one pattern
// over and over.
#include "script/regex_service.h"

#include "script/run_limit.h"
#include "text/regex.h"

namespace tavelin {
namespace {

Regex& sharedRegex() {
    static Regex regex;
    return regex;
}

// The shared Regex compiled for `pattern`, or nullptr with the state why not.
Regex* compiled(std::string_view pattern, PatternState& state) {
    if (pattern.empty()) {
        state = PatternState::Empty;
        return nullptr;
    }
    Regex& regex = sharedRegex();
    if (!regex.compile(pattern)) {
        state = PatternState::Invalid;
        return nullptr;
    }
    state = PatternState::Compiled;
    return &regex;
}

void store(VariableMap* locals, std::string_view name, std::string_view text) {
    storeLocal(locals, name, CValue(text));
}

}  // namespace

PatternState textAfter(std::string_view text, std::string_view pattern, std::string& out) {
    PatternState state;
    Regex* regex = compiled(pattern, state);
    out.clear();
    if (regex && regex->match(text)) out.assign(regex->suffix());
    return state;
}

PatternState textBefore(std::string_view text, std::string_view pattern, std::string& out) {
    PatternState state;
    Regex* regex = compiled(pattern, state);
    out.clear();
    if (regex) out.assign(regex->match(text) ? regex->prefix() : text);
    return state;
}

PatternState firstMatch(std::string_view text, std::string_view pattern, std::string& out) {
    PatternState state;
    Regex* regex = compiled(pattern, state);
    out.clear();
    if (regex && regex->match(text)) out.assign(regex->capture(0));
    return state;
}

PatternState replaceMatches(std::string_view text, std::string_view pattern,
                            std::string_view replacement, std::string& out) {
    PatternState state;
    Regex* regex = compiled(pattern, state);
    out.clear();
    if (regex) out = regex->replaceAll(text, replacement, true, checkRunTime);
    return state;
}

PatternState matchText(std::string_view text, std::string_view pattern, VariableMap* locals,
                       bool& matched) {
    PatternState state;
    Regex* regex = compiled(pattern, state);
    matched = state != PatternState::Empty && regex && regex->match(text);
    if (state == PatternState::Empty || !locals) return state;
    if (!matched) {
        // The text first: it may be a view of one of these variables.
        store(locals, "$\xB4", text);
        store(locals, "$&", {});
        store(locals, "$`", {});
        store(locals, "$+", {});
        return state;
    }
    store(locals, "$&", regex->capture(0));
    store(locals, "$`", regex->prefix());
    store(locals, "$\xB4", regex->suffix());
    int last = regex->lastCaptured();
    store(locals, "$+", regex->capture(last));
    std::string name = "$";
    for (int n = 1; n <= last; ++n) {
        name.resize(1);
        name += std::to_string(n);
        store(locals, name, regex->capture(n));
    }
    return state;
}

}  // namespace tavelin
