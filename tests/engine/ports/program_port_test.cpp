// Creating the program's port driver component and reaching it afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "engine/ports/program_port.h"
#include "engine/ports/simulated_port_backend.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

// Checks how the port component behind ProgramPort() is created, kept after a failed start and
// replaced. That component is shared by the whole program and outlives the call that creates it,
// so the fixture's destructor removes it and each test begins without one.
class ProgramPortTest : public ::testing::Test {
  protected:
    ProgramPortTest() {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    ~ProgramPortTest() override {
        SetProgramPort(nullptr);
        HeadlessBoxes().Clear();
    }
};

TEST_F(ProgramPortTest, ACreatedDriverIsTheProgramsOverTheSimulatedPorts) {
    EXPECT_EQ(ProgramPort(), nullptr);
    bool driverOk = false;
    bool started = false;
    EXPECT_TRUE(CreateProgramPort(0, true, driverOk, started));
    EXPECT_TRUE(driverOk);
    EXPECT_TRUE(started);
    ASSERT_NE(ProgramPort(), nullptr);
    EXPECT_EQ(ProgramPort()->DirectMode(), 1);
    EXPECT_EQ(ProgramPort()->ServiceName(), "zlportio");
    // No backend was passed to the call, so the cast shows which kind it chose by itself.
    EXPECT_NE(dynamic_cast<SimulatedPortBackend*>(&ProgramPort()->Backend()), nullptr);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());  // the caller reports the outcome
}

TEST_F(ProgramPortTest, ADriverThatCannotStartIsKeptUnusable) {
    auto backend = std::make_unique<SimulatedPortBackend>(true);
    backend->failures[TPortCall::OpenDevice] = 2;
    // Both flags start at the opposite of the expected result, so the checks below prove that the
    // call wrote them.
    bool driverOk = true;
    bool started = true;
    EXPECT_FALSE(CreateProgramPort(0, false, driverOk, started, std::move(backend)));
    EXPECT_FALSE(driverOk);
    EXPECT_FALSE(started);
    ASSERT_NE(ProgramPort(), nullptr);
    bool ok = true;
    // The failed component can still be called: the read gives 254 and turns ok to false.
    EXPECT_EQ(ProgramPort()->ReadPortByte(0x378, ok), 254);
    EXPECT_FALSE(ok);
}

// Remembers, when it goes, whether the component closed its driver first.
struct WatchedBackend : SimulatedPortBackend {
    explicit WatchedBackend(bool& closed) : closed_(closed) {}
    // This body runs before the base class destructor, so the device and service state can still
    // be asked.
    ~WatchedBackend() override { closed_ = !DeviceOpen() && !ServiceInstalled(); }
    // Refers to the test's own variable, which must outlive the backend.
    bool& closed_;
};

TEST_F(ProgramPortTest, ReplacingTheComponentClosesTheOldDriver) {
    bool closed = false;
    bool driverOk = false;
    bool started = false;
    ASSERT_TRUE(
        CreateProgramPort(0, false, driverOk, started, std::make_unique<WatchedBackend>(closed)));
    ASSERT_TRUE(CreateProgramPort(0, false, driverOk, started));  // replaces the first
    // It began as false, so true means that the first backend was destroyed with its device and
    // service already closed.
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ProgramPort()->Usable());
    SetProgramPort(nullptr);
    EXPECT_EQ(ProgramPort(), nullptr);
}

}  // namespace
}  // namespace valdoran
