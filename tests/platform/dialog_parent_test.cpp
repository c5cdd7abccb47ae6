// Where dialogs open while an on-top child window of the main window is
// the window worked in: above that window, raised and active in their loop.
#include "platform/dialog_parent.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "platform/window.h"
#include "qt_test_support.h"

namespace valdoran {
namespace {

bool WaitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(3000);
    while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// The main window with an on-top child window transient for it.
class OnTopChild : public ::testing::Test {
  protected:
    void SetUp() override {
        main.SetBounds(0, 0, 600, 400);
        main.Show();
        child.SetStayOnTop(true);
        child.SetBounds(50, 50, 300, 200);
        child.Show();
        child.Activate();
        ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == child.Widget(); }));
    }
    void TearDown() override {
        child.Hide();
        main.Hide();
        testing_support::Pump();
    }
    TWindow main{nullptr};
    TWindow child{&main};
};

TEST_F(OnTopChild, ModalDialogsGoAboveTheWindowWorkedIn) {
    struct Case {
        const char* what;
        QWidget* owner;
        bool modal;
        QWidget* parent;
    };
    const Case cases[] = {
        {"no owner", nullptr, true, child.Widget()},
        {"no owner, modeless", nullptr, false, child.Widget()},
        {"the main window under the child", main.Widget(), true, child.Widget()},
        {"modeless of the main window stays with it", main.Widget(), false, main.Widget()},
        {"the child itself", child.ClientWidget(), true, child.Widget()},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogParentOf(c.owner, c.modal), c.parent) << c.what;
    EXPECT_EQ(WorkedWindow(), child.Widget());

    // Worked in the main window: its dialogs stay with it.
    main.Activate();
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == main.Widget(); }));
    EXPECT_EQ(DialogParentOf(main.Widget(), true), main.Widget());
    EXPECT_EQ(DialogParentOf(nullptr, true), main.Widget());
}

TEST_F(OnTopChild, ModalLoopRaisesTheDialogAboveItsOnTopParent) {
    QDialog dialog(DialogParentOf(nullptr, true));
    ASSERT_EQ(dialog.parentWidget(), child.Widget());
    bool activeInLoop = false;
    bool onTopInLoop = false;
    QTimer poll;
    poll.setInterval(5);
    QDeadlineTimer deadline(3000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeWindow() == &dialog || deadline.hasExpired()) {
            activeInLoop = QApplication::activeWindow() == &dialog;
            onTopInLoop = dialog.windowFlags() & Qt::WindowStaysOnTopHint;
            dialog.accept();
        }
    });
    poll.start();
    EXPECT_EQ(ExecAboveOwner(dialog), QDialog::Accepted);
    EXPECT_TRUE(activeInLoop);
    EXPECT_TRUE(onTopInLoop);
    // The focus goes back to the window worked in.
    EXPECT_TRUE(WaitFor([this] { return QApplication::activeWindow() == child.Widget(); }));
}

}  // namespace
}  // namespace valdoran
