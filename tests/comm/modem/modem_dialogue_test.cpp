/*
 * Drives the modem dialogue against a simulated modem and checks both the results and the command
 * lines the modem received. The tests work on the shared record from CurrentComParam() and on
 * shared dialogue and timing state, so changed values stay in force until they are set again.
 * Commands such as initialising return when answered, whereas dialling is started first and then
 * polled until a result arrives.
 */
#include "comm/modem/modem_dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/support/sim_line.h"

namespace valdoran {
namespace {

using test::SimLine;

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Polls the dial result whenever input arrives within 50 ms and returns true once the attempt is
// finished, successful or not; connected tells which. False means that no final result came within
// the time limit.
bool WaitFinished(bool& connected, std::string& text, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (!WaitComInput(50)) continue;
        bool finished = false;
        ModemPollConnect(connected, finished, text);
        if (finished) return true;
    }
    return false;
}

TEST(ModemDialogue, ResultTexts) {
    EXPECT_EQ(ModemResultText(7), "Besetzt");
    EXPECT_EQ(ModemResultText(19), "Verbunden 115200");
    // The expected text is in Latin-1, where E4 is the umlaut; the hex escape ends there because
    // "g" is not a hex digit.
    EXPECT_EQ(ModemResultText(45), "Tr\xE4ger 1200");
    // A code without a text of its own falls back to its number.
    EXPECT_EQ(ModemResultText(99), "Modemresult=99");
    EXPECT_TRUE(ModemConnectResult(12));
    EXPECT_TRUE(ModemFailureResult(7));
    EXPECT_FALSE(ModemFailureResult(12));
    EXPECT_EQ(ModemSRegisterNames()[12], "Pause vor und nach \"+++\"1/50-Sekunden");
}

TEST(ModemDialogue, InitialisesFromTheRecord) {
    SimLine line("comm_modem_sim", {"--guard", "40"});
    ASSERT_TRUE(line.Ok());
    TComParamRec& rec = CurrentComParam();
    // Two of these values are beyond what is sent: speaker mode 5 becomes 2, both in "ATM2" and in
    // the record, and 300 seconds become "ATS7=250". Zero for answering gives "ATS0=0", which
    // turns automatic answering off.
    rec.modem.lautsprechermodus = 5;
    rec.modem.verbindaufbauzeitsec = 300;
    rec.modem.anrufebeantworten = 0;
    std::uint8_t result = 0;
    TComError code = 0;
    const std::string failed = ModemInit(rec.modem, 1, result, code);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(rec.modem.modemInitialised, 1);
    EXPECT_TRUE(ModemDialogue().numeric);  // "V0" succeeded
    EXPECT_EQ(rec.modem.lautsprechermodus, 2);
    const auto sent = line.Commands();
    for (const char* c : {"ATE0", "ATQ0", "ATV0", "AT&D0", "ATM2", "ATL1", "AT&C1", "AT&R1", "AT&K0", "ATS0=0",
                          "ATS7=250"})
        EXPECT_TRUE(Has(sent, c)) << c;
    EXPECT_FALSE(Has(sent, "AT&W0"));  // "Befehl verwenden" 14 is off by default
    EXPECT_NE(line.LogText().find("Modemtest:1"), std::string::npos);
}

// An init string whose length byte says more than its 40 characters: the
// modem gets the field's characters, not the next string's bytes.
TEST(ModemDialogue, AnInitStringIsTheFieldOnly) {
    SimLine line("comm_modem_sim", {"--guard", "40"});
    ASSERT_TRUE(line.Ok());
    TComParamRec& rec = CurrentComParam();
    std::string full;
    for (int k = 0; k < 10; ++k) full += "S8=2";  // 40 characters
    SetComText(rec.modem.initStrings[0], full);
    // Byte 0 is the length. It now claims 200 characters where the field holds 40, and the next
    // slot's "&F" would follow in the command if the length were taken as it stands.
    rec.modem.initStrings[0][0] = 200;
    SetComText(rec.modem.initStrings[1], "&F");
    rec.modem.useInitStrings = 1;
    rec.modem.initStringCount = 1;
    std::uint8_t result = 0;
    TComError code = 0;
    EXPECT_EQ(ModemInit(rec.modem, 1, result, code), "");
    EXPECT_TRUE(Has(line.Commands(), "AT" + full));
    EXPECT_EQ(rec.modem.modemInitialised, 1);
    // The record is shared, so the init strings are switched off again for the tests that follow.
    rec.modem.useInitStrings = 0;
    rec.modem.initStringCount = 0;
}

TEST(ModemDialogue, DialsConnectsPassesDataAndHangsUp) {
    SimLine line("comm_modem_sim", {"--guard", "40", "--busy", "555"});
    ASSERT_TRUE(line.Ok());
    TComParamRec& rec = CurrentComParam();
    std::uint8_t result = 0;
    TComError code = 0;
    ASSERT_EQ(ModemInit(rec.modem, 1, result, code), "");
    // Dialling only starts here; WaitFinished collects the outcome. The simulator is told to
    // report 555 as busy, so the second call below ends with the text of result 7 behind
    // "Verbindung:".
    ModemDial(rec.modem, "0301234", code);
    bool connected = false;
    std::string text;
    ASSERT_TRUE(WaitFinished(connected, text));
    EXPECT_TRUE(connected) << text;
    EXPECT_TRUE(Has(line.Commands(), "ATDTW0301234"));
    // online: the far side returns what is sent
    SendString("abc", code);
    std::string back;
    ReceiveString(back, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(back, "abc");
    TComError code2 = 0;
    // The first code belongs to the escape back to command mode, the second to the hang-up
    // command, which is the one checked.
    ModemHangup(rec.modem, code, code2);  // the escape, then "H0"
    EXPECT_EQ(code2, 0);
    EXPECT_EQ(rec.modem.verbindungaufgebaut, 0);
    EXPECT_TRUE(Has(line.Commands(), "ATH0"));

    ModemDial(rec.modem, "555", code);
    ASSERT_TRUE(WaitFinished(connected, text));
    EXPECT_FALSE(connected);
    EXPECT_EQ(text, "Verbindung:Besetzt");
}

TEST(ModemDialogue, RingWithCallerIdAndAnswer) {
    SimLine line("comm_modem_sim", {"--guard", "40", "--ring-after", "300", "--caller", "0301234"});
    ASSERT_TRUE(line.Ok());
    TComParamRec& rec = CurrentComParam();
    rec.modem.anrufebeantworten = 1;
    rec.modem.beantwortklingelzahl = 2;
    std::uint8_t result = 0;
    TComError code = 0;
    // This test does not run ModemInit, so it switches the echo off itself before using the line.
    ModemEchoOff(result, code);
    ModemSetAnswer(rec.modem, result, code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Has(line.Commands(), "ATS0=2"));
    bool sawConnect = false;
    // The ring starts after 300 ms and the modem answers at the second one. Reading on until
    // CONNECT also takes in the caller's number, which is checked afterwards.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!sawConnect && std::chrono::steady_clock::now() < end)
        if (WaitComInput(50)) sawConnect = ModemReadUnsolicited().find("CONNECT") != std::string::npos;
    EXPECT_TRUE(sawConnect);
    EXPECT_EQ(ModemDialogue().callerId, "0301234");
}

TEST(ModemDialogue, ReadsTheSRegisters) {
    SimLine line("comm_modem_sim", {"--guard", "40"});
    ASSERT_TRUE(line.Ok());
    std::uint8_t result = 0;
    TComError code = 0;
    ModemEchoOff(result, code);
    TModemSRegisters r;
    ModemQuerySRegisters(r);
    // Register 2 holds the escape character, and 43 is the ASCII code of "+". The codes array
    // keeps an error per register, with 0 for a successful read.
    EXPECT_EQ(r.values[2], 43);
    EXPECT_EQ(r.values[7], 50);
    EXPECT_EQ(r.codes[3], 0);
}

TEST(ModemDialogue, ADeadModemFailsTheCommandWithTheTimeout) {
    test::PacedLine line(9600, "dead ab 1", 7, 20);
    ASSERT_TRUE(line.Ok());
    // Shortens the dialogue's waits so that the missing answer is noticed quickly. The setting is
    // global and goes back to 100 at the end.
    ModemTiming().percent = 2;
    std::uint8_t result = 0;
    TComError code = 0;
    EXPECT_FALSE(ModemCommand("Echo off", "E0", result, code));
    EXPECT_EQ(code, ceTimeout);
    // The failed command is recorded as it was passed in, without the "AT" prefix.
    EXPECT_EQ(ModemDialogue().failedCommand, "E0");
    ModemTiming().percent = 100;
}

}  // namespace
}  // namespace valdoran
