// Message boxes on Qt, from the message service down to the pressed button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "platform/application.h"
#include "platform/window.h"
#include "platform/qt_test_support.h"

namespace valdoran {
namespace {

using testing_support::AnswerNextBox;

// Gives the ids the buttons carry as a property, sorted, because Qt lists buttons in an order of
// its own. A button without the property would show up as 0.
std::vector<int> ButtonIds(QMessageBox& box) {
    std::vector<int> ids;
    for (QAbstractButton* b : box.buttons()) ids.push_back(b->property("buttonId").toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Besides buttons and icon, each row names the button that Escape stands for: No where there is no
// Cancel, Cancel where there is one, and OK when it is alone. The task and system modal flags
// change nothing here, as every box blocks the whole application.
TEST(MessageBoxesTest, SystemBoxFlagsGiveButtonsAndIcon) {
    struct Case {
        std::uint32_t flags;
        std::vector<int> ids;
        QMessageBox::Icon icon;
        int escapeId;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, QMessageBox::NoIcon, IDOK},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, QMessageBox::Question, IDNO},
        {MB_YESNO | MB_ICONHAND | MB_TASKMODAL, {IDYES, IDNO}, QMessageBox::Critical, IDNO},
        {MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL, {IDOK}, QMessageBox::Warning, IDOK},
        {MB_OKCANCEL | MB_ICONASTERISK, {IDOK, IDCANCEL}, QMessageBox::Information, IDCANCEL},
        {MB_YESNOCANCEL, {IDCANCEL, IDYES, IDNO}, QMessageBox::NoIcon, IDCANCEL},
    };
    for (const Case& c : cases) {
        auto box = TQtMessageBoxes::MakeSystemBox("Frage", "Programm beenden?", c.flags);
        std::vector<int> expected = c.ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ButtonIds(*box), expected) << std::hex << c.flags;
        EXPECT_EQ(box->icon(), c.icon) << std::hex << c.flags;
        ASSERT_NE(box->escapeButton(), nullptr);
        EXPECT_EQ(box->escapeButton()->property("buttonId").toInt(), c.escapeId);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    }
}

TEST(MessageBoxesTest, TextsArePlainAndConverted) {
    // By default Qt guesses whether a text is markup and would show this one with a bold "a" and
    // no tags.
    auto box = TQtMessageBoxes::MakeSystemBox("Größe"_cp, "<b>a</b> < ä"_cp, MB_OK);
    EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a text is never markup";
    EXPECT_EQ(box->text(), QString::fromUtf8("<b>a</b> < ä"));
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Größe"));
    auto dialog = TQtMessageBoxes::MakeMessageDialog(TMessageDlgKind::Confirmation, "Sicher?");
    EXPECT_EQ(ButtonIds(*dialog), (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(dialog->icon(), QMessageBox::Question);
    EXPECT_EQ(dialog->escapeButton()->property("buttonId").toInt(), IDNO);
    auto error = TQtMessageBoxes::MakeMessageDialog(TMessageDlgKind::Error, "kaputt");
    EXPECT_EQ(ButtonIds(*error), (std::vector<int>{IDOK}));
    EXPECT_EQ(error->icon(), QMessageBox::Critical);
}

TEST(MessageBoxesTest, QuestionsOfTheMessageServiceGetThePressedButton) {
    TApplication app;
    // The choice of boxes is global to the message service, so the test starts from a known state
    // and restores it at the end.
    ResetMessageService();
    UseWindowsMessageBoxes();
    struct Case {
        int press;
        bool answer;
    };
    // The last case presses 0, the id of neither button, and must count as a No.
    for (const Case c : {Case{IDYES, true}, Case{IDNO, false}, Case{0, false}}) {
        std::string shownText, shownTitle;
        // Set up before the question, since the question only returns once its box has been
        // answered.
        AnswerNextBox([&](QMessageBox& box) {
            shownText = box.text().toStdString();
            shownTitle = box.windowTitle().toStdString();
            return c.press;
        });
        EXPECT_EQ(AskYesNoCaption(nullptr, "Frage", "Programm beenden?"), c.answer) << c.press;
        EXPECT_EQ(shownText, "Programm beenden?");
        EXPECT_EQ(shownTitle, "Frage");
    }
    UseMessageDlgBoxes();
    AnswerNextBox([](QMessageBox&) { return IDYES; });
    EXPECT_TRUE(AskYesNoStyled(nullptr, "Frage", "Weiter?"));
    AnswerNextBox([](QMessageBox&) { return IDOK; });
    InfoMessageBox("Fertig");
    ResetMessageService();
}

TEST(MessageBoxesTest, ABoxRaisedInAModalDialogOpensAboveItAndLeavesItRunning) {
    TApplication app;
    TWindow main;
    app.SetMainWindow(&main);
    main.Show();
    // A dialog that stays on top, as the program's dialogs do.
    QDialog dialog(main.Widget());
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* edit = new QLineEdit(&dialog);
    QWidget* parentSeen = nullptr;
    bool dialogShownDuringBox = false;
    QWidget* focusAfter = nullptr;
    int answer = 0;
    // Runs as soon as the dialog's event loop in exec() below is going, so everything in it
    // happens inside the running dialog.
    QTimer::singleShot(0, [&] {
        // The window system's activation arrives a moment after the loop starts.
        QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 1000);
        edit->setFocus();
        AnswerNextBox([&](QMessageBox& box) {
            parentSeen = box.parentWidget();
            dialogShownDuringBox = dialog.isVisible();
            return IDOK;
        });
        // Blocks in a nested event loop until the answer prepared above presses OK.
        answer = app.Boxes().SystemBox("Achtung", "Text", MB_OK);
        // The dialog becomes active again only some time after the box is gone; reading the focus
        // earlier could find none. The wait ends after a second at most.
        QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 1000);
        focusAfter = QApplication::focusWidget();
        // 5 differs from IDOK and from Qt's accepted and rejected results, so exec() returning it
        // shows that this call ended the dialog and the box did not.
        dialog.done(5);
    });
    EXPECT_EQ(dialog.exec(), 5) << "the box ended nothing of the dialog";
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(parentSeen, &dialog) << "above the active modal dialog";
    EXPECT_TRUE(dialogShownDuringBox);
    EXPECT_EQ(focusAfter, edit) << "the focus back where it was";
    // The window is destroyed before the application object, being declared after it, so the
    // application must forget it first.
    app.SetMainWindow(nullptr);
}

// A lone carriage return and a pair of carriage return and line feed each become one line break;
// the pair must not leave an empty line.
TEST(MessageBoxesTest, EveryLineOfATextIsShown) {
    auto box = TQtMessageBoxes::MakeSystemBox("Frage", "erste Zeile\rzweite\r\ndritte", MB_OK);
    EXPECT_EQ(box->text(), QString("erste Zeile\nzweite\ndritte"));
}

}  // namespace
}  // namespace valdoran
