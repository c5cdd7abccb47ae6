// The master's status exchange and monitor poll against the exported slave
// program (20 monitor variables) behind the paced wire at 115200 and 9600
// baud, against the line's own rate measured in the same run: the bytes of
// one exchange on the wire (each way, echoes included) at the rate the wire
// passes a plain stream of bytes. Prints exchanges per second, the line's
// figure for the same bytes and their ratio.
//
//   bench_slave_link_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "export/slave/slave_fixture.h"

using namespace valdoran;
using namespace valdoran::slave_test;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); }

// Bytes on the wire, both directions: 245 and its answer, the frame's seven
// bytes and their echoes, the reply twice, then the data.
constexpr int kStatusBytes = 2 + 14 + 2 + 5;
constexpr int kMonitorBytes = 2 + 14 + 2 + 4 + 21 * 6;

// The line's rate here: a stream of bytes from the master's port to a
// reader on the far end, in bytes per second.
double LineRate(long baud) {
    test::PeerProcess wire(test::PeerProgram(VALDORAN_PACED_WIRE), {std::to_string(baud)});
    SetComDevicePath(kMasterPort, wire.Word(0));
    TComParamRec& rec = CurrentComParam();
    CloseComPort(rec);
    DefaultComParam(kMasterPort, std::uint32_t(baud), 8, 0, 0, 1000, 1000, kTimeoutHs, rec);
    TComDcb dcb;
    if (!OpenComPort(rec, dcb)) return 0;
    test::LinePeer peer(wire.Word(1));
    const std::size_t n = std::size_t(baud / 40);  // a quarter of a second
    std::vector<std::uint8_t> data(n, 0x55);
    const auto t0 = Clock::now();
    std::thread drain([&] { peer.ReadN(n); });
    TComError code = 0;
    SendBytes(n, data.data(), code);
    drain.join();
    const double rate = n / Seconds(t0);
    CloseComPort(rec);
    return rate;
}

struct Figures {
    double statusPerSecond = 0, monitorPerSecond = 0;
    int failures = 0;
};

Figures Exchanges(long baud, double seconds) {
    Figures f;
    SlaveRun run(baud, "", 20);
    if (!run.Start()) {
        std::fprintf(stderr, "slave not started: %s\n", run.Failure().c_str());
        return f;
    }
    if (StatusWithin(10000).empty()) {
        std::fprintf(stderr, "slave does not answer: %s\n", run.Log().c_str());
        return f;
    }
    int n = 0;
    auto t0 = Clock::now();
    while (Seconds(t0) < seconds) {
        TComError code = 0;
        SendComReply(22, 0, 0, 0, code);
        std::uint8_t b = 0;
        for (int k = 0; k < 5; ++k) ReceiveByte(b, code);
        if (code != 0) ++f.failures;
        ++n;
    }
    f.statusPerSecond = n / Seconds(t0);
    n = 0;
    t0 = Clock::now();
    TSlaveMonitorValues values{};
    while (Seconds(t0) < seconds) {
        TComError code = 0;
        int received = 0;
        ReadSlaveMonitorDaten(20, values, received, code);
        if (code != 0 || received != 21) ++f.failures;
        ++n;
    }
    f.monitorPerSecond = n / Seconds(t0);
    return f;
}

}  // namespace

int main() {
    for (const long baud : {115200L, 9600L}) {
        const double rate = LineRate(baud);
        const Figures f = Exchanges(baud, baud > 20000 ? 2.0 : 4.0);
        const double lineStatus = rate / kStatusBytes;
        const double lineMonitor = rate / kMonitorBytes;
        std::printf("baud=%ld line_bytes_per_s=%.0f status_per_s=%.1f line_status_per_s=%.1f "
                    "status_ms=%.2f line_status_ms=%.2f ratio=%.2f\n",
                    baud, rate, f.statusPerSecond, lineStatus, 1000 / f.statusPerSecond,
                    1000 / lineStatus, f.statusPerSecond / lineStatus);
        std::printf("baud=%ld monitor20_per_s=%.1f line_monitor_per_s=%.1f monitor_ms=%.2f "
                    "line_monitor_ms=%.2f ratio=%.2f failures=%d\n",
                    baud, f.monitorPerSecond, lineMonitor, 1000 / f.monitorPerSecond,
                    1000 / lineMonitor, f.monitorPerSecond / lineMonitor, f.failures);
    }
    return 0;
}
