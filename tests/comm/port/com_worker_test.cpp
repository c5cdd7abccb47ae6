// The line's worker owns the line while its exchange runs: a close of the
// port from the loop stops the exchange at once and closes the port after
// it, and the device the exchange uses stays whole until it lets it go.
#include "comm/port/com_worker.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "comm/peers/raw_pty.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/support/test_loop.h"

namespace valdoran {
namespace {

using Clock = std::chrono::steady_clock;

// The current connection on a pseudo terminal nobody writes to.
struct QuietLine {
    QuietLine() {
        if (!OpenRawPty(controller, terminal, name)) return;
        SetComDevicePath(kPort, name);
        TComParamRec& rec = CurrentComParam();
        CloseComPort(rec);
        DefaultComParam(kPort, 9600, 8, 0, 0, 1000, 1000, 500, rec);  // a 5 s receive wait
        TComDcb dcb;
        open = OpenComPort(rec, dcb);
    }
    ~QuietLine() {
        CloseComPort(CurrentComParam());
        SetComDevicePath(kPort, "");
        if (controller >= 0) close(controller);
        if (terminal >= 0) close(terminal);
    }
    static constexpr int kPort = 9;
    int controller = -1, terminal = -1;
    char name[128] = {};
    bool open = false;
};

TEST(ComWorker, ACloseFromTheLoopEndsTheRunningExchangeAndClosesAfterIt) {
    test::TestLoop loop;
    QuietLine line;
    ASSERT_TRUE(line.open);
    TComParamRec& rec = CurrentComParam();
    const int handle = rec.Portid;
    std::atomic<bool> waiting{false};
    // Written by the exchange, read here after its end was handed back.
    TComError code = ceOk;
    std::uint8_t byte = 0;
    bool ended = false;
    const auto start = Clock::now();
    ASSERT_TRUE(ComWorker().Start(
        [&] {
            waiting = true;
            PortReceiveByte(byte, code);
        },
        [&] { ended = true; }));
    while (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // within the wait

    EXPECT_EQ(CloseComPort(rec), 0);
    loop.Drain();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_TRUE(ended);
    EXPECT_EQ(code, cePortNotFree);  // the port went: no byte, no time-out
    EXPECT_LT(took, 2000);           // not the 5 s of the receive wait
    EXPECT_EQ(rec.Portid, -1);
    EXPECT_EQ(rec.portOpen, 0);
    EXPECT_TRUE(ComDeviceOf(handle) == nullptr);
    EXPECT_FALSE(ComWorker().Busy());
}

// A close while no exchange runs closes at once, on the loop.
TEST(ComWorker, ACloseWithoutAnExchangeClosesAtOnce) {
    QuietLine line;
    ASSERT_TRUE(line.open);
    TComParamRec& rec = CurrentComParam();
    const int handle = rec.Portid;
    EXPECT_EQ(CloseComPort(rec), 0);
    EXPECT_EQ(rec.Portid, -1);
    EXPECT_TRUE(ComDeviceOf(handle) == nullptr);
    EXPECT_EQ(CloseComPort(rec), 0);  // closed: nothing to do
}

}  // namespace
}  // namespace valdoran
