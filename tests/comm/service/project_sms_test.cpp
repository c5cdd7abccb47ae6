/*
 * Checks how project variables are set and asked for by text message. Parsing, applying and
 * answering are first tested as plain calls on a text; then HandleProjectSms goes the whole way
 * against a simulated phone, taking one message per call, checking its sender against the allow
 * list, carrying the text out and sending the reply. The results seen are 0 for a message carried
 * out, 19 for a dropped one and 1 when nothing is waiting. Settings and phone state outlive a
 * single test, so they are set anew before use.
 */
#include "comm/service/project_sms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "comm/port/serial_port.h"
#include "comm/support/sim_line.h"
#include "project/support/names_fixture.h"
#include "project/variables/variable_reads.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

class ProjectSms : public NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        // The order of adding gives the numbers that Value() takes: A is 1 and B is 2.
        AddVar("A");
        AddVar("B");
        AddTextVar("T").text = "Hallo";
        SmsServiceSettings() = TSmsServiceSettings{};
        SmsServiceSettings().slaveNumber = [] { return std::string("01701234567"); };
    }
    double Value(int n) {
        TReal6 v;
        TOperandRef r;
        r.operandClass = 1;
        r.number = std::uint16_t(n);
        GetOperandValue(*m, r, v);
        return double(v.ToExtended());
    }
    // Runs one text through parse, apply and reply, without phone or sender check. The reply is
    // built last, so it shows the values after the assignment.
    void Handle(const std::string& text, int& result, int& count) {
        std::vector<TSmsEntry> e;
        std::vector<TReal6> v;
        ParseSmsAssignments(*m, text, count, e, v);
        ApplySmsAssignments(*m, count, e, v, result);
        SmsAssignmentReply(*m, count, e, reply);
    }
    std::string reply;
};

TEST_F(ProjectSms, AssignmentsAndQueries) {
    int result = 0, count = 0;
    Handle("A = 5", result, count);
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(Value(1), 5.0);
    EXPECT_EQ(reply.rfind("A=5", 0), 0u) << reply;
    Handle("B", result, count);  // a query changes nothing
    EXPECT_DOUBLE_EQ(Value(2), 0.0);
    EXPECT_EQ(reply.rfind("B=0", 0), 0u) << reply;
    // a value after an unknown name is dropped, not given to A
    Handle("A=6 X=7", result, count);
    EXPECT_DOUBLE_EQ(Value(1), 6.0);
    Handle("T", result, count);
    // A text variable is answered with its text and a blank, without its name.
    EXPECT_EQ(reply, "Hallo ");
    Handle("nichts hier", result, count);
    EXPECT_EQ(count, 0);
}

// A sender is heard when its number is a listed one, whole, in any of the
// number's written forms; a look-alike is not.
TEST_F(ProjectSms, OnlyAllowedSendersAreHeard) {
    struct Case {
        std::vector<std::string> list;
        const char* sender;
        bool allowed;
    };
    // Numbers are compared without blanks, brackets, dashes and slashes, and a leading 00 counts
    // as +. No country code is filled in: 0171 2345678 and +49 171 2345678 stay two different
    // numbers, in the list and as sender.
    const std::vector<std::string> bank = {"+49 171 2345678"};
    const std::vector<std::string> national = {"0171 2345678"};
    for (const Case& c : {Case{bank, "+491712345678", true}, Case{bank, "00491712345678", true},
                          Case{bank, "+49 171 234 5678", true}, Case{bank, "+49 (171) 234-5678", true},
                          Case{bank, "2345678", false}, Case{bank, "+12345678", false},
                          Case{bank, "Bank2345678", false}, Case{bank, "01712345678", false},
                          Case{bank, "+4917123456789", false}, Case{bank, "+491712345678x", false},
                          Case{bank, "", false}, Case{bank, "+", false},
                          Case{national, "01712345678", true}, Case{national, "0171/2345678", true},
                          Case{national, "+491712345678", false}, Case{national, "1712345678", false},
                          Case{{}, "+491712345678", false}, Case{{}, "01701234567", false},
                          Case{{"Bank"}, "Bank", false}}) {
        SmsServiceSettings().allowedSenders = c.list;
        EXPECT_EQ(SmsSenderAllowed(c.sender), c.allowed) << c.sender << " / " << (c.list.empty() ? "" : c.list[0]);
    }
    // the slave's status messages: its own number too, whole
    SmsServiceSettings().allowedSenders.clear();
    EXPECT_TRUE(SlaveSmsSenderAllowed("0170 1234567"));
    EXPECT_FALSE(SlaveSmsSenderAllowed("1234567"));
    EXPECT_FALSE(SlaveSmsSenderAllowed("+4901701234567"));
}

TEST_F(ProjectSms, TheAllowListFileHoldsNumbersOnly) {
    const std::string path = ::testing::TempDir() + "smsallow_test.txt";
    {
        std::ofstream out(path, std::ios::binary);
        // Both kinds of line end, an empty line and a word without digits are in the file. Two
        // numbers remain, in one written form: blanks go and 0049 becomes +49.
        out << "+49 171 2345678\r\n\r\nBank\n0049 30 1234567\n";
    }
    ASSERT_TRUE(LoadSmsAllowList(path));
    EXPECT_EQ(SmsServiceSettings().allowedSenders, (std::vector<std::string>{"+491712345678", "+49301234567"}));
    std::remove(path.c_str());
}

// A simulated phone with waiting messages. line is built before the constructor body runs, so the
// simulator stands when PhoneInit talks to it; the port and phone state left by an earlier phone
// are cleared first.
struct SmsPhone {
    explicit SmsPhone(std::vector<std::string> messages) : line("comm_gsm_sim", Args(std::move(messages)), 9) {
        CloseComPort(CurrentComParam());
        PhoneState() = TPhoneState{};
        ready = PhoneInit("", 1, 9, 9600, 100);
    }
    // Turns each message, written as number:text, into a --sms pair after the state. It is static
    // because it runs while the object is still being built.
    static std::vector<std::string> Args(std::vector<std::string> messages) {
        std::vector<std::string> args = {"--state", "ready"};
        for (auto& msg : messages) args.insert(args.end(), {"--sms", msg});
        return args;
    }
    test::SimLine line;
    bool ready = false;
};

TEST_F(ProjectSms, AMessageOfAnAllowedSenderIsCarriedOutAndAnswered) {
    SmsServiceSettings().allowedSenders = {"+49 170 1234567"};
    SmsPhone phone({"+491709999999:A=9", "+491701234567:A=3 B=4"});
    ASSERT_TRUE(phone.ready);
    TSmsRec sms;
    int result = 1, count = 0;
    HandleProjectSms(*m, sms, result, count);  // the last listed first: the allowed one's
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(Value(1), 3.0);
    EXPECT_DOUBLE_EQ(Value(2), 4.0);
    EXPECT_EQ(phone.line.Count("AT+CMGS=\"+491701234567\""), 1);
    HandleProjectSms(*m, sms, result, count);  // a stranger's: dropped
    EXPECT_EQ(result, 19);
    EXPECT_DOUBLE_EQ(Value(1), 3.0);
    // The count is still 1, so the stranger got no answer.
    EXPECT_EQ(phone.line.Count("AT+CMGS"), 1);
}

// Look-alikes of the allowed number set nothing and get no answer; with
// an empty list not even the slave's own number is heard.
TEST_F(ProjectSms, LookAlikeSendersSetNothing) {
    SmsServiceSettings().allowedSenders = {"+49 171 2345678"};
    SmsPhone phone({"Bank2345678:A=1", "01712345678:A=2", "+491712345678:B=7", "+12345678:A=3", "2345678:A=4"});
    ASSERT_TRUE(phone.ready);
    TSmsRec sms;
    int result = 1, count = 0;
    // Messages come last listed first, so the third call meets the allowed +491712345678. That one
    // sets B while the look-alikes try A, so A at 0 below proves that none got through.
    for (int expected : {19, 19, 0, 19, 19}) {
        HandleProjectSms(*m, sms, result, count);
        EXPECT_EQ(result, expected) << SmsNumber(sms);
    }
    EXPECT_DOUBLE_EQ(Value(1), 0.0);
    EXPECT_DOUBLE_EQ(Value(2), 7.0);
    EXPECT_EQ(phone.line.Count("AT+CMGS"), 1);
    EXPECT_EQ(phone.line.Count("AT+CMGS=\"+491712345678\""), 1);

    SmsServiceSettings().allowedSenders.clear();
    SmsPhone slave({"+491701234567:A=5"});  // the slave's own number
    ASSERT_TRUE(slave.ready);
    HandleProjectSms(*m, sms, result, count);
    EXPECT_EQ(result, 19);
    EXPECT_DOUBLE_EQ(Value(1), 0.0);
    EXPECT_EQ(slave.line.Count("AT+CMGS"), 0);
    EXPECT_NE(slave.line.LogText().find("SMSALLOW.TXT ohne Telefonnummer"), std::string::npos);
}

// Messages whose texts read like the phone's results do not keep an
// allowed sender's command from being read, nor the polls after it.
TEST_F(ProjectSms, AMessageTextLikeAResultDoesNotJamReception) {
    SmsServiceSettings().allowedSenders = {"+49 171 2345678"};
    // A phone ends its answers with a line OK or ERROR. Here such words stand inside the listed
    // texts, once on a line of their own, and must not be taken for the end of the list.
    SmsPhone phone({"+491709999999:Text mit ERROR", "+491709999998:OK", "+491709999997:x\nERROR",
                    "+491712345678:A=6"});
    ASSERT_TRUE(phone.ready);
    TSmsRec sms;
    int result = 1, count = 0;
    HandleProjectSms(*m, sms, result, count);
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(Value(1), 6.0);
    for (int i = 0; i < 3; ++i) {
        HandleProjectSms(*m, sms, result, count);
        EXPECT_EQ(result, 19);  // read, and dropped as a stranger's
    }
    HandleProjectSms(*m, sms, result, count);
    EXPECT_EQ(result, 1);  // nothing waiting: the poll worked
    // Five calls, two listings: the first fetches all four messages, the next three work from that
    // list, and the last one asks again. The four deletions show that dropped messages leave the
    // phone too.
    EXPECT_EQ(phone.line.Count("AT+CMGL="), 2);
    EXPECT_EQ(phone.line.Count("AT+CMGD="), 4);
}

}  // namespace
}  // namespace valdoran
