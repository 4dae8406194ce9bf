// The one text of a report message, for the template's message lines and
// for the scripts' `rendered` attribute.
//
// Current reports carry the text the game server wrote ("rendered"); it is
// taken as it is unless -fr forces rendering. Otherwise the text is made
// from the base report's message types: in template format by replacing
// placeholders, in rule format by a render rule whose functions are script
// functions (render_functions.h). The base report is the one whose template
// is being written (the script context), also for messages of other turns.
#pragma once

#include <string>

namespace tavelin {

class CMessage;
class CReport;

// The message's text with the base report of the script context.
std::string renderReportMessage(const CMessage& message);

// The message's text with `report`'s message types (null: no types).
std::string renderReportMessage(const CMessage& message, const CReport* report);

// Start-up: the script objects take their message texts from here too.
void installMessageRenderer();

}  // namespace tavelin
