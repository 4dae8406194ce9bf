// The message types of a report: how its messages are to be rendered (the
// report's message type format) and, per message type, the render text and
// the section.
//
// The tables are the report's own; the loader fills them from the type
// blocks at the end of the file and adds the pseudo types of battles and of
// the end of the global messages. The base report's tables are used for
// every message rendered while its template is written, also for messages
// of other turns, so the lookups here take the report to use explicitly.
#pragma once

#include <optional>
#include <string>

namespace tavelin {

class CMessage;
class CReport;

enum class MessageTypeFormat {
    None = 0,      // the report has no type blocks
    Template = 1,  // "MESSAGETYPES": texts with {...} placeholders
    Rule = 2,      // "MESSAGETYPE": render rules with $functions
};

MessageTypeFormat messageTypeFormat(const CReport& report);

// The message's "type" attribute; empty when it has none.
std::optional<int32_t> messageType(const CMessage& message);

// The render text of the message's type, or nullptr when the report does
// not list the type (or the message has no type). The text lives as long as
// the report.
const std::string* messageTypeText(const CReport& report, const CMessage& message);

// The section of the message ("battle", "events", ...): its type's in the
// report's tables, else the message's own (objects/message_object.h).
std::string messageTypeSection(const CReport& report, const CMessage& message);

}  // namespace tavelin
