// The parser of name expressions.
//
// An element is a literal (letters, bytes 0xC0-0xFF, "#" for a blank and
// apostrophes), a reference "$name", a combination "( ... )" of elements in
// a row, or a selection "[a|b|...]" with an optional count directly after
// the "]" ("n" for 0 to n picks, "n:m" for n to m). Only one element is
// read; whatever follows it is left to the caller.
#pragma once

#include "names/name_node.h"

namespace tavelin {

// Parses one element at the cursor and moves the cursor behind it. Returns
// nullptr (and leaves the cursor at the end) when only white space is left;
// throws CRNEException on a malformed element, also on one that the text
// ends inside of.
NodePointer parseElement(const char*& cursor, const char* end);

}  // namespace tavelin
