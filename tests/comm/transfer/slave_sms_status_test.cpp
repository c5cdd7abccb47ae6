// The slave's SMS status messages: the slot cycle, the words of the
// control program and of the slave program, and the sender check.
#include <gtest/gtest.h>

#include "comm/phone/gsm_phone.h"
#include "comm/service/project_sms.h"
#include "comm/slave/slave_control.h"
#include "comm/transfer/slave_sms_status.h"
#include "project/model/model.h"
#include "project/support/names_fixture.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"

#include <cctype>
#include <cstring>

namespace valdoran {
namespace {

std::vector<std::string> Words(const std::string& text, int& count) {
    std::vector<std::string> w;
    SplitSmsWords(text, count, w);
    return w;
}

TEST(SlaveSmsStatus, SlotsCycleOneThenTwoToEight) {
    ResetSmsStatusSlots();
    std::vector<int> slots;
    for (int i = 0; i < 16; ++i) slots.push_back(NextSmsStatusSlot());
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 2}));
}

TEST(SlaveSmsStatus, StatusWordsSetTheSlaveState) {
    int count = 0;
    const auto w = Words("STATUS PROG.EXE AKTIV = 1 PRJNR = 7 PRJVERS 2 X", count);
    ASSERT_EQ(count, 11);
    HandleStatusSms(count, w);
    EXPECT_EQ(SlaveProgrammName(), "PROG.EXE");
    EXPECT_EQ(SlaveActive(), 1);
    EXPECT_EQ(SlaveProjektNr(), 7);
    EXPECT_EQ(SlaveProjektVersion(), 2);  // word 10
}

TEST(SlaveSmsStatus, OnlyAllowedSendersChangeAnything) {
    auto m = std::make_unique<ProjectModel>();
    SmsServiceSettings().allowedSenders = {"+491701234567"};
    TSmsRec sms;
    ClearSmsRec(sms);
    SetSmsNumber(sms, "+491709999999");
    SetSmsText(sms, "OSTRELCTL PROG = X.EXE");
    SlaveLoaded() = 1;
    std::string shown;
    bool repaint = false;
    EXPECT_FALSE(HandleSlaveSms(*m, sms, 1, shown, repaint));
    EXPECT_EQ(SlaveLoaded(), 1);  // a stranger's message changes nothing
    for (const char* lookAlike : {"1701234567", "Slave1234567", "+1701234567"}) {
        SetSmsNumber(sms, lookAlike);
        EXPECT_FALSE(HandleSlaveSms(*m, sms, 1, shown, repaint)) << lookAlike;
        EXPECT_EQ(SlaveLoaded(), 1) << lookAlike;
    }
    SetSmsNumber(sms, "+491701234567");
    EXPECT_TRUE(HandleSlaveSms(*m, sms, 1, shown, repaint));
    EXPECT_EQ(SlaveLoaded(), 0);  // the control program's message
    EXPECT_EQ(SlaveProgrammName(), "X.EXE");
    SetSmsText(sms, "PRJSTART 3");
    EXPECT_TRUE(HandleSlaveSms(*m, sms, 1, shown, repaint));
    EXPECT_EQ(SlaveLoaded(), 1);
    EXPECT_EQ(SlaveActive(), 1);
    EXPECT_NE(shown.find("Projekt gestartet:"), std::string::npos);
    SmsServiceSettings().allowedSenders.clear();
}

// "GET" sets com variables only: the variables the master exchanges with
// the slave; another variable of the project stays as it is.
class SlaveSmsVariables : public testing_fixture::NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        AddVar("A");
        AddVar("B");
        m->comExchange.comVars.count = 1;
        m->comExchange.comVars.Entry(1) = TComVarEntry{1, 1, 0};  // A only
    }
    double Value(int n) {
        TReal6 v;
        TOperandRef r;
        r.operandClass = 1;
        r.number = std::uint16_t(n);
        GetOperandValue(*m, r, v);
        return double(v.ToExtended());
    }
};

TEST_F(SlaveSmsVariables, GetSetsComVariablesOnly) {
    int count = 0;
    auto w = Words("GET A = 5,5 B = 7", count);
    for (auto& word : w)
        for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(SetVariablesFromSmsWords(*m, 2, count, w), 1);
    EXPECT_DOUBLE_EQ(Value(1), 5.5);
    EXPECT_DOUBLE_EQ(Value(2), 0.0);
    w = Words("GET A 5", count);  // without "=" nothing is set
    EXPECT_EQ(SetVariablesFromSmsWords(*m, 2, count, w), 0);
}

// "MO": the monitor values as the slave packs them, four bytes of a
// float each, most significant bit first, 7 bits a character (code + 32).
std::string MonitorText(std::initializer_list<float> values) {
    std::vector<int> bits;
    for (float f : values) {
        unsigned char bytes[4];
        std::memcpy(bytes, &f, 4);
        for (unsigned char b : bytes)
            for (int k = 7; k >= 0; --k) bits.push_back((b >> k) & 1);
    }
    while (bits.size() % 7 != 0) bits.push_back(0);
    std::string text;
    for (std::size_t i = 0; i < bits.size(); i += 7) {
        int v = 0;
        for (int k = 0; k < 7; ++k) v = (v << 1) | bits[i + std::size_t(k)];
        text += char(v + 32);
    }
    return text;
}

TEST_F(SlaveSmsVariables, MonitorValuesArriveFromTheFirstBitOn) {
    m->param.monitorVarZahl = 2;
    m->param.monitorVars[0] = TOperandRef{1, 1};
    m->param.monitorVars[1] = TOperandRef{1, 2};
    EXPECT_EQ(SetMonitorValuesFromSms(*m, MonitorText({12.5f, -3.0f})), 2);
    EXPECT_DOUBLE_EQ(Value(1), 12.5);
    EXPECT_DOUBLE_EQ(Value(2), -3.0);
}

// A monitor value goes to a system, user, IO or add-in variable only: a
// monitor entry of another class, one that names a user variable too
// (72), is left alone.
TEST_F(SlaveSmsVariables, MonitorValuesSetVariablesOnly) {
    struct Case {
        int operandClass;
        bool written;
    };
    for (const Case c : {Case{1, true}, Case{72, false}, Case{3, false}, Case{5, false}, Case{63, false}}) {
        SetVariableValue(*m, 1, 1, TReal6::From(0));
        m->param.monitorVarZahl = 1;
        m->param.monitorVars[0] = TOperandRef{std::uint16_t(c.operandClass), 1};
        EXPECT_EQ(SetMonitorValuesFromSms(*m, MonitorText({12.5f})), c.written ? 1 : 0) << c.operandClass;
        EXPECT_DOUBLE_EQ(Value(1), c.written ? 12.5 : 0.0) << c.operandClass;
    }
}

}  // namespace
}  // namespace valdoran
