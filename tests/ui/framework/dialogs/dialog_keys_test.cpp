// Escape and Return in the dialogs of the screen: Escape is the cancel
// button (or the close box), Return the focused push button or OK, and a
// multi-line text keeps its Return.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;

// Which buttons the dialog has, and what it shows besides.
enum class KeyDialogKind { OkCancelEdits, OkOnly, CancelAsksFirst, WithMemo };

// An edit (300) and a second edit or a memo (301) above OK, Abbruch and
// "Nein"; the cancel button of CancelAsksFirst refuses its first press.
class KeyDialog : public Tvxdialog {
  public:
    explicit KeyDialog(KeyDialogKind kind) : kind_(kind) {
        TDlgItemArray& p = *par;
        AddDlgEdit(12, 1, 0, 10, "eins", p[1]);
        if (kind == KeyDialogKind::WithMemo) {
            AddDlgMemo(12, 3, 1, 20, 4, "zwei", p[2]);
        } else {
            AddDlgEdit(12, 3, 1, 10, "zwei", p[2]);
        }
        int count = 2;
        if (kind == KeyDialogKind::OkOnly) {
            AddDlgOkButton(10, 10, p[++count]);
        } else {
            AddDlgOkButton(10, 10, p[++count]);
            AddDlgCancelButton(20, 10, p[++count]);
            AddDlgButtonAt(30, 10, kIdNo, 8, 2, "Nein", p[++count]);
        }
        inputcount = 2;
        itemcount = std::uint16_t(count);
        SetDlgHeader(42, 14, "Tasten", p[0]);
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        if (kind_ != KeyDialogKind::CancelAsksFirst) return;
        auto* cancel = qobject_cast<QAbstractButton*>(FindControl(kIdCancel));
        SetButtonHandler(cancel, [this] {
            // The question of the cancel button: "no" the first time.
            if (++cancelQuestions == 1) {
                SetModalResult(0);
            } else {
                cancelbutton();
            }
        });
    }
    bool canclose() override {
        ++checks;
        return Tvxdialog::canclose();
    }
    int cancelQuestions = 0;
    int checks = 0;

  private:
    KeyDialogKind kind_;
};

// The dialog open now: the keys go one after the other to the control of
// the tag (0: the control the dialog gave the focus), as a user's keys do.
// A dialog still open afterwards is told so and closed by its close box.
void PressKeysInOpenDialog(int tag, std::vector<int> keys, bool& stayedOpen,
                           QString& memoText) {
    QTimer::singleShot(0, [tag, keys, &stayedOpen, &memoText] {
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        if (tag != 0) {
            for (QWidget* w : form->findChildren<QWidget*>())
                if (w->property("tag").toInt() == tag) w->setFocus(Qt::OtherFocusReason);
        }
        for (int key : keys) {
            if (!form->isVisible()) break;
            QWidget* target = form->focusWidget() ? form->focusWidget() : form;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                            key == Qt::Key_Return ? QStringLiteral("\r") : QString());
            QApplication::sendEvent(target, &press);
        }
        if (auto* memo = form->findChild<QPlainTextEdit*>()) memoText = memo->toPlainText();
        stayedOpen = form->isVisible();
        if (stayedOpen) static_cast<QDialog*>(form)->reject();
    });
}

class DialogKeys : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        InstallDialogRunner(&ScreenDialogRunner());
    }
    void TearDown() override {
        InstallDialogRunner(nullptr);
        DialogTest::TearDown();
    }
};

TEST_F(DialogKeys, EscapePressesCancelAndReturnPressesOkOrTheFocusedButton) {
    struct Case {
        const char* what;
        KeyDialogKind kind;
        int focusTag;  // 0: as the dialog opens
        std::vector<int> keys;
        int result;  // the modal result (2 also when it stayed open)
        bool stayedOpen;
        int cancelQuestions;
    };
    const Case cases[] = {
        {"Escape in an edit", KeyDialogKind::OkCancelEdits, 300, {Qt::Key_Escape}, 2, false, 0},
        {"Return in an edit", KeyDialogKind::OkCancelEdits, 300, {Qt::Key_Return}, 1, false, 0},
        {"Enter in the second edit", KeyDialogKind::OkCancelEdits, 301, {Qt::Key_Enter}, 1, false,
         0},
        {"Return on Abbruch", KeyDialogKind::OkCancelEdits, kIdCancel, {Qt::Key_Return}, 2, false,
         0},
        {"Return on Nein", KeyDialogKind::OkCancelEdits, kIdNo, {Qt::Key_Return}, kIdNo, false, 0},
        {"Escape without a cancel button", KeyDialogKind::OkOnly, 300, {Qt::Key_Escape}, 2, false,
         0},
        {"Return without a cancel button", KeyDialogKind::OkOnly, 300, {Qt::Key_Return}, 1, false,
         0},
        {"Escape asked, answered no", KeyDialogKind::CancelAsksFirst, 300, {Qt::Key_Escape}, 2,
         true, 1},
        {"Escape asked twice", KeyDialogKind::CancelAsksFirst, 300,
         {Qt::Key_Escape, Qt::Key_Escape}, 2, false, 2},
        {"Return in the memo", KeyDialogKind::WithMemo, 301, {Qt::Key_Return}, 2, true, 0},
        {"Escape in the memo", KeyDialogKind::WithMemo, 301, {Qt::Key_Escape}, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyDialog d(c.kind);
        bool stayedOpen = false;
        QString memoText;
        PressKeysInOpenDialog(c.focusTag, c.keys, stayedOpen, memoText);
        EXPECT_EQ(d.ShowModal(), c.result);
        EXPECT_EQ(stayedOpen, c.stayedOpen);
        EXPECT_EQ(d.cancelQuestions, c.cancelQuestions);
        // OK and Nein end the dialog through its checks, cancel without them.
        EXPECT_EQ(d.checks, c.result == kIdOk || c.result == kIdNo ? 1 : 0);
        if (c.kind == KeyDialogKind::WithMemo && c.keys[0] == Qt::Key_Return)
            EXPECT_EQ(memoText.count(QLatin1Char('\n')), 1) << memoText.toStdString();
    }
}

TEST_F(DialogKeys, TheOneLineInputTakesItsTextOnReturnAndNothingOnEscape) {
    struct Case {
        int key;
        bool ok;
        std::string text;
    };
    const Case cases[] = {{Qt::Key_Return, true, "Neu"}, {Qt::Key_Escape, false, "Alt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string text = "Alt";
        bool stayedOpen = false;
        QString memoText;
        QTimer::singleShot(0, [] {
            QWidget* form = QApplication::activeModalWidget();
            ASSERT_NE(form, nullptr);
            auto* edit = form->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setText("Neu");
            edit->setFocus(Qt::OtherFocusReason);
        });
        PressKeysInOpenDialog(0, {c.key}, stayedOpen, memoText);
        EXPECT_EQ(AskTextInput(nullptr, "Quelltext eingeben", "Text:", 0, 40, text), c.ok);
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace
}  // namespace valdoran
