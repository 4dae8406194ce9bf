// A combat spell of a unit ("KAMPFZAUBER" inside a unit block).
//
// Nothing in the program interprets combat spells beyond showing them, so
// the block is kept generic; its class name is its header name, under which
// the tag hierarchy lists its (normally no) children.
#pragma once

#include "block/block_base.h"

namespace tavelin {

class CReportReader;

class CKampfzauber : public CBlockBase {
  public:
    // The reader's current record is the "KAMPFZAUBER" header.
    explicit CKampfzauber(CReportReader& reader);
};

}  // namespace tavelin
