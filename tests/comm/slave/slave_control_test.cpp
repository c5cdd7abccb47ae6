/*
 * Tests the master's side of the slave link, from decoding status bytes to dialling a modem and
 * sending the password. The tests of status, history and message splitting call the functions
 * directly, while those that need a line run them against a scripted peer on a second thread or a
 * simulated modem. Settings and results live in process-wide state reached through accessors such
 * as SlaveState() and CurrentComParam(), so tests prepare what they depend on and take back hooks
 * that point at their locals. Work started through an exchange reports its end on the loop, so
 * LoopQueue must be drained before its results are checked.
 */
#include "comm/slave/slave_control.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "comm/log/com_log.h"
#include "comm/port/com_worker.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_exchange.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_peer.h"
#include "comm/support/loop_queue.h"
#include "comm/support/sim_line.h"
#include "comm/slave/slave_procs.h"
#include "comm/slave/slave_protocol.h"
#include "foundation/messages/messages.h"
#include "foundation/text/captions.h"

namespace valdoran {
namespace {

using Bytes = std::array<std::uint8_t, 5>;

TEST(SlaveStatus, AppliedByTheTable) {
    struct Case {
        Bytes bytes;
        int loaded, active, nr, version, autostart;
        bool mismatch;
    };
    SlaveState() = TSlaveState{};
    SlaveAutostart() = 9;
    // The rows share one state and run in order, so a value that a status does not carry shows up
    // as left over from before. Row 1 keeps the autostart 9 set above; row 2 sets it to 1 from
    // byte 3 but keeps number 7 and version 3, ignoring the 8; row 3 takes 9 and 4 and keeps
    // autostart 1. Its last byte, 4 instead of 5, raises the mismatch.
    for (const Case c : {Case{{1, 1, 7, 3, 5}, 1, 1, 7, 3, 9, false},
                         // byte 1 = 0: not active whatever byte 2 says, byte 3 is the autostart
                         Case{{0, 1, 1, 8, 5}, 0, 0, 7, 3, 1, false},
                         Case{{1, 0, 9, 4, 4}, 1, 0, 9, 4, 1, true}}) {
        bool changed = false;
        ApplySlaveStatus(c.bytes, changed);
        EXPECT_EQ(SlaveLoaded(), c.loaded);
        EXPECT_EQ(SlaveActive(), c.active);
        EXPECT_EQ(SlaveProjektNr(), c.nr);
        EXPECT_EQ(SlaveProjektVersion(), c.version);
        EXPECT_EQ(SlaveAutostart(), c.autostart);
        EXPECT_EQ(SlaveState().comVersionMismatch, c.mismatch);
        EXPECT_TRUE(changed);
    }
    // Starts as true, so the false below must have been written by the call: the same bytes a
    // second time change nothing.
    bool changed = true;
    ApplySlaveStatus({1, 0, 9, 4, 4}, changed);
    EXPECT_FALSE(changed);
    std::string message;
    bool ok = true;
    CheckSlaveComVersion(message, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "Falsche Com-Version Master:5 Slave:4");
    SlaveState() = TSlaveState{};
}

// The check runs from loaded to number to version, and only a differing version can still be
// accepted, by the answer to a message box. State and boxes are reset at both ends because other
// tests share them.
TEST(SlaveStatus, ProjectCheckComparesTheVersionByte) {
    HeadlessMessageBoxes& boxes = HeadlessBoxes();
    boxes.Clear();
    TSlaveMasterProject& p = SlaveMasterProject();
    std::uint16_t version = 3;
    p.number = [] { return 7; };
    // Captured by reference, so the later assignment to version reaches the check without setting
    // the hook again.
    p.version = [&] { return version; };
    SlaveState() = TSlaveState{};
    EXPECT_FALSE(CheckSlaveProjekt());  // only the control program runs
    SlaveLoaded() = 1;
    SlaveProjektNr() = 8;
    EXPECT_FALSE(CheckSlaveProjekt());
    SlaveProjektNr() = 7;
    SlaveProjektVersion() = 3;
    EXPECT_TRUE(CheckSlaveProjekt());
    version = 0x0103;  // the status carries the low byte
    EXPECT_TRUE(CheckSlaveProjekt());
    // 259 is 0x0103, whose low byte 3 no longer matches 2, so the box comes up. The answer alone
    // then decides the result, and the text shows the full 259, not the compared byte.
    SlaveProjektVersion() = 2;
    boxes.answers = {false};
    EXPECT_FALSE(CheckSlaveProjekt());
    boxes.answers = {true};
    EXPECT_TRUE(CheckSlaveProjekt());
    bool asked = false;
    for (const auto& b : boxes.shown) asked |= b.text.find("Slave-Projektversion falsch AG:2 PC:259") != std::string::npos;
    EXPECT_TRUE(asked);
    // The version hook refers to a local of this test and must be gone before the test returns.
    p = TSlaveMasterProject{};
    SlaveState() = TSlaveState{};
    boxes.Clear();
}

TEST(SlaveHistory, OneLinePerCommand) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // file.
    const std::string file =
        (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_hist.OLG")).string();
    std::remove(file.c_str());
    SlaveMasterProject().historyFile = [&] { return file; };
    // The file does not exist yet, and that counts as zero lines rather than as an error.
    EXPECT_EQ(CountSlaveHistoryLines(), 0);
    EXPECT_TRUE(AppendSlaveHistory("Projektstart", 0));
    EXPECT_TRUE(AppendSlaveHistory("ProjektEnde", 2));
    AppendSlaveFileHistory("Verbindung beendet:", "", "OstrelCtl", 0);
    AppendSlaveFileHistory("Upload:", "C:\\EIN\\SEHR\\LANGER\\PFAD\\PROJ.PRZ", "Ostrel", 0);
    EXPECT_EQ(CountSlaveHistoryLines(), 4);
    std::ifstream in(file);
    std::vector<std::string> lines;
    // getline removes the line feed, and substr drops one more character that precedes it. An
    // empty line would stay empty, since 0 - 1 wraps to the largest size and substr stops at the
    // end.
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(" Projektstart: ok"), std::string::npos);
    EXPECT_NE(lines[1].find(" ProjektEnde: Timeout"), std::string::npos);
    // The empty file name still keeps its separator, hence the two spaces.
    EXPECT_NE(lines[2].find(" Verbindung beendet:  OstrelCtl: ok"), std::string::npos);
    EXPECT_NE(lines[3].find("Upload: ...\\PROJ.PRZ Ostrel: ok"), std::string::npos);
    EXPECT_EQ(SlaveHistoryLine("1.1.2027 10:00:00", "X", 0), "1.1.2027 10:00:00 X: ok");
    SlaveMasterProject() = TSlaveMasterProject{};
    std::remove(file.c_str());
}

// The sender ends at the colon, and a number followed by a semicolon selects the text variable. In
// "0711:a;b" the part before the semicolon is no number, so it stays in the text with variable 0.
// With nothing before the colon, or no colon, the whole message is the text.
TEST(SlaveMessages, Split) {
    struct Case {
        const char* message;
        const char* sender;
        int textVar;
        const char* text;
    };
    for (const Case c : {Case{"1234567:3;Hallo", "1234567", 3, "Hallo"}, Case{"1234567:Hallo", "1234567", 0, "Hallo"},
                         Case{":3;x", "", 0, ":3;x"}, Case{"ohne", "", 0, "ohne"},
                         Case{"0711:a;b", "0711", 0, "a;b"}}) {
        std::string sender, text;
        // -1 is no expected result, so a 0 in the table proves that the call wrote it.
        int n = -1;
        SplitSlaveMessage(c.message, sender, n, text);
        EXPECT_EQ(sender, c.sender) << c.message;
        EXPECT_EQ(n, c.textVar) << c.message;
        EXPECT_EQ(text, c.text) << c.message;
    }
}

using test::LoopQueue;

TEST(SlaveProcs, StatusConnectAndMessages) {
    test::PacedLine line(115200, "", 7, 20);
    ASSERT_TRUE(line.Ok());
    test::SlavePeer peer(line.Peer());
    LoopQueue loop;
    TTextLineTable log;
    SetComLogTable(&log);
    std::vector<std::string> protocol;
    TSlaveProcServices services;
    services.protocolLine = [&](const std::string& l) { protocol.push_back(l); };
    SlaveProcServices() = services;
    SlaveState() = TSlaveState{};
    CurrentComParam().modem.verbindaktiv = 1;
    struct Case {
        Bytes bytes;
        int status;
    };
    for (const Case c : {Case{{1, 1, 7, 3, 5}, 2}, Case{{1, 0, 7, 3, 5}, 1}, Case{{0, 1, 1, 0, 5}, 0}}) {
        // The slave's half of the dialogue: one frame answered with the five status bytes, a
        // second one with the program name. It starts before the hook is called so that it is
        // reading when the master sends, and it is joined within the iteration because it uses c
        // and peer by reference.
        std::thread slave([&] {
            peer.Frame();
            peer.Reply(0);
            for (auto b : c.bytes) peer.Byte(b);
            peer.Frame();
            peer.Reply(0);
            peer.String("P.EXE");
        });
        TSysParamBlock block{};
        block.count = 2;
        block.kinds[0] = block.kinds[1] = pkVar;
        bool handled = false;
        SlaveSysProcHook(114, block, handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(block.values[1].ToExtended(), 255.0L);  // pending until the exchange ended
        // The hook returned while the exchange was still running; draining the loop brings in its
        // end, after which the state may be read.
        loop.Drain();
        slave.join();
        EXPECT_EQ(SlaveProgrammName(), "P.EXE");
        // Folds the two flags into the table's status: 2 loaded and active, 1 loaded only, 0 not
        // loaded. The third row gives 0 although its second byte is 1.
        const int status = SlaveLoaded() == 1 && SlaveActive() == 1 ? 2 : SlaveLoaded();
        EXPECT_EQ(status, c.status);
    }
    ASSERT_FALSE(protocol.empty());
    EXPECT_EQ(protocol.back(), "SlStatus 0 Erfolg:" + BoolToYesNoStr(true));

    // a message from the slave's number gives 2, the text waits for SlStoreMessage
    SlaveMessageBuffer() = {true, "0711:3;Tank voll", ""};
    TSysParamBlock block{};
    bool handled = false;
    SlaveSysProcHook(122, block, handled);
    EXPECT_EQ(block.values[0].ToExtended(), 3.0L);
    EXPECT_EQ(block.values[1].ToExtended(), 1.0L);
    EXPECT_FALSE(SlaveMessageBuffer().waiting);
    // without a project SlStoreMessage keeps the text
    block.values[0] = TReal6::From(0);
    SlaveSysProcHook(123, block, handled);
    EXPECT_EQ(SlaveMessageBuffer().text, "Tank voll");
    // Number 111 is not one this hook takes, so handled must come back false, unlike for 114
    // above.
    SlaveSysProcHook(111, block, handled);
    EXPECT_FALSE(handled);
    // The protocol callback and the log table point at locals of this test, so both are detached
    // before it returns.
    SlaveProcServices() = TSlaveProcServices{};
    SlaveMessageBuffer() = {};
    SlaveState() = TSlaveState{};
    CurrentComParam().modem.verbindaktiv = 0;
    SetComLogTable(nullptr);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The dial limit is the connection time of the setting; a slave record
// without a number stops at once.
TEST(SlaveDial, LimitIsTheConnectionTime) {
    test::SimLine modem("comm_modem_sim", {"--silent", "555", "--busy", "666"}, 9, 20);
    ASSERT_TRUE(modem.Ok());
    TComParamRec slave{};
    int connected = -1;
    const auto start = std::chrono::steady_clock::now();
    DialSlave(slave, connected);
    EXPECT_EQ(connected, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_NE(modem.LogText().find("Keine Telefonnummer in Slave-Comparam enthalten!"), std::string::npos);
    EXPECT_EQ(modem.Count("D"), 0);

    CurrentComParam().modem.modembenutzen = lkModem;
    CurrentComParam().modem.verbindaufbauzeitsec = 1;
    SetComText(slave.modem.ownNumber, "555");
    const auto dial = std::chrono::steady_clock::now();
    DialSlave(slave, connected);
    // At least 1000 ms shows that the silent number was waited for through the whole one-second
    // setting.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - dial).count();
    EXPECT_EQ(connected, 0);
    EXPECT_GE(ms, 1000);
    EXPECT_LT(ms, 2500);  // not four times the setting
    EXPECT_EQ(SlaveLinkState(), 0);
    EXPECT_NE(modem.LogText().find("Verbindungaufbauzeit-"), std::string::npos);

    // a busy number is a final result: no waiting for the limit
    CurrentComParam().modem.verbindaufbauzeitsec = 30;
    SetComText(slave.modem.ownNumber, "666");
    const auto busy = std::chrono::steady_clock::now();
    DialSlave(slave, connected);
    EXPECT_EQ(connected, 0);
    // With the limit at 30 s, an end within 3 s can only come from the modem's busy result.
    EXPECT_LT(std::chrono::steady_clock::now() - busy, std::chrono::seconds(3));
    CurrentComParam().modem.modembenutzen = lkNullModem;
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// An exchange keeps the busy flag from its start until its end has reached
// the loop; a second one meanwhile is refused; the progress shows and
// hides, and its cancel reaches the line's waits.
TEST(SlaveExchange, BusyFromStartToEndAndCancellable) {
    LoopQueue loop;
    int shown = 0, hidden = 0;
    std::function<void()> cancel;
    SlaveProgressHooks().show = [&](const std::string&, std::function<void()> c) {
        ++shown;
        cancel = std::move(c);
    };
    SlaveProgressHooks().hide = [&] { ++hidden; };
    std::atomic<bool> sawCancel{false};
    bool ended = false;
    ASSERT_TRUE(RunSlaveExchange({"Warten", true},
                                 [&] {
                                     // At most 400 steps of 5 ms, about two seconds: if the cancel
                                     // got lost, the work would still end and sawCancel would stay
                                     // false instead of the test hanging.
                                     for (int i = 0; i < 400 && !LineAbortRequest(); ++i)
                                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                     sawCancel = LineAbortRequest().load();
                                 },
                                 [&] { ended = true; }));
    EXPECT_EQ(SlaveComBusy().load(), 1);
    EXPECT_TRUE(SlaveExchangeRunning());
    EXPECT_FALSE(RunSlaveExchange({"Zweite", false}, [] {}, [] {}));
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(cancel);
    cancel();
    loop.Drain();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(SlaveComBusy().load(), 0);
    // The abort request must be cleared with the end, or the next exchange would start out
    // cancelled.
    EXPECT_FALSE(LineAbortRequest());
    SlaveProgressHooks() = TSlaveProgressHooks{};
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A slave that sends four status bytes only: the read fails and says that
// the version byte is missing.
TEST(SlaveStatus, MissingVersionByte) {
    test::PacedLine line(115200, "", 7, 20);
    ASSERT_TRUE(line.Ok());
    test::SlavePeer peer(line.Peer());
    std::thread slave([&] {
        peer.Frame();
        peer.Reply(0);
        // One byte short of the five that make a status; the thread then ends, so the master's
        // wait for the fifth runs into its timeout.
        for (std::uint8_t b : {1, 0, 7, 3}) peer.Byte(b);
    });
    TSlaveStatusReply reply;
    TComError code = 0;
    ReadSlaveStatusOnLine(reply, code);
    slave.join();
    EXPECT_EQ(code, ceTimeout);
    EXPECT_TRUE(reply.versionMissing);
    EXPECT_EQ(reply.programName, "??");
}

// Over a modem: the connection is made, the password is sent four times
// and refused (the far end never answers a frame), the link state stays
// 1; a second ConnectSlave with a link does nothing.
TEST(SlaveConnect, RefusedPasswordKeepsLinkStateOne) {
    test::SimLine modem("comm_modem_sim", {"--guard", "40"}, 9, 20);
    ASSERT_TRUE(modem.Ok());
    TComParamRec& rec = CurrentComParam();
    rec.modem.modembenutzen = lkModem;
    rec.modem.verbindaufbauzeitsec = 5;
    SetComText(rec.modem.password, "geheim");
    TComParamRec slave{};
    SetComText(slave.modem.ownNumber, "0711");
    // The counter runs on across tests, so only the difference is meaningful: four password
    // attempts make it before + 4.
    const auto before = SlaveCommandCounter().load();
    TSlaveConnectResult result;
    ConnectSlave(true, slave, result);
    EXPECT_TRUE(result.modemConnected);
    EXPECT_TRUE(result.passwordSent);
    EXPECT_FALSE(result.passwordAccepted);
    EXPECT_EQ(SlaveLinkState(), 1);
    EXPECT_EQ(SlaveCommandCounter().load(), before + 4);
    EXPECT_EQ(modem.LogText().find("geheim"), std::string::npos);  // never in the log
    ConnectSlave(true, slave, result);
    // The result still held true from the first call, so the second call resets it even though it
    // sends nothing.
    EXPECT_FALSE(result.passwordSent);
    EXPECT_EQ(SlaveCommandCounter().load(), before + 4);
    rec.modem.modembenutzen = lkNullModem;
    SetComText(rec.modem.password, "");
}

}  // namespace
}  // namespace valdoran
