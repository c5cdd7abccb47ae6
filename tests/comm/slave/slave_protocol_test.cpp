/*
 * Each test runs the master's calls on its own thread while a lambda on a second thread plays the
 * slave through SlavePeer. SlaveLine holds both ends: it opens the paced line, installs a log
 * table and joins the slave's thread. The reads and writes in a lambda must follow the order of
 * the master's calls below it, because an end that waits for a byte the other does not send runs
 * into a time-out. The block check, abort request, log table and command counter are shared by the
 * whole process, so tests set them first, put them back or compare differences. Join orders the
 * lambda's writes before the checks that read them.
 */
#include "comm/slave/slave_protocol.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "comm/log/com_log.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_peer.h"
#include "comm/support/line_peer.h"

namespace valdoran {
namespace {

using test::PacedLine;
using test::SlavePeer;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot spoil the bounds the tests put on a
// wait. Fractions of a millisecond are cut off.
long MsSince(Clock::time_point t) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// The process id in the name keeps test runs at the same time apart. Within one process the same
// name gives the same path, so each test needs a name of its own.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_slave_" + name)).string();
}

// A file that cannot be opened gives an empty vector, the same as an empty file; a test that means
// "missing" has to ask exists() instead.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed by the end
// of the statement and the bytes can be read back at once. A failed write is not reported.
void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

// A test line with the slave's end driven on a thread of the test.
struct SlaveLine {
    // timeoutHs is in hundredths of a second: the default 20 is a receive time-out of 200 ms. The
    // script goes to the paced line and describes the damage done on the way; an empty one is
    // passed for an undamaged line.
    explicit SlaveLine(const std::string& script = "", int timeoutHs = 20)
        : line(115200, script, 7, timeoutHs), peer(line.Peer()) {
        // The table is a process-wide pointer into this object. Two SlaveLines must therefore not
        // overlap: the end of the first would take away the table of the second.
        SetComLogTable(&log);
    }
    // The join comes first because destroying a joinable std::thread ends the process, and a
    // failed ASSERT can leave a test before its own Join. The log pointer is cleared before the
    // member it points to goes.
    ~SlaveLine() {
        if (slave.joinable()) slave.join();
        SetComLogTable(nullptr);
    }
    // Once per line: assigning to a thread that is still joinable would end the process. The
    // lambdas capture by reference, so what they use must live until Join.
    template <class F>
    void Run(F f) {
        slave = std::thread(f);
    }
    // Call it before reading what the lambda stored. A second call does nothing, and the
    // destructor then finds no thread to wait for.
    void Join() {
        if (slave.joinable()) slave.join();
    }
    // The table counts its lines from 1 to Count(), not from 0.
    std::string LogText() const {
        std::string all;
        for (int i = 1; i <= log.Count(); ++i) all += log.Line(i) + "\n";
        return all;
    }
    // The order matters: members are built in the order declared, and peer is made from
    // line.Peer(), so line must stand before it.
    PacedLine line;
    SlavePeer peer;
    TTextLineTable log;
    std::thread slave;
};

TEST(SlaveNames, Tables) {
    EXPECT_EQ(GetSlaveCommandName(20), "Befehl monvardaten");
    EXPECT_EQ(GetSlaveCommandName(23), "Befehl comvardaten");
    EXPECT_EQ(GetSlaveCommandName(17), "Befehl visibobjarr");
    // A code without a name of its own falls back to "Befehl " and its number.
    EXPECT_EQ(GetSlaveCommandName(22), "Befehl 22");
    struct Word {
        int code;
        const char* sms;
    };
    for (Word w : {Word{22, "STATUS"}, Word{47, "CTLEXIT"}, Word{54, "STARTPROG"}, Word{57, "AUTOSTART"},
                   Word{58, "PROGNAME"}, Word{51, "??"}, Word{0, "??"}}) {
        EXPECT_EQ(GetSlaveSmsCommandWord(w.code), w.sms) << w.code;
        if (std::string(w.sms) != "??") { EXPECT_EQ(GetSlaveSmsComm(w.sms), w.code); }
    }
    struct Parse {
        const char* word;
        int code;
    };
    for (Parse p : {Parse{"PRJSTART", 51}, Parse{"PRJABBRUCH", 53}, Parse{"PRJENDE", 52},
                    Parse{"PROGEXIT", 49}, Parse{"SET", 21}, Parse{"GET", 23}, Parse{"MO", 20},
                    Parse{"STATUS", 22}, Parse{"status", 0}, Parse{"PRJSTARTX", 0}, Parse{"", 0}})
        EXPECT_EQ(ParseSlaveCommandWord(p.word), p.code) << p.word;
}

// The two bytes of each word parameter differ, so a swapped order would show: 0x1234 travels as 34
// 12 and is put together again by Frame as 0x34 | (0x12 << 8). The command byte travels twice and
// both copies must agree.
TEST(SlaveFrame, FrameBytesAndReply) {
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    test::TPeerFrame got;
    t.Run([&] {
        got = t.peer.Frame();
        t.peer.Reply(0);
    });
    // The counter runs on through the whole process, so only the difference counts.
    const auto before = SlaveCommandCounter().load();
    // Starts at a value no success leaves behind, so the 0 below proves that the call set it.
    TComError code = 99;
    SendComReply(43, 0x1234, 0xBEEF, 7, code);
    t.Join();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.command, 43);
    EXPECT_EQ(got.command2, 43);
    EXPECT_EQ(got.p1, 0x1234);
    EXPECT_EQ(got.p2, 0xBEEF);
    EXPECT_EQ(got.p3, 7);
    EXPECT_EQ(SlaveCommandCounter().load(), before + 1);
    EXPECT_FALSE(LineModes().sendEcho);
}

// A wrong answer to the synchronisation byte gives 9 and nothing else is
// sent; a damaged echo gives 10; two differing reply copies give 5; a
// reply of 7 is the slave's error.
TEST(SlaveFrame, DamagedFrames) {
    struct Case {
        const char* script;
        int syncAnswer;
        std::uint8_t reply1, reply2;
        TComError expected;
    };
    for (const Case c : {Case{"", 17, 0, 0, ceSyncEcho}, Case{"flip ba 3 01", 245, 0, 0, ceEcho},
                         Case{"", 245, 0, 1, ceWordRepeat}, Case{"", 245, 7, 7, 7}}) {
        SlaveLine t(c.script);
        ASSERT_TRUE(t.line.Ok());
        bool silent = false;
        t.Run([&] {
            // Frame returns straight after the wrong answer, so the 300 ms of silence prove that
            // the master sent no byte of the frame itself.
            if (c.syncAnswer != 245) {
                t.peer.Frame(c.syncAnswer);
                silent = t.peer.Silent(300);
                return;
            }
            // echoes through the wire: the flipped one is the master's problem
            auto& l = t.peer.Line();
            // The frame is taken by hand here, with 500 ms for each byte. When the master gives up
            // at the damaged echo, the thread returns soon and without a reply.
            if (l.Read() != 245) return;
            l.Write(245);
            for (int i = 0; i < 7; ++i) {
                const int b = l.Read(500);
                if (b < 0) return;
                l.Write(std::uint8_t(b));
            }
            t.peer.Reply(c.reply1, c.reply2);
        });
        TComError code = 0;
        SendComReply(61, 0, 0, 1, code);
        t.Join();
        // The last case shows that two equal reply copies other than 0 are handed on unchanged as
        // the master's code, while 0 and 1 never reach the caller as such: the difference itself
        // is the error.
        EXPECT_EQ(code, c.expected) << c.script << " " << c.syncAnswer;
        if (c.syncAnswer != 245) { EXPECT_TRUE(silent); }
        if (c.expected == 7) { EXPECT_EQ(ComErrorText(code), "Recfile: Datei nicht anlegbar"); }
        EXPECT_FALSE(LineModes().sendEcho);
        EXPECT_NE(SlaveLastCommandText().find("ComFehler"), std::string::npos);
    }
}

// No answer to the synchronisation byte: code 2 after the 2000 ms wait and
// the receive time-out.
TEST(SlaveFrame, SilentSlaveTimesOut) {
    SlaveLine t("", 20);
    ASSERT_TRUE(t.line.Ok());
    const auto start = Clock::now();
    TComError code = 0;
    SendCommandFrame(22, 0, 0, 0, code);
    const long ms = MsSince(start);
    EXPECT_EQ(code, ceTimeout);
    // The two waits add up to 2000 + 200 = 2200 ms. The lower bound shows that the first one is
    // kept in full, the upper one leaves room for a slow machine.
    EXPECT_GE(ms, 2000);
    EXPECT_LT(ms, 3500);
}

// A slave that dies in the middle of a frame leaves the master with code 2
// within the receive time-out.
TEST(SlaveFrame, PeerKilledMidFrame) {
    SlaveLine t("", 30);
    ASSERT_TRUE(t.line.Ok());
    const int fd = t.peer.Line().Fd();
    // The child works on the same descriptor with plain system calls. The test's process keeps its
    // own copy open, so the child's death does not hang up the line: the master sees silence and
    // must find its own way out.
    const pid_t child = fork();
    if (child == 0) {
        test::LinePeer* unused = nullptr;
        (void)unused;
        unsigned char b;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 3000) > 0 && read(fd, &b, 1) == 1) {
            b = 245;
            (void)!write(fd, &b, 1);
            // One echo, then the child waits in pause() for the kill. The master is left waiting
            // for the echo of the second byte.
            if (poll(&p, 1, 3000) > 0 && read(fd, &b, 1) == 1) (void)!write(fd, &b, 1);
        }
        pause();
        _exit(0);
    }
    std::thread killer([&] {
        // the slave has answered the sync byte and one echo: it dies now
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // SIGKILL cannot be caught, so the child gets no chance to send more. waitpid clears it
        // away, so no dead process is left behind.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    });
    // Gives the child time to reach its poll before the sync byte is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    TComError code = 0;
    const auto start = Clock::now();
    SendCommandFrame(22, 0, 0, 0, code);
    const long ms = MsSince(start);
    killer.join();
    EXPECT_EQ(code, ceTimeout);
    // 150 ms until the kill, 300 ms receive time-out and 500 ms to spare: 950 ms in all.
    EXPECT_LT(ms, 150 + 300 + 500);
}

// The first part shows that code 2 ends the call after one frame although four tries are allowed.
// The second shows that a wrong echo, code 10, uses up all four.
TEST(SlaveFrame, RetryOnlyFromCodeThree) {
    {
        SlaveLine t("", 10);
        ASSERT_TRUE(t.line.Ok());
        const auto before = SlaveCommandCounter().load();
        TComError code = 0;
        SendComReplyRetry(4, 51, 0, 0, 1, code);  // nobody answers: 2, no repeat
        EXPECT_EQ(code, ceTimeout);
        EXPECT_EQ(SlaveCommandCounter().load(), before + 1);
    }
    // Opened only after the block above has closed the first line, since both install their log
    // table in the same place.
    SlaveLine t("", 10);
    ASSERT_TRUE(t.line.Ok());
    int frames = 0;
    t.Run([&] {
        for (int i = 0; i < 4; ++i) {
            auto& l = t.peer.Line();
            if (l.Read(3000) != 245) return;
            l.Write(245);
            const int b = l.Read();
            // Turning the lowest bit makes the echo wrong whatever the byte was: 51 comes back as
            // 50. The slave then waits for 245 again, so the next round works only if the master
            // has dropped the broken frame and starts anew.
            l.Write(std::uint8_t(b ^ 1));  // a wrong echo every time
            ++frames;
        }
    });
    const auto before = SlaveCommandCounter().load();
    TComError code = 0;
    SendComReplyRetry(4, 51, 0, 0, 1, code);
    t.Join();
    EXPECT_EQ(code, ceEcho);
    // Every try counts as a command, not just the call.
    EXPECT_EQ(SlaveCommandCounter().load(), before + 4);
    EXPECT_EQ(frames, 4);
}

// The probe for the block check against every kind of far end: only a
// slave that replies 0 and proves CRC-32 gets it; every other one leaves
// the checksum, no error, and takes the next command as it should.
TEST(SlaveFrame, TheBlockCheckProbeLeavesEveryPeerReady) {
    enum class TAnswer { Unknown, Password, Silent, Knows, AnyCodeNoProof, WrongProof, DamagedReplyThenKnows };
    struct Case {
        const char* name;
        TAnswer answer;
        TBlockCheck check;
        int probes;  // frames of the probe
    };
    const Case cases[] = {
        {"an older slave refuses the unknown code", TAnswer::Unknown, TBlockCheck::Checksum, 1},
        {"a slave waiting for the password refuses it", TAnswer::Password, TBlockCheck::Checksum, 1},
        {"a slave that passes over unknown codes in silence", TAnswer::Silent, TBlockCheck::Checksum, 1},
        {"a slave that knows it proves CRC-32", TAnswer::Knows, TBlockCheck::Crc32, 1},
        {"a slave that takes any code sends no proof", TAnswer::AnyCodeNoProof, TBlockCheck::Checksum, 1},
        {"a wrong proof", TAnswer::WrongProof, TBlockCheck::Checksum, 1},
        {"a damaged reply is asked again", TAnswer::DamagedReplyThenKnows, TBlockCheck::Crc32, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlaveLine t;
        ASSERT_TRUE(t.line.Ok());
        std::vector<test::TPeerFrame> probes;
        bool next = false;
        t.Run([&] {
            for (int k = 0; k < c.probes; ++k) {
                probes.push_back(t.peer.Frame());
                // Where no answer or no proof is sent, the master has to wait out its time-out.
                // Meanwhile the slave already stands in its next Frame, which waits up to 3000 ms
                // for the sync byte.
                switch (c.answer) {
                    case TAnswer::Unknown: t.peer.Reply(14); break;
                    case TAnswer::Password: t.peer.Reply(15); break;
                    case TAnswer::Silent: break;
                    case TAnswer::AnyCodeNoProof: t.peer.Reply(0); break;
                    case TAnswer::WrongProof: t.peer.Reply(0), t.peer.Long(BlockCheckProof() ^ 1); break;
                    case TAnswer::Knows: t.peer.Reply(0), t.peer.Long(BlockCheckProof()); break;
                    case TAnswer::DamagedReplyThenKnows:
                        // Two copies that differ are line damage, not a refusal, so the master
                        // must send the probe again. The second round then answers properly, which
                        // is why this case counts two probes.
                        if (k == 0) t.peer.Reply(0, 14);
                        else t.peer.Reply(0), t.peer.Long(BlockCheckProof());
                        break;
                }
            }
            // the next command finds the slave at its frame
            const test::TPeerFrame f = t.peer.Frame();
            // A byte left over from the probe, on either side, would put this frame or its reply
            // out of step.
            next = f.ok && f.command == 22;
            t.peer.Reply(0);
        });
        LineBlockCheck() = TBlockCheck::Crc32;  // what an earlier peer agreed on does not count
        TComError code = 0;
        NegotiateBlockCheck(code);
        // A refused or unproved probe is a result, not a failure: the caller sees no error and the
        // checksum stays in use.
        EXPECT_EQ(code, ceOk);
        EXPECT_EQ(LineBlockCheck(), c.check);
        SendComReply(22, 0, 0, 0, code);
        t.Join();
        EXPECT_EQ(code, ceOk);
        EXPECT_TRUE(next);
        ASSERT_EQ(probes.size(), std::size_t(c.probes));
        // A repeated probe must be the same frame as the first.
        for (const test::TPeerFrame& f : probes) {
            EXPECT_EQ(f.command, SlaveCommandCode(TSlaveCommand::BlockCheck));
            EXPECT_EQ(f.command2, f.command);
            EXPECT_EQ(f.p1, 1);
            EXPECT_EQ(f.p2, 0);
            EXPECT_EQ(f.p3, 1);
        }
    }
    // The proof is the CRC-32 of the byte values 0 to 255.
    EXPECT_EQ(std::uint32_t(BlockCheckProof()), 0x29058C73u);
    // A dead line: the check stays the checksum, the error is the line's.
    SlaveLine t;
    // Run is never called on this line, so nothing answers the sync byte.
    ASSERT_TRUE(t.line.Ok());
    TComError code = 0;
    NegotiateBlockCheck(code);
    EXPECT_EQ(code, ceTimeout);
    EXPECT_EQ(LineBlockCheck(), TBlockCheck::Checksum);
}

// Both commands have two replies: one to the frame and one after the data. The code the caller
// gets in the end is the second, so the password is refused with 15 although its frame was
// accepted with 0.
TEST(SlaveFrame, ExecCommandSendsValueAndPassword) {
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    SetComText(CurrentComParam().modem.password, "geheim");
    std::vector<std::uint8_t> value;
    std::string password;
    t.Run([&] {
        auto f = t.peer.Frame();
        t.peer.Reply(0);
        value = t.peer.Line().ReadN(6);
        t.peer.Reply(0);
        f = t.peer.Frame();
        t.peer.Reply(0);
        password = t.peer.ReadString();
        t.peer.Reply(15);  // refused
    });
    TComError code = 0;
    const TReal6 v = TReal6::From(2.5L);
    ExecCommand(21, 1, 4, code, v);
    EXPECT_EQ(code, 0);
    ExecCommand(32, 0, 0, code);
    t.Join();
    EXPECT_EQ(code, 15);
    // The value travels as the six bytes it has in memory, so the raw image is compared and not
    // the number.
    std::uint8_t raw[6];
    std::memcpy(raw, &v, 6);
    EXPECT_EQ(value, std::vector<std::uint8_t>(raw, raw + 6));
    EXPECT_EQ(password, "geheim");
    // The password goes over the line but must not appear in the log.
    EXPECT_EQ(t.LogText().find("geheim"), std::string::npos);
    // The busy count has to come back to 0 after the refused command too, not only after a good
    // one.
    EXPECT_EQ(SlaveComBusy().load(), 0);
}

TEST(SlaveOperations, ProgramNameTimeAndPhone) {
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    std::string sentName, phone;
    std::vector<std::uint8_t> time;
    t.Run([&] {
        auto f = t.peer.Frame();  // 58: no reply before the name
        sentName = t.peer.ReadString();
        t.peer.Reply(0);
        f = t.peer.Frame();  // 61
        t.peer.Reply(0);
        t.peer.String("C:\\OSTREL\\P.EXE");
        f = t.peer.Frame();  // 66
        t.peer.Reply(0);
        phone = t.peer.ReadString();
        f = t.peer.Frame();  // 69
        t.peer.Reply(0);
        time = t.peer.Line().ReadN(16);
        f = t.peer.Frame();  // 68
        t.peer.Reply(0);
        t.peer.Long(1261219);
        t.peer.Long(3600);
        // The frame is echoed but no reply follows, so the master's last call runs into its
        // time-out.
        f = t.peer.Frame();  // 61 fails: the slave is gone
    });
    TComError code = 0;
    SetSlavedateiname("C:\\OSTREL\\NEU.EXE", code);
    EXPECT_EQ(code, 0);
    std::string name;
    GetSlavedateiname(name, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(name, "C:\\OSTREL\\P.EXE");
    SetNotfalltelefonnr("0711123", code);
    EXPECT_EQ(code, 0);
    Sendslavetime(1261219, 43200, code);
    EXPECT_EQ(code, 0);
    std::int32_t d = 1, s = 1;
    Recslavetime(d, s, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(d, 1261219);
    EXPECT_EQ(s, 3600);
    GetSlavedateiname(name, code);
    t.Join();
    EXPECT_NE(code, 0);
    EXPECT_EQ(name, "??");
    EXPECT_EQ(sentName, "C:\\OSTREL\\NEU.EXE");
    EXPECT_EQ(phone, "0711123");
    // Each value is sent twice, low byte first, the first argument before the second: 4 + 4 + 4 +
    // 4 = 16 bytes. 43200 is 0xA8C0 and so goes as C0 A8 00 00.
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < 2; ++i)
        for (auto b : test::LeBytes(1261219, 4)) expected.push_back(b);
    for (int i = 0; i < 2; ++i)
        for (auto b : test::LeBytes(43200, 4)) expected.push_back(b);
    EXPECT_EQ(time, expected);
}

// The two counts mean different things. For command 20 a count n stands for n + 1 values from
// index 0, so 0 still brings one. For command 23 it is the number of values itself, stored from
// index 1.
TEST(SlaveOperations, MonitorAndComVarValues) {
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    t.Run([&] {
        auto f = t.peer.Frame();  // 20 with count 0: one value
        t.peer.Reply(0);
        t.peer.WordTwice(0);
        t.peer.Real(TReal6::From(7.0L));
        f = t.peer.Frame();  // 23: three instead of two
        t.peer.Reply(0);
        t.peer.WordTwice(3);
        for (int i = 1; i <= 3; ++i) t.peer.Real(TReal6::From(Extended(i)));
    });
    TComError code = 0;
    TSlaveMonitorValues mon{};
    int received = 0;
    ReadSlaveMonitorDaten(0, mon, received, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(mon[0].ToExtended(), 7.0L);
    TSlaveComVarValues vars{};
    ReadSlaveComvarDaten(2, vars, received, code);
    t.Join();
    // Two were asked for and three came. All three are taken off the line and stored, and the code
    // only reports the difference; leaving one unread would upset the next command.
    EXPECT_EQ(code, ceCountDiffers);
    EXPECT_EQ(received, 3);
    EXPECT_EQ(vars[3].ToExtended(), 3.0L);
}

// Counts and lengths from the slave are checked against their tables: too
// many refuse with code 6 and nothing is stored.
TEST(SlaveOperations, CountsBeyondTheTablesAreRefused) {
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    t.Run([&] {
        auto f = t.peer.Frame();  // 20: 21 variables (22 values)
        t.peer.Reply(0);
        // No values follow the count, so the master must refuse on the count alone. If it tried to
        // read them, it would end with a time-out instead of ceDataSize.
        t.peer.WordTwice(21);
        f = t.peer.Frame();  // 23: 401
        t.peer.Reply(0);
        t.peer.WordTwice(401);
        f = t.peer.Frame();  // 34: 11 records for a block of 10
        t.peer.Reply(0);
        t.peer.Word(11);
    });
    TComError code = 0;
    TSlaveMonitorValues mon{};
    // A marker in the table: it must still be 5 after the refusal.
    mon[5] = TReal6::From(5.0L);
    int received = -1;
    ReadSlaveMonitorDaten(20, mon, received, code);
    EXPECT_EQ(code, ceDataSize);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(mon[5].ToExtended(), 5.0L);
    TSlaveComVarValues vars{};
    ReadSlaveComvarDaten(2, vars, received, code);
    EXPECT_EQ(code, ceDataSize);
    EXPECT_EQ(received, 0);
    int written = 0, count = -1;
    // The writer counts its calls and returns true to go on; it must not be called at all here.
    ReadSlaveDatensaetze(1, 0, kSlaveRecordBlock, 3, code,
                         [&](const TReal6*, int) { return ++written, true; }, count);
    t.Join();
    EXPECT_EQ(code, ceDataSize);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(count, 0);
}

TEST(SlaveOperations, RecordsCountAndInfo) {
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    test::TPeerFrame info;
    t.Run([&] {
        auto f = t.peer.Frame();  // 43
        t.peer.Reply(0);
        t.peer.LongTwice(1234);
        info = t.peer.Frame();  // 50
        t.peer.Reply(0);
        t.peer.LongTwice(17);
        t.peer.LongTwice(1234);
        f = t.peer.Frame();  // 34: two records of 2 columns
        t.peer.Reply(0);
        t.peer.Word(2);
        // A record of 2 columns takes 3 reals, one more than its columns, so two records are 6
        // reals.
        for (int i = 0; i < 6; ++i) t.peer.Real(TReal6::From(Extended(i)));
        f = t.peer.Frame();  // 34: the second record breaks off
        t.peer.Reply(0);
        t.peer.Word(2);
        // Four reals are one whole record and a third of the next. The writer must not get even
        // the whole one, because a block is handed on only when it is complete.
        for (int i = 0; i < 4; ++i) t.peer.Real(TReal6::From(Extended(i)));
    });
    TComError code = 0;
    std::int32_t n = 0, first = 0, slaveCount = 0;
    ReadSlaveDatensatzCount(2, n, code);
    EXPECT_EQ(n, 1234);
    // The 32-bit number is split over the two word parameters, high half first: 0x1234 in p1 and
    // 0x5678 in p2. The 3 goes into p3.
    ReadSlaveMessdateiInfo(3, 0x12345678, first, slaveCount, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(first, 17);
    EXPECT_EQ(slaveCount, 1234);
    std::vector<double> rows;
    int count = 0;
    const auto writer = [&](const TReal6* row, int cells) {
        for (int i = 0; i < cells; ++i) rows.push_back(double(row[i].ToExtended()));
        return true;
    };
    ReadSlaveDatensaetze(1, 0x10005, kSlaveRecordBlock, 2, code, writer, count);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rows, (std::vector<double>{0, 1, 2, 3, 4, 5}));
    ReadSlaveDatensaetze(1, 0, kSlaveRecordBlock, 2, code, writer, count);
    t.Join();
    EXPECT_EQ(code, ceTimeout);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rows.size(), 6u);  // nothing of the broken block
    EXPECT_EQ(info.p1, 0x1234);
    EXPECT_EQ(info.p2, 0x5678);
    EXPECT_EQ(info.p3, 3);
}

TEST(SlaveOperations, CheckSlaveFile) {
    const std::string local = TempPath("check.bin");
    WriteAll(local, {1, 2, 3});
    std::int32_t size = 0, sum = 0;
    // The real size, 3, and checksum of the local file are what the slave's made-up answers are
    // measured against.
    FileChecksum(local, size, sum);
    struct Case {
        std::int32_t slaveSize, slaveSum;
        bool cut;
        int result;
    };
    // The results are 1 for a slave size of 0, 2 for another size, 3 for another checksum and 0
    // for equal files. A line error gives its code plus 4: the cut answer is a time-out, 2 + 4 =
    // 6.
    for (const Case c : {Case{0, 0, false, 1}, Case{4, sum, false, 2}, Case{3, sum + 1, false, 3},
                         Case{3, sum, false, 0}, Case{3, 0, true, 6}}) {
        SlaveLine t;
        ASSERT_TRUE(t.line.Ok());
        std::string name;
        t.Run([&] {
            t.peer.Frame();
            name = t.peer.ReadString();
            t.peer.Reply(0);
            t.peer.Long(c.slaveSize);
            if (!c.cut) t.peer.Long(c.slaveSum);
        });
        TComError code = 0;
        int result = -1;
        CheckSlaveFile(local, "C:\\P\\X.PRZ", code, result);
        t.Join();
        EXPECT_EQ(result, c.result) << c.slaveSize;
        EXPECT_EQ(name, "C:\\P\\X.PRZ");
    }
    // the long wait for the slave's answer ends with the user's cancel
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    t.Run([&] {
        t.peer.Frame();
        t.peer.ReadString();
        t.peer.Reply(0);
    });
    // The slave replies but never sends size and checksum, so only this request, 300 ms later,
    // ends the wait early.
    std::thread cancel([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        LineAbortRequest() = true;
    });
    TComError code = 0;
    int result = -1;
    const auto start = Clock::now();
    CheckSlaveFile(local, "X", code, result);
    cancel.join();
    t.Join();
    // Nothing shown here clears the request by itself, and it is shared by all lines, so it is
    // taken back before the next test uses one.
    LineAbortRequest() = false;
    EXPECT_EQ(code, ceAbort);
    EXPECT_EQ(result, ceAbort + 4);
    EXPECT_LT(MsSince(start), 2000);
    std::remove(local.c_str());
}

// A hostile slave may answer the directory command with a listing of any
// length: one longer than 255 entries can be is refused at the first block
// beyond the limit, the sender is stopped, and the listing of the last read
// stays as it was.
TEST(SlaveOperations, AnOverlongDirectoryListingIsRefusedAndNotStored) {
    const std::string folder = TempPath("dirlong");
    std::filesystem::create_directories(folder);
    const std::string listFile = folder + "/" + kSlaveDirListFile;
    WriteAll(listFile, {'a', 'l', 't'});
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    test::SlavePeer::TSendOutcome outcome = test::SlavePeer::TSendOutcome::Done;
    t.Run([&] {
        t.peer.AnswerProbe(false);
        t.peer.Frame();
        t.peer.Reply(0);
        t.peer.ReadString();
        // 255 is the most a single byte can announce, so the count passes and it is the length of
        // the listing that has to be refused.
        t.peer.Byte(255);
        // The 5000 bytes too many are five blocks of 1000, so there is more to come when the
        // refusal stops the sender. Rejected means it got a check that did not match its block.
        outcome = t.peer.SendFileFast(std::vector<std::uint8_t>(kSlaveDirListMaxBytes + 5000, 'x'));
    });
    TComError code = 0;
    int count = -1, lines = -1;
    std::vector<std::string> table{"alt"};
    ReadSlaveDirectory("C:\\*.*", count, lines, table, code, folder);
    t.Join();
    EXPECT_EQ(code, ceDataTooLarge);
    EXPECT_EQ(outcome, test::SlavePeer::TSendOutcome::Rejected);  // stopped at the first block too many
    EXPECT_EQ(lines, 0);
    // The caller's table is emptied although the stored listing file is kept.
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(ReadAll(listFile), (std::vector<std::uint8_t>{'a', 'l', 't'}));
}

TEST(SlaveOperations, DirectoryAndDownload) {
    const std::string folder = TempPath("dir");
    std::filesystem::create_directories(folder);
    {
        SlaveLine t;
        ASSERT_TRUE(t.line.Ok());
        std::string mask;
        std::string listing;
        // Every entry has at least 5 + 1 + 90 = 96 characters and there are 120 of them, so both
        // limits of the table are passed: 80 characters a line and 100 lines.
        for (int i = 1; i <= 120; ++i) listing += "DATEI" + std::to_string(i) + std::string(90, 'x') + "\r\n";
        test::TPeerFrame probes[2];
        t.Run([&] {
            probes[0] = t.peer.AnswerProbe(false);  // an older slave first
            t.peer.Frame();
            t.peer.Reply(0);
            mask = t.peer.ReadString();
            t.peer.Byte(0);  // no entries: no file follows
            probes[1] = t.peer.AnswerProbe(true);  // then one that knows CRC-32
            t.peer.Frame();
            t.peer.Reply(0);
            t.peer.ReadString();
            t.peer.Byte(120);
            t.peer.SendFileFast(std::vector<std::uint8_t>(listing.begin(), listing.end()));
        });
        TComError code = 0;
        int count = -1, lines = -1;
        std::vector<std::string> table{"alt"};
        ReadSlaveDirectory("C:\\*.*", count, lines, table, code, folder);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(lines, 0);
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(mask, "C:\\*.*");
        // The check is agreed anew on each read: the first slave refuses the probe and leaves the
        // checksum, the second proves CRC-32 on the same line.
        EXPECT_EQ(LineBlockCheck(), TBlockCheck::Checksum);
        ReadSlaveDirectory("C:\\*.*", count, lines, table, code, folder);
        t.Join();
        EXPECT_EQ(LineBlockCheck(), TBlockCheck::Crc32);
        for (const test::TPeerFrame& probe : probes) {
            EXPECT_EQ(probe.command, SlaveCommandCode(TSlaveCommand::BlockCheck));
            EXPECT_EQ(probe.p1, 1);
        }
        EXPECT_EQ(code, 0);
        EXPECT_EQ(count, 120);
        // count is what the slave announced, lines is what the table took. The last line kept is
        // the hundredth entry.
        EXPECT_EQ(lines, 100);
        ASSERT_EQ(table.size(), 100u);
        EXPECT_EQ(table[0].size(), 80u);
        EXPECT_EQ(table[99].substr(0, 8), "DATEI100");
    }
    // a download that breaks off leaves the local file as it was
    const std::string local = folder + "/proto.txt";
    WriteAll(local, {'a', 'l', 't'});
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    t.Run([&] {
        t.peer.AnswerProbe(false);
        t.peer.Frame();
        t.peer.Reply(0);
        t.peer.ReadString();
        // A 0 from the master says that it is ready to receive; another value would be a refusal,
        // and then no block may be sent.
        if (t.peer.Line().Read() != 0) return;
        // Announces 500 bytes, takes the echo of both length bytes and sends only 100, so the
        // master waits in vain for 400.
        t.peer.Word(500);
        t.peer.Line().ReadN(2);
        t.peer.Line().Write(std::vector<std::uint8_t>(100, 'n'));  // and then nothing
    });
    TComError code = 0;
    DownloadSlaveFile(local, "C:\\CTLPROTO.TXT", code);
    t.Join();
    EXPECT_EQ(code, ceTimeout);
    EXPECT_EQ(ReadAll(local), (std::vector<std::uint8_t>{'a', 'l', 't'}));
    // The temporary file beside the target must be gone as well, not just the target unchanged.
    EXPECT_FALSE(std::filesystem::exists(local + ".part~"));
    std::filesystem::remove_all(folder);
}

// A file size limit for this process while it lives: writes beyond it fail
// (EFBIG; the signal the limit raises is ignored meanwhile).
class FileSizeLimit {
  public:
    // Only the soft limit is lowered, so the destructor may raise it again without special rights.
    // The signal is ignored first, because by default it would end the process at the first write
    // beyond the limit.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler, so the low limit is never in force with the old
    // handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would put back the limit and the handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

TEST(SlaveOperations, DownloadThatCannotBeStoredKeepsTheOldFile) {
    using Outcome = SlavePeer::TSendOutcome;
    const std::string folder = TempPath("store");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> old{'a', 'l', 't', 'e', ' ', 'D', 'a', 't', 'e', 'i'};
    std::vector<std::uint8_t> data(20000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i * 7 + 3);
    struct Case {
        const char* name;
        rlim_t limit;
        const char* target;  // in the folder
        Outcome slaveSees;
    };
    // The later a write fails, the less the slave learns. A missing folder is refused before the
    // first block and a failed write spoils the answer to a block. A limit of 19999 for 20000
    // bytes shows only at the close, when the slave has already finished with Done; the master
    // must report the error all the same.
    const Case cases[] = {
        {"no byte can be written", 0, "proto.txt", Outcome::Rejected},
        {"the writes stop within the file", 8192, "proto.txt", Outcome::Rejected},
        {"the last byte fails when the file is closed", 19999, "proto.txt", Outcome::Done},
        {"the folder is missing", RLIM_INFINITY, "fehlt/proto.txt", Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string local = folder + "/" + c.target;
        // False only for the target in the missing folder; there is no old file to keep there, and
        // none may appear.
        const bool hasOld = std::filesystem::exists(std::filesystem::path(local).parent_path());
        if (hasOld) WriteAll(local, old);
        SlaveLine t;
        ASSERT_TRUE(t.line.Ok());
        Outcome outcome = Outcome::Broken;
        t.Run([&] {
            t.peer.AnswerProbe(true);
            t.peer.Frame();
            t.peer.Reply(0);
            t.peer.ReadString();
            outcome = t.peer.SendFileFast(data);
        });
        TComError code = ceOk;
        const auto start = Clock::now();
        {
            // The limit holds for every file the process writes, so it covers just the download.
            // The old file is written before it: with a limit of 0 even its 10 bytes would fail.
            FileSizeLimit limit(c.limit);
            DownloadSlaveFile(local, "C:\\DATEN.BIN", code);
        }
        t.Join();
        EXPECT_EQ(code, ceRecFileNotCreated);
        EXPECT_EQ(outcome, c.slaveSees);
        EXPECT_LT(MsSince(start), 5000);
        if (hasOld) {
            EXPECT_EQ(ReadAll(local), old);
        } else {
            EXPECT_FALSE(std::filesystem::exists(local));
        }
        // nothing but the old file is left in the folder
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // The cases share the folder, so the old file is there in the last one too. Folders are
        // listed as well, so a newly made "fehlt" would show here.
        EXPECT_EQ(names, std::vector<std::string>{"proto.txt"});
    }
    std::filesystem::remove_all(folder);
}

// No frame is taken here: the call under test only receives. Records count as a whole, so the good
// first one is dropped together with the bad second one.
TEST(SlaveOperations, MonitorRecordsAreCheckedWhole) {
    SlaveLine t;
    ASSERT_TRUE(t.line.Ok());
    t.Run([&] {
        t.peer.Word(2);
        t.peer.WordTwice(3);
        t.peer.Line().Write({'a', 'b', 'c'});
        // A count of 1 brings two values, as with command 20.
        t.peer.WordTwice(1);
        t.peer.Real(TReal6::From(1.0L));
        t.peer.Real(TReal6::From(2.0L));
        t.peer.WordTwice(40);  // a text beyond its record
    });
    TComError code = 0;
    // Preset so that the check at the end can tell that a failed call leaves the caller's index
    // alone.
    std::uint16_t index = 5;
    std::vector<TSlaveMonitorRecord> records;
    ReceiveMonitorRecords(code, index, records);
    t.Join();
    EXPECT_EQ(code, ceDataSize);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(index, 5);
}

}  // namespace
}  // namespace valdoran
