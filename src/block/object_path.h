// Object paths: the parsed form of script words such as region[3,-2].name.
//
// The expression evaluator turns such a word into a chain of parts, one per
// dot-separated name, each with its already evaluated index values; the
// object model and the generic attribute lookup of the block model walk the
// chain. The chain is kept as a vector (first part first) rather than as
// linked parts: it is short, built once and walked front to back.
//
// Turning a text into a path is the evaluator's business, which sits above
// the block model; it registers its parser here at start-up so that lookups
// that receive a path as text can use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "value/value.h"

namespace tavelin {

struct PathPart {
    std::string name;             // as written
    std::vector<CValue> indices;  // zero to three values
};

using ObjectPath = std::vector<PathPart>;

// Parses text into path; false if the text is not a path (then path is
// left empty). Installed by the expression evaluator.
using ObjectPathParser = bool (*)(std::string_view text, ObjectPath& path);

void setObjectPathParser(ObjectPathParser parser);
bool hasObjectPathParser();
// Uses the installed parser; without one, false.
bool parseObjectPath(std::string_view text, ObjectPath& path);

}  // namespace tavelin
