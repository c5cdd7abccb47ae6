// The line protocol on a paced wire at 115200 baud against the line's raw
// rate, in the same run: a file of 20000 bytes through the fast block
// transfer (echoed lengths, a checksum per block of 1000 bytes) to a
// receiver on the wire's far end, against the same bytes sent raw; and the
// round trip of one status exchange (the sync byte 245 echoed, a command
// byte sent twice, a 4-byte reply). Prints bytes per second of both, their
// ratio, the exchange's median and worst round trip, and the processor time
// a 10 s wait for a dead peer takes.
//
//   bench_line_bench [path of the paced wire program]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/support/line_peer.h"

using namespace valdoran;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); }

}  // namespace

int main(int argc, char** argv) {
    const std::string wireProgram = argc > 1 ? argv[1] : test::PeerProgram("bench_paced_wire");
    constexpr long kBaud = 115200;
    constexpr std::size_t kBytes = 20000;
    test::PeerProcess wire(wireProgram, {std::to_string(kBaud)});
    SetComDevicePath(7, wire.Word(0));
    TComParamRec& rec = CurrentComParam();
    DefaultComParam(7, kBaud, 8, 0, 0, 1000, 1000, 200, rec);
    TComDcb dcb;
    if (!OpenComPort(rec, dcb)) return 1;
    test::LinePeer peer(wire.Word(1));
    std::vector<std::uint8_t> data(kBytes);
    for (std::size_t i = 0; i < kBytes; ++i) data[i] = std::uint8_t(i * 31 + 7);

    // raw: the line's own rate through this wire
    auto t0 = Clock::now();
    std::thread drain([&] { peer.ReadN(kBytes); });
    TComError code = 0;
    SendBytes(kBytes, data.data(), code);
    drain.join();
    const double raw = kBytes / Seconds(t0);

    // the fast block transfer
    const std::string file = (std::filesystem::temp_directory_path() / "line_bench.bin").string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), kBytes);
    std::thread receiver([&] {
        peer.Write(0);
        for (;;) {
            auto lo = peer.ReadN(1);
            if (lo.empty()) return;
            peer.Write(lo[0]);
            auto hi = peer.ReadN(1);
            peer.Write(hi[0]);
            const std::size_t n = lo[0] | (hi[0] << 8);
            if (n == 0) return;
            auto block = peer.ReadN(n);
            const std::int32_t sum = BlockChecksum(block.data(), block.size());
            for (int k = 0; k < 4; ++k) peer.Write(std::uint8_t(sum >> (8 * k)));
        }
    });
    TFileBlockBuffer buffer;
    t0 = Clock::now();
    SendFileFast(file, buffer, code);
    receiver.join();
    const double fast = kBytes / Seconds(t0);
    std::remove(file.c_str());
    if (code != 0) return 2;

    // one status exchange, 200 times
    std::vector<double> trips;
    std::thread slave([&] {
        for (int i = 0; i < 200; ++i) {
            peer.Write(std::uint8_t(peer.Read()));  // the sync byte's echo
            peer.ReadN(2);                          // the command twice
            peer.Write({1, 2, 3, 4});
        }
    });
    for (int i = 0; i < 200; ++i) {
        const auto t = Clock::now();
        SendByteEcho(245, code);
        SendByte(21, code);
        SendByte(21, code);
        std::int32_t reply = 0;
        ReceiveLong(reply, code);
        trips.push_back(Seconds(t) * 1000);
    }
    slave.join();
    std::sort(trips.begin(), trips.end());
    CloseComPort(rec);

    // a dead peer: a wait of 10 s and the processor time it took
    test::PeerProcess dead(wireProgram, {std::to_string(kBaud), "dead ab 1"});
    SetComDevicePath(8, dead.Word(0));
    DefaultComParam(8, kBaud, 8, 0, 0, 1000, 1000, 1000, rec);
    if (!OpenComPort(rec, dcb)) return 3;
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    t0 = Clock::now();
    std::uint8_t byte = 0;
    TComError waitCode = 0;
    ReceiveByte(byte, waitCode);
    const double waited = Seconds(t0);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    const double cpuMs = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
    CloseComPort(rec);
    std::printf("raw_Bps=%.0f fast_Bps=%.0f ratio=%.3f status_ms_p50=%.2f status_ms_max=%.2f code=%d "
                "dead_wait_s=%.2f dead_code=%d dead_cpu_ms=%.1f\n",
                raw, fast, fast / raw, trips[trips.size() / 2], trips.back(), int(code), waited, int(waitCode), cpuMs);
    return 0;
}
