// Message blocks and their register by turn; see message.h.
#include "report/message.h"

#include "block/lasting.h"
#include "block/report_reader.h"

namespace tavelin {
namespace {

std::map<int32_t, std::list<CMessage*>>& registry() {
    static Lasting<std::map<int32_t, std::list<CMessage*>>> byTurn;
    return byTurn.get();
}

// The class and type names of a message, interned with the first message;
// a header of another name is interned as it comes.
CBlockBase::Identity messageIdentity(std::string_view header) {
    if (header != "MESSAGE") return CBlockBase::identity("CMessage", header);
    static const CBlockBase::Identity message = CBlockBase::identity("CMessage", "MESSAGE");
    return message;
}

}  // namespace

// By default room for one more attribute: the loader marks nearly every
// message of a report "_used" once it is attached, and making that room
// later meant moving the whole store once per message.
CMessage::CMessage(CReportReader& reader, int32_t turn, uint32_t spareAttributes)
    : CBlockBase(messageIdentity(reader.name()), reader, spareAttributes), turn_(turn) {
    enroll();
}

CMessage::CMessage(int32_t turn) : CBlockBase(messageIdentity("MESSAGE")), turn_(turn) {
    enroll();
}

void CMessage::enroll() {
    auto& list = registry()[turn_];
    place_ = list.insert(list.end(), this);
}

CMessage::~CMessage() {
    auto& byTurn = registry();
    auto it = byTurn.find(turn_);
    if (it == byTurn.end()) return;
    it->second.erase(place_);
    if (it->second.empty()) byTurn.erase(it);
}

const std::map<int32_t, std::list<CMessage*>>& messagesByTurn() {
    return registry();
}

}  // namespace tavelin
