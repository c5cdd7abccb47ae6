/*
 * Drives the send and receive calls of the line protocol against a peer at the other end of a
 * paced wire, whose script can flip, drop or silence bytes. Tests with a hand-played peer build a
 * PacedLine first and check Ok(), then call the protocol on the current port. The outcome is left
 * in a TComError that starts at 0. Where a call waits for echoes or checksums, the peer runs in a
 * thread of its own, joined before its results are read. One test forks a child instead, so that
 * the fast sender meets the fast receiver.
 */
#include "comm/protocol/line_protocol.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "comm/port/serial_port.h"
#include "comm/support/line_peer.h"

namespace valdoran {
namespace {

using test::PacedLine;
using Clock = std::chrono::steady_clock;

// Gives the low n bytes of v, lowest first, as numbers stand on the wire: Le(0xBEEF, 2) is EF BE.
// A negative long is passed as its 32-bit pattern, so -2 is FE FF FF FF. n must not exceed 8.
std::vector<std::uint8_t> Le(std::uint64_t v, int n) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < n; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    return out;
}

std::string TempPath(const std::string& name) {
    // the parallel test processes each have their own files
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
}

// The factor 7 is odd, so the low byte runs through all 256 values before it repeats; a lost or
// shifted byte shows up in the comparison.
std::vector<std::uint8_t> Pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t(i * 7 + 3);
    return v;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LineProtocol, ChecksumIsPositionWeighted) {
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    // The weights are the positions counted from 1, and each product is cut to its low byte: 97*1
    // = 97, 98*2 = 196 and 99*3 = 297, which leaves 41, together 334. The uncut products would add
    // up to 590.
    EXPECT_EQ(BlockChecksum(abc, 3), 334);
    const std::string path = TempPath("abc.txt");
    WriteFile(path, {'a', 'b', 'c'});
    std::int32_t size = 0, sum = 0;
    FileChecksum(path, size, sum);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(sum, 334);
    FileChecksum(TempPath("missing.none"), size, sum);
    EXPECT_EQ(size + sum, 0);
    std::remove(path.c_str());
}

class PacedKinds : public ::testing::TestWithParam<long> {};

// Every data kind crosses the paced wire in both directions.
TEST_P(PacedKinds, EveryDataKindPasses) {
    PacedLine line(GetParam());
    ASSERT_TRUE(line.Ok());
    auto& peer = line.Peer();
    TComError code = 0;
    const std::uint8_t bytes[] = {0, 1, 245, 255};
    SendBytes(4, bytes, code);
    SendWord(0xBEEF, code);
    SendLong(-2, code);
    const TReal6 real = TReal6::From(3.25L);
    SendReal(real, code);
    SendString("Hallo", code);
    SendString("", code);
    ASSERT_EQ(code, 0);
    // The same 23 bytes serve both directions: 4 raw, 2 for the word, 4 for the long, 6 for the
    // real, 6 for the string with its length byte and 1 for the empty string.
    std::vector<std::uint8_t> expected = {0, 1, 245, 255};
    for (auto b : Le(0xBEEF, 2)) expected.push_back(b);
    for (auto b : Le(0xFFFFFFFE, 4)) expected.push_back(b);
    std::uint8_t realBytes[6];
    std::memcpy(realBytes, &real, 6);
    expected.insert(expected.end(), realBytes, realBytes + 6);
    expected.push_back(5);
    for (char c : std::string("Hallo")) expected.push_back(std::uint8_t(c));
    expected.push_back(0);  // the empty string is one byte
    EXPECT_EQ(peer.ReadN(expected.size()), expected);

    peer.Write(expected);
    std::uint8_t got[4] = {};
    std::uint16_t w = 0;
    std::int32_t l = 0;
    TReal6 r;
    // empty starts as "x" so that the later check proves the receive replaced it.
    std::string s, empty = "x";
    ReceiveBytes(4, got, code);
    ReceiveWord(w, code);
    ReceiveLong(l, code);
    ReceiveReal(r, code);
    ReceiveString(s, code);
    ReceiveString(empty, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(std::memcmp(got, bytes, 4), 0);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(l, -2);
    EXPECT_TRUE(SameBytes(r, real));
    EXPECT_EQ(s, "Hallo");
    EXPECT_EQ(empty, "");

    // echo-checked values: the peer returns each byte
    std::thread echo([&] {
        // Six echoes are needed, two for the word and four for the long. They come from a second
        // thread because the sending calls wait for them.
        for (int i = 0; i < 6; ++i) {
            const int c = peer.Read();
            if (c >= 0) peer.Write(std::uint8_t(c));
        }
    });
    SendWordEcho(0x1234, code);
    SendLongEcho(0x01020304, code);
    echo.join();
    EXPECT_EQ(code, 0);

    // doubled values
    peer.Write(Le(77, 2));
    peer.Write(Le(77, 2));
    ReceiveWordTwice(w, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(w, 77);
    SendLongTwice(99, code);
    EXPECT_EQ(peer.ReadN(8), [] { auto v = Le(99, 4); auto v2 = v; v.insert(v.end(), v2.begin(), v2.end()); return v; }());
    const std::uint8_t arr[] = {9, 8, 7};
    SendArray(3, arr, code);
    // The length goes out as a doubled word, 3 0 and 3 0, and the elements follow once.
    EXPECT_EQ(peer.ReadN(7), (std::vector<std::uint8_t>{3, 0, 3, 0, 9, 8, 7}));
}

// A file goes out fast and comes back fast through the peer's side of
// the block transfer.
TEST_P(PacedKinds, FilesPassFastInBothDirections) {
    // 300 hundredths give a time-out of 3 s. The sender waits for the checksum of a block that
    // first has to cross the wire, so a time-out under that crossing time could end the transfer.
    PacedLine line(GetParam(), "", 7, 300);  // a block of 1000 bytes takes 1.04 s at 9600 baud
    ASSERT_TRUE(line.Ok());
    auto& peer = line.Peer();
    const auto data = Pattern(1300);
    const std::string src = TempPath("fast_src.bin"), dst = TempPath("fast_dst.bin");
    WriteFile(src, data);
    std::vector<std::uint8_t> received;
    std::thread receiver([&] {  // the slave's receiver: ready, echoed lengths, checksums
        peer.Write(0);
        for (;;) {
            auto len = peer.ReadN(1);
            if (len.empty()) return;
            peer.Write(len[0]);
            auto hi = peer.ReadN(1);
            if (hi.empty()) return;
            peer.Write(hi[0]);
            const std::size_t n = len[0] | (hi[0] << 8);
            // A length of 0 is echoed like the others and ends the transfer without a checksum.
            if (n == 0) return;
            auto block = peer.ReadN(n);
            received.insert(received.end(), block.begin(), block.end());
            peer.Write(Le(std::uint32_t(BlockChecksum(block.data(), block.size())), 4));
        }
    });
    TFileBlockBuffer buffer;
    TComError code = 0;
    SendFileFast(src, buffer, code);
    receiver.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(received, data);

    std::thread sender([&] {  // the slave's sender
        if (peer.Read() != 0) return;
        for (std::size_t at = 0;; at += 1000) {
            // at runs 0, 1000, 2000 and n becomes 1000, 300, 0. The inner min stops the unsigned
            // difference from wrapping when at has passed 1300.
            const std::size_t n = std::min<std::size_t>(1000, data.size() - std::min(at, data.size()));
            for (auto b : Le(n, 2)) {
                peer.Write(b);
                peer.Read();  // the echo
            }
            if (n == 0) return;
            peer.Write(std::vector<std::uint8_t>(data.begin() + long(at), data.begin() + long(at + n)));
            // The receiver answers a block with four checksum bytes; they are taken off the line
            // so that the next Read gets the echo of a length byte.
            peer.ReadN(4);
        }
    });
    std::uint32_t total = 0;
    ReceiveFileFast(dst, buffer, total, code);
    sender.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(total, data.size());
    EXPECT_EQ(ReadFile(dst), data);
    std::remove(src.c_str());
    std::remove(dst.c_str());
}

INSTANTIATE_TEST_SUITE_P(Baud, PacedKinds, ::testing::Values(9600L, 115200L));

TEST(LineProtocolFaults, EchoErrorDoubleSendMismatchAndTimeout) {
    struct Case {
        const char* script;
        int expected;
    };
    // A flipped echo gives 10; a lost echo gives 2.
    for (const Case c : {Case{"flip ba 1 01", ceEcho}, Case{"drop ba 1", ceTimeout}}) {
        // The echo travels in direction ba. With mask 01 on its first byte, 0x42 comes back as
        // 0x43; dropped, it leaves the sender waiting for 20 hundredths, 200 ms.
        PacedLine line(115200, c.script, 7, 20);
        ASSERT_TRUE(line.Ok());
        std::thread echo([&] {
            const int b = line.Peer().Read();
            if (b >= 0) line.Peer().Write(std::uint8_t(b));
        });
        TComError code = 0;
        SendByteEcho(0x42, code);
        echo.join();
        EXPECT_EQ(code, c.expected) << c.script;
    }
    PacedLine line(115200, "", 7, 20);
    ASSERT_TRUE(line.Ok());
    line.Peer().Write({1, 0, 2, 0});
    std::uint16_t w = 0;
    TComError code = 0;
    ReceiveWordTwice(w, code);
    EXPECT_EQ(code, ceWordRepeat);
    line.Peer().Write(Le(5, 4));
    line.Peer().Write(Le(6, 4));
    std::int32_t l = 1234;
    // Without the reset the ceWordRepeat from the word would still stand here and the next check
    // would prove nothing.
    code = 0;
    ReceiveLongTwice(l, code);
    EXPECT_EQ(code, ceWordRepeat);
    EXPECT_EQ(l, 1234);  // left as it was
}

// A dead peer: time-out 2 after the set time-out, the thread asleep.
TEST(LineProtocolFaults, DeadPeerTimesOutWithoutBurningTime) {
    PacedLine line(9600, "dead ab 1", 7, 50);
    ASSERT_TRUE(line.Ok());
    // CPU time of this thread, next to the elapsed time: a receive that polled in a tight loop
    // would use about 500 ms of it, one that sleeps stays far under the limit of 50.
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    const auto t0 = Clock::now();
    std::uint8_t b = 0;
    TComError code = 0;
    ReceiveByte(b, code);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    EXPECT_EQ(code, ceTimeout);
    EXPECT_GE(ms, 490);
    EXPECT_LT(ms, 900);
    const double cpuMs = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
    EXPECT_LT(cpuMs, 50.0);
    // a code already set: nothing is received
    code = ceEcho;
    // The peer is still dead, so a receive that ran would end in ceTimeout; the first error is
    // kept instead.
    ReceiveByte(b, code);
    EXPECT_EQ(code, ceEcho);
}

TEST(LineProtocolFaults, PacingHoldsTheLineRate) {
    PacedLine line(9600);
    ASSERT_TRUE(line.Ok());
    const auto data = Pattern(192);  // 200 ms at 960 bytes a second
    TComError code = 0;
    const auto t0 = Clock::now();
    SendBytes(data.size(), data.data(), code);
    const auto got = line.Peer().ReadN(data.size());
    // Taken after the peer has the last byte, so the time covers the crossing of the wire and not
    // just the send call.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    EXPECT_EQ(got, data);
    EXPECT_GE(ms, 190);
}

TEST(LineProtocolFaults, FastReceiverRefusesOverlongBlockAndDeletesTheFile) {
    PacedLine line(115200);
    ASSERT_TRUE(line.Ok());
    const std::string dst = TempPath("overlong.bin");
    std::thread sender([&] {
        line.Peer().Read();  // ready
        // 1001 is one byte over the block size of 1000. The refusal rests on the length alone, as
        // no data follows it.
        for (auto b : Le(1001, 2)) {
            line.Peer().Write(b);
            line.Peer().Read();
        }
    });
    TFileBlockBuffer buffer;
    std::uint32_t total = 0;
    TComError code = 0;
    ReceiveFileFast(dst, buffer, total, code);
    sender.join();
    EXPECT_EQ(code, ceBlockTooLong);
    EXPECT_FALSE(std::filesystem::exists(dst));
}

// The echo-handshake transfer waits for the echo of its last byte too.
TEST(LineProtocolFaults, HandshakeTransferChecksTheLastEcho) {
    const std::string src = TempPath("hs.bin");
    WriteFile(src, {10, 20, 30});
    // The second round withholds the last echo. The slave then has the whole file, yet the
    // transfer must not report success.
    for (bool echoLast : {true, false}) {
        PacedLine line(115200, "", 7, 20);
        ASSERT_TRUE(line.Ok());
        auto& peer = line.Peer();
        std::thread slave([&] {
            peer.Write(1);  // start
            for (int i = 0; i < 4; ++i) {  // the echoed length
                const int c = peer.Read();
                peer.Write(std::uint8_t(c));
            }
            peer.Write(0);  // ready for the first byte
            for (int i = 0; i < 3; ++i) {
                const int c = peer.Read();
                if (i < 2 || echoLast) peer.Write(std::uint8_t(c));
            }
        });
        TComError code = 0;
        SendFileHandshake(1000, src, false, code);
        slave.join();
        EXPECT_EQ(code, echoLast ? ceOk : ceTimeout);
    }
    TComError code = 0;
    SendFileHandshake(1000, TempPath("none.bin"), false, code);
    EXPECT_EQ(code, ceSendFileMissing);
    std::remove(src.c_str());
}

// Both ends ours (the receiver in a child process with its own port): a bit
// flipped at block position 128 passes the position-weighted checksum
// unseen, CRC-32 catches it.
TEST(LineProtocolFaults, Crc32CatchesWhatTheChecksumMisses) {
    const std::uint8_t abc[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // 0xCBF43926 is the standard check value of CRC-32 for the digits 1 to 9, so a wrong
    // polynomial or bit order would show here.
    EXPECT_EQ(std::uint32_t(BlockCrc32(abc, 9)), 0xCBF43926u);
    const auto data = Pattern(500);
    const std::string src = TempPath("crc_src.bin"), dst = TempPath("crc_dst.bin");
    WriteFile(src, data);
    for (const TBlockCheck check : {TBlockCheck::Checksum, TBlockCheck::Crc32}) {
        // wire bytes from us: 2 length bytes, then the data; byte 128 of the block is number 130
        test::PeerProcess wire(test::PeerProgram("comm_paced_wire"), {"115200", "flip ab 130 02"});
        SetComDevicePath(7, wire.Word(0));
        SetComDevicePath(8, wire.Word(1));
        // A file of the round before could otherwise be taken for this round's result.
        std::remove(dst.c_str());
        const pid_t child = fork();
        // The child leaves through _exit, which runs neither destructors nor exit handlers, so the
        // wire process and the test framework stay with the parent. Its exit status is the receive
        // code, or 99 if the port did not open.
        if (child == 0) {
            TComParamRec& rec = CurrentComParam();
            DefaultComParam(8, 115200, 8, 0, 0, 1000, 1000, 100, rec);
            TComDcb dcb;
            if (!OpenComPort(rec, dcb)) _exit(99);
            LineBlockCheck() = check;
            TFileBlockBuffer buffer;
            std::uint32_t total = 0;
            TComError code = 0;
            ReceiveFileFast(dst, buffer, total, code);
            _exit(code);
        }
        TComParamRec& rec = CurrentComParam();
        CloseComPort(rec);
        DefaultComParam(7, 115200, 8, 0, 0, 1000, 1000, 100, rec);
        TComDcb dcb;
        ASSERT_TRUE(OpenComPort(rec, dcb));
        // Set after the CloseComPort above, because a close puts the check back to Checksum. Both
        // ends must agree, so the child sets the same value.
        LineBlockCheck() = check;
        TFileBlockBuffer buffer;
        TComError code = 0;
        SendFileFast(src, buffer, code);
        int status = 0;
        // The child must have ended before its file is read below.
        waitpid(child, &status, 0);
        CloseComPort(rec);
        EXPECT_EQ(LineBlockCheck(), TBlockCheck::Checksum);  // closing the port ends the agreement
        if (check == TBlockCheck::Checksum) {
            // Position 128 holds 127*7+3, low byte 124, and the flip makes it 126. 124*128 and
            // 126*128 are both multiples of 256, so the low byte of the product is 0 either way
            // and the sum does not change.
            EXPECT_EQ(code, ceOk);  // the fault: the damaged block passes
            EXPECT_NE(ReadFile(dst), data);
        } else {
            EXPECT_EQ(code, ceChecksum);
        }
    }
    std::remove(src.c_str());
    std::remove(dst.c_str());
}

TEST(LineProtocolFaults, SendOnAClosedPortSaysSo) {
    CloseComPort(CurrentComParam());
    TComError code = 0;
    SendByteRaw(1, code);
    EXPECT_EQ(code, cePortNotFree);
}

}  // namespace
}  // namespace valdoran
