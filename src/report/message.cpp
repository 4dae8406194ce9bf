// Message blocks and their register by turn; see message.h.
#include "report/message.h"

#include "report/lasting.h"
#include "report/report_reader.h"

namespace tavelin {
namespace {

std::map<int32_t, std::list<CMessage*>>& registry() {
    static Lasting<std::map<int32_t, std::list<CMessage*>>> byTurn;
    return byTurn.get();
}

}  // namespace

CMessage::CMessage(CReportReader& reader, int32_t turn)
    : CBlockBase("CMessage", reader), turn_(turn) {
    enroll();
}

CMessage::CMessage(int32_t turn) : CBlockBase("CMessage", "MESSAGE"), turn_(turn) {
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
