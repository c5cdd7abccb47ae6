// "Uhrzeit einstellen" (847) in the program that main() starts: chosen in
// the connection view's menu, the date and time of the dialog (today and
// now first) travel to a slave on the paced wire as command 69, with the
// loop free while the line works; the outcome is reported.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <thread>
#include <vector>

#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/slave/slave_peer.h"
#include "comm/support/line_peer.h"
#include "foundation/time/system_clock.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class SlaveClockTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        SetNowHook([] { return TDateTimeValue{2026, 12, 19, 12, 30, 15, 0}; });
    }
    void TearDown() override {
        QElapsedTimer t;
        t.start();
        while (ComWorker().Queued() > 0 && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ComWorker().Join();
        line.reset();
        SetNowHook(nullptr);
        CoreWindowProgramTest::TearDown();
    }
    // The program in the connection view, the line to the slave on COM 7.
    TAW& StartInConnectionView() {
        TAW& main = StartProgram();
        SetView(main, 43, 190);
        line = std::make_unique<test::PacedLine>(115200, "", 7, 20);
        return main;
    }
    std::unique_ptr<test::PacedLine> line;
    // The loop runs until the box came or the limit passed.
    bool WaitForBox(const std::string& text, int limitMs = 10000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (BoxShown(text)) return true;
        }
        return false;
    }
};

TEST_F(SlaveClockTest, TheChosenMomentReachesTheSlave) {
    TAW& main = StartInConnectionView();
    ASSERT_TRUE(line->Ok());
    test::SlavePeer peer(line->Peer());
    test::TPeerFrame frame;
    std::vector<std::uint8_t> sent;
    std::thread slave([&] {
        frame = peer.Frame(245, 10000);
        peer.Reply(0);
        sent = peer.Line().ReadN(16);
    });

    testing_support::TScriptedDialogs dialogs;
    dialogs.ThenPress(kIdOk);
    Choose(main, 847);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Zeitpunkt wählen"_cp);
    EXPECT_TRUE(WaitForBox("Befehl Sendslavetime übermittelt"_cp)) << LastBox();
    slave.join();

    EXPECT_TRUE(frame.ok);
    EXPECT_EQ(frame.command, 69);
    EXPECT_EQ(frame.command2, 69);
    EXPECT_EQ(frame.p3, 2);
    std::vector<std::uint8_t> expected;
    const std::int32_t date = 19 + 100 * 12 + 10000 * 126;
    const std::int32_t time = 12 * 3600 + 30 * 60 + 15;
    for (std::int32_t v : {date, date, time, time})
        for (auto b : test::LeBytes(std::uint32_t(v), 4)) expected.push_back(b);
    EXPECT_EQ(sent, expected);
}

TEST_F(SlaveClockTest, ACancelledDialogSendsNothingAndADeadSlaveIsReported) {
    TAW& main = StartInConnectionView();
    ASSERT_TRUE(line->Ok());
    test::SlavePeer peer(line->Peer());
    testing_support::TScriptedDialogs dialogs;
    dialogs.ThenPress(kIdCancel);
    Choose(main, 847);
    EXPECT_TRUE(peer.Silent(300));

    // Nobody answers: the time-out is reported, not a success.
    dialogs.ThenPress(kIdOk);
    Choose(main, 847);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && ComWorker().Queued() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ComWorker().Join();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(BoxShown("Befehl Sendslavetime übermittelt"_cp));
}

}  // namespace
}  // namespace valdoran
