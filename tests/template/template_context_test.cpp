// Starting a faction's template in the shared context.
#include "template/template_context.h"

#include <gtest/gtest.h>

#include "report/karte.h"
#include "report/region.h"
#include "report/report.h"

namespace tavelin {
namespace {

// The same context is started twice, as for two factions in a row: starting again resets the count
// and the current objects but leaves the lists alone.
TEST(TemplateContext, BeginTemplateTakesTheReportAndResetsTheCurrentObjects) {
    CReport first("");
    first.factionNumber = 11;
    CReport second("");
    second.factionNumber = 42;
    CTemplateContext context;
    context.beginTemplate(first);
    // Values other than 0 and nullptr, so the checks after the second start can tell a reset from
    // an untouched field.
    context.ownUnitCount = 5;
    context.currentRegion = &CRegion::empty();
    context.header.appendLine("; aus der ersten Partei");

    context.beginTemplate(second);
    EXPECT_EQ(context.factionNumber, 42);
    EXPECT_EQ(context.baseReport, &second);
    EXPECT_EQ(context.regions, &second.regions());
    EXPECT_EQ(context.ownUnitCount, 0);
    EXPECT_EQ(context.currentRegion, nullptr);
    EXPECT_EQ(context.currentUnit, nullptr);
    EXPECT_EQ(context.header.lineCount(), 1u);  // lists carry over
    // Emptying the lists is a separate call, and it keeps the header's type lock.
    context.clearOutputLists();
    EXPECT_EQ(context.header.lineCount(), 0u);
    EXPECT_TRUE(context.header.typeLocked());
}

}  // namespace
}  // namespace tavelin
