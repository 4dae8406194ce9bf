// One order template for one faction, from its base report.
//
// writeTemplate runs the whole sequence: it parks the "tavelin" channel on
// the null device for -cr and -nv (the scripts must still run, and their
// diagnostics still count), puts the scripts' OutputLineFilter on the
// template, writes the head, runs the script passes, writes the header
// list, the economy balance, the maps, the region blocks in sorted order,
// "NAECHSTER" and the footer list, and puts everything back. The header
// and footer lists are emptied first: lines one faction's scripts left
// there belong to that faction's template only.
#pragma once

namespace tavelin {

class CReport;
class CTemplateContext;

// The whole template. The script run-time limit leaves as
// CTimeoutException; the channels are restored all the same.
void writeTemplate(CTemplateContext& context, CReport& base, CReport* previous, bool timing);

// -cr: writes the report instead of the template. It gets the base report
// and must register "tavelin" again from "tavelin_backup". Until a writer
// is installed, -cr only restores the channel.
using ReportOutputWriter = void (*)(CReport& base);
void setReportOutputWriter(ReportOutputWriter writer);

}  // namespace tavelin
