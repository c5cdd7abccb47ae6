#include "comm/service/project_sms.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(reply, "Hallo ");
    Handle("nichts hier", result, count);
    EXPECT_EQ(count, 0);
}

TEST_F(ProjectSms, OnlyAllowedSendersAreHeard) {
    EXPECT_TRUE(SmsSenderAllowed("+491701234567"));  // the slave's own number
    EXPECT_FALSE(SmsSenderAllowed("+491709999999"));
    SmsServiceSettings().allowedSenders = {"+49 30 1234567"};
    EXPECT_TRUE(SmsSenderAllowed("0301234567"));
    EXPECT_FALSE(SmsSenderAllowed("+491701234567"));
}

TEST_F(ProjectSms, AMessageFromTheSlaveIsCarriedOutAndAnswered) {
    test::SimLine line("comm_gsm_sim",
                       {"--state", "ready", "--sms", "+491709999999:A=9", "--sms", "+491701234567:A=3 B=4"}, 9);
    CloseComPort(CurrentComParam());
    PhoneState() = TPhoneState{};
    ASSERT_TRUE(PhoneInit("", 1, 9, 9600, 100));
    TSmsRec sms;
    int result = 1, count = 0;
    HandleProjectSms(*m, sms, result, count);  // the last listed first: the slave's
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(Value(1), 3.0);
    EXPECT_DOUBLE_EQ(Value(2), 4.0);
    EXPECT_EQ(line.Count("AT+CMGS=\"+491701234567\""), 1);
    HandleProjectSms(*m, sms, result, count);  // a stranger's: dropped
    EXPECT_EQ(result, 19);
    EXPECT_DOUBLE_EQ(Value(1), 3.0);
    EXPECT_EQ(line.Count("AT+CMGS"), 1);
}

}  // namespace
}  // namespace valdoran
