// End to end: the master's operations of the slave link against the real
// exported slave program and the kit's control program behind the paced
// wire: every command the master sends, with the result the master reports.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "comm/transfer/project_upload.h"
#include "export/slave/slave_fixture.h"
#include "foundation/numbers/real6.h"
#include "foundation/time/system_clock.h"

namespace valdoran::slave_test {
namespace {

TSlaveStatusReply ReadStatus(TComError& code) {
    TSlaveStatusReply reply;
    code = 0;
    ReadSlaveStatusOnLine(reply, code);
    return reply;
}

TSlaveStatusReply StatusUntil(int ms, const std::function<bool(const TSlaveStatusReply&)>& want) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        TComError code = 0;
        TSlaveStatusReply r = ReadStatus(code);
        if ((code == 0 && want(r)) || std::chrono::steady_clock::now() > end) return r;
    }
}

// The upload of one file as the master does it: the command with retries,
// the target name, the transfer, the slave's second reply.
TComError Upload(std::uint8_t command, const std::string& target, const std::string& source) {
    TComError code = 0;
    SendComReplyRetry(4, command, 0, 0, 1, code);
    if (code != 0) return code;
    SendString(target, code);
    if (code != 0) return code;
    TFileBlockBuffer buffer;
    if (command == 41) {
        SendFileHandshake(1000, source, false, code);
    } else if (command == 48) {
        SendFileFast(source, buffer, code);
    } else {
        std::uint16_t repeats = 0, blocks = 0, block = 0;
        SendFileSafe(source, buffer, repeats, code, blocks, block);
    }
    if (code != 0) return code;
    std::uint8_t reply = 0;
    ReadComReply(command, reply, code);
    if (code == 0 && reply != 0) code = reply;
    return code;
}

// The slave program: status, project control, values, records, files,
// uploads, clock, names, and its end.
TEST(SlaveMasterEndToEnd, EveryCommandAgainstTheExportedProgram) {
    SlaveRun run(kBaud);
    ASSERT_TRUE(run.Start(kProgram, [](const std::string& folder) {
        WriteMessdatei(folder + "/" + kStorageName + ".SDT", 25);
        WriteBytes(folder + "/DATA/A.TXT", Pattern(2300, 1));
        WriteBytes(folder + "/DATA/B.TXT", Pattern(40, 2));
        WriteBytes(folder + "/DATA/C.DAT", Pattern(1500, 3));
    })) << run.Failure();
    testing_support::TempFolder local;
    const std::string pre = ReadAll(run.File(std::string(kProgram) + ".PRE"));
    ASSERT_EQ(pre.size(), 236u);

    // 22 (and 61 after it): the program loaded, its project and version.
    TSlaveStatusReply status = StatusUntil(10000, [](const TSlaveStatusReply&) { return true; });
    TComError code = 0;
    status = ReadStatus(code);
    ASSERT_EQ(code, 0) << run.Log();
    const std::array<std::uint8_t, 5> idle = {1, 0, kProjektId, std::uint8_t(pre[41]), 5};
    EXPECT_EQ(status.bytes, idle);
    bool changed = false;
    ApplySlaveStatus(status.bytes, changed);
    EXPECT_EQ(SlaveLoaded(), 1);
    EXPECT_EQ(SlaveProjektNr(), kProjektId);
    std::string message;
    bool ok = false;
    CheckSlaveComVersion(message, ok);
    EXPECT_TRUE(ok) << message;

    // 21 SET, 23 com variables, 20 monitor values.
    ExecCommand(21, 1, 1, code, TReal6::From(42.5L));
    EXPECT_EQ(code, 0);
    TSlaveComVarValues com{};
    int received = 0;
    ReadSlaveComvarDaten(kExportedComVars, com, received, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(received, kExportedComVars);
    EXPECT_EQ(Value(com[kComVarX]), 42.5);
    EXPECT_EQ(Value(com[kComVarY]), 5);
    ReadSlaveComvarDaten(kExportedComVars + 1, com, received, code);
    EXPECT_EQ(code, 3);  // the master counts one more: the values kept, the count differs
    TSlaveMonitorValues mon{};
    ReadSlaveMonitorDaten(2, mon, received, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(received, 3);  // value 0 and the two monitor variables
    EXPECT_NEAR(Value(mon[0]), GetNowLinZeit(), 3);
    EXPECT_EQ(Value(mon[1]), 42.5);
    ExecCommand(21, 1, 30, code, TReal6::From(1.0L));
    EXPECT_EQ(code, 19);

    // 51, 52, 53: the project started, ended, started, aborted.
    for (const auto [command, active] : {std::pair{51, 1}, std::pair{52, 0}, std::pair{51, 1},
                                         std::pair{53, 0}}) {
        SCOPED_TRACE(command);
        code = 0;
        SendComReplyRetry(4, std::uint8_t(command), 0, 0, 1, code);
        EXPECT_EQ(code, 0);
        status = ReadStatus(code);
        EXPECT_EQ(status.bytes[1], active);
    }
    SendComReply(52, 0, 0, 1, code);
    EXPECT_EQ(code, 16);  // nothing runs

    // 43, 34, 50, 44: the storage process's measurement file.
    std::int32_t count = 0;
    ReadSlaveDatensatzCount(1, count, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(count, 25);
    std::vector<std::vector<double>> rows;
    for (std::int32_t first = 0; first < count;) {
        int got = 0;
        ReadSlaveDatensaetze(1, first, 10, 2, code, [&rows](const TReal6* row, int cells) {
            std::vector<double> r;
            for (int c = 0; c < cells; ++c) r.push_back(Value(row[c]));
            rows.push_back(r);
            return true;
        }, got);
        ASSERT_EQ(code, 0);
        if (got == 0) break;
        first += got;
    }
    ASSERT_EQ(rows.size(), 25u);
    for (int k = 0; k < 25; ++k) EXPECT_EQ(rows[k], (std::vector<double>{1000.0 + 10 * k, double(k), 2.0 * k}));
    std::int32_t firstNew = -1, slaveCount = -1;
    ReadSlaveMessdateiInfo(1, 1100, firstNew, slaveCount, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(firstNew, 11);
    EXPECT_EQ(slaveCount, 25);
    SendComReplyBusy(44, 1, 0, code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(run.File(std::string(kStorageName) + ".SDT")));
    SendComReplyBusy(44, 1, 0, code);
    EXPECT_EQ(code, 12);

    // 10, 41, 48: the three uploads; 59: the check against the master's file.
    for (const std::uint8_t command : {std::uint8_t(10), std::uint8_t(41), std::uint8_t(48)}) {
        SCOPED_TRACE(int(command));
        const std::string source = local / ("up" + std::to_string(command));
        WriteBytes(source, Pattern(command == 41 ? 1800 : 6200, command));
        const std::string target = "C:\\OSTREL\\UP" + std::to_string(command) + ".BIN";
        EXPECT_EQ(Upload(command, target, source), 0);
        EXPECT_EQ(ReadBytes(run.File("OSTREL/UP" + std::to_string(command) + ".BIN")), ReadBytes(source));
        int result = -1;
        CheckSlaveFile(source, target, code, result);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(result, 0);
    }
    const std::string changedFile = local / "up48";
    std::vector<std::uint8_t> altered = ReadBytes(changedFile);
    altered[100] ^= 0x20;
    WriteBytes(changedFile, altered);
    int result = -1;
    CheckSlaveFile(changedFile, "C:\\OSTREL\\UP48.BIN", code, result);
    EXPECT_EQ(result, 3);  // same size, another checksum
    CheckSlaveFile(changedFile, "C:\\OSTREL\\NONE.BIN", code, result);
    EXPECT_EQ(result, 1);  // missing on the slave

    // 56: a profile file by the echo handshake.
    const std::string profile = local / "profil";
    WriteBytes(profile, Pattern(900, 7));
    SendComReplyRetry(4, 56, 1, 0, 0, code);
    ASSERT_EQ(code, 0);
    SendFileHandshake(1000, profile, false, code);
    EXPECT_EQ(code, 0);
    status = ReadStatus(code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(run.File(std::string(kProgram) + ".P1")), Pattern(900, 7));

    // 70 directory, 72 download, 45 and 71 deletes, 73 the protocol.
    int entries = 0, linesRead = 0;
    std::vector<std::string> lines;
    ReadSlaveDirectory("C:\\DATA\\*.*", entries, linesRead, lines, code, local.path());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(linesRead, 3);
    const std::string download = local / "c.dat";
    DownloadSlaveFile(download, "C:\\DATA\\C.DAT", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(download), Pattern(1500, 3));
    DeleteSlaveFile("C:\\DATA\\C.DAT", code);
    EXPECT_EQ(code, 0);
    DeleteSlaveFile("C:\\DATA\\C.DAT", code);
    EXPECT_EQ(code, 12);
    DeleteSlaveFiles("C:\\DATA\\*.TXT", code);
    EXPECT_EQ(code, 0);
    ReadSlaveDirectory("C:\\DATA\\*.*", entries, linesRead, lines, code, local.path());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(fs::exists(run.File("PRJPROTO.TXT")));
    DeleteSlaveProtokoll(code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(run.File("PRJPROTO.TXT")));

    // 69 and 68: the slave's clock; 58 and 61: the program name; 57, 66, 67.
    const std::int32_t date = 24 + 100 * 12 + 10000 * 128;  // 24.12.2028
    Sendslavetime(date, 8 * 3600 + 30 * 60, code);
    EXPECT_EQ(code, 0);
    std::int32_t d = 0, t = 0;
    Recslavetime(d, t, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(d, date);
    EXPECT_NEAR(t, 8 * 3600 + 30 * 60, 3);
    SetSlavedateiname("C:\\OSTREL\\PROG.EXE", code);
    EXPECT_EQ(code, 0);
    std::string name;
    GetSlavedateiname(name, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(name, "C:\\OSTREL\\PROG.EXE");
    SendComReply(57, 1, 0, 1, code);
    EXPECT_EQ(code, 0);
    SetNotfalltelefonnr("0301234", code);
    EXPECT_EQ(code, 0);
    SendComReply(67, 0, 0, 1, code);
    EXPECT_EQ(code, 12);  // no connection file of the control program beside it
    const std::string config = ReadAll(run.File("OSTRELCTL.CFG"));
    EXPECT_NE(config.find("notfallnr=0301234"), std::string::npos) << config;

    // 47 and 54 belong to the control program.
    SendComReply(54, 0, 0, 1, code);
    EXPECT_EQ(code, 16);
    // 49: the program ends.
    SendComReply(49, 0, 0, 1, code);
    EXPECT_EQ(code, 0);
    int exitCode = -1;
    EXPECT_TRUE(run.Process().Ended(3000, exitCode));
    EXPECT_EQ(exitCode, 0);
}

// The password on a modem link: refused with 15, then accepted.
TEST(SlaveMasterEndToEnd, TheConnectionsPasswordIsChecked) {
    SlaveRun run(kBaud);
    ASSERT_TRUE(run.Start(kProgram, [](const std::string& folder) {
        PatchComRecord(folder, 1, "Tor#7");
    })) << run.Failure();
    // Until the slave answers (its start), then refused for want of the password.
    TComError code = 2;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((code == 2 || code == 9 || code == 10) && std::chrono::steady_clock::now() < end)
        ReadStatus(code);
    EXPECT_EQ(code, 15);
    SetComText(CurrentComParam().modem.password, "falsch");
    ExecCommand(32, 0, 0, code);
    EXPECT_EQ(code, 15);
    SetComText(CurrentComParam().modem.password, "Tor#7");
    ExecCommand(32, 0, 0, code);
    EXPECT_EQ(code, 0);
    const TSlaveStatusReply status = ReadStatus(code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(status.bytes[0], 1);
    SetComText(CurrentComParam().modem.password, "");
}

// The control program: 22 with its autostart, 57, 58, 54 starts the slave
// program, 49 ends it, 47 ends the control program.
TEST(SlaveMasterEndToEnd, TheControlProgramUnderTheMaster) {
    SlaveRun run(kBaud);
    ASSERT_TRUE(run.Start("ostrelctl")) << run.Failure();
    TSlaveStatusReply status = StatusUntil(10000, [](const TSlaveStatusReply&) { return true; });
    TComError code = 0;
    status = ReadStatus(code);
    ASSERT_EQ(code, 0) << run.Log();
    EXPECT_EQ(status.bytes, (std::array<std::uint8_t, 5>{0, 0, 0, 0, 5}));
    bool changed = false;
    ApplySlaveStatus(status.bytes, changed);
    EXPECT_EQ(SlaveLoaded(), 0);
    EXPECT_EQ(SlaveActive(), 0);
    SetSlavedateiname("C:\\PROG.EXE", code);
    EXPECT_EQ(code, 0);
    SendComReply(57, 1, 0, 1, code);
    EXPECT_EQ(code, 0);
    status = ReadStatus(code);
    EXPECT_EQ(status.bytes[2], 1);
    EXPECT_EQ(status.programName, "C:\\PROG.EXE");
    SendComReplyRetry(4, 54, 0, 0, 1, code);
    EXPECT_EQ(code, 0);
    status = StatusUntil(10000, [](const TSlaveStatusReply& r) { return r.bytes[0] == 1; });
    EXPECT_EQ(status.bytes[0], 1) << run.Log();
    EXPECT_EQ(status.bytes[2], kProjektId);
    SendComReply(49, 0, 0, 1, code);
    EXPECT_EQ(code, 0);
    status = StatusUntil(10000, [](const TSlaveStatusReply& r) { return r.bytes[0] == 0; });
    EXPECT_EQ(status.bytes[0], 0);
    SendComReply(47, 0, 0, 1, code);
    EXPECT_EQ(code, 0);
    int exitCode = -1;
    EXPECT_TRUE(run.Process().Ended(3000, exitCode));
    EXPECT_EQ(exitCode, 0);
}

// The control program and the slave program agree on CRC-32 with the
// master: on connecting, and again before each block transfer (the slave
// program the control program starts begins with the checksum). Every
// upload kind and a download pass whole with it, the safe blocks without a
// repeat (the slave computes what the master puts into each block).
TEST(SlaveMasterEndToEnd, TheBlockTransfersAgreeOnCrc32) {
    SlaveRun run(kBaud);
    ASSERT_TRUE(run.Start("ostrelctl")) << run.Failure();
    StatusUntil(10000, [](const TSlaveStatusReply&) { return true; });
    TComParamRec& rec = CurrentComParam();
    rec.modem.modembenutzen = lkNullModem;
    rec.modem.verbindaktiv = 0;
    TSlaveConnectResult connected;
    ConnectSlave(false, TComParamRec{}, connected);
    ASSERT_EQ(connected.statusCode, 0) << run.Log();
    EXPECT_EQ(SlaveLinkState(), 2);
    EXPECT_EQ(LineBlockCheck(), TBlockCheck::Crc32);
    testing_support::TempFolder local;
    const auto upload = [&](int kind, const std::string& name, int seed) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> data = Pattern(4500, seed);
        WriteBytes(local / name, data);
        TUploadResult r;
        std::string message;
        UploadFileOnLine(kind, "C:\\IN\\" + name, local / name, r, message);
        EXPECT_EQ(r.code, 0) << message << run.Log();
        EXPECT_EQ(LineBlockCheck(), TBlockCheck::Crc32);
        if (kind == ukSafe) {
            EXPECT_EQ(TransferProgress().repeats, 0);
        }
        EXPECT_EQ(ReadBytes(run.File("IN/" + name)), data);
    };
    upload(ukFast, "FAST.BIN", 1);
    upload(ukSafe, "SAFE.BIN", 2);
    upload(ukHandshake, "HAND.BIN", 3);
    TComError code = 0;
    DownloadSlaveFile(local / "back.bin", "C:\\IN\\SAFE.BIN", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(local / "back.bin"), Pattern(4500, 2));
    EXPECT_EQ(LineBlockCheck(), TBlockCheck::Crc32);

    // The slave program: a process of its own, asked again before the upload.
    SetSlavedateiname("C:\\PROG.EXE", code);
    SendComReplyRetry(4, 54, 0, 0, 1, code);
    ASSERT_EQ(code, 0);
    const TSlaveStatusReply status =
        StatusUntil(10000, [](const TSlaveStatusReply& r) { return r.bytes[0] == 1; });
    ASSERT_EQ(status.bytes[0], 1) << run.Log();
    upload(ukSafe, "PROG.BIN", 4);
    SendComReply(49, 0, 0, 1, code);
    EXPECT_EQ(code, 0);
}

// A master that never asks (an older one) after a silence of more than
// 10 s: the slave has gone back to the checksum and takes its upload.
TEST(SlaveMasterEndToEnd, AnOlderMasterAfterASilenceFindsTheChecksum) {
    SlaveRun run(kBaud);
    ASSERT_TRUE(run.Start("ostrelctl")) << run.Failure();
    StatusUntil(10000, [](const TSlaveStatusReply&) { return true; });
    TComError code = 0;
    NegotiateBlockCheck(code);
    ASSERT_EQ(LineBlockCheck(), TBlockCheck::Crc32);
    std::this_thread::sleep_for(std::chrono::milliseconds(10500));
    LineBlockCheck() = TBlockCheck::Checksum;
    testing_support::TempFolder local;
    WriteBytes(local / "old.bin", Pattern(2500, 5));
    EXPECT_EQ(Upload(48, "C:\\IN\\OLD.BIN", local / "old.bin"), 0) << run.Log();
    EXPECT_EQ(ReadBytes(run.File("IN/OLD.BIN")), Pattern(2500, 5));
}

// A bit the checksum misses (bit 0 of byte 256 of the first block, which
// it weighs with 0) flipped on the wire: with CRC-32 the safe upload sends
// the block again and the file arrives whole; the fast upload ends with the
// checksum error and the slave keeps no part of the file and answers again
// once it gave the transfer up.
TEST(SlaveMasterFaults, ABitTheChecksumMissesIsCaught) {
    testing_support::TempFolder local;
    const std::vector<std::uint8_t> data = Pattern(4500, 9);
    {
        std::vector<std::uint8_t> block(data.begin(), data.begin() + 1000);
        const std::int32_t sum = BlockChecksum(block.data(), block.size());
        block[255] ^= 0x01;
        ASSERT_EQ(BlockChecksum(block.data(), block.size()), sum);
    }
    const std::string source = local / "data.bin";
    WriteBytes(source, data);
    // after the target name: the block's length (fast) or its length,
    // number and check (safe), then its bytes
    struct Case {
        int kind;
        const char* script;
        TComError code;
    };
    for (const Case c : {Case{ukSafe, "after ab .BIN 264 01", 0}, Case{ukFast, "after ab .BIN 258 01", 40}}) {
        SCOPED_TRACE(c.script);
        SlaveRun run(kBaud, c.script);
        ASSERT_TRUE(run.Start("ostrelctl")) << run.Failure();
        StatusUntil(10000, [](const TSlaveStatusReply&) { return true; });
        TUploadResult r;
        std::string message;
        UploadFileOnLine(c.kind, "C:\\IN\\DATA.BIN", source, r, message);
        EXPECT_EQ(r.code, c.code) << message << run.Log();
        EXPECT_EQ(LineBlockCheck(), TBlockCheck::Crc32);
        const std::string arrived = run.File("IN/DATA.BIN");
        if (c.code == 0) {
            EXPECT_GE(TransferProgress().repeats, 1);
            EXPECT_EQ(ReadBytes(arrived), data);
        } else {
            EXPECT_FALSE(fs::exists(arrived));
            EXPECT_EQ(StatusWithin(5000).size(), 5u);  // once the slave gave up the transfer
        }
    }
}

}  // namespace
}  // namespace valdoran::slave_test
