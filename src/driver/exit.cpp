// The exit routine. Terminating paths throw ExitRequest (see exit.h); the
// boundary in runMain calls finishRun, which does what ending the program
// means: the -wait prompt, then closing every channel so that files are
// complete before the process ends.
#include "driver/exit.h"

#include "output/console_writer.h"
#include "output/diagnostics.h"
#include "output/output.h"
#include "output/output_channel.h"
#include "output/settings.h"

namespace tavelin {

void exitRun(int code) {
    throw ExitRequest{code, true};
}

void exitRunAtOnce(int code) {
    throw ExitRequest{code, false};
}

void failRun(std::string text) {
    report(std::move(text));
    exitRun(1);
}

int waitAtExit(const ExitRequest& request) {
    if (!request.honourWait || !settings().waitAtExit || on(Switch::NoConsole)) return request.code;
    consoleMessage("Fertig, weiter mit der Eingabetaste.\n");
    if (readConsoleLine().empty()) return -1;  // input ended: no line to wait for
    return request.code;
}

int finishRun(const ExitRequest& request) {
    int code = waitAtExit(request);
    closeAll();
    return code;
}

}  // namespace tavelin
