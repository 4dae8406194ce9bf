// Template format: placeholders naming units, factions, buildings, ships
// and regions of the base report, the fixed functions, plain values, and a
// placeholder without its closing brace.
#include "messages/template_rendering.h"

#include <gtest/gtest.h>

#include "messages/messages_test_support.h"
#include "objects/object_evaluator.h"

namespace tavelin::testing {
namespace {

// All numbers of this report are written in base 36 (turn > 207).
const char* const kReport =
    "VERSION 64\n\"Eressea\";Spiel\n300;Runde\n"
    "PARTEI 1\n\"Eigene\";Parteiname\n\"geheim\";Passwort\n"
    "REGION 3 -4\n\"Bergfeld\";Name\n\"Ebene\";Terrain\n"
    "BURG 77\n\"Burg\";Typ\n\"Feste\";Name\n"
    "SCHIFF 88\n\"Boot\";Typ\n\"M\xF6we\";Name\n"
    "EINHEIT 12345\n\"Sp\xE4her\";Name\n1;Partei\n1;Anzahl\n"
    "MESSAGE 1\n1;type\n"
    "MESSAGETYPES\n\"{region} ist ruhig.\";1\n";

// Renders one message against a small base report and compares the resulting text. SetUp fills the
// message with values for the placeholders, some pointing at entities the report has and some at
// ones it lacks. Most tests then go through render, which swaps the template text and the type
// while the other attributes stay as they are. The last test takes the script route instead and
// reads a message that belongs to the report itself.
class TemplateRendering : public MessagesTest {
  protected:
    void SetUp() override {
        MessagesTest::SetUp();
        useText(kReport);
        message_ = messageOfType(7);
        // A region can be given in two forms, as the string "3,-4" or as the integers start,
        // start:1 and start:2, and both must render alike. The coordinates in end match no region
        // of the report, so their text has no name before the bracket.
        const std::pair<const char*, CValue> values[] = {
            {"unit", CValue::integer(12345)},    {"target", CValue::integer(999)},
            {"from", CValue::integer(1)},        {"to", CValue::integer(9)},
            {"building", CValue::integer(77)},   {"ship", CValue::integer(88)},
            {"region", CValue::string("3,-4")},  {"start", CValue::integer(3)},
            {"start:1", CValue::integer(-4)},    {"start:2", CValue::integer(0)},
            {"end", CValue::string("5,6,1")},    {"mode", CValue::integer(2)},
            {"through", CValue::string("Wald")}, {"empty", CValue::string("")},
            {"amount", CValue::integer(50)},     {"wanted", CValue::integer(80)},
            {"same", CValue::integer(50)},       {"work", CValue::integer(2)},
            {"other", CValue::integer(9)},       {"name", CValue::string("Hugo")},
        };
        for (const auto& [name, value] : values) message_->setAttribute(name, value);
    }

    // The type number links the two sides: the text is stored under it in the report, and the
    // message carries it as an attribute. An earlier text under the same number is replaced, which
    // lets many cases share type 7.
    std::string render(int32_t type, const std::string& text) {
        base_->messageTypeTexts[type] = text;
        message_->setAttribute("type", CValue::integer(type));
        return renderReportMessage(*message_);
    }

    std::shared_ptr<CMessage> message_;
};

TEST_F(TemplateRendering, Placeholders) {
    struct Case {
        int32_t type;
        const char* text;
        const char* rendered;
    };
    // Entity numbers are expected in base 36: 12345 = 9*1296 + 18*36 + 33 gives 9ix, and 77 = 2*36
    // + 5 gives 25. With amount at 50, the equal value in same yields no "von" part, while wanted
    // at 80 yields "von 80 ". Type 2097 adds Silber in both cases.
    const Case cases[] = {
        {7, "{unit} und {target}", "Sp\xE4her (9ix) und Unbekannte Einheit (rr)"},
        {7, "{from} an {to}", "Eigene (1) an unbekannt (9)"},
        {7, "{building}, {ship}, {BUILDING}", "Feste (25), M\xF6we (2g), Feste (25)"},
        {7, "{region}/{start}/{end}", "Bergfeld (3,-4)/Bergfeld (3,-4)/ (5,6,1)"},
        {7, "{$travel mode} {$travel amount}", "wandert reist"},
        {7, "[{$travelthru through}][{$travelthru empty}]", "[ Dabei wurde Wald durchquert.][]"},
        {7, "{$earn work}/{$earn other}",
         "Steuereinteiben/dunklen Gesch\xE4"
         "ften"},
        {7, "{$of same}|{$of wanted}|", "|von 80 |"},
        {2097, "{$of same}|{$of wanted}", "Silber|von 80  Silber"},
        {7, "{$foo}{$foo name} {name} {amount}{missing}.", "$fooname Hugo 50."},
    };
    for (const Case& c : cases) EXPECT_EQ(render(c.type, c.text), c.rendered) << c.text;
    // Unknown entities, unknown functions and missing attributes must not write an error.
    EXPECT_EQ(err(), "");
}

TEST_F(TemplateRendering, EntitiesTheReportLacks) {
    message_->setAttribute("building", CValue::integer(1));
    message_->setAttribute("ship", CValue::integer(2));
    // Unlike an unknown unit or faction, an unknown building or ship is shown without its number.
    EXPECT_EQ(render(7, "{building} {ship}"), "unbekannt unbekannt");
}

TEST_F(TemplateRendering, UnclosedPlaceholderIsReportedAndCopied) {
    EXPECT_EQ(render(7, "{unit} kommt {nach"), "Sp\xE4her (9ix) kommt {nach");
    // The error quotes the whole template, not just the part from the open brace on.
    EXPECT_EQ(err(), "Fehler: Syntaktischer Fehler in Message-Typ: {unit} kommt {nach\n");
}

TEST_F(TemplateRendering, ScriptsSeeTheSameText) {
    CValue result;
    bool isAssignment = false;
    // This message block holds nothing but its type, so the region in the text cannot come from
    // one of its attributes.
    evaluate(nullptr, "REGION[3,-4].MESSAGE[0].rendered", result, isAssignment, false, false);
    EXPECT_EQ(result.text(), "Bergfeld (3,-4) ist ruhig.");
}

}  // namespace
}  // namespace tavelin::testing
