// The record the template writers share while one order template is written.
//
// One context lives for the whole run and is reused for every faction: it
// says for which faction and from which report the template is written, which
// region and unit the passes are at, and holds the header and footer output
// lists that scripts fill (OnInit, OnExit, meta-commands writing to the
// header). The lists are type-locked arrays, so a script can change their
// lines but never turn them into another kind of value.
#pragma once

#include <cstdint>

#include "value/value.h"

namespace tavelin {

class CEinheit;
class CKarte;
class CRegion;
class CReport;

class CTemplateContext {
  public:
    CTemplateContext() = default;
    CTemplateContext(const CTemplateContext&) = delete;
    CTemplateContext& operator=(const CTemplateContext&) = delete;

    // Starts the template of the base report's faction: faction number,
    // base report and its region container are taken from the report; the
    // unit count and the current region and unit are reset. The output
    // lists keep their lines from the template before (scripts may carry
    // lines from one faction to the next); clearOutputLists() empties them.
    void beginTemplate(CReport& baseReport);
    void clearOutputLists();

    int32_t factionNumber = 0;
    int32_t ownUnitCount = 0;  // the faction's units in the base report
    CReport* baseReport = nullptr;
    CKarte* regions = nullptr;  // the base report's region container
    CRegion* currentRegion = nullptr;
    CEinheit* currentUnit = nullptr;
    CValArray header;  // lines before the regions
    CValArray footer;  // lines after "NAECHSTER"
};

}  // namespace tavelin
