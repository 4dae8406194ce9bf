// The text of a report message as the template shows it.
//
// The template does not render messages itself: the message module makes
// the one text of a message that the template and the script objects
// (`rendered`) both show, so a message reads the same in both places.
#pragma once

#include <string>

namespace tavelin {

class CMessage;

// The message's text (messages/message_renderer.h).
std::string messageText(const CMessage& message);

}  // namespace tavelin
