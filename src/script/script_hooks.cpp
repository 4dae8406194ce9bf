// The slots of the script engine: the debugger hook (empty unless a debugger
// is installed), and the report model and the external keyword statements,
// filled at start-up.
#include <map>
#include <string>

#include "output/format.h"
#include "output/settings.h"
#include "script/external_statements.h"
#include "script/script_debugger_hooks.h"
#include "script/script_report_model.h"
#include "script/statement_executor.h"

namespace tavelin {
namespace {

// Setter and getter share this one pointer through the returned reference. As a function-local
// static it is set up on first use, whatever the start-up order of other files.
ScriptReportModel*& modelSlot() {
    static ScriptReportModel* model = nullptr;
    return model;
}

// The transparent std::less<> lets find() take a string_view without building a std::string for
// each lookup.
std::map<std::string, KeywordStatement, std::less<>>& handlers() {
    static std::map<std::string, KeywordStatement, std::less<>> map;
    return map;
}

}  // namespace

void setScriptDebugger(ScriptDebugger* debugger) { script_debugger_detail::installed = debugger; }

void setScriptReportModel(ScriptReportModel* model) { modelSlot() = model; }
ScriptReportModel* scriptReportModel() { return modelSlot(); }

// An empty handler removes the keyword, and removing one that was not set does nothing.
void setKeywordStatement(std::string_view keyword, KeywordStatement handler) {
    if (handler)
        handlers()[std::string(keyword)] = std::move(handler);
    else if (auto it = handlers().find(keyword); it != handlers().end())
        handlers().erase(it);
}

// The pointer leads into the map, so it holds only until that keyword is removed.
const KeywordStatement* keywordStatement(std::string_view keyword) {
    auto it = handlers().find(keyword);
    return it == handlers().end() ? nullptr : &it->second;
}

// True means refused and already reported. In restricted mode "a.cfg" passes, while "sub/a.cfg"
// and "C:a.cfg" do not.
bool refuseRestrictedConfigPath(const RunContext& context, std::string_view fileName) {
    if (!on(Switch::Restricted) || fileName.find_first_of("/\\:") == std::string_view::npos)
        return false;
    reportAt(context, "FEHLER: #config darf im Restricted-Modus nur ohne Pfad benutzt werden!");
    return true;
}

}  // namespace tavelin
