/*
 * Exercises the message boxes from measuring a text, through laying out a box, to showing it in
 * modal, unattended, silent and modeless form. Where a box needs a particular button, the test
 * queues the press in `dialogs` first, then calls the box function, then reads what
 * `dialogs.shown` recorded. Global switches such as `ConfirmationsOn` and `MessagesOn` decide
 * whether a box appears at all, so they are set before the call they are meant to affect.
 */
#include "ui/framework/boxes/message_boxes.h"

#include <gtest/gtest.h>
#include <QAbstractButton>

#include "foundation/text/text_hooks.h"
#include "platform/window.h"
#include "ui/framework/boxes/box_message_service.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class MessageBoxes : public DialogTest {
  protected:
    TWindow ownerWindow;  // any window serves as the owner of the boxes
    // Built from `ownerWindow`, so it must stay declared after it: members are constructed in
    // declaration order.
    const TWindowRef kOwner = ownerWindow.Ref();
};

// A one-text box counts one row more than its lines: 1 line gives 2 and 3 lines give 4. A line may
// run to twice the width before it counts again, so 250 letters at width 50 make 3 lines of up to
// 100 and 4 rows. "\r\n" and a lone "\r" each end one line.
TEST_F(MessageBoxes, TheTextDecidesTheWidthAndTheRows) {
    const struct {
        const char* what;
        std::string text;
        int width;
        bool two;
        int wantWidth;
        int wantRows;
    } cases[] = {
        {"a short line narrows the box", std::string(11, 'a'), 50, false, 15, 2},
        {"the longest of several lines", "abc\r\n" + std::string(20, 'b') + "\rx", 40, false, 20,
         4},
        {"a line beyond twice the width counts as more lines", std::string(250, 'c'), 50, false, 50,
         4},
        {"two-text boxes take the lines alone", "eins\rzwei", 50, true, 12, 2},
    };
    for (const auto& c : cases) {
        const TBoxSize size = MeasureBoxText(c.text, c.width, c.two);
        EXPECT_EQ(size.width, c.wantWidth) << c.what;
        EXPECT_EQ(size.rows, c.wantRows) << c.what;
    }
}

// Two buttons split the width into three equal parts and sit centred on the inner borders, so the
// centres are compared rather than the left edges.
TEST_F(MessageBoxes, ButtonsAreCentredInEqualSlotsBelowTheTexts) {
    TBoxRequest r;
    r.text = "Frage?";
    r.width = 15;
    r.rows = 1;
    r.buttons.count = 2;
    r.buttons.captions = {"JA", "NEIN", ""};
    r.buttons.ids = {kIdYes, kIdNo, 0};
    Tboxdlg one(kOwner, r);
    // Record entry 0 is the header and entry 1 the text, so the buttons start at entry 2;
    // `itemcount` leaves the header out and gives 3.
    const TDlgItemRec& yes = (*one.par)[2];
    const TDlgItemRec& no = (*one.par)[3];
    EXPECT_EQ(yes.x + yes.width / 2, 7 * one.colwidth);  // slot (15 + 6) div 3
    EXPECT_EQ(no.x + no.width / 2, 14 * one.colwidth);
    EXPECT_EQ(yes.width, 4 * one.colwidth);  // "JA" and 2 more
    EXPECT_EQ(yes.y, 6 * one.rowunit);       // round(1.9) + 4
    EXPECT_EQ(one.itemcount, 3);

    // A second text takes entry 2 and moves the first button to entry 3. It also pushes the
    // buttons down by 11 row units, from 6 to 17.
    r.text2 = "Zweiter Text";
    Tboxdlg two(kOwner, r);
    EXPECT_EQ((*two.par)[3].y, (6 + 11) * two.rowunit);
    EXPECT_EQ(TDialogDriver(two).Text(201), "Zweiter Text");
    EXPECT_EQ(TDialogDriver(two).Text(200), "Frage?");
}

// The rows are measured first and passed in the request, as a caller would do; 200 lines are meant
// to exceed the screen height. Entry 1 is still the text item, but its kind changes to an edit
// with the multi-line style.
TEST_F(MessageBoxes, ATextTallerThanTheScreenBecomesAScrollingEdit) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "Zeile\r\n";
    TBoxRequest r;
    r.text = text;
    r.rows = MeasureBoxText(text, 50, false).rows;
    Tboxdlg box(kOwner, r);
    EXPECT_EQ((*box.par)[1].kind, dkEdit);
    EXPECT_EQ((*box.par)[1].style & kStyleMultiLine, kStyleMultiLine);
}

TEST_F(MessageBoxes, YesNoQuestionsAnswerByTheButtonAndTheCloseBoxSaysNo) {
    // The queued actions are used up in order, one for each box, so the three questions below get
    // yes, no and the close box.
    dialogs.ThenPress(kIdYes);
    dialogs.ThenPress(kIdNo);
    dialogs.Then([](TDialogDriver& d) { d.CloseBox(); });
    EXPECT_TRUE(AskYesNoBox(kOwner, 0, 0, "Weiter?"));
    EXPECT_FALSE(AskYesNoBox(kOwner, 0, 0, "Weiter?"));
    EXPECT_FALSE(AskYesNoBox(kOwner, 0, 0, "Weiter?"));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].caption, "Frage");
    EXPECT_EQ(dialogs.shown[0].result, kIdYes);
    EXPECT_EQ(dialogs.shown[1].result, kIdNo);
}

TEST_F(MessageBoxes, EachButtonRunsItsOwnHandler) {
    std::vector<int> clicked;
    TBoxRequest r;
    r.text = "Drei";
    r.buttons.count = 3;
    r.buttons.captions = {"A", "B", "C"};
    r.buttons.ids = {21, 22, 23};
    // `captions`, `ids` and `clicks` belong together by index. The lambda takes `j` by value
    // because it runs after the loop has ended.
    for (int j = 0; j < 3; ++j)
        r.buttons.clicks[std::size_t(j)] = [&clicked, j](Tboxdlg&) { clicked.push_back(j + 1); };
    dialogs.ThenPress(22);
    EXPECT_EQ(ShowTextBox(kOwner, r), 22);
    dialogs.ThenPress(23);
    EXPECT_EQ(ShowTextBox(kOwner, r), 23);
    // Id 22 is index 1 and records 2, id 23 is index 2 and records 3. Comparing the whole list
    // also shows that no handler ran twice and that the first button's handler stayed quiet.
    EXPECT_EQ(clicked, (std::vector<int>{2, 3}));
}

TEST_F(MessageBoxes, NotesQuestionsAndErrorsCarryTheirCaptions) {
    ShowNoteBox(kOwner, "Ein Hinweis");
    // Only the question has a button queued; the other four boxes are shown without one.
    dialogs.ThenPress(kIdYes);
    AskYesNoBox(kOwner, 0, 0, "Eine Frage");
    ShowErrorBox(kOwner, "Ein Fehler");
    ShowInputErrorBox(kOwner, "Ein Eingabefehler");
    DialogMessageBoxes().MessageDialog(TMessageDlgKind::Error, "Ein FEHLER");
    ASSERT_EQ(dialogs.shown.size(), 5u);
    EXPECT_EQ(dialogs.shown[0].caption, "Hinweis");
    EXPECT_EQ(dialogs.shown[1].caption, "Frage");
    EXPECT_EQ(dialogs.shown[2].caption, "Fehler");
    EXPECT_EQ(dialogs.shown[3].caption, "Eingabefehler");
    EXPECT_EQ(dialogs.shown[4].caption, "FEHLER");
    EXPECT_EQ(dialogs.shown[4].text, "Ein FEHLER");
}

TEST_F(MessageBoxes, ErrorsAreTranslatedAndHeardOnce) {
    std::vector<std::string> heard;
    // The listener gets the text after translation, and the one-element list expected below fails
    // if the error is reported twice on its way to the box.
    MessageListener = [&](const std::string& t) { heard.push_back(t); };
    TranslationActive = true;
    TranslateHook = [&](std::string_view t) { return "T:" + std::string(t); };
    ShowErrorBox(kOwner, "Fehlertext");
    EXPECT_EQ(heard, std::vector<std::string>{"T:Fehlertext"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "T:Fehlertext");
    EXPECT_EQ(dialogs.shown[0].caption, "T:Fehler");
}

TEST_F(MessageBoxes, UnattendedQuestionsAreAnsweredYesUnlessTheyDestroyData) {
    // With confirmations off the functions answer by themselves: yes for an ordinary question, no
    // for a destructive one. A question counts as destructive while a `DestructiveQuestionScope`
    // is alive, or when it is asked through `AskYesNoDestructive`.
    ConfirmationsOn = 0;
    EXPECT_TRUE(AskYesNoBox(kOwner, 0, 0, "Speichern?"));
    EXPECT_TRUE(AskYesNo("Speichern?"));
    {
        // Lasts until the closing brace, so both questions in this block are answered no.
        const DestructiveQuestionScope destructive;
        EXPECT_FALSE(AskYesNoBox(kOwner, 0, 0, "Zustandsdaten löschen?"));
        EXPECT_FALSE(AskYesNo("Zustandsdaten löschen?"));
    }
    EXPECT_FALSE(AskYesNoDestructive("Element löschen?"));
    EXPECT_TRUE(dialogs.shown.empty());  // nobody was asked
    ConfirmationsOn = 1;
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(AskYesNoDestructive("Element löschen?"));  // asked: the answer holds
}

TEST_F(MessageBoxes, WithoutAScriptABoxTakesTheMessageServicesHeadlessAnswer) {
    // Takes away the fixture's runner, so questions draw on the queued headless answers instead of
    // the script.
    InstallDialogRunner(nullptr);
    HeadlessBoxes().answers = {true, false};
    EXPECT_TRUE(AskYesNoBox(kOwner, 0, 0, "Eins?"));
    EXPECT_FALSE(AskYesNoBox(kOwner, 0, 0, "Zwei?"));
    EXPECT_FALSE(AskYesNoBox(kOwner, 0, 0, "Drei?"));  // no answer left: no
    ASSERT_EQ(BoxTexts("Frage").size(), 3u);
    EXPECT_EQ(BoxTexts("Frage")[1], "Zwei?");
    // Puts the fixture's runner back once the headless answers have been checked.
    InstallDialogRunner(&dialogs);
}

TEST_F(MessageBoxes, SilentModeSendsBoxesToTheStatusBar) {
    // Checked by absence: with messages off, neither the error nor the note may reach the dialog
    // runner.
    MessagesOn = 0;
    ShowErrorBox(kOwner, "still");
    ShowNoteBox(kOwner, "still");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MessageBoxes, ANewModelessBoxReplacesTheOpenOne) {
    ShowTextBoxModeless(kOwner, 0, 40, "erste", "Info");
    ASSERT_TRUE(BoxState.modelessOpen);
    // Valid only until the next modeless box opens, so its text is read before the second call.
    Tboxdlg* first = BoxState.modelessBox;
    EXPECT_EQ(first->boxtext(), "erste");
    ShowTextBoxModeless(kOwner, 0, 40, "zweite", "Info");
    ASSERT_TRUE(BoxState.modelessOpen);
    EXPECT_EQ(BoxState.modelessBox->boxtext(), "zweite");
    // Closing must reset both the flag and the pointer, since `BoxState` is how other code finds
    // the open box.
    CloseModelessBox();
    EXPECT_FALSE(BoxState.modelessOpen);
    EXPECT_EQ(BoxState.modelessBox, nullptr);
}

}  // namespace
}  // namespace valdoran
