// The tab-sheet dialog with a real dialog hosted on each sheet: "OK" marks
// the sheets before the first invalid one and shows that one, "Übernehmen"
// takes over the active sheet, and the help context follows the sheet.
#include "ui/framework/generic/tab_sheet_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <memory>
#include <vector>

#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/generic/rename_dialog.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// One page: an edit whose text must not be empty.
class TPage : public Tvxdialog {
  public:
    // Slot 0 of par is the header and slot 1 the edit, whose control answers to id 300.
    // SetupWindow runs last, once the header, the item and both counts describe the page.
    explicit TPage(int id) {
        dialogid = std::uint16_t(id);
        TDlgItemArray& p = *par;
        AddDlgEdit(2, 1, 0, 20, "Wert", p[1]);
        itemcount = 1;
        inputcount = 1;
        SetDlgHeader(40, 10, "Seite", p[0]);
        SetupWindow();
    }
    std::string Text() { return ReadDlgItemStr(*this, 300, 20); }
    void SetText(const std::string& t) { SetDlgItemStr(*this, 300, t); }
};

class TabSheetTest : public DialogTest {
  protected:
    // Three sheets, their pages made as the callers make them.
    std::unique_ptr<ttabsheetdlg> Make(bool help) {
        // Slot 0 is the window title and slots 1 to 3 are the tab captions, so the tab with index
        // 1 shows names[2], "Zeiten".
        names[0] = "Projektdaten";
        names[1] = "Allgemein";
        names[2] = "Zeiten";
        names[3] = "Anzeige";
        // The dialog refers to names and flags instead of copying them, so both are fixture
        // members that outlive it.
        auto d = std::make_unique<ttabsheetdlg>(
            nullptr, names, flags,
            [this](int sheet) {
                // The callbacks count sheets from 1 while pages counts from 0: the sheet with
                // index 1 is logged as 2. The answer, 1 for taken over and 0 for refused, ends up
                // in that sheet's flag.
                accepted.push_back(sheet);
                return std::uint8_t(pages[std::size_t(sheet - 1)]->Text().empty() ? 0 : 1);
            },
            [this] {
                // Gives the number of the first page with an empty text, or 0 if all are filled.
                // An empty third page gives 3, and the dialog then shows index 2.
                for (std::size_t i = 0; i < pages.size(); ++i)
                    if (pages[i]->Text().empty()) return int(i + 1);
                return 0;
            },
            3, 3, 30, 60, help);
        for (int i = 0; i < 3; ++i) {
            // The host has to be set before each page is made, because the page is placed on it
            // while being built.
            DialogState.hostForNext = d->Sheet(i);
            pages.push_back(std::make_unique<TPage>(140 + i));
            d->sheetids[std::size_t(i)] = std::uint16_t(140 + i);
        }
        // Ends the hosting, so that a dialog made later does not land on a sheet.
        DialogState.hostForNext = nullptr;
        // Selecting waits until sheetids is filled, since the help context is taken from there:
        // 140 for the first sheet.
        d->SelectSheet(0);
        return d;
    }
    TSheetNames names{};
    TSheetFlags flags{};
    std::vector<int> accepted;
    // The callbacks index this list, so all three pages must be in it before a button is pressed.
    std::vector<std::unique_ptr<TPage>> pages;
};

TEST_F(TabSheetTest, OkMarksTheSheetsBeforeTheFirstInvalidOneAndShowsIt) {
    auto d = Make(false);
    EXPECT_EQ(d->Form()->windowTitle(), "Projektdaten");
    EXPECT_EQ(DialogState.helpContext, 140);
    EXPECT_TRUE(pages[0]->hosted);
    pages[2]->SetText("");
    TDialogDriver driver(*d);
    EXPECT_EQ(driver.Press(kIdOk), 0);  // stays open
    EXPECT_EQ(d->currentsheet, 2);
    EXPECT_EQ(DialogState.helpContext, 142);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 0);
    pages[2]->SetText("gesetzt");
    // With all pages filled the check returns 0, and the same button now ends the dialog.
    EXPECT_EQ(driver.Press(kIdOk), kIdOk);
}

TEST_F(TabSheetTest, UebernehmenTakesOverTheActiveSheetAndKeepsItsAnswer) {
    auto d = Make(true);
    EXPECT_NE(d->FindControl(kIdHelp), nullptr);
    TDialogDriver driver(*d);
    d->SelectSheet(1);
    EXPECT_EQ(DialogState.helpContext, 141);
    // The result 0 means that the dialog stays open after taking over the sheet.
    EXPECT_EQ(driver.Press(kIdExtra), 0);
    // The accept callback answers 0 for an empty page, so flags[0] ends as 0 while flags[1] keeps
    // the 1 from the first press.
    pages[0]->SetText("");
    d->SelectSheet(0);
    driver.Press(kIdExtra);
    EXPECT_EQ(accepted, (std::vector<int>{2, 1}));
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[0], 0);
    // The user changes the tab.
    d->Form()->findChild<QTabWidget*>()->setCurrentIndex(2);
    // A change made in the tab widget itself must update the same state as SelectSheet, dialogid
    // included.
    EXPECT_EQ(d->currentsheet, 2);
    EXPECT_EQ(d->dialogid, 142);
    EXPECT_EQ(driver.Press(kIdCancel), kIdCancel);
}

TEST_F(TabSheetTest, TheButtonRowSitsFiveRowsAboveTheBottomWithItsHintsAndThePagesOnTop) {
    for (const bool help : {false, true}) {
        // Make appends three pages on each call, and the callbacks would find the old ones first
        // if they stayed.
        pages.clear();
        auto d = Make(help);
        const TDlgItemArray& p = *d->par;
        const int n = help ? 4 : 3;
        // The n buttons are spread over 60 columns with n + 1 gaps: 60 / 4 = 15 for three buttons,
        // 60 / 5 = 12 with help.
        const int step = 60 / (n + 1);
        const int ids[] = {kIdOk, kIdExtra, kIdCancel, kIdHelp};
        EXPECT_EQ(d->itemcount, n);
        for (int k = 1; k <= n; ++k) {
            const TDlgItemRec& b = p[std::size_t(k)];
            EXPECT_EQ(b.altid, ids[k - 1]) << help << k;
            EXPECT_EQ(b.y, (30 - 5) * d->rowunit) << help << k;
            // Left column plus half the width is the button's centre, so without help the centres
            // lie at columns 15, 30 and 45.
            EXPECT_EQ(b.x / d->colwidth + (b.width / d->colwidth) / 2, k * step) << help << k;
        }
        // The literal is split after \xfc because the b and e that follow are hex digits and would
        // be read as part of the escape.
        EXPECT_EQ(p[1].hint.str(), "Die Daten aus allen Karteikarten \xfc" "bernehmen und den Dialog beenden.");
        EXPECT_EQ(p[3].hint.str(), "Den Dialog abbrechen.");
        // Only the buttons are items of this dialog; the edits belong to the hosted pages.
        EXPECT_EQ(d->labelcount + d->inputcount, 0);
        ASSERT_NE(d->pagecontrol, nullptr);
        EXPECT_EQ(d->pagecontrol->count(), 3);
        EXPECT_EQ(d->pagecontrol->tabText(1).toStdString(), "Zeiten");
        EXPECT_EQ(&d->sheetnames, &names);
        EXPECT_EQ(&d->sheetflags, &flags);
        EXPECT_EQ(d->sheets[0], d->Sheet(0));
    }
}

TEST_F(TabSheetTest, TheRenameDialogAsksForTheOldAndTheNewNameSideBySide) {
    std::string oldName = "Alt", newName = "Neu";
    tnamereplacedlg d(nullptr, oldName, newName);
    const TDlgItemArray& p = *d.par;
    EXPECT_EQ(p[1].caption.str(), "bisheriger Name");
    EXPECT_EQ(p[2].caption.str(), "neuer Name");
    // Labels fill slots 1 and 2 and edits slots 3 and 4, so label 1 shares its row with slot 3 and
    // label 2 with slot 4.
    EXPECT_EQ(p[3].altid, 300);
    EXPECT_EQ(p[4].altid, 301);
    EXPECT_EQ(p[3].y, p[1].y);
    EXPECT_EQ(p[4].y, p[2].y);
    EXPECT_EQ(d.labelcount, 2);
    EXPECT_EQ(d.inputcount, 2);
    EXPECT_EQ(d.FindControl(kIdHelp), nullptr);  // no help button
    // The dialog refers to the caller's string, which therefore has to outlive it.
    EXPECT_EQ(&d.oldname, &oldName);
    EXPECT_EQ(d.Form()->windowTitle().toStdString(), "Name im Code ersetzen");
}

TEST_F(TabSheetTest, TheRenameDialogShowsFortyCharactersAndRefusesAnEmptyName) {
    std::string oldName(50, 'a');
    std::string newName = "neu";
    std::string shown;
    int emptyResult = -1;
    dialogs.Then([&](TDialogDriver& d) {
        shown = d.Text(300);
        // Blanks alone count as an empty name, so this OK returns 0 and the dialog is still there
        // for the second try.
        d.SetText(301, "  ");
        emptyResult = d.Press(kIdOk);
        d.SetText(301, "  frisch ");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskRenameName(nullptr, oldName, newName));
    EXPECT_EQ(shown, std::string(40, 'a'));
    EXPECT_EQ(emptyResult, 0);
    // Nobody edited the old name, yet OK writes back both fields, and so it returns cut to the 40
    // characters that were shown.
    EXPECT_EQ(oldName, std::string(40, 'a'));
    EXPECT_EQ(newName, "frisch");
    dialogs.ThenPress(kIdCancel);
    std::string o = "x", n = "y";
    EXPECT_FALSE(AskRenameName(nullptr, o, n));
    EXPECT_EQ(o + n, "xy");
}

}  // namespace
}  // namespace valdoran
