// The item operations that address a control through the dialog's item
// window, through its record or through a zero-terminated text.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <array>
#include <cctype>

#include "foundation/text/short_string.h"
#include "foundation/text/text_hooks.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// Each id is 300 plus the number its builder receives in ItemsDialog.
enum : int { kEdit = 300, kCheck = 301, kTyped = 302, kList = 303 };

class ItemsDialog : public Tvxdialog {
  public:
    // The label takes record 1, so the inputs follow from record 2 on and an input's record is its
    // id less 298: kCheck is in record 3, kTyped in record 4. The item count is the sum of labels
    // and inputs.
    ItemsDialog() {
        TDlgItemArray& p = *par;
        AddDlgLabel(1, 1, 0, 10, "Wert", p[1]);
        AddDlgEdit(12, 1, 0, 20, "", p[2]);
        AddDlgCheckBox(12, 3, 1, 20, "An", p[3]);
        AddDlgComboBox(12, 5, 2, 20, 8, 0, p[4]);
        AddDlgDropDownList(12, 7, 3, 20, 8, p[5]);
        labelcount = 1;
        inputcount = 4;
        itemcount = 5;
        SetDlgHeader(40, 12, "Items", p[0]);
        SetupWindow();
    }
};

using ItemWindowForms = DialogTest;

TEST_F(ItemWindowForms, TextsGoThroughTheTranslationOnlyWhileItIsActive) {
    // Upper case makes a translated text easy to tell from an untouched one. The hook stays
    // installed in both passes below, so only TranslationActive decides.
    TranslateHook = [](std::string_view t) {
        std::string s(t);
        // The cast is needed because toupper is undefined for negative values, which a plain char
        // above 127 may have.
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    ItemsDialog d;
    TDialogDriver drive(d);
    for (const bool active : {false, true}) {
        TranslationActive = active;
        SetDlgItemTranslated(d.itemwnd, kEdit, "wert");
        EXPECT_EQ(drive.Text(kEdit), active ? "WERT" : "wert");
        SetWindowStrTranslated(d.FindControl(kCheck), "an");
        EXPECT_EQ(drive.Text(kCheck), active ? "AN" : "an");
    }
    SetDlgItemPChar(d, kEdit, "null-terminiert");
    EXPECT_EQ(drive.Text(kEdit), "null-terminiert");
    // A null pointer counts as an empty text and clears the edit.
    SetWindowPChar(d.FindControl(kEdit), nullptr);
    EXPECT_EQ(drive.Text(kEdit), "");
    // The last argument also becomes the edit's own limit for later typing, not just a cut of this
    // text.
    SetDlgItemPCharMax(d, kEdit, "abc", 7);
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.FindControl(kEdit))->maxLength(), 7);

    // Five bytes hold four characters and the terminating zero, so the text is cut to "abcd". The
    // result counts the characters without the zero, and a buffer size of 0 gives 0.
    std::array<char, 5> buffer{};
    SetDlgItemStr(d, kEdit, "abcdefgh");
    EXPECT_EQ(GetDlgItemTextMax(d, kEdit, buffer.data(), int(buffer.size())), 4);
    EXPECT_STREQ(buffer.data(), "abcd");
    EXPECT_EQ(GetDlgItemTextMax(d, kEdit, buffer.data(), 0), 0);
}

TEST_F(ItemWindowForms, CheckStatesThroughTheRecordAndTheItemWindow) {
    ItemsDialog d;
    // The check box is behind the label and the edit, hence record 3.
    const TDlgItemRec& rec = (*d.par)[3];
    for (const bool on : {true, false}) {
        // The state is written through the record and read back by three routes, the record, the
        // item window and the dialog, which must agree.
        SetItemControlChecked(rec, on);
        EXPECT_EQ(GetDlgItemChecked(rec), on);
        EXPECT_EQ(GetDlgCheck(d.itemwnd, kCheck), on ? 1 : 0);
        EXPECT_EQ(ReadDlgCheck(d, kCheck), on ? 1 : 0);
    }
    // An unknown id reads as 0, the same as an unchecked box, so the caller cannot tell the two
    // apart.
    EXPECT_EQ(GetDlgCheck(d.itemwnd, 399), 0);  // no such item
}

TEST_F(ItemWindowForms, CombosFillFromATableOfTwentyCharacterTextsAndReadBackTheirChoice) {
    std::array<TShortStr<20>, 6> table;
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = "Eintrag " + std::to_string(i);
    // The selection is given as a table index but read back as a list position: with entries 1 to
    // 4 shown, index 3 is position 2. Indexes 0 and 5 exist in the table but not in the list, so
    // nothing is selected.
    const struct {
        int sel;
        int selected;
    } cases[] = {{3, 2}, {1, 0}, {0, -1}, {5, -1}};  // entries 1..4
    for (const auto& c : cases) {
        // A fresh dialog for each case keeps an earlier selection from showing through where -1 is
        // expected.
        ItemsDialog d;
        FillDlgComboFromTable(d, kList, table, 1, 4, c.sel);
        auto* list = qobject_cast<QComboBox*>(d.FindControl(kList));
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->itemText(0).toStdString(), "Eintrag 1");
        EXPECT_EQ(GetDlgComboSel(d.itemwnd, kList), c.selected) << c.sel;
        EXPECT_EQ(GetControlItemIndex(list), c.selected) << c.sel;
        std::string text;
        EXPECT_EQ(ReadComboText(d.itemwnd, kList, text), c.selected);
        // Position 2 is the table's entry 3, because the list starts with entry 1; without a
        // selection the text is empty.
        EXPECT_EQ(text, c.selected < 0 ? "" : "Eintrag " + std::to_string(c.selected + 1));
    }
    ItemsDialog d;
    AddDlgComboString(d, kTyped, "rot");
    SetDlgItemStr(d, kTyped, "selbst getippt");
    std::string text;
    // A typed text that matches no entry gives -1 and is still returned, so -1 alone does not mean
    // that the combo is empty.
    EXPECT_EQ(ReadComboText(d.itemwnd, kTyped, text), -1);
    EXPECT_EQ(text, "selbst getippt");
}

TEST_F(ItemWindowForms, TheRecordOfAControlIsFoundAndANonActivationReachesTheItem) {
    ItemsDialog d;
    // 77 is no valid record here. The search leaves the index alone when it finds nothing, so a
    // caller has to preset a value it can recognise.
    int index = 77;
    FindItemOfControl(*d.par, d.itemcount, d.FindControl(kTyped), index);
    EXPECT_EQ(index, 4);
    index = 77;
    FindItemOfControl(*d.par, d.itemcount, d.Form(), index);
    EXPECT_EQ(index, 77);  // none: unchanged

    // Counts the two activation events and returns false, so that they still go on to the edit.
    // The object is destroyed before the dialog, and Qt then drops it as a filter.
    struct TCount : QObject {
        int active = 0, inactive = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            active += e->type() == QEvent::WindowActivate;
            inactive += e->type() == QEvent::WindowDeactivate;
            return false;
        }
    } count;
    d.FindControl(kEdit)->installEventFilter(&count);
    // Each call must arrive as exactly one event, true as an activation and false as a
    // deactivation.
    SendDlgItemNcActivate(d, kEdit, true);
    SendDlgItemNcActivate(d, kEdit, false);
    EXPECT_EQ(count.active, 1);
    EXPECT_EQ(count.inactive, 1);
}

}  // namespace
}  // namespace valdoran
