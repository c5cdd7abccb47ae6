// Windows: painting, closing, mouse, keys, status bar.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "foundation/drawing/cursors.h"
#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/text/text_hooks.h"
#include "platform/application.h"
#include "platform/menus.h"
#include "platform/status_bar.h"
#include "platform/window.h"
#include "platform/qt_test_support.h"

namespace valdoran {
namespace {

using testing_support::Pump;

constexpr TColorRef kRed = MakeColorRef(255, 0, 0);

TEST(WindowTest, ThePaintHandlerDrawsOnTheBackgroundColour) {
    TWindow window;
    window.SetBounds(0, 0, 200, 150);
    window.SetColor(MakeColorRef(0, 0, 128));
    int paints = 0;
    window.onPaint = [&](ICanvas& canvas) {
        ++paints;
        canvas.SetBrush({kRed, TBrushStyle::Solid, nullptr});
        // No outline, so that the whole rectangle comes from the brush.
        canvas.SetPen({kRed, 1, TPenStyle::Clear});
        canvas.Rectangle({10, 10, 20, 20});
    };
    // The window has not been shown: PaintToBitmap calls the paint handler itself, once, on a
    // bitmap of the client size.
    const TBitmap image = window.PaintToBitmap();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(image.Width(), window.ClientSize().x);
    EXPECT_EQ(image.Pixel(15, 15), kRed);
    // The handler did not touch this pixel, so it holds the window colour that was filled in
    // before the handler ran.
    EXPECT_EQ(image.Pixel(30, 30), MakeColorRef(0, 0, 128));
}

TEST(WindowTest, TheCursorHelpersSetTheWindowsMouseCursor) {
    TWindow window;
    window.Show();
    EXPECT_EQ(window.Cursor(), crDefault);
    ShowHourglass(&window);
    EXPECT_EQ(window.Widget()->cursor().shape(), Qt::WaitCursor);
    SetControlCursor(&window, crHelp);
    EXPECT_EQ(window.Widget()->cursor().shape(), Qt::WhatsThisCursor);
    // SetControlCursor changed the window's cursor but not the remembered one, which still holds
    // the hourglass set before it.
    EXPECT_EQ(RememberedCursor, crHourGlass);
    ShowArrowCursor(&window);
    EXPECT_EQ(window.Widget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window.Cursor(), crArrow);
}

TEST(WindowTest, InvalidatingAHiddenWindowPaintsNothing) {
    TWindow window;
    window.SetBounds(0, 0, 100, 100);
    int paints = 0;
    window.onPaint = [&](ICanvas&) { ++paints; };
    window.Invalidate();
    window.Repaint();
    Pump();
    EXPECT_EQ(paints, 0);
    window.Show();
    Pump();
    // How many paints showing a window takes is left open, so the later checks count from here.
    const int afterShow = paints;
    EXPECT_GE(afterShow, 1);
    window.Invalidate(false);
    window.Invalidate();
    Pump();
    EXPECT_EQ(paints, afterShow + 1) << "requests before a paint come as one paint";
    window.Repaint();
    // There is no Pump() in between: Repaint calls the handler before it returns, whereas
    // Invalidate waits for the message loop.
    EXPECT_EQ(paints, afterShow + 2) << "painted at once";
}

TEST(WindowTest, AnExceptionInAHandlerStaysInTheWindowLayer) {
    TWindow window;
    std::vector<std::string> lines;
    // The line comes as a view, so its text is copied into the vector to be read after the call.
    DiagnosticLineHook = [&](std::string_view line) { lines.emplace_back(line); };
    window.onPaint = [](ICanvas&) { throw std::runtime_error("kaputt"); };
    // The exception has to be caught inside this call; if it came through, the test would end here
    // and leave the hook set.
    window.PaintToBitmap();
    // The hook refers to the local vector and has to be removed before that goes.
    DiagnosticLineHook = nullptr;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kaputt"), std::string::npos);
}

// A window kept beyond the call that got it reads as none once it is gone;
// a window that is still there reads as itself.
TEST(WindowTest, AKeptWindowPointerReadsNoneOnceTheWindowIsGone) {
    TWindow stays;
    // Held by a unique_ptr so that the window can be destroyed in the middle of the test.
    auto goes = std::make_unique<TWindow>();
    TWindowPtr<TWindow> kept = goes.get();
    const TWindowPtr<TWindow> other = &stays;
    TWindowPtr<TWindow> none;
    EXPECT_EQ(kept.get(), goes.get());
    EXPECT_TRUE(kept == goes.get());
    // Nobody resets kept by hand; it has to notice by itself that its window is gone.
    goes.reset();
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_FALSE(kept);
    EXPECT_EQ(other.get(), &stays);
    EXPECT_EQ(other->Widget(), stays.Widget());
    EXPECT_EQ(none.get(), nullptr);
    // A pointer that started empty can be set later and cleared again.
    none = &stays;
    EXPECT_EQ(none.get(), &stays);
    none = nullptr;
    EXPECT_EQ(none.get(), nullptr);
}

TEST(WindowTest, CaptionsAndHintsAreWindows1252) {
    TWindow window;
    window.SetCaption("Menüicons"_cp);
    EXPECT_EQ(window.Caption(), "Menüicons"_cp);
    // Qt's title is Unicode, so the caption is converted on its way to the widget, while Caption()
    // gives back the Windows-1252 bytes.
    EXPECT_EQ(window.Widget()->windowTitle(), QString::fromUtf8("Menüicons"));
    window.SetHint("Größe"_cp);
    EXPECT_EQ(window.Hint(), "Größe"_cp);
}

TEST(WindowTest, ClosingFollowsTheQuestionAndTheAction) {
    // What the two close handlers answer, and the state of the window afterwards.
    struct Case {
        bool mayClose;
        TCloseAction action;
        bool visibleAfter, minimisedAfter;
    };
    const Case cases[] = {
        {false, TCloseAction::Hide, true, false},
        {true, TCloseAction::None, true, false},
        {true, TCloseAction::Hide, false, false},
        {true, TCloseAction::Minimise, true, true},
    };
    for (const Case& c : cases) {
        TWindow window;
        window.Show();
        int questions = 0, closes = 0;
        window.onCloseQuery = [&] {
            ++questions;
            return c.mayClose;
        };
        window.onClose = [&](TCloseAction& action) {
            ++closes;
            // The action comes in with the default already filled in, and the handler may replace
            // it through the reference.
            EXPECT_EQ(action, TCloseAction::Hide) << "a window that is not the main one hides";
            action = c.action;
        };
        window.Close();
        EXPECT_EQ(questions, 1);
        // A refused question ends the closing, so onClose is not called then.
        EXPECT_EQ(closes, c.mayClose ? 1 : 0);
        EXPECT_EQ(window.Visible(), c.visibleAfter) << int(c.action) << c.mayClose;
        // A minimised window still counts as visible, as the last case shows.
        EXPECT_EQ(window.Minimised(), c.minimisedAfter) << int(c.action);
    }
}

TEST(WindowTest, ClosingTheMainWindowEndsTheMessageLoop) {
    TApplication app;
    TWindow main;
    app.SetMainWindow(&main);
    // Starts with a value other than the expected Free, so that a handler that did not run would
    // be noticed.
    TCloseAction seen = TCloseAction::None;
    bool ask = false;
    main.onCloseQuery = [&] { return ask; };
    main.onClose = [&](TCloseAction& action) { seen = action; };
    main.Show();
    main.Close();  // refused: the program goes on
    EXPECT_FALSE(app.Terminated());
    ask = true;
    // Run() blocks, so the closing is queued beforehand and takes place once the loop runs. If it
    // did not end the loop, the test would hang.
    QTimer::singleShot(0, [&] { main.Close(); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.Terminated());
    // Closing the main window comes with Free as its default action, where other windows get Hide.
    EXPECT_EQ(seen, TCloseAction::Free);
}

TEST(WindowTest, MouseEventsComeWithButtonShiftAndClientPosition) {
    TWindow window;
    window.SetBounds(0, 0, 300, 200);
    window.Show();
    struct Seen {
        std::string what;
        TMouseButton button;
        TShiftState shift;
        int x, y;
    };
    std::vector<Seen> seen;
    window.onMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) {
        seen.push_back({"down", b, s, x, y});
    };
    window.onMouseUp = [&](TMouseButton b, TShiftState s, int x, int y) {
        seen.push_back({"up", b, s, x, y});
    };
    window.onDoubleClick = [&](TMouseButton b, TShiftState s, int x, int y) {
        seen.push_back({"double", b, s, x, y});
    };
    QWidget* client = window.ClientWidget();
    // The events go to the client widget, so the positions are expected in its coordinates.
    QTest::mousePress(client, Qt::RightButton, Qt::ShiftModifier, QPoint(12, 34));
    QTest::mouseRelease(client, Qt::RightButton, Qt::ShiftModifier, QPoint(12, 34));
    QTest::mouseDClick(client, Qt::LeftButton, Qt::ControlModifier, QPoint(50, 60));
    // At least three: a double click can bring ordinary press and release events with it, so the
    // double entry is searched for below instead of being taken by index.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].what, "down");
    EXPECT_EQ(seen[0].button, TMouseButton::Right);
    // On a press the shift state includes the button that has just gone down; on the release it is
    // no longer in it.
    EXPECT_EQ(seen[0].shift, kShift | kRightButton);
    EXPECT_EQ(seen[0].x, 12);
    EXPECT_EQ(seen[0].y, 34);
    EXPECT_EQ(seen[1].what, "up");
    EXPECT_EQ(seen[1].shift, kShift) << "the button is up";
    bool doubleSeen = false;
    for (const Seen& s : seen)
        if (s.what == "double") {
            doubleSeen = true;
            EXPECT_EQ(s.button, TMouseButton::Left);
            EXPECT_EQ(s.shift, kCtrl | kLeftButton | kDoubleClick);
            EXPECT_EQ(s.x, 50);
        }
    EXPECT_TRUE(doubleSeen);

    std::vector<TPoint> moves;
    window.onMouseMove = [&](TShiftState, int x, int y) { moves.push_back({x, y}); };
    QTest::mouseMove(client, QPoint(70, 80));
    ASSERT_FALSE(moves.empty());
    // More than one move may arrive, so the last position is the one that counts.
    EXPECT_EQ(moves.back(), (TPoint{70, 80}));
}

TEST(WindowTest, KeysComeAsVirtualKeysAndCharacters) {
    TWindow window;
    window.Show();
    window.Activate();
    Pump();
    std::vector<TKeyEvent> downs;
    std::string typed;
    window.onKeyDown = [&](TKeyEvent& key) {
        if (key.key == VK_SHIFT) return;  // the shift key itself goes down first
        downs.push_back(key);
        // The handler gets the key by reference, and setting it to 0 marks it as used up.
        if (key.key == VK_F1) key.key = 0;  // handled: no character follows
    };
    window.onKeyPress = [&](char& c) { typed += c; };
    QWidget* client = window.ClientWidget();
    QTest::keyClick(client, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(client, Qt::Key_A, Qt::NoModifier, 1);
    QTest::keyClick(client, Qt::Key_F1);
    QTest::keyClick(client, Qt::Key_Adiaeresis, Qt::NoModifier);
    std::vector<std::uint16_t> keys;
    for (const TKeyEvent& k : downs) keys.push_back(k.key);
    // The fourth key, the umlaut, is not in this list: it arrives as a character without a
    // key-down.
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{VK_LEFT, 'A', VK_F1}));
    EXPECT_EQ(downs[0].shift, kShift);
    // The test's key gives the capital umlaut; it arrives as its Windows-1252 byte.
    EXPECT_EQ(typed, "a\xC4");
}

TEST(WindowTest, TheShortcutHandlerComesBeforeTheMenusAndTheKeys) {
    TApplication app;
    TWindow window;
    window.Show();
    window.Activate();
    Pump();
    int keyDowns = 0;
    window.onKeyDown = [&](TKeyEvent&) { ++keyDowns; };
    std::vector<TKeyEvent> windowSaw, appSaw;
    window.onShortCut = [&](const TKeyEvent& key) {
        windowSaw.push_back(key);
        // Function key codes are consecutive, so VK_F1 + 4 is F5, which the window handles; VK_F1
        // + 5 is F6, which the application handles.
        return key.key == VK_F1 + 4;
    };
    app.onShortCut = [&](const TKeyEvent& key) {
        appSaw.push_back(key);
        return key.key == VK_F1 + 5;
    };
    QWidget* client = window.ClientWidget();
    QTest::keyClick(client, Qt::Key_F5);
    QTest::keyClick(client, Qt::Key_F6);
    EXPECT_EQ(keyDowns, 0) << "handled shortcuts reach no key handler";
    // The application is asked first. It declines F5, which goes on to the window, and takes F6,
    // which the window therefore does not see: two entries here and one there.
    EXPECT_EQ(appSaw.size(), 2u);
    ASSERT_EQ(windowSaw.size(), 1u) << "the application's handler comes first";
    EXPECT_EQ(windowSaw[0].key, VK_F1 + 4);
    QTest::keyClick(client, Qt::Key_F7);
    // Both shortcut handlers decline F7, so it reaches the key handler.
    EXPECT_EQ(keyDowns, 1);
    QTest::keyClick(client, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(appSaw.back().shift, kCtrl);
}

TEST(WindowTest, StatusBarPanelsHoldTheirTexts) {
    TWindow window;
    const int widths[] = {140, 140, 80, 250, 350, 400};
    TStatusBar& bar = window.CreateStatusBar(widths);
    EXPECT_EQ(window.StatusBar(), &bar);
    EXPECT_EQ(bar.PanelCount(), 6);
    bar.SetPanelText(3, " Programmstart");
    // The panels are numbered 0 to 5. Writing to an index outside is ignored, and reading one
    // gives an empty text.
    bar.SetPanelText(6, "no such panel");
    bar.SetPanelText(-1, "none either");
    EXPECT_EQ(bar.PanelText(3), " Programmstart");
    EXPECT_EQ(bar.PanelText(6), "");
    // The panels need 140 + 140 + 80 + 250 + 350 + 400 = 1360 pixels, so 1600 leaves them at their
    // full widths.
    window.SetBounds(0, 0, 1600, 300);
    window.Show();
    Pump();
    EXPECT_EQ(bar.PanelWidth(0), 140);
    EXPECT_EQ(bar.PanelWidth(5), 400);

    // A window narrower than the panels: they shrink in proportion and the
    // bar does not make the window wider. The bounds are the frame's, so the
    // bar gets the client width, a few pixels less.
    window.SetBounds(0, 0, 690, 300);
    Pump();
    EXPECT_EQ(window.Width(), 690);
    EXPECT_LE(window.Widget()->minimumSizeHint().width(), 690);
    // A client width of about 680 is half of the 1360 needed, so 140 becomes about 70 and 400
    // about 200. The tolerances allow for the frame, whose width is not fixed here.
    EXPECT_NEAR(bar.PanelWidth(0), 70, 2);
    EXPECT_NEAR(bar.PanelWidth(5), 200, 4);
    EXPECT_LE(bar.Widget()->width(), 690);

    // The message service writes into it through its interface.
    SetStatusPanelText(&bar, 1, 2, "kopiert");
    // The space in front comes from the message helper; SetPanelText itself stores its text
    // unchanged.
    EXPECT_EQ(bar.PanelText(2), " kopiert");
    const int two[] = {50, 60};
    // A second call replaces the bar. From here on it is reached through StatusBar(), as the
    // reference above belongs to the old one.
    window.CreateStatusBar(two);
    EXPECT_EQ(window.StatusBar()->PanelCount(), 2);
}

TEST(WindowTest, ChildWindowsStayWithTheirOwner) {
    TWindow main;
    TWindow child(&main);
    child.SetStayOnTop(true);
    EXPECT_EQ(child.Owner(), &main);
    EXPECT_TRUE(child.StayOnTop());
    // The native window must exist before the first Show(), because the link to the owner is kept
    // on it.
    ASSERT_NE(child.Widget()->windowHandle(), nullptr);
    EXPECT_EQ(child.Widget()->windowHandle()->transientParent(), main.Widget()->windowHandle());
    EXPECT_TRUE(child.KeptAboveOwner());
    // Not kept above: the owner can be raised over it; it stays the owner's.
    child.SetKeptAboveOwner(false);
    EXPECT_FALSE(child.KeptAboveOwner());
    // Being kept above is Qt's transient parent and nothing more; Owner() is held separately and
    // survives its removal.
    EXPECT_EQ(child.Widget()->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(child.Owner(), &main);
    child.SetKeptAboveOwner(true);
    EXPECT_EQ(child.Widget()->windowHandle()->transientParent(), main.Widget()->windowHandle());
    child.SetBounds(10, 20, 300, 200);
    child.Show();
    EXPECT_TRUE(child.Visible());
    child.SetStayOnTop(false);
    // Qt hides a widget when its window flags change, so the window has to be shown again, with
    // its size kept.
    EXPECT_TRUE(child.Visible()) << "changing the flag keeps a shown window shown";
    EXPECT_EQ(child.Width(), 300);
    child.Minimise();
    EXPECT_TRUE(child.Minimised());
    child.Restore();
    EXPECT_FALSE(child.Minimised());
    child.Hide();
    EXPECT_FALSE(child.Visible());
}

TEST(WindowTest, AWindowMayOutliveItsOwner) {
    auto main = std::make_unique<TWindow>();
    TWindow child(main.get());
    child.Show();
    // Qt deletes child widgets along with their parent. This child is on the stack and must stay
    // usable, so the owner's end may not take it along.
    main.reset();
    child.SetCaption("weiter");
    EXPECT_EQ(child.Caption(), "weiter");
}

}  // namespace
}  // namespace valdoran
