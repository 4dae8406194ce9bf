// Money and goods read from the plain message texts of old reports.
//
// Reports from before the game wrote structured messages carry only texts
// such as "Hans (abc) verdient 50 Silber." in their income, event and trade
// lists. The economy reads the amounts out of them by the game's fixed
// phrasings; a text that does not fit is skipped without notice, because
// these lists hold every kind of message and most of them are no money.
#pragma once

#include "objects/report_economy.h"
#include "report/report.h"

namespace tavelin {

// Enters what one text of the report's text message lists says about
// money or goods into `economy`.
void applyTextMessage(const CReport& report, const TextMessage& message, ReportEconomy& economy);

}  // namespace tavelin
