// Message values read as numbers: an integer attribute as it is, a text by
// its leading decimal number, held to the 32-bit range (a text of many
// digits must not overflow), and places written as "x,y[,z]".
#include "messages/message_values.h"

#include <gtest/gtest.h>

#include <climits>

#include "report/message.h"

namespace tavelin {
namespace {

TEST(MessageValues, TextsReadAsNumbersStayInTheIntRange) {
    struct Case {
        CValue value;
        int32_t number;
    };
    const Case cases[] = {
        {CValue::integer(-7), -7},
        {CValue::string("42 Silber"), 42},
        {CValue::string(" -3"), -3},
        {CValue::string("viel"), 0},
        {CValue::string("2147483647"), INT32_MAX},
        {CValue::string("3000000000"), INT32_MAX},
        {CValue::string("-3000000000"), INT32_MIN},
    };
    for (const Case& c : cases) {
        CMessage message(300);
        message.setAttribute("amount", c.value);
        EXPECT_EQ(messageValueInteger(message, "amount"), c.number) << c.value.text();
    }
    EXPECT_EQ(messageValueInteger(CMessage(300), "amount"), 0);
}

TEST(MessageValues, PlacesWrittenAsText) {
    struct Case {
        const char* text;
        Coordinates place;
    };
    const Case cases[] = {
        {"3,-4", {3, -4, 0}},
        {"3, -4, 1", {3, -4, 1}},
        {"7", {7, 0, 0}},
        {"x,5", {0, 5, 0}},
        {"3000000000,-3000000000,1", {INT32_MAX, INT32_MIN, 1}},
    };
    for (const Case& c : cases) {
        CMessage message(300);
        message.setAttribute("region", CValue::string(c.text));
        const Coordinates got = messageValueCoordinates(message, "region");
        EXPECT_EQ(got.x, c.place.x) << c.text;
        EXPECT_EQ(got.y, c.place.y) << c.text;
        EXPECT_EQ(got.z, c.place.z) << c.text;
    }
}

}  // namespace
}  // namespace tavelin
