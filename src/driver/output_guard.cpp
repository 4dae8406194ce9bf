// Comparing the outputs of a run with its inputs; see output_guard.h.
#include "driver/output_guard.h"

#include <fstream>
#include <string_view>

#include "driver/exit.h"
#include "output/console_writer.h"
#include "output/format.h"
#include "output/platform.h"

namespace tavelin {
namespace {

std::vector<std::string>& inputs() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void setRunInputs(std::vector<std::string> list) {
    inputs() = std::move(list);
}

const std::vector<std::string>& runInputs() {
    return inputs();
}

void guardOutput(const std::string& file, const char* option) {
    for (const std::string& input : inputs())
        if (sameFile(file, input))
            failRun(
                formatText("FEHLER: Datei '%s' der Option '%s' ist die Eingabedatei '%s' und "
                           "kann nicht zugleich Ausgabedatei sein!\n",
                           fromTerminal(file).c_str(), option, fromTerminal(input).c_str()));
}

void guardLogFile(const std::string& file, const char* option) {
    guardOutput(file, option);
    if (isReportFile(file))
        failRun(
            formatText("FEHLER: Datei '%s' der Option '%s' ist ein Report und wird nicht "
                       "\xFC"
                       "berschrieben!\n",
                       fromTerminal(file).c_str(), option));
}

bool isReportFile(const std::string& file) {
    // A terminal or a pipe given as log file ("-e /dev/stderr") would block
    // the read below; only a regular file can be a report anyway.
    if (!isRegularFile(file)) return false;
    std::ifstream in(file, std::ios::binary);
    char head[10] = {};
    in.read(head, sizeof head);
    std::string_view text(head, static_cast<size_t>(in.gcount()));
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text.starts_with("VERSION");
}

}  // namespace tavelin
