// The text of a report message; see message_text.h.
#include "template/message_text.h"

#include "messages/message_renderer.h"

namespace tavelin {

std::string messageText(const CMessage& message) {
    return renderReportMessage(message);
}

}  // namespace tavelin
