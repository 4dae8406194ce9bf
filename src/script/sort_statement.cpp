// #sort: quicksort in place, with the script's own less-function if given.
//
// The sorting itself is in quicksort.cpp. A less-function may change the
// array it sorts; the array is looked up again after every call and sorting
// stops when it has changed size or is gone, instead of working on freed
// elements.
#include <functional>

#include "output/format.h"
#include "script/evaluator.h"
#include "script/keyword_statements.h"
#include "script/quicksort.h"
#include "script/script_calls.h"
#include "script/statement_executor.h"

namespace tavelin::statements {
namespace {

struct StopSorting {};

}  // namespace

void sort(RunContext& c) {
    const long line = c.line();
    fetchWord(c, false);
    const std::string arrayWord(c.rawWord());
    const bool plain = c.wordClass() == WordClass::PlainVariable;
    CValue* array = c.designated;
    if (c.atTerminator() || !array || !array->isArray()) {
        reportAt(c, "#sort <array> <lessfunc> unterstuetzt nur Arrays!");
        return;
    }
    std::string function;
    std::vector<CValue> extra;
    if (argument(c)) {
        function = c.word;
        while (argument(c)) extra.push_back(c.value.deref());
    }
    const size_t size = array->deref().items().size();
    if (size < 2) return;

    auto items = [&]() -> std::vector<CValue>& { return *array->deref().mutableItems(); };
    std::function<bool(size_t, size_t)> less;
    if (function.empty()) {
        less = [&](size_t a, size_t b) { return items()[a].less(items()[b]); };
    } else {
        less = [&](size_t a, size_t b) {
            std::vector<CValue> args{CValue(arrayWord), CValue::integer(static_cast<int32_t>(a)),
                                     CValue::integer(static_cast<int32_t>(b))};
            args.insert(args.end(), extra.begin(), extra.end());
            CValue result;
            if (!callFunction(function, args, result)) {
                reportAtLine(c, line, formatText("FEHLER: Die kleiner-als-Funktion '#func %s $arrayname $i1 "
                                       "$i2' fuer #sort <array> <lessfunc> wurde nicht gefunden!",
                                       function.c_str()));
                throw StopSorting();
            }
            array = plain ? findVariable(c.locals, arrayWord)
                          : resolveContainerPath(c.locals, arrayWord);
            if (!array || !array->isArray() || array->deref().items().size() != size) {
                reportAtLine(c, line, "FEHLER: Das Array wurde waehrend #sort veraendert, die Sortierung "
                            "wird abgebrochen!");
                throw StopSorting();
            }
            return result.intPart() != 0;
        };
    }
    try {
        hoareQuicksort(size, less, [&](size_t a, size_t b) { std::swap(items()[a], items()[b]); });
    } catch (const StopSorting&) {
    }
}

}  // namespace tavelin::statements
