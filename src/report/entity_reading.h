// The rules that every reader of an entity block shares.
//
// Regions, units, buildings, ships and borders each turn the tags and child
// blocks they understand into fields. What they do not understand is kept
// in the generic part of the block, so scripts still see it; a tag that the
// configuration's known-tags table does not expect for the block is warned
// about (unless -ws), because it usually means a new report format. A child
// header that the reader does not handle is read generically if the tag
// hierarchy lists it under the block, and otherwise ends the block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

class CBlockBase;
class CReportReader;

// Stores the current (non-header) record as a generic attribute of `block`.
// Before that, unless -ws is set or the known-tags table lists the tag for
// `blockName`, reports "Line %d, Warnung: Unbekannte Feldkennung: %s".
// A malformed line has an empty tag: it is warned about and stores nothing.
void storeUnknownTag(CBlockBase& block, const CReportReader& reader, std::string_view blockName);

// A child header that the entity does not handle itself: read as a generic
// sub-block when the tag hierarchy lists it as a child of `blockName`
// (true, the record after the sub-block is current), else false (the
// entity ends and the header stays current).
bool readGenericChild(CBlockBase& block, CReportReader& reader, std::string_view blockName);

// The reader stands on a list header: advances past it and appends the text
// of every following string record; the first record of another kind stays
// current.
void readStringList(CReportReader& reader, std::vector<std::string>& into);

// As readStringList, for a caller that handles each text itself.
template <class Sink>
void readStrings(CReportReader& reader, Sink&& sink);

}  // namespace tavelin

#include "report/report_reader.h"

namespace tavelin {

template <class Sink>
void readStrings(CReportReader& reader, Sink&& sink) {
    reader.advance();
    while (!reader.atEnd() && reader.isString()) {
        sink(reader);
        reader.advance();
    }
}

}  // namespace tavelin
