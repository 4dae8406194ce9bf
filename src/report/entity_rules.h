// The rules every entity reader (region, unit, building, ship, border)
// applies to what it does not handle itself.
//
// An unhandled tag line is kept as a generic attribute, with a warning
// unless -ws is set or the game configuration lists the tag for the block;
// an unhandled header is read as a generic sub-block when the tag hierarchy
// lists it as a child of the block, and otherwise ends the entity. Keeping
// both rules here gives every reader the same wording and the same checks.
#pragma once

#include <string_view>

namespace tavelin {

class AttributeBatch;
class CBlockBase;
class ChildQuestion;
class CReportReader;

// Gathers the current (tag or malformed) record into the batch a typed
// reader hands to its block at the block's end (see
// CBlockBase::gatherRecord); before that reports "Line %d, Warnung:
// Unbekannte Feldkennung: %s" unless -ws is set or the known-tags table
// lists the tag for `blockName`.
void storeUnknownTag(const CReportReader& reader, std::string_view blockName, AttributeBatch& into);

// For a header the reader does not handle: if the hierarchy lists it as a
// child of `blockName`, reads it as a generic sub-block of `block` and
// returns true (the reader then stands on the record after it); otherwise
// returns false and leaves the header current: the entity is complete.
bool readGenericChild(CBlockBase& block, CReportReader& reader, std::string_view blockName);
// The same for the parent `children` asks about, which remembers its last
// answer: the readers keep one per kind of block.
bool readGenericChild(CBlockBase& block, CReportReader& reader, ChildQuestion& children);

}  // namespace tavelin
