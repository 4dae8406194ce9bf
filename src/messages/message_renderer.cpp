// The message renderer; see message_renderer.h.
#include "messages/message_renderer.h"

#include "messages/message_types.h"
#include "messages/rule_rendering.h"
#include "messages/template_rendering.h"
#include "objects/message_object.h"
#include "objects/script_context.h"
#include "output/settings.h"
#include "report/message.h"
#include "report/report.h"

namespace tavelin {
namespace {

// Settles a message's text in a fixed order: the server's text if it is not empty and rendering is
// not forced, else a rendering from the report's type text, else the server's text again. The
// overload without a report reads the script context at each call, so its result follows the base
// report set at that moment. The installed callback uses that same overload, so both ways give the
// same text.
constexpr const char* kNoTypeNoText = "(MSG: kein Messagetyp und kein 'rendered')";

AttributeView serverText(const CMessage& message) {
    static const AttributeKey kRendered = internAttributeKey("rendered");
    return message.findAttribute(kRendered);
}

bool forcedRendering() {
    return settings().forceRendering;
}

}  // namespace

std::string renderReportMessage(const CMessage& message) {
    return renderReportMessage(message, scriptContext().baseReport);
}

std::string renderReportMessage(const CMessage& message, const CReport* report) {
    AttributeView rendered = serverText(message);
    std::string given = rendered ? rendered->text() : std::string();
    if (!given.empty() && !forcedRendering()) return given;

    // A null report counts as None and returns before *report is read below.
    const MessageTypeFormat format = report ? messageTypeFormat(*report) : MessageTypeFormat::None;
    // Without types (current reports) there is nothing to render from, even
    // when rendering is forced: the game's own text is all there is.
    if (format == MessageTypeFormat::None) return given;
    const std::string* typeText = messageTypeText(*report, message);
    if (!typeText) return given.empty() ? std::string(kNoTypeNoText) : given;
    // messageType can be dereferenced here because a non-null typeText proves the message has a
    // type.
    if (format == MessageTypeFormat::Template)
        return renderTemplate(*report, message, *messageType(message), *typeText);
    return renderRule(message, *typeText);
}

void installMessageRenderer() {
    setObjectMessageRenderer([](const CMessage& message) { return renderReportMessage(message); });
}

}  // namespace tavelin
