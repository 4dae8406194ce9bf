// Message list elements; see message_object.h.
#include "objects/message_object.h"

#include "objects/object_support.h"
#include "report/message.h"
#include "report/report.h"

namespace tavelin {
namespace {

// Starts empty and is built on first use, so a renderer can be installed at any point of start-up.
ObjectMessageRenderer& renderer() {
    static ObjectMessageRenderer function;
    return function;
}

}  // namespace

void setObjectMessageRenderer(ObjectMessageRenderer function) { renderer() = std::move(function); }

std::string renderMessage(const CMessage& message) {
    // An empty std::function throws when called, so without a renderer the text comes from the
    // message's own tag, or is empty when that is missing too.
    if (renderer()) return renderer()(message);
    AttributeView rendered = message.findAttribute("rendered");
    return rendered ? rendered->text() : std::string();
}

std::string messageSection(const CReport* report, const CMessage& message) {
    AttributeView type = message.findAttribute("type");
    if (report && type) {
        auto found = report->messageTypeSections.find(type->intPart());
        if (found != report->messageTypeSections.end()) return found->second;
    }
    // Current reports carry no message types; each message names its
    // section itself.
    AttributeView own = message.findAttribute("section");
    // A section tag that is not a string counts as none.
    return own && own->isString() ? std::string(own->str()) : std::string();
}

CValue resolveMessage(const CMessage* message, PathView sub, const char* missingError) {
    // A missing message still answers the bare existence test with 0; only asking it for an
    // attribute is an error.
    if (!message) return sub.empty() ? existence(false) : objectError(missingError);
    if (sub.empty()) return existence(true);
    // Tested before the generic lookup, which would return the raw tag and bypass the installed
    // renderer.
    if (named(sub[0], "rendered")) return CValue::string(renderMessage(*message));
    if (named(sub[0], "section")) return CValue::string(messageSection(baseReport(), *message));
    return genericLookup(message, sub, CValue::integer(0));
}

}  // namespace tavelin
