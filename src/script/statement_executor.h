// The statement executor: runs the words of a definition statement by
// statement.
//
// A statement is a keyword statement, an assignment, or a text line whose
// evaluated words become one line of the run's output list (how scripts
// write orders into the template). Errors are reported with the file and
// line of the current word and execution goes on with the next statement.
// #break, #continue and #return set the run's unwind state, and every
// statement loop and block returns while it is set, up to the #while or the
// call that takes it; only the run-time limit leaves as an exception
// (script_exceptions.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "script/definition.h"
#include "script/run_context.h"
#include "script/variables.h"
#include "value/value.h"

namespace tavelin {

// Runs statements from `start` to the end of the word list or the "}" that
// closes the block being run. Started at 0, a first word "//" (the marker
// before a meta-command) is skipped, and a stray "}" at the outermost level
// is reported.
void run(RunContext& context, size_t start);

// Expects the next word to be "{"; runs the block (or skips it, counting
// nested braces, when `execute` is false) and moves past its "}". False
// when a brace was missing (reported) or when the block was left by
// #break, #continue or #return (context.unwind tells which).
bool runBlock(RunContext& context, bool execute);

// One pass of the #while loop whose condition word stands at `condition`,
// the short way: when no debugger is installed, the condition is an integer
// sum or comparison that holds, and the body is "{" with assignment
// statements alone. Does what fetching the condition and runBlock(context,
// true) would do and gives runBlock's answer (1 or 0); -1, with nothing
// done, when the pass is not of that kind (a false condition among them).
int preparedLoopPass(RunContext& context, size_t condition);

// Every block and call refused at the depth limit ("Ueberlauf der
// Rekursionstiefe.") counts here; a loop pass that saw the count change
// ends its loop.
uint64_t depthRefusals();
void countDepthRefusal();

// Makes the next word the current word (empty at the end of the list).
// Plain variables are looked up directly; words starting with '/', '#',
// '{', '}' or ':' are never evaluated; anything else is evaluated when
// `evaluate` is set. Failures are reported ("Ausdruck ungueltig ...").
void fetchWord(RunContext& context, bool evaluate, bool allowAssignment = false);
// The same with evaluation, for statements that look only at the value
// (making the value's text costs time): c.word is then the word as written,
// or, for an integer sum or comparison, left as it was.
void fetchValue(RunContext& context);

// The body of function `definition` when it is just "{ #return <expr> }"
// with an integer sum or comparison of integer variables and literals (the
// commonest small function): does what running it with `locals` does and
// gives the returned value. False, with nothing done, for every other body
// and whenever a debugger is installed.
bool runIntegerReturn(const Definition& definition, VariableMap& locals, int32_t& value);
// Its two halves: the value, with nothing done (false in the same cases),
// and then what running the body does besides.
bool integerReturnValue(const Definition& definition, VariableMap& locals, int32_t& value);
void countIntegerReturn(const Definition& definition);

// Runs one meta-command line: `text` is the comment line, which counters and
// reference parameters may rewrite; `file` and `line` are where it stands.
// Text lines and diagnostics go to `output`; `home` says what the text is.
void runMetaCommand(std::string& text, const std::string& file, long line, CValArray* output,
                    MetaHome home);

// Reports "<file>(<line>) : " + text with the run's output list as context.
void reportAt(const RunContext& context, const std::string& text);
// The same with another line (the line a statement began on).
void reportAtLine(const RunContext& context, long line, const std::string& text);
// The same without a context (declarations).
void reportAtWithoutContext(const RunContext& context, const std::string& text);

// The output list of the statement executing now (or last, while a call
// from the program runs); null when none.
CValArray* currentOutputList();

// Reads the leading decimal integer of a text (0 when there is none).
long leadingInteger(std::string_view text);

}  // namespace tavelin
