// Attribute keys: the process-wide table that turns tag names into ids.
//
// A key text stands for its compactKey (blanks, tabs and '~' dropped,
// umlauts spelled out, lower case), so "Groesse", "GR\xD6SSE" and "Gr oe~sse"
// are one key. Every new compact form gets the next id, starting at 1, and
// keeps the spelling that brought it as its display text. Blocks order their
// attributes by id, so ids must be handed out in the order in which keys are
// first met; the table never forgets a key.
//
// The same few hundred tags come millions of times in a large report, so a
// lookup first tries the raw spelling in a small open-addressing table with
// a cheap hash (no compactKey, no allocation); only a spelling not seen
// before pays for compactKey. That table is bounded so that a report full of
// odd tags cannot make it grow without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavelin {

using AttributeKey = uint32_t;

// The id of a key, interned on first use.
AttributeKey internAttributeKey(std::string_view key);
// The id of a known key, or 0 (the table does not grow).
AttributeKey findAttributeKey(std::string_view key);
// The first spelling that produced the id's compact form; "unknown sid"
// for an id without entry.
std::string_view attributeKeyText(AttributeKey id);
// The key "<text of base>:<i>" (i >= 1) of the i-th further number of a
// number record whose tag is `base`, interned on first use. `baseText` is
// the record's tag as written (its compact form is base's).
AttributeKey numberedAttributeKey(AttributeKey base, std::string_view baseText, size_t i);

}  // namespace tavelin
