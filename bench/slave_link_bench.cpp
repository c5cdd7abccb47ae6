// The slave link's command frames on a paced wire at 115200 and 9600 baud
// against the line's own rate, in the same run: status round trips per
// second (command 22: the sync byte and its answer, seven echoed frame
// bytes, the reply twice, five status bytes: 23 bytes, about 2 ms at
// 115200) and monitor polls per second with 20 values (command 20: the
// frame, the reply, the count twice and 21 six-byte reals: 148 bytes). A
// slave on the wire's far end answers as the slave does. Prints for each
// rate the exchanges per second, the line's theoretical exchanges per
// second (10 bits a byte) and their ratio.
//
//   bench_slave_link_bench
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_peer.h"
#include "comm/slave/slave_protocol.h"
#include "comm/support/line_peer.h"

using namespace valdoran;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); }

// The slave's end: answers status and monitor frames until told to stop.
void Serve(test::SlavePeer& peer, std::atomic<bool>& stop) {
    while (!stop) {
        const test::TPeerFrame f = peer.Frame(245, 200);
        if (!f.ok) continue;
        peer.Reply(0);
        if (f.command == 22) {
            for (std::uint8_t b : {1, 1, 7, 3, 5}) peer.Byte(b);
        } else if (f.command == 20) {
            peer.WordTwice(std::uint16_t(f.p1));
            for (int i = 0; i <= f.p1; ++i) peer.Real(TReal6::From(Extended(i)));
        }
    }
}

void Measure(long baud, int statusRounds, int monitorRounds) {
    test::PeerProcess wire(test::PeerProgram("bench_paced_wire"), {std::to_string(baud), ""});
    SetComDevicePath(7, wire.Word(0));
    TComParamRec& rec = CurrentComParam();
    CloseComPort(rec);
    DefaultComParam(7, std::uint32_t(baud), 8, 0, 0, 1000, 1000, 100, rec);
    TComDcb dcb;
    test::LinePeer far(wire.Word(1));
    if (!OpenComPort(rec, dcb) || !far.Ok()) {
        std::printf("%ld Bd: no paced wire\n", baud);
        return;
    }
    test::SlavePeer peer(far);
    std::atomic<bool> stop{false};
    std::thread slave([&] { Serve(peer, stop); });
    const double byteSeconds = 10.0 / double(baud);

    TComError code = 0;
    auto start = Clock::now();
    int good = 0;
    for (int i = 0; i < statusRounds; ++i) {
        code = 0;
        SendComReply(22, 0, 0, 0, code);
        std::uint8_t b[5];
        for (auto& x : b) ReceiveByte(x, code);
        good += code == 0;
    }
    const double status = statusRounds / Seconds(start);
    const double statusLine = 1.0 / (23 * byteSeconds);
    std::printf("%6ld Bd status:  %8.1f /s  line %8.1f /s  ratio %.2f  (%d of %d good)\n", baud, status,
                statusLine, status / statusLine, good, statusRounds);

    start = Clock::now();
    good = 0;
    TSlaveMonitorValues values{};
    for (int i = 0; i < monitorRounds; ++i) {
        code = 0;
        int received = 0;
        ReadSlaveMonitorDaten(20, values, received, code);
        good += code == 0 && received == 21;
    }
    const double monitor = monitorRounds / Seconds(start);
    const double monitorLine = 1.0 / (148 * byteSeconds);
    std::printf("%6ld Bd monitor: %8.1f /s  line %8.1f /s  ratio %.2f  (%d of %d good)\n", baud, monitor,
                monitorLine, monitor / monitorLine, good, monitorRounds);
    stop = true;
    slave.join();
    CloseComPort(rec);
}

}  // namespace

int main() {
    Measure(115200, 300, 60);
    Measure(9600, 40, 10);
    return 0;
}
