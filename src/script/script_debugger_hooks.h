// The hook through which a debugger may watch the statement executor.
//
// An installed debugger is consulted before every statement, takes the trace
// state that #trace and #notrace set, and learns when a call returns. The
// program itself installs none (the tests do); without one, statements run
// without any of this and #trace has no state to set.
#pragma once

namespace tavelin {

struct RunContext;

class ScriptDebugger {
public:
    virtual ~ScriptDebugger() = default;
    // Before each statement.
    virtual void beforeStatement(RunContext& context) = 0;
    // #trace n (not under --restricted) and #notrace (0).
    virtual void setTraceState(int state) = 0;
    // A call whose body ran in `callee` has returned.
    virtual void callReturned(const RunContext& callee) = 0;
};

namespace script_debugger_detail {
// Asked before every statement, so read without a call.
inline ScriptDebugger* installed = nullptr;
}  // namespace script_debugger_detail

// Not owned; null removes the debugger.
void setScriptDebugger(ScriptDebugger* debugger);
inline ScriptDebugger* scriptDebugger() { return script_debugger_detail::installed; }

}  // namespace tavelin
