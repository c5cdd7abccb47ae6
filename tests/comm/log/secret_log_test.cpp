// The link password and the SIM's PIN on their way over real peers (a data
// modem from dial to hang-up, the slave's messages on that line, a GSM
// phone that will not switch its echo off, a modem whose init string holds
// the PIN) at the highest log levels: the peers get them, no line of the
// communication log, its saved file or an error text carries them.
#include "comm/log/com_log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comm/modem/modem_dialogue.h"
#include "comm/phone/gsm_phone.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_procs.h"
#include "comm/support/sim_line.h"
#include "comm/transfer/slave_messages.h"
#include "foundation/text/secret_mask.h"

namespace valdoran {
namespace {

constexpr const char* kPassword = "Geh31m";
constexpr const char* kPin = "4711";

struct ComLogSecrets : ::testing::Test {
    void SetUp() override {
        ClearSecrets();
        ComLogSettings() = TComLogSettings{};
        ComLogSettings().lineLogLevel = 2;
        ModemDialogue() = TModemDialogue{};
        PhoneState() = TPhoneState{};
    }
    void TearDown() override {
        ComLogSettings() = TComLogSettings{};
        ModemDialogue() = TModemDialogue{};
        TComParamRec& rec = CurrentComParam();
        rec.modem.modembenutzen = lkNullModem;
        SetComText(rec.modem.password, "");
    }
    // The log as the user saves it, read back from its file.
    static std::string SavedLog(const TTextLineTable& table) {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("comlog_" + std::to_string(getpid()) + ".txt")).string();
        EXPECT_TRUE(SaveComLogLines(path, table.Count(), table));
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(path.c_str());
        return text.str();
    }
    static void ExpectNoSecret(const std::string& text, const std::string& where) {
        EXPECT_EQ(text.find(kPassword), std::string::npos) << where << ":\n" << text;
        EXPECT_EQ(text.find(kPin), std::string::npos) << where << ":\n" << text;
    }
};

// Dial, password (refused: nobody answers its frame), the slave's message
// with the password on the line, hang-up.
TEST_F(ComLogSecrets, AModemConnectionFromDialToHangUp) {
    test::SimLine modem("comm_modem_sim", {"--guard", "40"}, 9, 20);
    ASSERT_TRUE(modem.Ok());
    ModemDialogue().logLevel = 2;
    TComParamRec& rec = CurrentComParam();
    rec.modem.modembenutzen = lkModem;
    rec.modem.verbindaufbauzeitsec = 5;
    SetComText(rec.modem.password, kPassword);
    TComParamRec slave{};
    SetComText(slave.modem.ownNumber, "0711");
    TSlaveConnectResult result;
    ConnectSlave(true, slave, result);
    ASSERT_TRUE(result.modemConnected);
    EXPECT_TRUE(result.passwordSent);

    // The far side returns the data: a message of the slave comes back.
    const std::string message = std::string("0711:1;") + kPassword + " Alarm";
    TComError code = ceOk;
    SendByteRaw(std::uint8_t(message.size()), code);
    for (char c : message) SendByteRaw(std::uint8_t(c), code);
    ASSERT_EQ(code, ceOk);
    TSlaveMessageReceipt receipt;
    ReceiveSlaveMessageOnLine(receipt);
    ASSERT_EQ(receipt.code, ceOk);
    EXPECT_EQ(receipt.text, message);  // the wire carries it whole
    ReceiveSlaveMessage(receipt);  // its lines go to the run protocol, which masks them too
    EXPECT_TRUE(MessageCarriesLinkPassword(SlaveMessageBuffer().message, rec));
    EndModemConnection();

    const std::string log = modem.LogText();
    EXPECT_NE(log.find("Meldung erhalten:0711:1;*** Alarm"), std::string::npos) << log;
    ExpectNoSecret(log, "com log");
    ExpectNoSecret(SavedLog(modem.table), "saved com log");
}

// A phone whose echo stays on returns the PIN command: the log shows the
// command with its value masked; the SIM gets the PIN.
TEST_F(ComLogSecrets, APhoneThatEchoesThePin) {
    test::SimLine phone("comm_gsm_sim", {"--pin", kPin, "--state", "pin", "--stuck-echo"}, 9);
    CloseComPort(CurrentComParam());
    EXPECT_TRUE(PhoneInit(kPin, 2, 9, 9600, 100));
    EXPECT_EQ(phone.Count(std::string("AT+CPIN=") + kPin), 1);
    const std::string log = phone.table.Count() > 0 ? phone.LogText() : std::string();
    EXPECT_NE(log.find("AT+CPIN=***"), std::string::npos) << log;  // the echo, masked
    ExpectNoSecret(log, "com log");
    ExpectNoSecret(SavedLog(phone.table), "saved com log");
    ExpectNoSecret(PhoneState().lastError, "error text");
}

// An init string that sets the PIN and fails: the failed command is logged
// and reported without it.
TEST_F(ComLogSecrets, AModemInitStringWithThePin) {
    test::SimLine modem("comm_modem_sim", {"--guard", "40"}, 9, 20);
    ASSERT_TRUE(modem.Ok());
    TModemParamRec& m = CurrentComParam().modem;
    m.useInitStrings = 1;
    m.initStringCount = 1;
    SetComText(m.initStrings[0], std::string("+CPIN=") + kPin);
    std::uint8_t result = 0;
    TComError code = ceOk;
    const std::string failed = ModemInit(m, 2, result, code);
    m.useInitStrings = 0;
    m.initStringCount = 0;
    EXPECT_EQ(modem.Count(std::string("AT+CPIN=") + kPin), 1);
    EXPECT_EQ(failed, "+CPIN=***");
    ExpectNoSecret(failed, "error text");
    ExpectNoSecret(modem.LogText(), "com log");
}

}  // namespace
}  // namespace valdoran
