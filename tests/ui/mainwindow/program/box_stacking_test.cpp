// Boxes on the screen as the program shows them: above the dialog that
// raised them, modal, with the keyboard focus that goes back when they
// close; their whole text; Return and Escape; Qt's own texts in the
// program's language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "dialogs/variables/variable_dialog.h"
#include "foundation/messages/messages.h"
#include "platform/message_boxes_qt.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "project/model/change_flags.h"
#include "project/program/program_state.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

// What a box showed while its modal loop ran.
struct TSeenBox {
    // Stays false when the callback found no modal box; the other fields then still hold their
    // defaults.
    bool seen = false;
    QWidget* form = nullptr;
    // The pointers serve to compare addresses after the loop has ended; the box itself may be gone
    // by then.
    QWidget* parent = nullptr;
    bool activeModal = false;  // the active modal widget
    bool focusInside = false;  // the keyboard focus in the box
    std::string title;
    QString text;            // its labels' texts
    // Starts true and is cleared by the first label that is cut, as buttonsWhole is by a button.
    // The flags that start false need a positive finding instead.
    bool textWhole = true;   // every label as high and wide as its text needs
    bool buttonsWhole = true;
    bool titleWhole = false;
    bool stillOpen = false;  // the key did not close it
};

// Finds the first descendant, at any depth, whose "tag" property has the value, or null. A widget
// without the property reads as 0, so the search only makes sense for tags other than 0.
QWidget* ControlByTag(QWidget* form, int tag) {
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->property("tag").toInt() == tag) return w;
    return nullptr;
}

// Sends the key to the focused widget, as real typing would go, and to the box if nothing has the
// focus. sendEvent returns after the event is handled, so the caller can look at the effect at
// once.
void PressKey(QWidget* box, int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Runs the step once the modal dialog that the loop shows is the active
// window (the window system's activation arrives a moment after the loop
// starts).
void WhenModalActive(std::function<void()> step, int tries = 50) {
    // The first look comes as soon as the loop runs, later ones every 10 ms, which makes about
    // half a second for 50 tries. After that, or when there is no modal widget at all, the step
    // runs anyway, so steps must check for null themselves.
    QTimer::singleShot(tries == 50 ? 0 : 10, [step, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && QApplication::activeWindow() != modal && tries > 0) {
            WhenModalActive(step, tries - 1);
            return;
        }
        step();
    });
}

// Looks at the next box once its modal loop runs, then presses the key.
void AnswerBoxWithKey(TSeenBox& seen, int key) {
    WhenModalActive([&seen, key] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        seen.seen = true;
        seen.form = box;
        seen.parent = box->parentWidget();
        seen.activeModal = true;
        QWidget* focus = QApplication::focusWidget();
        // window() leads from any child to its top-level widget, so the focus may be on a button
        // or any other control of the box.
        seen.focusInside = focus && focus->window() == box;
        seen.title = box->windowTitle().toStdString();
        seen.titleWhole =
            box->width() >= QFontMetrics(QApplication::font()).horizontalAdvance(box->windowTitle());
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            seen.text += label->text() + QLatin1Char('\n');
            // A wrapped label is cut when the text needs more height at its present width; a label
            // without wrapping is cut when its text needs more width.
            const bool cut = label->wordWrap()
                                 ? label->heightForWidth(label->width()) > label->height()
                                 : label->sizeHint().width() > label->width();
            if (cut) seen.textWhole = false;
        }
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->sizeHint().width() > b->width()) seen.buttonsWhole = false;
        // Comes after all measurements, because the key may close the box.
        PressKey(box, key);
        // The modal loop that shows the box is still further up the call stack. A box that ignored
        // the key is noted and closed here; otherwise that loop would not return and the test
        // would hang.
        if (box->isVisible()) {
            seen.stillOpen = true;
            box->close();
        }
    });
}

class ScreenBoxes : public testing_support::CoreWindowProgramTest {
  protected:
    // The program as main() starts it: its own boxes in the screen's modal
    // loop.
    TAW& StartOnScreen() {
        // Must be set before StartProgram, so that the program starts with its own boxes.
        keepApplicationBoxes = true;
        return StartProgram();
    }
    // Gives the whole file byte for byte. A file that cannot be opened gives an empty string, so a
    // search in it simply finds nothing.
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ScreenBoxes, ARefusedNameOpensItsBoxAboveTheVariableDialogAndGivesTheFocusBack) {
    StartOnScreen();
    // The input error is signalled by a beep here, so that the refusal is
    // the one box the dialog raises.
    BeepingOn = 1;
    // A destructor does the reset because a failing ASSERT leaves the test body early.
    struct Restore {
        ~Restore() { BeepingOn = 0; }
    } restore;
    ProjectModel& model = core->Model();
    AVAR taken{};
    // The name is already taken when the dialog opens, so typing it again has to be refused.
    taken.name = "Motor";
    model.variablen.Append(taken);
    AVAR rec{};
    TSeenBox refusal;
    QWidget* dialog = nullptr;
    QWidget* nameEdit = nullptr;
    std::string focusAfter = "none";  // the focus widget's window and class
    bool focusInDialog = false;
    bool focusOnName = false;
    bool dialogStays = false;
    // Set up before EditUserVariable, which blocks. Inside the dialog's loop this step types the
    // taken name and clicks OK; a second step then looks at the focus and clicks Cancel, which
    // ends the dialog and lets the call below return.
    WhenModalActive([&] {
        dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        nameEdit = ControlByTag(dialog, vdName);
        if (auto* edit = qobject_cast<QLineEdit*>(nameEdit)) edit->setText("Motor");
        // Prepared before the click: ok->click() opens the refusal in a loop of its own and
        // returns only when that box is closed.
        AnswerBoxWithKey(refusal, Qt::Key_Return);
        if (auto* ok = qobject_cast<QAbstractButton*>(ControlByTag(dialog, kIdOk))) ok->click();
        dialogStays = dialog->isVisible();
        // Waits again, since the dialog may become the active window only a moment after the box
        // has closed; an earlier look could find no focus.
        WhenModalActive([&] {
            if (QWidget* focus = QApplication::focusWidget()) {
                focusAfter = focus->window()->windowTitle().toStdString() + " " +
                             focus->metaObject()->className();
                focusInDialog = focus->window() == dialog;
                focusOnName = focus == nameEdit;
            }
            if (auto* cancel = qobject_cast<QAbstractButton*>(ControlByTag(dialog, kIdCancel)))
                cancel->click();
        });
    });
    // The dialog ends by Cancel, hence false.
    EXPECT_FALSE(EditUserVariable(nullptr, model, rec, 2));
    ASSERT_NE(dialog, nullptr) << "the variable dialog ran modally";
    ASSERT_TRUE(refusal.seen);
    EXPECT_EQ(refusal.title, "Fehler");
    EXPECT_TRUE(refusal.text.contains("Motor :Name existiert bereits"));
    EXPECT_EQ(refusal.parent, dialog) << "the box stands above the dialog that raised it";
    EXPECT_TRUE(refusal.activeModal);
    EXPECT_TRUE(refusal.focusInside);
    EXPECT_FALSE(refusal.stillOpen) << "Return pressed its OK";
    EXPECT_TRUE(dialogStays) << "the refused dialog stays open";
    EXPECT_TRUE(focusInDialog) << "the focus went back to the dialog, not to " << focusAfter;
    EXPECT_TRUE(focusOnName) << "on the refused name, not on " << focusAfter;
}

TEST_F(ScreenBoxes, TheSaveQuestionShowsItsLastLineAndEscapeSaysNoReturnYes) {
    TAW& main = StartOnScreen();
    const std::filesystem::path folder = std::filesystem::path(dir.path()) / "projekte";
    // The answer that the file dialog gets when "Neu.." asks for a name.
    dialogs.answers = {folder / "ALPHA.PRJ"};
    Choose(main, 130);  // "&Neu.."
    ProjectModel& model = core->Model();
    // The cases build on each other: BETA, opened at the end of the first, is the changed project
    // of the second, so their order matters.
    const struct {
        const char* project;  // the open project, changed
        const char* next;     // the project "Neu.." goes on to
        int key;
        bool saved;
    } cases[] = {
        {"ALPHA", "BETA", Qt::Key_Escape, false},
        {"BETA", "GAMMA", Qt::Key_Return, true},
    };
    for (const auto& c : cases) {
        model.param.projektname = std::string("Titel von ") + c.project;
        // Marks the project as changed, which makes "Neu.." ask before it goes on.
        model.changeFlags[cfProjekt] = kChangedByEditor;
        TSeenBox question;
        AnswerBoxWithKey(question, c.key);
        // Must be ready before Choose, because the question and the choice of the next file both
        // happen inside that one call.
        dialogs.answers = {folder / (std::string(c.next) + ".PRJ")};
        Choose(main, 130);
        ASSERT_TRUE(question.seen) << c.project;
        EXPECT_EQ(question.title, "Frage");
        EXPECT_TRUE(question.text.contains(c.project)) << question.text.toStdString();
        EXPECT_TRUE(question.text.contains("wurde geändert.")) << question.text.toStdString();
        EXPECT_TRUE(question.text.contains("Daten speichern?")) << question.text.toStdString();
        EXPECT_TRUE(question.textWhole) << "every line of the question shown";
        EXPECT_TRUE(question.buttonsWhole);
        EXPECT_TRUE(question.focusInside);
        EXPECT_FALSE(question.stillOpen);
        // The title was changed in memory only, so it is in the file just when the question led to
        // saving: not in ALPHA.PRJ after Escape, but in BETA.PRJ after Return.
        const bool saved = FileText(folder / (std::string(c.project) + ".PRJ"))
                               .find(std::string("Titel von ") + c.project) != std::string::npos;
        EXPECT_EQ(saved, c.saved) << c.project;
    }
}

TEST_F(ScreenBoxes, ReturnGivesTheDefaultButtonAndEscapeTheCancelAnswer) {
    StartOnScreen();
    // Return gives the first button in each set. Escape gives Cancel where there is one, No for a
    // plain yes/no question, and OK when that is the only button.
    const struct {
        std::uint32_t flags;
        int key;
        int answer;
    } cases[] = {
        {MB_YESNOCANCEL, Qt::Key_Return, IDYES}, {MB_YESNOCANCEL, Qt::Key_Escape, IDCANCEL},
        {MB_YESNO, Qt::Key_Return, IDYES},       {MB_YESNO, Qt::Key_Escape, IDNO},
        {MB_OKCANCEL, Qt::Key_Return, IDOK},     {MB_OKCANCEL, Qt::Key_Escape, IDCANCEL},
        {MB_OK, Qt::Key_Return, IDOK},           {MB_OK, Qt::Key_Escape, IDOK},
    };
    for (const auto& c : cases) {
        TSeenBox box;
        AnswerBoxWithKey(box, c.key);
        const int answer =
            MessageBoxes().SystemBox("Hinweis zur Datensicherung", "Weiter?", c.flags);
        EXPECT_EQ(answer, c.answer) << std::hex << c.flags << " key " << c.key;
        EXPECT_FALSE(box.stillOpen);
        EXPECT_TRUE(box.focusInside);
        EXPECT_TRUE(box.titleWhole) << "the caption is not cut";
        EXPECT_TRUE(box.buttonsWhole) << "every caption fits its button";
    }
}

TEST_F(ScreenBoxes, ALongTextIsWrappedToTheScreenAndScrollsBeyondItsHeight) {
    StartOnScreen();
    const QRect screen = QApplication::primaryScreen()->geometry();
    std::string text;
    // 80 numbered lines, each meant to be wider than the screen, ask for both wrapping and
    // scrolling. The last line is different, so that a text cut short at the end is noticed.
    for (int i = 1; i <= 80; ++i)
        text += "Zeile " + std::to_string(i) + " mit einer langen Erklärung, die weit über die "
                "Breite des Bildschirms hinaus geht und umbrochen werden muss\r"_cp;
    text += "Letzte Zeile";
    TSeenBox box;
    QRect frame;
    bool lastLineThere = false;
    // The box is measured in its first turn of the loop, before the key is prepared, because
    // Return closes it.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            frame = w->geometry();
            for (QWidget* c : w->findChildren<QWidget*>())
                if (c->property("tag").toInt() == 200) {
                    // The control may be a text editor, which has a "plainText" property, or a
                    // label, which has only "text"; the check works for either.
                    const QString shown = c->property("plainText").isValid()
                                              ? c->property("plainText").toString()
                                              : c->property("text").toString();
                    lastLineThere = shown.endsWith("Letzte Zeile");
                }
        }
        AnswerBoxWithKey(box, Qt::Key_Return);
    });
    TBoxRequest r;
    r.text = text;
    r.caption = "Hinweis";
    r.buttons.count = 1;
    r.buttons.captions[0] = "OK";
    r.buttons.ids[0] = kIdOk;
    // Set to the full length of the text, so that the limit does not shorten it.
    r.maxLength = int(text.size());
    EXPECT_EQ(ShowTextBox(MainWindow()->Ref(), r), 1);
    EXPECT_TRUE(lastLineThere);
    EXPECT_LE(frame.width(), screen.width()) << "wrapped to the screen's width";
    EXPECT_LE(frame.height(), screen.height()) << "scrolling beyond its height";
}

TEST_F(ScreenBoxes, QtsOwnTextsFollowTheProgramLanguage) {
    StartOnScreen();
    // These are functions, not stored strings: each call translates anew with the translators
    // installed at that moment, so a change of language shows in the next call.
    auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    auto open = [] { return QCoreApplication::translate("QFileDialog", "&Open"); };
    EXPECT_EQ(cancel(), QString("Abbrechen")) << "German from the start";
    // Only a difference from the English text is asked for, so the test does not depend on Qt's
    // exact German wording.
    EXPECT_NE(open(), QString("&Open"));
    SetProgramLanguage(1);
    EXPECT_EQ(cancel(), QString("Cancel"));
    // Switching back must work as well, and it leaves the language as it was at the start.
    SetProgramLanguage(0);
    EXPECT_EQ(cancel(), QString("Abbrechen"));
}

}  // namespace
}  // namespace valdoran
