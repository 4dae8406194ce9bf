// The statements that reach into the report: #tag and #default; and the
// two that hand a trace state to the debugger hook, #trace and #notrace
// (with no debugger installed they do nothing).
//
// The report is reached through the ScriptReportModel that the object model
// installs; without it every question is answered as outside any region or
// unit context.
#include "block/block_base.h"
#include "output/format.h"
#include "output/settings.h"
#include "script/evaluator.h"
#include "script/keyword_statements.h"
#include "script/script_debugger_hooks.h"
#include "script/script_report_model.h"
#include "script/statement_executor.h"
#include "text/names.h"

namespace tavelin::statements {
namespace {

constexpr const char* kTooFew = "FEHLER: zu wenig Parameter fuer #tag <BlockName> <TagName> <Expr>";

// The block that a #tag path names; null after reporting why not (or,
// for names #tag does not know, without a report).
CBlockBase* tagBlock(RunContext& c, const PathPart& part) {
    ScriptReportModel* model = scriptReportModel();
    const std::vector<CValue>& index = part.indices;
    if (namesEqual(part.name, "REGION")) {
        CBlockBase* block = nullptr;
        // Outside a region an unindexed REGION does not return here: it falls past the index check
        // to the wrong-context message, which thus covers both a missing region and a count such
        // as one or four.
        if (index.empty() && model && model->currentRegion()) return model->currentRegion();
        if (index.size() == 2 || index.size() == 3) {
            if (model) {
                // With two indices z stays unset instead of 0, so regionAt can tell a path that
                // leaves the third coordinate open from one that asks for 0.
                std::optional<int> z;
                if (index.size() == 3) z = index[2].intPart();
                block = model->regionAt(index[0].intPart(), index[1].intPart(), z);
            }
            if (!block) reportAt(c, "FEHLER: #tag fuer nicht in CR enthaltenen REGION-Block aufgerufen");
            return block;
        }
        reportAt(c, "FEHLER: REGION-Block fuer #tag falsch indiziert oder aus falschem Kontext "
                    "aufgerufen");
        return nullptr;
    }
    if (namesEqual(part.name, "EINHEIT")) {
        if (index.empty() && model && model->currentUnit()) return model->currentUnit();
        if (index.size() == 1) {
            CBlockBase* block = model ? model->unitByNumber(index[0].text()) : nullptr;
            if (!block) reportAt(c, "FEHLER: #tag fuer nicht in CR enthaltenen EINHEIT-Block aufgerufen");
            return block;
        }
        reportAt(c, "FEHLER: EINHEIT-Block fuer #tag falsch indiziert oder aus falschem Kontext "
                    "aufgerufen");
        return nullptr;
    }
    // The index count is part of the condition here and for SCHIFF, as neither has a current block
    // to fall back on; with no index or two, control reaches the silent null at the end.
    if (namesEqual(part.name, "BURG") && index.size() == 1) {
        CBlockBase* block = model ? model->buildingByNumber(index[0].text()) : nullptr;
        if (!block) reportAt(c, "FEHLER: #tag fuer nicht in CR enthaltenen BURG-Block aufgerufen");
        return block;
    }
    if (namesEqual(part.name, "SCHIFF") && index.size() == 1) {
        CBlockBase* block = model ? model->shipByNumber(index[0].text()) : nullptr;
        if (!block) reportAt(c, "FEHLER: #tag fuer nicht in CR enthaltenen SHIFF-Block aufgerufen");
        return block;
    }
    return nullptr;
}

}  // namespace

void tag(RunContext& c) {
    // The first word names a block, so its raw text is parsed as a path below, while the tag name
    // and the expression go through argument() and count by their value.
    fetchWord(c, false);
    if (c.atTerminator()) {
        reportAt(c, kTooFew);
        return;
    }
    ObjectPath path;
    CValue failure;
    Evaluator reader(c.locals, c.rawWord(), declarationsRequired(), c.definition->inplace);
    reader.setPosition(c.fileName(), c.line());
    // The test for an empty path also guards path.front() further down, which needs at least one
    // part.
    if (reader.readBlockPath(path, &failure) != 0 || path.empty()) {
        reportAt(c, formatText("FEHLER: Ausdruck ungueltig '%s': %s", c.word.c_str(),
                               failure.str().c_str()));
        return;
    }
    if (!argument(c)) {
        reportAt(c, kTooFew);
        return;
    }
    // Copied because the next argument() call overwrites c.word with the text of the expression.
    const std::string tagName = c.word;
    // An expression that yields none is treated like a missing one, and this is tested before
    // wordFailed.
    if (!argument(c) || c.value.isNone()) {
        reportAt(c, kTooFew);
        finishStatement(c);
        return;
    }
    if (c.wordFailed) {  // reported; a failed expression sets no tag
        finishStatement(c);
        return;
    }
    // Looked through first, so that the block receives the value itself and not a reference to a
    // script variable.
    CValue value = c.value.deref();
    // The block is looked up only after both arguments were read, so a bad expression is reported
    // before a bad block. A tag name "ort" becomes the attribute "!ort".
    if (CBlockBase* block = tagBlock(c, path.front())) block->setAttribute("!" + tagName, std::move(value));
    finishStatement(c);
}

void defaultOrders(RunContext& c) {
    std::optional<std::vector<std::string>> orders;
    // An empty optional means there is no current unit; a unit with an empty order list passes the
    // check and writes nothing. The vector is a local one, so its strings can be moved out below.
    if (ScriptReportModel* model = scriptReportModel()) orders = model->currentUnitOrders();
    if (!orders) {
        reportAt(c, "FEHLER: #default ausserhalb eines Einheitenkontext verwendet!");
        return;
    }
    for (std::string& order : *orders) {
        if (order.starts_with('/') || order.starts_with(';')) continue;
        // Eight characters are compared, so "reserviere 5" is cut to "reservie" and skipped, while
        // "reserve 5" is written. Shorter orders, the empty one included, are written as they are.
        if (order.size() >= 8) {
            std::string_view head = std::string_view(order).substr(0, 8);
            if (namesEqual(head, "reservie") || namesEqual(head, "kampfzau")) continue;
        }
        writeLine(c, std::move(order));
    }
    finishStatement(c);
}

void trace(RunContext& c) {
    if (on(Switch::Restricted)) {
        reportAt(c, "FEHLER: #trace ist im Restricted-Modus deaktiviert!");
        return;
    }
    if (argument(c)) {
        if (ScriptDebugger* debugger = scriptDebugger())
            debugger->setTraceState(static_cast<int>(leadingInteger(c.word)));
    }
    finishStatement(c);
}

void notrace(RunContext& c) {
    // Unlike #trace this does not ask for the Restricted switch, so the state can be set to 0 in
    // that mode too.
    if (ScriptDebugger* debugger = scriptDebugger()) debugger->setTraceState(0);
    finishStatement(c);
}

}  // namespace tavelin::statements
