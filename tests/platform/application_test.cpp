// The application object: services, idle work, hints and the message loop.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolTip>
#include <string>
#include <vector>

#include "foundation/drawing/canvas.h"
#include "foundation/messages/clipboard.h"
#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/drawing/window_image.h"
#include "platform/application.h"
#include "platform/window.h"
#include "platform/qt_test_support.h"

namespace valdoran {
namespace {

// The inner block sets the lifetime of the application object. While it lives, the global
// accessors give its own services; after its destructor they give the headless ones again and both
// hooks are empty.
TEST(ApplicationTest, InstallsTheWindowServicesAndTakesThemBack) {
    {
        TApplication app;
        EXPECT_EQ(TApplication::Instance(), &app);
        EXPECT_EQ(&MessageBoxes(), &app.Boxes());
        EXPECT_EQ(&Clipboard(), &app.ClipboardService());
        EXPECT_TRUE(ProcessPendingMessagesHook);
        EXPECT_TRUE(WindowImageHook);
        const auto bitmap = NewBitmap(3, 2);
        ASSERT_NE(bitmap->Canvas(), nullptr) << "bitmaps can be drawn on now";
        EXPECT_EQ(bitmap->Width(), 3);

        // A queued call runs when the foundation asks to handle pending messages.
        bool ran = false;
        // A zero timer fires only when events are handled, so ran stays false until
        // ProcessPendingMessages has reached Qt's event queue.
        QTimer::singleShot(0, [&] { ran = true; });
        ProcessPendingMessages();
        EXPECT_TRUE(ran);
    }
    EXPECT_EQ(TApplication::Instance(), nullptr);
    EXPECT_EQ(&MessageBoxes(), &HeadlessBoxes());
    EXPECT_EQ(&Clipboard(), &HeadlessClipboardInstance());
    EXPECT_FALSE(ProcessPendingMessagesHook);
    EXPECT_FALSE(WindowImageHook);
    // The same call as inside the block, now without an application: the bitmap has no canvas to
    // draw on.
    EXPECT_EQ(NewBitmap(3, 2)->Canvas(), nullptr);
}

TEST(ApplicationTest, IdleWorkRunsUntilItIsDone) {
    TApplication app;
    int rounds = 0;
    bool timerRan = false;
    // The handler answers through done. Rounds 1 and 2 leave it false and ask for another call;
    // round 3 sets it and queues the timer that ends the loop with 7.
    app.onIdle = [&](bool& done) {
        ++rounds;
        done = rounds >= 3;
        if (done)
            QTimer::singleShot(0, [&] {
                timerRan = true;
                app.Terminate(7);
            });
    };
    // If the idle work never finished, the loop would end with -1 and the check for 7 would fail
    // instead of the test hanging.
    QTimer::singleShot(5000, [&] { app.Terminate(-1); });  // a guard, not a wait
    EXPECT_EQ(app.Run(), 7);
    EXPECT_GE(rounds, 3);
    EXPECT_TRUE(timerRan) << "messages go on between idle rounds";
}

TEST(ApplicationTest, TerminateBeforeTheLoopEndsItAtOnce) {
    TApplication app;
    // The exit code has to be kept until Run is called, which then returns 3 without waiting for
    // an event.
    app.Terminate(3);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(app.Run(), 3);
}

TEST(ApplicationTest, HintsChangeAtOnceAndShowAfterThePause) {
    TApplication app;
    EXPECT_EQ(app.HintPause(), 5000);
    EXPECT_EQ(app.HintHidePause(), 4000);
    std::vector<std::string> hints;
    // Each report is recorded, so the length of the list shows how often the hint changed and not
    // just its last value.
    app.onHint = [&](const std::string& hint) { hints.push_back(hint); };
    TWindow window;
    window.SetBounds(0, 0, 300, 200);
    window.SetHint("Ablaufplan öffnen"_cp);
    window.Show();
    testing_support::Pump();
    QTest::mouseMove(window.ClientWidget(), QPoint(40, 40));
    QTest::mouseMove(window.ClientWidget(), QPoint(60, 40));  // same control: no new hint
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], "Ablaufplan öffnen"_cp);
    EXPECT_TRUE(app.HintPending());
    EXPECT_FALSE(QToolTip::isVisible()) << "not before the pause has passed";
    // Shows the hint directly, so the test need not wait out the pause of 5000.
    app.ShowPendingHint();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Ablaufplan öffnen"));
    QTest::mouseClick(window.ClientWidget(), Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_FALSE(QToolTip::isVisible()) << "a click hides the hint";

    // Qt's own tool tips do not come up: the pause is ours.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), window.ClientWidget()->mapToGlobal(QPoint(5, 5)));
    // Sends the event straight to the widget, which Qt would otherwise do after its own delay.
    QApplication::sendEvent(window.ClientWidget(), &tip);
    EXPECT_FALSE(QToolTip::isVisible());

    app.SetShowHints(false);
    window.SetHint("");
    QTest::mouseMove(window.ClientWidget(), QPoint(80, 40));
    EXPECT_EQ(hints.back(), "") << "leaving the control empties the hint";
    EXPECT_FALSE(app.HintPending());
}

TEST(ApplicationTest, WindowImagesBecomeBitmapFiles) {
    TApplication app;
    TWindow window;
    window.SetBounds(0, 0, 64, 48);
    window.SetColor(MakeColorRef(0, 128, 0));
    const auto bytes = WindowImageHook(window.Ref(), 0);
    ASSERT_TRUE(bytes);
    // Qt decodes the bytes as an independent reader, and naming the format keeps it from trying
    // others.
    const QImage image =
        QImage::fromData(QByteArray(bytes->data(), qsizetype(bytes->size())), "BMP");
    ASSERT_FALSE(image.isNull());
    // The image covers the client area, so its width is compared with ClientSize and not with the
    // bounds set above.
    EXPECT_EQ(image.width(), window.ClientSize().x);
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(0, 128, 0));
    EXPECT_FALSE(WindowImageHook(nullptr, 0));
}

TEST(ApplicationTest, TitleAndScreen) {
    TApplication app;
    app.SetTitle("Valdoran");
    EXPECT_EQ(app.Title(), "Valdoran");
    const TPoint screen = app.ScreenSize();
    // The size depends on the machine, so only its sign can be checked.
    EXPECT_GT(screen.x, 0);
    EXPECT_GT(screen.y, 0);
}

}  // namespace
}  // namespace valdoran
