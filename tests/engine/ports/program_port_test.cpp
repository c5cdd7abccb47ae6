// Starting the program's port driver and reaching it afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ports/program_port.h"
#include "engine/ports/simulated_port_backend.h"
#include "foundation/captions.h"
#include "foundation/messages.h"

namespace valdoran {
namespace {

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
    static std::string LastBox() {
        return HeadlessBoxes().shown.empty() ? "" : HeadlessBoxes().shown.back().text;
    }
};

TEST_F(ProgramPortTest, AStartedDriverIsTheProgramsAndSaysSo) {
    EXPECT_EQ(ProgramPort(), nullptr);
    bool ok = false;
    EXPECT_TRUE(StartPortDriver(0, 1, ok));
    EXPECT_TRUE(ok);
    ASSERT_NE(ProgramPort(), nullptr);
    EXPECT_TRUE(ProgramPort()->Usable());
    EXPECT_EQ(ProgramPort()->DirectMode(), 1);
    EXPECT_EQ(ProgramPort()->ServiceName(), "zlportio");
    EXPECT_NE(dynamic_cast<SimulatedPortBackend*>(&ProgramPort()->Backend()), nullptr);
    EXPECT_EQ(LastBox(), "Der IO-Port-Treiber gestartet, Direkt:1 driverok:" + YesNoStr(1) +
                             " started:" + YesNoStr(1));
}

TEST_F(ProgramPortTest, ADriverThatCannotStartIsKeptUnusableAndReported) {
    auto backend = std::make_unique<SimulatedPortBackend>(true);
    SimulatedPortBackend* sim = backend.get();
    sim->failures[TPortCall::OpenDevice] = 2;
    bool ok = true;
    EXPECT_FALSE(StartPortDriver(0, 0, ok, std::move(backend)));
    EXPECT_FALSE(ok);
    ASSERT_NE(ProgramPort(), nullptr);
    EXPECT_FALSE(ProgramPort()->Usable());
    EXPECT_EQ(LastBox(), "Der IO-Port-Treiber konnte nicht gestartet werden:C:\\zlportio.sys");
}

// Remembers, when it goes, whether the component closed its driver first.
struct WatchedBackend : SimulatedPortBackend {
    explicit WatchedBackend(bool& closed) : closed_(closed) {}
    ~WatchedBackend() override { closed_ = !DeviceOpen() && !ServiceInstalled(); }
    bool& closed_;
};

TEST_F(ProgramPortTest, ReplacingTheComponentClosesTheOldDriver) {
    bool closed = false;
    bool ok = false;
    ASSERT_TRUE(StartPortDriver(0, 0, ok, std::make_unique<WatchedBackend>(closed)));
    ASSERT_TRUE(StartPortDriver(0, 0, ok));  // a second start replaces the first component
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ProgramPort()->Usable());
    SetProgramPort(nullptr);
    EXPECT_EQ(ProgramPort(), nullptr);
}

}  // namespace
}  // namespace valdoran
