// The child windows as a window manager shows them: the list windows come
// up in their normal state on their first menu click, the children stay
// above no window (a window shown later and the main window can be raised
// over them), and they stay below the main window's menu bar. The cases
// that need a window manager run in a second run of this program on an
// Xvfb display with openbox.
#include "ui/mainwindow/windows/child_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <sstream>

#include "foundation/support/argv_command.h"
#include "ui/mainwindow/commands/command_codes.h"
#include "ui/mainwindow/support/window_manager_session.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {
namespace {

using testing_support::InWindowManagerRun;

class ChildWindowStatesTest : public testing_support::CoreWindowProgramTest {
  protected:
    // Handles the messages for a while: the window manager answers in its
    // own time.
    static void SettleWindows(int milliseconds = 1200) {
        SettleUntil([] { return false; }, milliseconds);
    }
    // The same until the check holds (a loaded machine's window manager
    // may take a while); false when it never did.
    template <class Check>
    static bool SettleUntil(Check check, int milliseconds = 6000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (check()) return true;
            QThread::msleep(20);
        }
        return check();
    }
};

// The window manager's stacking order of the program's windows, bottom
// first (its root window property).
std::vector<unsigned long> WindowManagerStacking() {
    const testing_support::TArgvResult r =
        testing_support::RunArgv({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}, "/");
    std::vector<unsigned long> ids;
    const std::size_t hash = r.out.find('#');
    if (hash == std::string::npos) return ids;
    std::string list = r.out.substr(hash + 1);
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    for (std::string word; in >> word;) ids.push_back(std::stoul(word, nullptr, 16));
    return ids;
}

long StackingPlace(const std::vector<unsigned long>& stacking, TWindow& window) {
    const auto id = static_cast<unsigned long>(window.Widget()->winId());
    const auto at = std::find(stacking.begin(), stacking.end(), id);
    return at == stacking.end() ? -1 : long(at - stacking.begin());
}

// Both listed by the window manager, the upper one over the lower one.
bool StackedOver(TWindow& upper, TWindow& lower) {
    const std::vector<unsigned long> stacking = WindowManagerStacking();
    const long below = StackingPlace(stacking, lower);
    return below >= 0 && StackingPlace(stacking, upper) > below;
}

// On any platform: the children belong to the main window but stay
// above no window, neither above every window nor above the main window.
TEST_F(ChildWindowStatesTest, ChildrenBelongToTheMainWindowAndStayAboveNoWindow) {
    TAW& main = StartProgram();
    for (int n = 1; n <= kChildWindowCount; ++n) {
        TACW& child = *WindowTable[std::size_t(n)];
        EXPECT_EQ(child.Owner(), &main) << n;
        EXPECT_FALSE(child.StayOnTop()) << n;
        EXPECT_FALSE(child.Widget()->windowFlags() & Qt::WindowStaysOnTopHint) << n;
        EXPECT_FALSE(child.KeptAboveOwner()) << n;
        ASSERT_NE(child.Widget()->windowHandle(), nullptr) << n;
        EXPECT_EQ(child.Widget()->windowHandle()->transientParent(), nullptr) << n;
    }
}

TEST_F(ChildWindowStatesTest, ListWindowsOpenInTheirNormalStateOnTheFirstClick) {
    if (!InWindowManagerRun()) GTEST_SKIP() << "runs on the window manager's display";
    TAW& main = StartProgram();
    SettleWindows();
    const struct {
        int code;
        int child;
    } lists[] = {{60, cwVariable},      {230, cwAnweisungen},
                 {65, cwBedingungen},   {kCmdSystemElemente, cwSystemelemente},
                 {61, cwIOVariable}};
    for (const auto& l : lists) {
        Choose(main, l.code);
        TACW& w = *WindowTable[std::size_t(l.child)];
        ASSERT_NE(w.Widget()->windowHandle(), nullptr);
        SettleUntil([&] { return w.Widget()->windowHandle()->isExposed(); });
        SettleWindows(300);
        EXPECT_TRUE(w.Visible()) << l.code;
        EXPECT_FALSE(w.Minimised()) << l.code;
        EXPECT_TRUE(w.Widget()->windowHandle()->isExposed()) << l.code;
        EXPECT_FALSE(w.Widget()->windowHandle()->windowStates() & Qt::WindowMinimized) << l.code;
        HideChildWindowState(w);
        SettleWindows(300);
    }
}

// A child stays within the main window's client area, below its menu
// bar, when it is shown and when it is activated later.
TEST_F(ChildWindowStatesTest, ChildrenStayBelowTheMainWindowsMenuBar) {
    if (!InWindowManagerRun()) GTEST_SKIP() << "runs on the window manager's display";
    TAW& main = StartProgram();
    SettleWindows();
    const int menuBarBottom = main.ClientToScreen(0, 0).y;
    for (int child : {cwVariable, cwAblaufplan, cwBedienfeld}) {
        TACW& w = *WindowTable[std::size_t(child)];
        ShowChildWindow(w);
        SettleUntil([&] { return w.Widget()->windowHandle()->isExposed(); });
        SettleWindows();
        EXPECT_GE(w.Bounds().top, menuBarBottom) << child;
        main.Activate();
        SettleWindows(400);
        w.Activate();
        SettleUntil([&] { return w.Active(); });
        SettleWindows();
        EXPECT_GE(w.Bounds().top, menuBarBottom) << child;
        HideChildWindowState(w);
    }
    // The floating tree windows (the object tree): their frame at the top
    // they are given, 40, just below the menu bar.
    QPointer<tzusatzform> tree;
    CreateZusatzform(main.Widget(), zkTree, "Objektbaum", tree, 0, 360, 480, 40, 300);
    ASSERT_NE(tree.data(), nullptr);
    SettleWindows();
    EXPECT_GE(tree->frameGeometry().top(), menuBarBottom);
    delete tree.data();
}

// A window shown after a child (a protocol) comes up over it, and the
// main window (the run's display) is raised over it when it is activated.
TEST_F(ChildWindowStatesTest, AWindowShownLaterAndTheMainWindowAreRaisedOverTheChildren) {
    if (!InWindowManagerRun()) GTEST_SKIP() << "runs on the window manager's display";
    TAW& main = StartProgram();
    SettleWindows();
    TACW& variable = *WindowTable[cwVariable];
    ShowChildWindow(variable);
    SettleWindows();
    TWindow protocol(&main);
    protocol.SetCaption("Protokoll");
    protocol.SetBounds(100, 100, 400, 300);
    protocol.Show();
    protocol.Activate();
    EXPECT_TRUE(SettleUntil([&] { return StackedOver(protocol, variable); }));
    protocol.Hide();
    main.Activate();
    EXPECT_TRUE(SettleUntil([&] { return StackedOver(main, variable); }));
}

// The cases above that need a window manager, on Xvfb with openbox.
TEST(ChildWindowsUnderAWindowManager, PassOnXvfbWithOpenbox) {
    if (InWindowManagerRun()) GTEST_SKIP() << "the run on the display itself";
    testing_support::ExpectPassUnderWindowManager("ChildWindowStatesTest.*");
}

}  // namespace
}  // namespace valdoran
