// One message block as a list element of REGION.MESSAGE[i] and
// REPORT.MESSAGE[i]: the existence test, its rendered text, the section of
// its message type, and any other tag by the generic lookup.
//
// Rendering a message belongs to the message module, which sits beside the
// objects; it installs its renderer here at start-up (the template takes
// its texts from the same renderer). Until then the text is the message's
// own "rendered" tag, which current reports carry.
#pragma once

#include <functional>
#include <string>

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CMessage;
class CReport;

using ObjectMessageRenderer = std::function<std::string(const CMessage& message)>;
void setObjectMessageRenderer(ObjectMessageRenderer renderer);
// The message's text by the installed renderer.
std::string renderMessage(const CMessage& message);

// The section of the message's type in the report's message types; when
// the type is not listed there, the message's own "section" tag (current
// reports write one into every message and no types); else empty.
std::string messageSection(const CReport* report, const CMessage& message);

// `message` may be null (no such message). `sub` is what follows the
// MESSAGE[i] part; `missingError` is returned for a missing message with a
// sub-attribute.
CValue resolveMessage(const CMessage* message, PathView sub, const char* missingError);

}  // namespace tavelin
