// Message list elements; see message_object.h.
#include "objects/message_object.h"

#include "objects/object_support.h"
#include "report/message.h"
#include "report/report.h"

namespace tavelin {
namespace {

// Empty until a renderer is set, and renderMessage tests for that. Being a local static, it exists
// by the time the first caller needs it, whatever the start-up order.
ObjectMessageRenderer& renderer() {
    static ObjectMessageRenderer function;
    return function;
}

}  // namespace

// Replaces the earlier renderer; passing an empty function brings back the "rendered" tag as the
// source of the text.
void setObjectMessageRenderer(ObjectMessageRenderer function) { renderer() = std::move(function); }

std::string renderMessage(const CMessage& message) {
    if (renderer()) return renderer()(message);
    AttributeView rendered = message.findAttribute("rendered");
    return rendered ? rendered->text() : std::string();
}

// The integer part of the message's "type" tag is the key into the report's sections. A null
// report or a message without that tag gives the empty string, like an unlisted type.
std::string messageSection(const CReport* report, const CMessage& message) {
    if (!report) return {};
    AttributeView type = message.findAttribute("type");
    if (!type) return {};
    auto found = report->messageTypeSections.find(type->intPart());
    return found == report->messageTypeSections.end() ? std::string() : found->second;
}

CValue resolveMessage(const CMessage* message, PathView sub, const char* missingError) {
    if (!message) return sub.empty() ? existence(false) : objectError(missingError);
    if (sub.empty()) return existence(true);
    // Tested before the generic lookup, so an installed renderer takes precedence over the
    // message's own tag of the same name.
    if (named(sub[0], "rendered")) return CValue::string(renderMessage(*message));
    if (named(sub[0], "section")) return CValue::string(messageSection(baseReport(), *message));
    return genericLookup(message, sub, CValue::integer(0));
}

}  // namespace tavelin
