// The slave's messages: what reaches the buffer, what the protocol gets
// for an incomplete one, and the link password that vouches for a sender.
#include <gtest/gtest.h>

#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_procs.h"
#include "comm/transfer/slave_messages.h"

namespace valdoran {
namespace {

TEST(SlaveMessages, WholeMessagesAreKeptIncompleteOnesReported) {
    ClearSlaveMessage();
    TSlaveMessageReceipt r;
    r.text = "++ATH";
    r.code = ceTimeout;
    EXPECT_EQ(ReceiveSlaveMessage(r), std::vector<std::string>{"Slave hat aufgelegt"});
    EXPECT_FALSE(SlaveMessageBuffer().waiting);
    // The receipt still carries ceTimeout from the hang-up above; with 4 of 9 bytes the text is
    // reported as incomplete, its control characters spelled out, and nothing is left waiting.
    r.text = "12\r\n";
    r.announced = 9;
    r.received = 4;
    const auto lines = ReceiveSlaveMessage(r);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "unvollst. Meldung erhalten:12<cr><lf>");
    EXPECT_EQ(lines[1], "\r  Soll-L\xE4nge=9 Ist-L\xE4nge=4");
    EXPECT_FALSE(SlaveMessageBuffer().waiting);
    // A fresh receipt drops the timeout code and the 9/4 lengths, so the next text counts as
    // whole.
    r = TSlaveMessageReceipt{};
    r.text = "0171234567:3;Tank voll";
    EXPECT_EQ(ReceiveSlaveMessage(r), std::vector<std::string>{"Meldung erhalten:0171234567:3;Tank voll"});
    EXPECT_TRUE(SlaveMessageBuffer().waiting);
    // The sender is what stands before the first colon.
    EXPECT_EQ(SlaveMessageSender(SlaveMessageBuffer().message), "0171234567");
    ClearSlaveMessage();
    EXPECT_FALSE(SlaveMessageBuffer().waiting);
    EXPECT_TRUE(SlaveMessageBuffer().message.empty());
}

TEST(SlaveMessages, OnlyTheLinkPasswordVouchesForTheSender) {
    TComParamRec slave{};
    // With an empty password no message may pass, or every sender would be vouched for.
    EXPECT_FALSE(MessageCarriesLinkPassword("0171:1;geheim alarm", slave));  // no password set
    SetComText(slave.modem.password, "geheim");
    EXPECT_TRUE(MessageCarriesLinkPassword("0171:1;geheim alarm", slave));
    // The password may end the text; no blank has to follow.
    EXPECT_TRUE(MessageCarriesLinkPassword("0171:1;geheim", slave));
    // It must match as a whole word: "geheimnis" merely begins with "geheim".
    EXPECT_FALSE(MessageCarriesLinkPassword("0171:1;geheimnis", slave));
    EXPECT_FALSE(MessageCarriesLinkPassword("0171:1;alarm", slave));
    EXPECT_EQ(SlaveMessageSender(":1;x"), "");
}

}  // namespace
}  // namespace valdoran
