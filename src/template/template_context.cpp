// The shared template record; see template_context.h.
#include "template/template_context.h"

#include "report/report.h"

namespace tavelin {

// Points the shared record at a report and, in a separate call, empties its lists. The pointers
// are borrowed, so the report must outlive their use.
void CTemplateContext::beginTemplate(CReport& report) {
    factionNumber = report.factionNumber;
    ownUnitCount = 0;
    baseReport = &report;
    regions = &report.regions();
    currentRegion = nullptr;
    currentUnit = nullptr;
}

void CTemplateContext::clearOutputLists() {
    header.clearLines();
    footer.clearLines();
}

}  // namespace tavelin
