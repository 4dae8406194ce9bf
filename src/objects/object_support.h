// Small pieces every report object uses: the existence test, index checks,
// the hand-over of the rest of a path to the generic lookup, number texts in
// the base report's bases, and the lists of texts (effects, travel lists).
//
// They keep the object files down to their tables: each row there is one
// name test and one of these calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objects/object_registry.h"
#include "value/value.h"

namespace tavelin {

class CBlockBase;
class CReport;

// "Objekt ohne Attribut benutzt"
inline constexpr const char* kNoAttribute = "Objekt ohne Attribut benutzt";

inline CValue existence(bool exists) { return CValue::integer(exists ? 1 : 0); }
// A whole number as a script value, narrowed to the 32 bits a value holds.
inline CValue integer(int64_t v) {
    return CValue::integer(static_cast<int32_t>(v));
}
// The size of a list as a script value.
inline CValue count(size_t n) {
    return CValue::integer(static_cast<int32_t>(n));
}
inline CValue objectError(std::string message) { return CValue::error(std::move(message)); }

// Whether the part is named `name` (namesEqual).
bool named(const PathPart& part, std::string_view name);
// Whether `rest` is exactly "size" without index (the count of a list).
bool isSizeOnly(PathView rest);
// Whether the part at rest[0] is a list written without index and followed
// by "size".
bool asksSize(PathView attrs);

// The index as a position 0 <= i < size. With `integerOnly` the value must
// be of integer type; otherwise its integer part is taken.
bool positionOf(const CValue& index, int64_t size, bool integerOnly, int32_t& position);

// The generic lookup on `block` with the path `rest` (may be empty: then
// the default); a null block gives the default.
CValue genericLookup(const CBlockBase* block, PathView rest, const CValue& defaultValue);

// A list of texts as an attribute: attrs[0] is the list part. ".size"
// without index gives the count; one index without further part gives the
// entry; anything else written with an index gives the error. Returns false
// (and leaves `result`) when the list is named without index and not asked
// for its size, so the caller goes on with its table.
bool textListAttribute(const std::vector<std::string>& list, PathView attrs,
                       const char* indexError, CValue& result);

// The base report's number bases (10 without a base report).
int unitBase();
int factionBase();
int buildingBase();
// The text of an index read as a number in a base.
int32_t numberFromIndex(const CValue& index, int base);
// Unit numbers of scripts: base 36 when the report numbers units so.
int scriptUnitBase();

// The base report of the script context, or null.
CReport* baseReport();

}  // namespace tavelin
