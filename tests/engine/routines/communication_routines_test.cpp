// The communication routines as statements: without a slave link every
// phone and modem routine reports its error, never a success; with a phone
// (a fake service) the PIN reaches it as four digits, SMS texts go into
// text variables with their embedded variables dropped, and bad arguments
// give the routines' own errors.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/routines/slave_service.h"
#include "engine/support/routine_statement_fixture.h"
#include "engine/support/statement_test_support.h"

namespace valdoran {
namespace {

class Phone : public ISlaveService {
  public:
    std::vector<std::string> pins;
    std::vector<std::string> log;
    std::vector<std::string> sent;
    int InitHandy(int port, const std::string& pin, bool) override {
        pins.push_back(std::to_string(port) + ":" + pin);
        return 0;
    }
    int SendSms(const std::string& number, const std::string& text) override {
        sent.push_back(number + " " + text);
        return 0;
    }
    int ReceiveSms(TSmsMessage& message) override {
        message = {"+49170", "x = 5"};
        return 0;
    }
    void WriteComLog(const std::string& line) override { log.push_back(line); }
};

class CommunicationRoutinesTest : public testing_support::RoutineStatementBase<> {
  protected:
    CommunicationRoutinesTest() {
        for (const char* name : {"e", "q", "r", "w"}) AddVar(name);
        AddTextVar("nummer", "+4930");
        AddTextVar("nachricht", "Hallo");
    }
    ~CommunicationRoutinesTest() override { InstallSlaveService(nullptr); }
    Extended V(int n) { return Var(n); }
};

TEST_F(CommunicationRoutinesTest, WithoutALinkEveryRoutineReportsItsError) {
    struct Case {
        const char* source;
        bool ok;
        Extended e, q;  // variables 1 and 2 afterwards
    } cases[] = {
        {"InitHandy(1234, 5, 0, e);", true, 1, 0},  // port 5: refused
        {"InitHandy(0, 1, 0, e);", true, 1, 0},     // PIN 0: refused
        {"InitHandy(1234, 1, 0, e);", true, 1, 0},  // no phone answers
        {"HandyRegstat(q, e);", true, 1, 0},
        {"HandySendMess(1, 2, e);", true, 1, 0},
        {"HandyRecMess(0, 1, 2, q, e);", true, 1, 0},
        // No text variable 7: the call fails (its arguments are not written back).
        {"HandyRecMess(0, 7, 2, q, e);", false, 99, 0},
        {"Initmodem(e);", true, 0, 0},
        {"e = Modemok() + MasterSlave() + Masteraktiv();", true, 0, 0},
        // No mail service: the status mail fails, nothing is written back.
        {"SendStatusMail(1, 0);", false, 99, 0},
    };
    for (const Case& c : cases) {
        m.variablen[1].wert = 99;
        m.variablen[2].wert = 0;
        EXPECT_EQ(Run(c.source), c.ok) << c.source;
        EXPECT_EQ(V(1), c.e) << c.source;
        EXPECT_EQ(V(2), c.q) << c.source;
    }
}

TEST_F(CommunicationRoutinesTest, APhoneGetsThePinAsFourDigitsAndSmsReachTextVariables) {
    Phone phone;
    InstallSlaveService(&phone);
    ASSERT_EQ(Run("InitHandy(123, 2, 1, e);"), true);
    EXPECT_EQ(V(1), 0);
    EXPECT_EQ(phone.pins, std::vector<std::string>{"2:0123"});
    ASSERT_EQ(Run("HandySendMess(1, 2, e);"), true);
    EXPECT_EQ(phone.sent, std::vector<std::string>{"+4930 Hallo"});
    m.textvars[1].refCount = 1;  // a received number replaces the text and its references
    ASSERT_EQ(Run("HandyRecMess(1, 1, 2, q, e);"), true);
    EXPECT_EQ(V(2), 1);
    EXPECT_EQ(V(1), 0);
    EXPECT_EQ(m.textvars[1].text.str(), "+49170");
    EXPECT_EQ(+m.textvars[1].refCount, 0);
    EXPECT_EQ(m.textvars[2].text.str(), "x = 5");
    EXPECT_EQ(phone.log, std::vector<std::string>{"SMS von +49170:x = 5"});
    for (const std::string& line : phone.log) EXPECT_EQ(line.find("0123"), std::string::npos);
}

}  // namespace
}  // namespace valdoran
