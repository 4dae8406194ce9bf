// Message type lookups; see message_types.h.
#include "messages/message_types.h"

#include "block/block_base.h"
#include "objects/message_object.h"
#include "report/message.h"
#include "report/report.h"

namespace tavelin {

// Turns the report's format number into the enum and looks up the text and section of a message's
// type. A number other than 1 or 2 counts as None. messageTypeText asks messageType first, so a
// message without a type and a type the report does not list both end in nullptr; its result
// points into the report's own table, not to a copy.
MessageTypeFormat messageTypeFormat(const CReport& report) {
    switch (report.messageTypeFormat) {
        case 1:
            return MessageTypeFormat::Template;
        case 2:
            return MessageTypeFormat::Rule;
        default:
            return MessageTypeFormat::None;
    }
}

std::optional<int32_t> messageType(const CMessage& message) {
    static const AttributeKey kType = internAttributeKey("type");
    AttributeView type = message.findAttribute(kType);
    if (!type || type->isNone()) return std::nullopt;
    return type->intPart();
}

const std::string* messageTypeText(const CReport& report, const CMessage& message) {
    std::optional<int32_t> type = messageType(message);
    if (!type) return nullptr;
    auto found = report.messageTypeTexts.find(*type);
    return found == report.messageTypeTexts.end() ? nullptr : &found->second;
}

std::string messageTypeSection(const CReport& report, const CMessage& message) {
    return messageSection(&report, message);
}

}  // namespace tavelin
