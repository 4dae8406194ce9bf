// The text of a report message; see message_text.h.
#include "template/message_text.h"

#include <utility>

#include "report/message.h"

namespace tavelin {
namespace {

std::string serverText(const CMessage& message) {
    const CValue* rendered = message.findAttribute("rendered");
    return rendered ? rendered->text() : std::string();
}

MessageRenderer& renderer() {
    static MessageRenderer installed;
    return installed;
}

}  // namespace

void setMessageRenderer(MessageRenderer r) {
    renderer() = std::move(r);
}

std::string messageText(const CMessage& message) {
    return renderer() ? renderer()(message) : serverText(message);
}

}  // namespace tavelin
