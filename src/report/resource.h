// A resource of a region ("RESOURCE" inside a region block).
//
// Resource blocks carry a type name and amounts whose set of tags grows with
// the game, so the block is kept generic; the region keys it by the
// compactKey of its "type" attribute. Child blocks are looked up in the tag
// hierarchy under the class name "CResource".
#pragma once

#include <string>

#include "report/block_base.h"

namespace tavelin {

class CReportReader;

class CResource : public CBlockBase {
  public:
    // The reader's current record is the "RESOURCE" header.
    explicit CResource(CReportReader& reader);

    // The text of the "type" attribute ("" without one).
    std::string typeText() const;
};

}  // namespace tavelin
