// The exported slave program and the kit's control program on a terminal
// behind the paced wire, driven by raw frames built with the master's line
// protocol: every command with the reply and the data the master expects,
// the password, the three uploads, files, measurement records, the clock,
// and a master that stops in the middle of a frame or a transfer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/slave/slave_fixture.h"
#include "comm/phone/gsm_phone.h"
#include "foundation/numbers/real6.h"
#include "foundation/time/system_clock.h"

namespace valdoran::slave_test {
namespace {

class SlaveLinkTest : public ::testing::Test {
  protected:
    void StartSlave(const std::function<void(const std::string&)>& prepare = {}) {
        run_ = std::make_unique<SlaveRun>(kBaud);
        ASSERT_TRUE(run_->Start(kProgram, prepare)) << run_->Failure();
        ASSERT_FALSE(StatusWithin(10000).empty()) << run_->Log();
    }
    void TearDown() override { run_.reset(); }
    std::unique_ptr<SlaveRun> run_;
};

// Status, the project started, ended and aborted, the second start from the
// start values, the end of the program.
TEST_F(SlaveLinkTest, StatusAndTheProjectStartedEndedAndAborted) {
    StartSlave();
    const std::string pre = ReadAll(run_->File(std::string(kProgram) + ".PRE"));
    ASSERT_EQ(pre.size(), 236u);
    const std::vector<std::uint8_t> idle = {1, 0, kProjektId, std::uint8_t(pre[41]), 5};
    EXPECT_EQ(Status(), idle);
    EXPECT_EQ(Command(52), 16);  // nothing runs: nothing to end
    EXPECT_EQ(Command(53), 16);
    EXPECT_EQ(Command(51), 0);
    std::vector<std::uint8_t> active = idle;
    active[1] = 1;
    EXPECT_EQ(Status(), active);
    EXPECT_EQ(Command(51), 16);  // already running
    // The counter rises while the project runs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    double x = 0, y = 0;
    while (x < 3 && std::chrono::steady_clock::now() < end) {
        ASSERT_EQ(Command(20, 2, 0, 2), 0);
        TComError e = 0;
        std::uint16_t n = 0;
        ReceiveWordTwice(n, e);
        ASSERT_EQ(n, 2);
        TReal6 v[3];
        for (TReal6& r : v) ReceiveReal(r, e);
        ASSERT_EQ(e, 0);
        x = Value(v[1]);
        y = Value(v[2]);
    }
    EXPECT_GE(x, 3);
    EXPECT_EQ(y, 21);  // Masteraktiv 1 (frames come), Modemok 0 on a cable, MasterSlave 2
    EXPECT_EQ(Command(53), 0);
    EXPECT_EQ(Status(), idle);
    EXPECT_EQ(Command(51), 0);
    EXPECT_EQ(Command(52), 0);
    EXPECT_EQ(Status(), idle);
    EXPECT_EQ(Command(49), 0);
    int code = -1;
    EXPECT_TRUE(run_->Process().Ended(3000, code));
    EXPECT_EQ(code, 0);
    const std::string protocol = ReadAll(run_->File("PRJPROTO.TXT"));
    for (const char* line : {"Projektstart", "Projektabbruch", "Projektende", "Programmende"})
        EXPECT_NE(protocol.find(line), std::string::npos) << line << "\n" << protocol;
}

// SET of a variable, the com variables and the monitor values with the
// slave's time first; a wrong operand is refused before its value.
TEST_F(SlaveLinkTest, ValuesSetAndReadBack) {
    StartSlave();
    ASSERT_EQ(Command(21, 1, 1), 0);
    TComError e = 0;
    SendReal(TReal6::From(42.5L), e);
    EXPECT_EQ(Reply(), 0);

    ASSERT_EQ(Command(23, kExportedComVars, 0, 2), 0);
    std::uint16_t n = 0;
    ReceiveWordTwice(n, e);
    ASSERT_EQ(n, kExportedComVars);
    TReal6 com[kExportedComVars];
    for (TReal6& r : com) ReceiveReal(r, e);
    ASSERT_EQ(e, 0);
    for (int k = 0; k < kComVarX - 1; ++k) EXPECT_EQ(Value(com[k]), 0) << k;
    EXPECT_EQ(Value(com[kComVarX - 1]), 42.5);
    EXPECT_EQ(Value(com[kComVarY - 1]), 5);

    ASSERT_EQ(Command(20, 2, 0, 2), 0);
    ReceiveWordTwice(n, e);
    ASSERT_EQ(n, 2);
    TReal6 mon[3];
    for (TReal6& r : mon) ReceiveReal(r, e);
    ASSERT_EQ(e, 0);
    EXPECT_NEAR(Value(mon[0]), GetNowLinZeit(), 3);  // the slave's clock, linear time
    EXPECT_EQ(Value(mon[1]), 42.5);
    EXPECT_EQ(Value(mon[2]), 5);

    EXPECT_EQ(Command(21, 1, 9), 19);  // no such variable
    EXPECT_EQ(Command(21, 0, 1), 19);  // system variables are read only
    EXPECT_EQ(Command(21, 7, 1), 19);
    EXPECT_EQ(Command(99), 14);        // unknown command
    EXPECT_EQ(Command(47), 16);        // the control program's own
    EXPECT_EQ(Command(54), 16);
}

// On a modem link with a password every command waits for it; a wrong one
// is refused with 15.
TEST_F(SlaveLinkTest, AWrongPasswordIsRefused) {
    StartSlave();  // without a password: 32 accepts whatever comes
    run_.reset();
    run_ = std::make_unique<SlaveRun>(kBaud);
    ASSERT_TRUE(run_->Start(kProgram, [](const std::string& folder) {
        PatchComRecord(folder, 1, "geheim");  // a modem link with its password
    }));
    // Until the password came: refused.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int first = 255;
    while (first == 255 && std::chrono::steady_clock::now() < end) first = Command(22, 0, 0, 0);
    EXPECT_EQ(first, 15);
    TComError e = 0;
    ASSERT_EQ(Command(32), 0);
    SendString("falsch", e);
    EXPECT_EQ(Reply(), 15);
    EXPECT_EQ(Command(51), 15);
    ASSERT_EQ(Command(32), 0);
    SendString("geheim", e);
    EXPECT_EQ(Reply(), 0);
    EXPECT_EQ(Status().size(), 5u);
}

// The three uploads and the profile upload arrive whole and equal under
// their target names; size and checksum as the master computes them; a
// target outside the slave's folder is refused.
TEST_F(SlaveLinkTest, UploadsInAllThreeKindsArriveWhole) {
    StartSlave();
    testing_support::TempFolder local;
    struct Case {
        std::uint8_t code;
        std::size_t size;
    };
    for (const Case c : {Case{10, 4500}, Case{41, 1700}, Case{48, 5000}, Case{48, 0}, Case{10, 1000}}) {
        SCOPED_TRACE(int(c.code));
        const std::string source = (local / "up" + std::to_string(c.code) + ".bin");
        const std::vector<std::uint8_t> data = Pattern(c.size, c.code);
        WriteBytes(source, data);
        const std::string target = "C:\\SLAVE\\UP" + std::to_string(c.code) + ".BIN";
        ASSERT_EQ(Command(c.code), 0);
        TComError e = 0;
        SendString(target, e);
        TFileBlockBuffer buffer;
        if (c.code == 10) {
            std::uint16_t repeats = 0, blocks = 0, block = 0;
            SendFileSafe(source, buffer, repeats, e, blocks, block);
            EXPECT_EQ(repeats, 0);
        } else if (c.code == 41) {
            SendFileHandshake(1000, source, false, e);
        } else {
            SendFileFast(source, buffer, e);
        }
        ASSERT_EQ(e, 0);
        EXPECT_EQ(Reply(), 0);
        const std::string arrived = run_->File("SLAVE/UP" + std::to_string(c.code) + ".BIN");
        EXPECT_EQ(ReadBytes(arrived), data);
        EXPECT_FALSE(fs::exists(arrived + ".part"));

        ASSERT_EQ(Frame(59), 0);
        SendString(target, e);
        EXPECT_EQ(Reply(), 0);
        std::int32_t size = -1, sum = -1, mySize = 0, mySum = 0;
        ReceiveLong(size, e);
        ReceiveLong(sum, e);
        FileChecksum(source, mySize, mySum);
        EXPECT_EQ(size, mySize);
        EXPECT_EQ(sum, mySum);
    }
    // Files that arrive with rights of their own: a connection record holds
    // the link password and is readable by its owner only; a program (the
    // Linux build of the exported program, an ELF file) may run.
    std::vector<std::uint8_t> program = Pattern(2000, 9);
    program[0] = 0x7F, program[1] = 'E', program[2] = 'L', program[3] = 'F';
    const struct {
        const char* file;
        std::vector<std::uint8_t> data;
        fs::perms perms;
    } rights[] = {
        {"ANLAGE.SCM", Pattern(300, 7), fs::perms::owner_read | fs::perms::owner_write},
        {"PROG", program, fs::perms(0755)},
    };
    for (const auto& r : rights) {
        SCOPED_TRACE(r.file);
        const std::string source = local / r.file;
        WriteBytes(source, r.data);
        ASSERT_EQ(Command(48), 0);
        TComError e = 0;
        SendString(std::string("C:\\SLAVE\\") + r.file, e);
        TFileBlockBuffer buffer;
        SendFileFast(source, buffer, e);
        ASSERT_EQ(e, 0);
        EXPECT_EQ(Reply(), 0);
        const std::string arrived = run_->File(std::string("SLAVE/") + r.file);
        EXPECT_EQ(ReadBytes(arrived), r.data);
        EXPECT_EQ(fs::status(arrived).permissions() & fs::perms::all, r.perms);
    }
    // a data file may not run
    EXPECT_EQ(fs::status(run_->File("SLAVE/UP48.BIN")).permissions() & fs::perms::owner_exec, fs::perms::none);
    // 59 of a file the slave lacks: size and checksum 0.
    TComError e = 0;
    ASSERT_EQ(Frame(59), 0);
    SendString("C:\\SLAVE\\NONE.BIN", e);
    EXPECT_EQ(Reply(), 0);
    std::int32_t size = -1, sum = -1;
    ReceiveLong(size, e);
    ReceiveLong(sum, e);
    EXPECT_EQ(size + sum, 0);

    // The profile file of profile 1 by the echo handshake, no second reply.
    const std::string profile = (local / "profil.p1");
    WriteBytes(profile, Pattern(700, 3));
    ASSERT_EQ(Command(56, 1, 0, 0), 0);
    SendFileHandshake(1000, profile, false, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(Status().size(), 5u);
    EXPECT_EQ(ReadBytes(run_->File(std::string(kProgram) + ".P1")), Pattern(700, 3));

    // Out of the slave's folder: the fast receiver refuses (7), nothing written.
    ASSERT_EQ(Command(48), 0);
    SendString("C:\\..\\ESCAPE.BIN", e);
    TFileBlockBuffer buffer;
    SendFileFast((local / "up48.bin"), buffer, e);
    EXPECT_EQ(e, 7);
    EXPECT_FALSE(fs::exists(fs::path(run_->Folder()).parent_path() / "ESCAPE.BIN"));
    EXPECT_EQ(Status().size(), 5u);
}

// The directory into a list file, a download, single and masked deletes,
// the protocol deleted.
TEST_F(SlaveLinkTest, DirectoryDownloadAndDeletes) {
    StartSlave([](const std::string& folder) {
        WriteBytes(folder + "/DATA/A.TXT", Pattern(2500, 1));
        WriteBytes(folder + "/DATA/B.TXT", Pattern(10, 2));
        WriteBytes(folder + "/DATA/C.DAT", Pattern(10, 3));
    });
    testing_support::TempFolder local;
    TComError e = 0;
    ASSERT_EQ(Command(70), 0);
    SendString("C:\\DATA\\*.TXT", e);
    std::uint8_t count = 0;
    ReceiveByte(count, e);
    EXPECT_EQ(count, 2);
    TFileBlockBuffer buffer;
    std::uint32_t total = 0;
    const std::string list = (local / "SLAVEDIRLIST.TXT");
    ReceiveFileFast(list, buffer, total, e);
    ASSERT_EQ(e, 0);
    const std::string lines = ReadAll(list);
    EXPECT_NE(lines.find("A.TXT"), std::string::npos) << lines;
    EXPECT_NE(lines.find("2500"), std::string::npos) << lines;
    EXPECT_NE(lines.find("B.TXT"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("C.DAT"), std::string::npos) << lines;

    ASSERT_EQ(Command(70), 0);
    SendString("C:\\..\\*.*", e);  // outside the slave's folder: nothing listed
    count = 9;
    ReceiveByte(count, e);
    EXPECT_EQ(count, 0);

    ASSERT_EQ(Command(70), 0);
    SendString("C:\\DATA\\*.XYZ", e);
    count = 9;
    ReceiveByte(count, e);
    EXPECT_EQ(count, 0);  // and no file follows
    EXPECT_EQ(Status().size(), 5u);

    ASSERT_EQ(Command(72), 0);
    SendString("C:\\DATA\\A.TXT", e);
    const std::string got = (local / "a.txt");
    ReceiveFileFast(got, buffer, total, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(ReadBytes(got), Pattern(2500, 1));

    ASSERT_EQ(Command(45), 0);
    SendString("C:\\DATA\\A.TXT", e);
    EXPECT_EQ(Reply(), 0);
    EXPECT_FALSE(fs::exists(run_->File("DATA/A.TXT")));
    ASSERT_EQ(Command(45), 0);
    SendString("C:\\DATA\\A.TXT", e);
    EXPECT_EQ(Reply(), 12);

    ASSERT_EQ(Command(71), 0);
    SendString("C:\\DATA\\*.TXT", e);
    EXPECT_EQ(Status().size(), 5u);
    EXPECT_FALSE(fs::exists(run_->File("DATA/B.TXT")));
    EXPECT_TRUE(fs::exists(run_->File("DATA/C.DAT")));

    ASSERT_TRUE(fs::exists(run_->File("PRJPROTO.TXT")));
    EXPECT_EQ(Command(73), 0);
    EXPECT_FALSE(fs::exists(run_->File("PRJPROTO.TXT")));
}

// Record count, blocks of rows, the first row after a time, the file
// deleted; a storage process the project lacks is refused.
TEST_F(SlaveLinkTest, MeasurementRecordsFromTheStorageFile) {
    StartSlave([](const std::string& folder) {
        WriteMessdatei(folder + "/" + kStorageName + ".SDT", 25);
    });
    TComError e = 0;
    ASSERT_EQ(Command(43, 1, 0, 0), 0);
    std::int32_t count = 0;
    ReceiveLongTwice(count, e);
    EXPECT_EQ(count, 25);

    for (const auto [first, expected] : {std::pair{0, 10}, std::pair{10, 10}, std::pair{20, 5},
                                         std::pair{25, 0}}) {
        SCOPED_TRACE(first);
        ASSERT_EQ(Command(34, 1, std::uint16_t(first), 10), 0);
        std::uint16_t n = 99;
        ReceiveWord(n, e);
        ASSERT_EQ(n, expected);
        for (int k = 0; k < n; ++k) {
            TReal6 cells[3];
            for (TReal6& r : cells) ReceiveReal(r, e);
            ASSERT_EQ(e, 0);
            EXPECT_EQ(Value(cells[0]), 1000 + 10 * (first + k));
            EXPECT_EQ(Value(cells[1]), first + k);
            EXPECT_EQ(Value(cells[2]), 2 * (first + k));
        }
    }

    const std::int32_t t = 1100;
    ASSERT_EQ(Command(50, std::uint16_t(t >> 16), std::uint16_t(t & 0xFFFF), 1), 0);
    std::int32_t firstNew = -1, slaveCount = -1;
    ReceiveLongTwice(firstNew, e);
    ReceiveLongTwice(slaveCount, e);
    EXPECT_EQ(firstNew, 11);
    EXPECT_EQ(slaveCount, 25);

    EXPECT_EQ(Command(34, 5, 0, 10), 19);
    EXPECT_EQ(Command(43, 0, 0, 0), 19);
    EXPECT_EQ(Command(44, 1), 0);
    EXPECT_FALSE(fs::exists(run_->File(std::string(kStorageName) + ".SDT")));
    EXPECT_EQ(Command(44, 1), 12);
    ASSERT_EQ(Command(43, 1, 0, 0), 0);
    ReceiveLongTwice(count, e);
    EXPECT_EQ(count, 0);
}

// The clock set and read back (an offset of the slave's own, the system's
// clock untouched), the program name, autostart, emergency number, the
// standard connection without its file.
TEST_F(SlaveLinkTest, ClockProgramNameAutostartAndEmergencyNumber) {
    StartSlave();
    TComError e = 0;
    const std::int32_t date = 15 + 100 * 6 + 10000 * 130;  // 15.6.2030
    ASSERT_EQ(Command(69, 0, 0, 2), 0);
    SendLongTwice(date, e);
    SendLongTwice(12 * 3600, e);
    ASSERT_EQ(Command(68, 0, 0, 2), 0);
    std::int32_t d = 0, s = 0;
    ReceiveLong(d, e);
    ReceiveLong(s, e);
    EXPECT_EQ(d, date);
    EXPECT_GE(s, 12 * 3600);
    EXPECT_LE(s, 12 * 3600 + 3);

    ASSERT_EQ(Frame(58), 0);
    SendString("C:\\OSTREL\\PROG.EXE", e);
    EXPECT_EQ(Reply(), 0);
    ASSERT_EQ(Command(61), 0);
    std::string name;
    ReceiveString(name, e);
    EXPECT_EQ(name, "C:\\OSTREL\\PROG.EXE");
    ASSERT_EQ(Frame(58), 0);
    SendString("..\\PROG.EXE", e);
    EXPECT_EQ(Reply(), 19);

    EXPECT_EQ(Command(57, 1), 0);
    EXPECT_EQ(Command(57, 2), 19);
    ASSERT_EQ(Command(66), 0);
    SendString("0171234567", e);
    EXPECT_EQ(Status().size(), 5u);
    const std::string config = ReadAll(run_->File("OSTRELCTL.CFG"));
    EXPECT_NE(config.find("notfallnr=0171234567"), std::string::npos) << config;
    EXPECT_NE(config.find("autostart=1"), std::string::npos) << config;
    EXPECT_EQ(Command(67), 12);  // no connection file of the control program
    WriteBytes(run_->File("OstrelCtl.CPR"), std::vector<std::uint8_t>(1130, 0));
    EXPECT_EQ(Command(67), 0);   // its first record for the next start
    EXPECT_NE(ReadAll(run_->File("OSTRELCTL.CFG")).find("comdatensatz=1"), std::string::npos);
}

// A master that stops after part of a frame, or in the middle of an upload,
// leaves the slave answering the next frame; the half file is gone.
TEST_F(SlaveLinkTest, AMasterStoppedMidFrameLeavesTheSlaveAnswering) {
    StartSlave();
    TComError e = 0;
    ClearComInput();
    SendByteRaw(245, e);
    std::uint8_t answer = 0;
    ReceiveByte(answer, e);
    ASSERT_EQ(answer, 245);
    LineModes().sendEcho = true;
    SendByte(22, e);  // the code once, then nothing
    LineModes().sendEcho = false;
    ASSERT_EQ(e, 0);
    EXPECT_EQ(StatusWithin(5000).size(), 5u);

    ASSERT_EQ(Command(48), 0);
    SendString("C:\\HALF.BIN", e);
    std::uint8_t ready = 9;
    ReceiveByteRaw(ready, e);
    ASSERT_EQ(ready, 0);
    SendWordEcho(1000, e);
    for (int k = 0; k < 300; ++k) SendByteRaw(std::uint8_t(k), e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(StatusWithin(5000).size(), 5u);
    EXPECT_FALSE(fs::exists(run_->File("HALF.BIN")));
    EXPECT_FALSE(fs::exists(run_->File("HALF.BIN.part")));
}

// The control program: its status, the slave program started on 54 as its
// child and answering in its place, back after 49, its own end on 47.
TEST_F(SlaveLinkTest, TheControlProgramStartsAndEndsTheSlaveProgram) {
    run_ = std::make_unique<SlaveRun>(kBaud);
    ASSERT_TRUE(run_->Start("ostrelctl")) << run_->Failure();
    const std::vector<std::uint8_t> ctl = {0, 0, 0, 0, 5};
    EXPECT_EQ(StatusWithin(10000), ctl) << run_->Log();
    EXPECT_EQ(Command(20, 2, 0, 2), 16);  // the slave program's own
    EXPECT_EQ(Command(54), 12);           // no program named yet
    TComError e = 0;
    ASSERT_EQ(Frame(58), 0);
    SendString("C:\\PROG.EXE", e);
    EXPECT_EQ(Reply(), 0);
    EXPECT_EQ(Command(57, 1), 0);
    std::vector<std::uint8_t> autostart = ctl;
    autostart[2] = 1;
    EXPECT_EQ(Status(), autostart);
    EXPECT_EQ(Command(54), 0);
    const auto loaded = [](int ms, std::uint8_t want) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const std::vector<std::uint8_t> s = Status();
            if ((s.size() == 5 && s[0] == want) || std::chrono::steady_clock::now() > end) return s;
        }
    };
    const std::vector<std::uint8_t> program = loaded(10000, 1);
    ASSERT_EQ(program.size(), 5u) << run_->Log();
    EXPECT_EQ(program[0], 1);
    EXPECT_EQ(program[2], kProjektId);
    EXPECT_EQ(program[4], 5);
    EXPECT_EQ(Command(49), 0);
    EXPECT_EQ(loaded(10000, 0), autostart);
    EXPECT_EQ(Command(47), 0);
    int code = -1;
    EXPECT_TRUE(run_->Process().Ended(3000, code));
    EXPECT_EQ(code, 0);
    const std::string protocol = ReadAll(run_->File("CTLPROTO.TXT"));
    EXPECT_NE(protocol.find("Slaveprogrammstart"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("Slaveprogrammende"), std::string::npos) << protocol;
}

}  // namespace
}  // namespace valdoran::slave_test

namespace valdoran::slave_test {
namespace {

// A byte flipped or lost on the wire inside the first block: the safe
// upload repeats the block and the file arrives whole; the fast upload ends
// with its error and the slave keeps no part of the file.
TEST(SlaveLinkFaults, ADamagedBlockIsRepeatedOrLeavesNoFile) {
    testing_support::TempFolder local;
    const std::vector<std::uint8_t> data = Pattern(4500, 9);
    const std::string source = local / "data.bin";
    WriteBytes(source, data);
    struct Case {
        std::uint8_t code;
        const char* script;
        TComError fastError;
    };
    for (const Case c : {Case{10, "flip ab 600 10", 0}, Case{10, "drop ab 700", 0},
                         Case{48, "flip ab 600 10", 40}, Case{48, "drop ab 700", 2}}) {
        const std::uint8_t code = c.code;
        SCOPED_TRACE(std::to_string(code) + " " + c.script);
        SlaveRun run(kBaud, c.script);
        ASSERT_TRUE(run.Start()) << run.Failure();
        ASSERT_EQ(StatusWithin(10000).size(), 5u) << run.Log();
        ASSERT_EQ(Command(code), 0);
        TComError e = 0;
        SendString("C:\\IN\\DATA.BIN", e);
        TFileBlockBuffer buffer;
        const std::string arrived = run.File("IN/DATA.BIN");
        if (code == 10) {
            std::uint16_t repeats = 0, blocks = 0, block = 0;
            SendFileSafe(source, buffer, repeats, e, blocks, block);
            ASSERT_EQ(e, 0);
            EXPECT_GE(repeats, 1);
            EXPECT_EQ(Reply(), 0);
            EXPECT_EQ(ReadBytes(arrived), data);
        } else {
            SendFileFast(source, buffer, e);
            EXPECT_EQ(e, c.fastError);
            EXPECT_EQ(StatusWithin(5000).size(), 5u);
            EXPECT_FALSE(fs::exists(arrived));
            EXPECT_FALSE(fs::exists(arrived + ".part"));
        }
    }
}

}  // namespace
}  // namespace valdoran::slave_test

namespace valdoran::slave_test {
namespace {

// On a modem link the slave program sets its modem to answer by itself
// (reset, no echo, the first ring) and takes the call the modem answers.
TEST(SlaveLinkModem, TheSlaveSetsItsModemToAnswerCalls) {
    std::string failure;
    testing_support::TempFolder folder;
    ASSERT_TRUE(CopyFixture(folder.path(), failure)) << failure;
    PatchComRecord(folder.path(), 1);
    const std::string log = folder / "modem.log";
    test::PeerProcess modem(test::PeerProgram("comm_modem_sim"),
                            {"--ring-after", "400", "--caller", "0301234", "--log", log});
    ASSERT_FALSE(modem.Word(0).empty());
    SlaveProcess slave(folder.path(), kProgram, {"/D:" + modem.Word(0)});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string commands;
    while (commands.find("ATS0=1") == std::string::npos && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        commands = ReadAll(log);
    }
    EXPECT_NE(commands.find("ATZ\nATE0\nATS0=1"), std::string::npos) << commands;
    // The call rings 400 ms after the modem's start and is answered at the
    // first ring (CONNECT); the program goes on serving the line after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    int code = -1;
    EXPECT_FALSE(slave.Ended(0, code)) << ReadAll(folder / "slave.log");
    EXPECT_EQ(ReadAll(folder / "PRJPROTO.TXT").find("Modem antwortet nicht"), std::string::npos);
}

}  // namespace
}  // namespace valdoran::slave_test

namespace valdoran::slave_test {
namespace {

// On a phone link the slave program takes its commands from short messages
// of the master's number (the emergency number the master set) and answers
// with status messages; a message from another number is deleted unread;
// the running project sends its own message (HandySendMess).
TEST(SlaveLinkPhone, CommandsBySmsFromTheMastersNumberOnly) {
    std::string failure;
    testing_support::TempFolder folder;
    ASSERT_TRUE(CopyFixture(folder.path(), failure)) << failure;
    PatchComRecord(folder.path(), 2, {}, "1234");  // a phone link with the SIM's PIN
    std::ofstream(folder / "OSTRELCTL.CFG") << "notfallnr=+49301234\n";
    const std::string log = folder / "gsm.log";
    test::PeerProcess phone(test::PeerProgram("comm_gsm_sim"),
                            {"--pin", "1234", "--state", "pin", "--log", log, "--sms",
                             "+49301234:STATUS", "--sms", "0999:PRJSTART", "--sms",
                             "+49301234:prjstart", "--sms", "+49301234:GET", "--sms",
                             "+49301234:MO"});
    ASSERT_FALSE(phone.Word(0).empty());
    SlaveProcess slave(folder.path(), kProgram, {"/D:" + phone.Word(0)});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string lines;
    while ((lines.find("TEXT MO ") == std::string::npos || lines.find("TEXT Alarm") == std::string::npos) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines = ReadAll(log);
    }
    const std::string pre = ReadAll(folder / (std::string(kProgram) + ".PRE"));
    ASSERT_EQ(pre.size(), 236u);
    const int version = std::uint8_t(pre[41]) + 256 * std::uint8_t(pre[42]);
    for (const std::string expected :
         {std::string("AT+CPIN=1234"), std::string("AT+CMGF=1"), std::string("AT+CMGS=\"+49301234\""),
          "TEXT STATUS PROG AKTIV = 0 PRJNR = 77 PRJVERS " + std::to_string(version),
          std::string("TEXT PRJSTART PROG"), std::string("TEXT GET Beenden = 0 Abbrechen = 0 "), std::string(" x = "), std::string("AT+CMGD=2"),
          std::string("TEXT Alarm x=3"), std::string("AT+CREG?"), std::string("AT+CSQ")})
        EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;
    EXPECT_EQ(lines.find("AT+CMGS=\"0999\""), std::string::npos) << lines;
    // The monitor values packed as the master decodes them: x counting, y 20
    // (no frames, no modem, a slave).
    const std::size_t mo = lines.find("TEXT MO ");
    ASSERT_NE(mo, std::string::npos);
    const std::string packed = lines.substr(mo + 8, lines.find('\n', mo) - mo - 8);
    std::array<std::uint8_t, 1000> bits{};
    int length = 0;
    SmsTextToBits(packed, length, bits);
    ASSERT_GE(length, 64);
    int position = 1;
    TReal6 x, y;
    BitsToReal(bits, position, x);
    BitsToReal(bits, position, y);
    EXPECT_GE(Value(x), 1);
    EXPECT_EQ(Value(x), std::floor(Value(x)));
    EXPECT_EQ(Value(y), 20);
    EXPECT_NE(ReadAll(folder / "PRJPROTO.TXT").find("SMS von fremder Nummer verworfen: 0999"),
              std::string::npos);
}

}  // namespace
}  // namespace valdoran::slave_test
