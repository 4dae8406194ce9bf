/*
 * Follows messages through a register that lists the live ones of each turn in order of creation:
 * construction enters a message, whether read from a block or made for a turn alone, and
 * destruction takes it out.
 */
#include "report/message.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "block/report_reader.h"
#include "report/entity_test_support.h"

namespace tavelin {
namespace {

std::vector<const CMessage*> registered(int32_t turn) {
    auto it = messagesByTurn().find(turn);
    if (it == messagesByTurn().end()) return {};
    return {it->second.begin(), it->second.end()};
}

using MessageBlockTest = testing::EntityTest;

TEST_F(MessageBlockTest, MessagesEnterAndLeaveTheRegisterOfTheirTurn) {
    CReportReader reader(inMemoryText, "MESSAGE 5\n12;type\n\"x\";rendered\nREGION 0 0\n");
    reader.advance();
    auto read = std::make_unique<CMessage>(reader, 901);
    // The constructor consumes the message's own lines and leaves the reader on the next header.
    EXPECT_EQ(reader.name(), "REGION");
    EXPECT_EQ(read->headerInt(0), 5);
    EXPECT_EQ(read->typeName(), "MESSAGE");
    EXPECT_EQ(read->attribute("type").intPart(), 12);

    auto pseudo = std::make_unique<CMessage>(901);
    auto later = std::make_unique<CMessage>(902);
    EXPECT_FALSE(pseudo->hasHeaderValues());
    EXPECT_EQ(pseudo->typeName(), "MESSAGE");
    EXPECT_EQ(registered(901), (std::vector<const CMessage*>{read.get(), pseudo.get()}));

    read.reset();
    EXPECT_EQ(registered(901), (std::vector<const CMessage*>{pseudo.get()}));
    pseudo.reset();
    later.reset();
    // The turn's key must go with its last message, which an empty list from the helper would not
    // show.
    EXPECT_EQ(messagesByTurn().count(901), 0u);
    EXPECT_EQ(messagesByTurn().count(902), 0u);
    EXPECT_EQ(newDiagnostics(), "");
}

}  // namespace
}  // namespace tavelin
