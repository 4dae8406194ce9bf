// Which text a message gets: the server's text unless rendering is forced,
// the fallbacks for unlisted types and reports without types, and real
// server reports rendered from their own message types.
#include "messages/message_renderer.h"

#include <gtest/gtest.h>

#include "fixture_reports.h"
#include "messages/messages_test_support.h"
#include "output/settings.h"
#include "report/report.h"
#include "template/message_text.h"

namespace tavelin::testing {
namespace {

class MessageRenderer : public MessagesTest {
  protected:
    std::string render(const CMessage& m, int format, bool forced) {
        settings().forceRendering = forced;
        report_.messageTypeFormat = format;
        return renderReportMessage(m, &report_);
    }

    CReport report_{""};
};

TEST_F(MessageRenderer, ServerTextUnlessForced) {
    report_.messageTypeTexts[7] = "\"gerendert\"";
    report_.messageTypeTexts[8] = "gerendert {amount}";
    struct Case {
        int32_t type;
        int format;
        const char* server;
        bool forced;
        const char* text;
    };
    const Case cases[] = {
        {7, 2, "vom Server", false, "vom Server"},
        {7, 2, "vom Server", true, "gerendert"},
        {8, 1, "vom Server", false, "vom Server"},
        {8, 1, "vom Server", true, "gerendert "},
        {7, 2, "", false, "gerendert"},
        {9, 2, "vom Server", true, "vom Server"},  // type not listed
        {9, 1, "", false, "(MSG: kein Messagetyp und kein 'rendered')"},
        {9, 0, "vom Server", false, "vom Server"},
        // No message types to render from: forcing keeps the server's text.
        {7, 0, "vom Server", true, "vom Server"},
        {7, 0, "", true, ""},
    };
    for (const Case& c : cases) {
        auto m = messageOfType(c.type);
        if (*c.server) m->setAttribute("rendered", CValue::string(c.server));
        EXPECT_EQ(render(*m, c.format, c.forced), c.text) << c.type << " " << c.format;
    }
    EXPECT_EQ(err(), "");
}

// tc002: render rules for units and regions; the server wrote the same.
TEST_F(MessageRenderer, RealReportRendersAsTheServerWrote) {
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc002-481-bsp.cr"));
    CReport& report = useFile(sharedReport("tc002-481-bsp.cr"));
    ASSERT_EQ(report.messageTypeFormat, 2);
    settings().forceRendering = true;
    int compared = 0;
    for (const auto& m : report.messages) {
        AttributeView server = m->findAttribute("rendered");
        if (!server) continue;
        EXPECT_EQ(renderReportMessage(*m), server->text());
        EXPECT_EQ(messageText(*m), server->text());
        ++compared;
    }
    EXPECT_EQ(compared, 3);
    EXPECT_EQ(renderReportMessage(*report.messages.front()), "Ende der globalen Nachrichten.");
    EXPECT_EQ(err(), "");
}

// tc001: the rule uses $ship(), for which no render function is built in,
// and the ocean the ship left has no name (the server writes the terrain).
TEST_F(MessageRenderer, RealReportWithoutRenderFunction) {
    TAVELIN_NEED_SHARED_REPORTS(sharedReport("tc001-550-bsp.cr"));
    CReport& report = useFile(sharedReport("tc001-550-bsp.cr"));
    settings().forceRendering = true;
    const CMessage* sailed = nullptr;
    for (const auto& m : report.messages)
        if (m->findAttribute("rendered")) sailed = m.get();
    ASSERT_NE(sailed, nullptr);
    EXPECT_EQ(renderReportMessage(*sailed), "Die $ship() segelt von  (-1,1) nach Ursprung (0,0).");
    EXPECT_EQ(err(), "Fehler: Benoetigte Render-Funktion 'EMR_ship' nicht gefunden!\n");
    settings().forceRendering = false;
    EXPECT_EQ(renderReportMessage(*sailed),
              "Die  Feendrache (9hwy) segelt von Ozean (-1,1) nach Ursprung (0,0).");
}

}  // namespace
}  // namespace tavelin::testing
