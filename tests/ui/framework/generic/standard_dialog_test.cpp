// The standard dialog lays out the caller's label and input pairs itself
// and hands the values back only on OK with every number within its limits.
#include "ui/framework/generic/standard_dialog.h"

#include <gtest/gtest.h>

#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class StandardDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        InitDlgItemTable(items);
        // Slot 0 describes the dialog as a whole; its caption becomes the window title.
        items[0].caption = "Kamera";
    }
    // Pair i: the label (cols wide) and the input of the kind.
    TDlgItemRec& Pair(int i, int n, const char* label, int labelCols, std::uint16_t kind) {
        // Labels take slots 1 to n and inputs n + 1 to 2n. With n = 4, pair 3 has its label in
        // items[3] and its input in items[7].
        items[std::size_t(i)].caption = label;
        items[std::size_t(i)].cols = std::uint16_t(labelCols);
        TDlgItemRec& input = items[std::size_t(n + i)];
        input.kind = kind;
        input.cols = 10;
        return input;
    }
    // The inputs land in items[5] to items[8] and answer to the control ids 300 to 303 in that
    // order. The text edit carries its value in caption, the other three in stepvalue.
    void FourInputs() {
        TDlgItemRec& name = Pair(1, 4, "Name", 10, dkEdit);
        name.caption = "Achse";
        TDlgItemRec& box = Pair(2, 4, "", 10, dkCheckBox);
        box.caption = "sichtbar";
        box.stepvalue = TReal6::From(1);
        TDlgItemRec& angle = Pair(3, 4, "Winkel", 20, dkNumberEdit);
        angle.stepvalue = TReal6::From(1.5L);
        angle.minvalue = TReal6::From(0);
        angle.maxvalue = TReal6::From(90);
        TDlgItemRec& steps = Pair(4, 4, "Schritte", 10, dkSpinEdit);
        steps.stepvalue = TReal6::From(7);
        steps.minvalue = TReal6::From(1);
        steps.maxvalue = TReal6::From(100);
    }
    TDlgItemArray items;
};

TEST_F(StandardDialogTest, EachInputFollowsItsOwnLabelAndACheckBoxHasNone) {
    FourInputs();
    int colwidth = 0;
    std::vector<int> columns;
    bool firstLabel = false;
    bool updown = true;
    std::string caption;
    // The script runs while ShowStandardDlg has the dialog open, so whatever the checks need
    // afterwards is copied into locals here.
    dialogs.Then([&](TDialogDriver& d) {
        colwidth = d.dialog.colwidth;
        // Dividing x by colwidth gives a column number that does not depend on the font.
        for (int id = 300; id <= 303; ++id) columns.push_back(d.Record(id)->x / colwidth);
        firstLabel = d.Has(200);
        updown = d.Record(303)->updown != nullptr;
        caption = d.Caption();
    });
    ShowStandardDlg(nullptr, 210, false, 4, items);
    ASSERT_GT(colwidth, 0);
    // An input starts two columns after the end of its label: 10 + 2 = 12 and 20 + 2 = 22. The
    // check box has an empty label, so its 10 columns are ignored and it starts at column 2.
    EXPECT_EQ(columns, (std::vector<int>{12, 2, 22, 12}));
    EXPECT_TRUE(firstLabel);
    EXPECT_FALSE(updown);  // spin edits get no up-down control here
    EXPECT_TRUE(DialogSettings.spinButtons);
    EXPECT_EQ(caption, "Kamera");

    TDlgItemArray boxFirst;
    InitDlgItemTable(boxFirst);
    // With a single pair the label is slot 1 and the input slot 1 + 1 = 2.
    boxFirst[2].kind = dkCheckBox;
    boxFirst[2].caption = "an";
    bool labelForBox = true;
    int boxColumn = 0;
    dialogs.Then([&](TDialogDriver& d) {
        labelForBox = d.Has(200);
        boxColumn = d.Record(300)->x / d.dialog.colwidth;
    });
    ShowStandardDlg(nullptr, 211, false, 1, boxFirst);
    EXPECT_FALSE(labelForBox);
    EXPECT_EQ(boxColumn, 2);
}

TEST_F(StandardDialogTest, OkHandsTheValuesBackAndCancelLeavesTheArrayAsItWas) {
    FourInputs();
    const TDlgItemArray before = items;
    // Both runs make the same edits, so only the closing button can explain a different result.
    // The cancelled run comes first, and the starting texts checked here would fail in the second
    // run if cancel had changed items.
    auto edit = [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(300), "Achse");
        EXPECT_EQ(d.Text(302), "1.5");  // the default number format
        EXPECT_EQ(d.Text(303), "7");
        d.SetText(300, "Drehung");
        d.SetChecked(301, false);
        d.SetText(302, "45.25");
        d.SetText(303, "12");
    };
    dialogs.Then([&](TDialogDriver& d) {
        edit(d);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowStandardDlg(nullptr, 210, false, 4, items));
    // These are the input slots, n + 1 = 5 to 2n = 8, which carry the values.
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(items[std::size_t(i)].caption.view(), before[std::size_t(i)].caption.view());
        EXPECT_EQ(Extended(items[std::size_t(i)].stepvalue), Extended(before[std::size_t(i)].stepvalue));
    }

    dialogs.Then([&](TDialogDriver& d) {
        edit(d);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowStandardDlg(nullptr, 210, false, 4, items));
    EXPECT_EQ(items[5].caption.view(), "Drehung");
    EXPECT_EQ(Extended(items[6].stepvalue), 0);
    EXPECT_NEAR(double(Extended(items[7].stepvalue)), 45.25, 1e-9);
    EXPECT_EQ(Extended(items[8].stepvalue), 12);
    // The layout stays the caller's.
    EXPECT_EQ(items[5].x, before[5].x);
    EXPECT_EQ(items[5].id, before[5].id);
}

TEST_F(StandardDialogTest, ANumberOutsideItsLimitsKeepsTheDialogOpenAndSaysWhy) {
    FourInputs();
    // The angle allows 0 to 90 and the step count 1 to 100, so 91 is too high and 0 too low; "abc"
    // is no number at all, and "2,5" is refused for the step count.
    const struct {
        int id;
        const char* text;
    } refused[] = {{302, "91"}, {302, "abc"}, {303, "0"}, {303, "2,5"}};
    for (const auto& r : refused) {
        // Clearing the boxes makes the count of one below belong to this row alone.
        HeadlessBoxes().Clear();
        int result = -1;
        dialogs.Then([&](TDialogDriver& d) {
            // A valid change travels along with the bad number. It must not reach items either,
            // since the values are handed back all together or not at all.
            d.SetText(300, "neu");
            d.SetText(r.id, r.text);
            result = d.Press(kIdOk);
            // The refused OK leaves the dialog open, so cancel is needed to end the call.
            d.Press(kIdCancel);
        });
        EXPECT_FALSE(ShowStandardDlg(nullptr, 210, false, 4, items)) << r.text;
        EXPECT_EQ(result, 0) << r.text;
        EXPECT_EQ(BoxTexts("Eingabefehler").size(), 1u) << r.text;
        EXPECT_EQ(items[5].caption.view(), "Achse") << r.text;
    }
}

}  // namespace
}  // namespace valdoran
