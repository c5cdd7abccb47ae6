// The text windows (their height from the text wrapped at the width, the
// edited text back only on OK, one free-standing window per variable) and
// the about dialog's lines.
#include "ui/framework/generic/text_dialog.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPointer>

#include "foundation/drawing/environment.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/generic/about_dialog.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

TEST(TextLinesWrapped, EachLineTakesItsLengthDivWidthPlusOne) {
    // A new row begins only when the one before is full: 80 characters fit in one row, 81 need
    // two. A line break at the very end opens no further row. The last case adds up to 2 for the
    // 100 characters, 1 for "kurz" and 2 for the 160.
    const struct {
        std::string text;
        int lines;
    } cases[] = {
        {"", 1},
        {std::string(80, 'a'), 1},
        {std::string(81, 'a'), 2},
        {std::string(200, 'a'), 3},
        {"eins\r\nzwei", 2},
        {"eins\r\n", 1},
        {std::string(100, 'a') + "\r\nkurz\r\n" + std::string(160, 'b'), 5},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLinesWrapped(c.text, 80), c.lines) << c.text;
}

class TextDialogTest : public DialogTest {};

TEST_F(TextDialogTest, AReadOnlyWindowIsAsHighAsTheWrappedTextUpToTheScreen) {
    std::vector<int> lines;
    std::vector<bool> readOnly;
    auto look = [&](TDialogDriver& d) {
        // static_cast checks nothing at run time, so this script may be queued only for text
        // windows.
        auto& w = static_cast<tmultlineinputdlg&>(d.dialog);
        lines.push_back(w.Lines());
        auto* memo = qobject_cast<QPlainTextEdit*>(d.Control(200));
        // A control of another class gives a null memo, which is noted as not read-only and fails
        // the comparison at the end.
        readOnly.push_back(memo && memo->isReadOnly());
    };
    dialogs.Then(look);
    TTextDlgParams p;
    p.width = 80;
    p.caption = "Hinweis";
    ShowTextWithFont(nullptr, p, std::string(200, 'x'));
    dialogs.Then(look);
    std::string tall;
    for (int i = 0; i < 500; ++i) tall += "Zeile\r\n";
    ShowTextWithFont(nullptr, p, tall);
    ASSERT_EQ(lines.size(), 2u);
    // 200 characters at width 80 fill 80 + 80 + 40, which makes three rows.
    EXPECT_EQ(lines[0], 3);
    // The exact height depends on the screen, so the test only asks that 500 lines were cut down
    // to something above zero.
    EXPECT_LT(lines[1], 500);
    EXPECT_GT(lines[1], 0);
    EXPECT_EQ(readOnly, (std::vector<bool>{true, true}));
    EXPECT_EQ(dialogs.shown[0].caption, "Hinweis");
}

TEST_F(TextDialogTest, AnEditedTextComesBackOnlyOnOk) {
    std::string text = "alt\r\nzweite";
    dialogs.Then([](TDialogDriver& d) {
        // The edit control separates lines with \n while the caller's string uses \r\n, so the
        // text is converted on the way in and on the way out.
        EXPECT_EQ(d.Text(200), "alt\nzweite");
        d.SetText(200, "neu\nzeilen");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(EditTextModal(nullptr, 60, 10, 100, "Text", text));
    EXPECT_EQ(text, "alt\r\nzweite");
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(200, "neu\nzeilen" + std::string(200, 'z'));
        d.Press(kIdOk);
    });
    EXPECT_TRUE(EditTextModal(nullptr, 60, 10, 100, "Text", text));
    // The limit of 100 counts the text with its \r\n: "neu" 3, the break 2 and "zeilen" 6 make 11,
    // which leaves room for 89 of the 200 z.
    EXPECT_EQ(text, "neu\r\nzeilen" + std::string(89, 'z'));  // at most the maximum length
}

TEST_F(TextDialogTest, InfoTextWithoutTextSaysSoAndShowsNoWindow) {
    // No script is queued for this call, because the message goes to an information box and no
    // window opens.
    ShowInfoText(nullptr, 60, 10, "Fehlerinfo", 1000, "");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(LastInfo(), "Keine Information vorhanden");
    dialogs.ThenPress(kIdOk);
    ShowInfoText(nullptr, 60, 10, "Fehlerinfo", 1000, "# markiert den Fehler");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Fehlerinfo");
    EXPECT_EQ(dialogs.shown[0].result, kIdOk);
}

TEST_F(TextDialogTest, ASecondFreeStandingWindowReplacesTheFirst) {
    // The caller's flag and window reference are handed to both calls; through them the second
    // call finds the window it has to replace.
    std::uint8_t alive = 0;
    TTextWindowRef window;
    TTextDlgParams p;
    p.caption = "Hilfe";
    ShowTextWindow(nullptr, p, "eins", alive, window);
    ASSERT_TRUE(window);
    EXPECT_EQ(alive, 1);
    // A QPointer turns null by itself when its object is destroyed, so the check after the second
    // call never touches a dead form.
    const QPointer<QDialog> first = window->Form();
    ShowTextWindow(nullptr, p, "zwei", alive, window);
    EXPECT_TRUE(first.isNull());  // the first window is gone
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(WindowStr(window->FindControl(200)), "zwei");
    EXPECT_EQ(dialogs.shown.size(), 2u);
    window->CloseByFrame();  // the user closes it
    // The flag has to follow a close by the user too, not only a replacement by the next call.
    EXPECT_EQ(alive, 0);
}

TEST_F(TextDialogTest, ShowTextDlgIsReadOnlyModalFreedOrModelessLeftToTheCaller) {
    for (const bool modal : {true, false}) {
        // 7 is neither of the two expected values, so a 0 or 1 afterwards proves that the call has
        // set the flag.
        std::uint8_t alive = 7;
        TTextWindowRef window;
        TTextDlgParams p;
        p.caption = "Codeinfo";
        p.modal = modal;
        p.editable = true;  // a text window shown this way never edits
        bool readOnly = false;
        dialogs.Then([&readOnly](TDialogDriver& d) {
            readOnly = qobject_cast<QPlainTextEdit*>(d.Control(200))->isReadOnly();
            d.Press(kIdOk);
        });
        ShowTextDlg(nullptr, p, "Zeile 1\r\nZeile 2", alive, window);
        if (modal) {
            EXPECT_TRUE(readOnly);
            // A modal window is finished when the call returns, so the reference is empty and the
            // flag is back at 0.
            EXPECT_FALSE(window);
            EXPECT_EQ(alive, 0);
            EXPECT_EQ(dialogs.shown.back().result, kIdOk);
        } else {
            ASSERT_TRUE(window);
            EXPECT_EQ(alive, 1);
            EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(window->FindControl(200))->isReadOnly());
            EXPECT_EQ(WindowStr(window->FindControl(200)), "Zeile 1\nZeile 2");
            window.reset();  // the caller frees it
            // Freeing the window writes the caller's flag, so alive must outlive window; being
            // declared first, it does.
            EXPECT_EQ(alive, 0);
            // Drops a script that may still be queued. It holds a reference to readOnly, which
            // ends with this round, and must not run on a later dialog.
            dialogs.scripts.clear();
        }
        EXPECT_EQ(dialogs.shown.back().caption, "Codeinfo");
    }
}

TEST_F(TextDialogTest, TheAboutDialogSkipsEmptyLines) {
    TAboutLines lines{};
    TAboutFlags flags{};
    // Entry 0 is the caption and the rest are text lines. The empty slots 2 and 3 leave no gap:
    // slots 1, 4 and 5 appear as the labels 200, 201 and 202.
    lines[0] = "Über Valdoran"_cp;
    lines[1] = "eins";
    lines[4] = "vier";
    lines[5] = "fünf"_cp;
    std::vector<std::string> labels;
    dialogs.Then([&](TDialogDriver& d) {
        // Reads two ids more than there are filled lines, to show that 203 and 204 stay empty.
        for (int id = 200; id <= 204; ++id) labels.push_back(d.Text(id));
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowAboutDlg(nullptr, nullptr, nullptr, 40, 5, flags, lines));
    EXPECT_EQ(labels, (std::vector<std::string>{"eins", "vier", "fünf"_cp, "", ""}));
    EXPECT_EQ(dialogs.shown[0].caption, "Über Valdoran"_cp);
}

}  // namespace
}  // namespace valdoran
