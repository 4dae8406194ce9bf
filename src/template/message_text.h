// The text of a report message as the template shows it.
//
// Rendering messages from their types is a service of its own (it runs
// script render functions); until it is installed, the template shows the
// text the game server wrote into the message ("rendered"), which every
// current report carries.
#pragma once

#include <functional>
#include <string>

namespace tavelin {

class CMessage;

using MessageRenderer = std::function<std::string(const CMessage&)>;

// Installs the renderer; an empty function restores the built-in one.
void setMessageRenderer(MessageRenderer renderer);

// The message's text by the installed renderer.
std::string messageText(const CMessage& message);

}  // namespace tavelin
