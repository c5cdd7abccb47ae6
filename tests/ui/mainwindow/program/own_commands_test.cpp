// The window layer's own commands are registered once at start-up: a
// handler or painter that a subsystem wraps after the program object's
// connection survives the main window's creation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/program/program_startup.h"
#include "ui/framework/views/view_painters.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_codes.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/program/program_connection.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class OwnCommandsTest : public testing_support::WindowProgramTest {
  protected:
    std::unique_ptr<ValdoranProgram> core = std::make_unique<ValdoranProgram>();
};

TEST_F(OwnCommandsTest, HandlersWrappedAfterTheConnectionSurviveTheMainWindow) {
    // The counters outlive the test: the wrapped handler and painter stay
    // registered for the tests that run after this one in the same program.
    static int wrappedCalls;
    static bool titleWrapped;
    wrappedCalls = 0;
    titleWrapped = false;
    TCommandHandler handler;
    TViewPainter title;
    TAW& main = StartWith([&](TProgram&) {
        ConnectProgramObject(*core, exe, "");
        // A subsystem wraps a window-layer command and a painter.
        ASSERT_NE(CommandHandlers().Find(TDispatcher::Child, kCmdMinimiseOrHide), nullptr);
        handler = *CommandHandlers().Find(TDispatcher::Child, kCmdMinimiseOrHide);
        CommandHandlers().Register(TDispatcher::Child, kCmdMinimiseOrHide,
                                   [](TACW&, TCommandCode) { ++wrappedCalls; });
        ASSERT_TRUE(HasViewPainter(kViewTitle));
        title = *FindViewPainter(kViewTitle);
        RegisterViewPainter(kViewTitle, [title](const TViewTarget& t, const TRect& r) {
            titleWrapped = true;
            title(t, r);
        });
    });
    const TCommandHandler* now = CommandHandlers().Find(TDispatcher::Child, kCmdMinimiseOrHide);
    ASSERT_NE(now, nullptr);
    (*now)(main, kCmdMinimiseOrHide);
    EXPECT_EQ(wrappedCalls, 1);
    (*FindViewPainter(kViewTitle))(TViewTarget{}, TRect{});
    EXPECT_TRUE(titleWrapped);
    // The window layer's own handler and painter back for the later tests.
    CommandHandlers().Register(TDispatcher::Child, kCmdMinimiseOrHide, handler);
    RegisterViewPainter(kViewTitle, title);
}

TEST_F(OwnCommandsTest, AWindowProgramWithoutTheProgramObjectStillGetsThem) {
    Start();
    EXPECT_NE(CommandHandlers().Find(TDispatcher::Main, kCmdBeenden), nullptr);
    EXPECT_NE(CommandHandlers().Find(TDispatcher::Child, kCmdLeaveView), nullptr);
    EXPECT_TRUE(HasViewPainter(kViewTitle));
    EXPECT_TRUE(HasViewPainter(kViewAutoplayList));
}

// Registering again keeps what is there.
TEST_F(OwnCommandsTest, RegisteringAgainKeepsAWrappedHandler) {
    Start();
    int calls = 0;
    CommandHandlers().Register(TDispatcher::Main, kCmdBeenden, [&calls](TACW&, TCommandCode) { ++calls; });
    RegisterOwnCommands();
    (*CommandHandlers().Find(TDispatcher::Main, kCmdBeenden))(*program->MainWindowObject(), kCmdBeenden);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace valdoran
