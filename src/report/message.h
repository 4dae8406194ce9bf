// A message block of a report ("MESSAGE"), and the process-wide register of
// all messages by turn.
//
// A message is a generic block: its header number is the message number,
// its tag lines ("type", "unit", "region", "rendered", ...) are attributes.
// Messages are shared between the report's message sequence and the units
// and regions they are attached to, so they are held by shared pointers.
// Every message enters the register of its turn at construction and leaves
// it at destruction, so the register never points at a dead message; each
// message remembers its place, which makes leaving O(1) even when a large
// report's messages are freed in some other order than they were made.
#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "block/block_base.h"

namespace tavelin {

class CReportReader;

class CMessage : public CBlockBase {
  public:
    // Reads a generic "MESSAGE" block (the reader's current record is its
    // header); child blocks are looked up under the class name "CMessage".
    // Its store keeps room for `spareAttributes` attributes set later.
    CMessage(CReportReader& reader, int32_t turn, uint32_t spareAttributes = 1);
    // A pseudo-message: type name "MESSAGE", no header values.
    explicit CMessage(int32_t turn);
    ~CMessage() override;

    int32_t turn() const { return turn_; }

  private:
    void enroll();

    int32_t turn_;
    std::list<CMessage*>::iterator place_;
};

// Every live message, by turn, in order of construction.
const std::map<int32_t, std::list<CMessage*>>& messagesByTurn();

}  // namespace tavelin
