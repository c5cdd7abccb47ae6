// The camera dialog on a camera block: the rows of the camera kind with
// and without links, the zoom shown divided by 300, values read back with
// their ranges, Cancel leaving the block as it was; the font of a window
// kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialogs/visu/camera_dialog.h"
#include "dialogs/visu/element_dialog.h"
#include "dialogs/visu/window_kind_font.h"
#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;
using testing_support::TScriptedDialogs;

// The offset counts bytes from the start of the block and is not a row number; row 1, for example,
// lies at 36.
Extended At(const TKameraParamRec& k, std::size_t offset) { return LoadAt<TReal6>(k.bytes.data(), offset).ToExtended(); }
void Put(TKameraParamRec& k, std::size_t offset, Extended v) { StoreAt(k.bytes.data(), offset, TReal6::From(v)); }

// Gives each test a block with known values, an empty project model and a fresh queue of scripted
// dialogs; messages and boxes are shared state and are cleared first.
class KameraDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        // Each row holds its own number, so a value that lands in the wrong row can be told by its
        // content.
        for (int r = 1; r <= 14; ++r) Put(kamera, KameraRowOffset(r), r);
        // Has to follow the loop, which has just put 6 here; the dialog shows 600 / 300 = 2.
        Put(kamera, KameraRowOffset(6), 600);  // zoom 2
    }
    void TearDown() override { ResetMessageService(); }
    ProjectModel m;
    TKameraParamRec kamera;
    TScriptedDialogs dialogs;
};

TEST_F(KameraDialogTest, RowsAreBoundToTheBlockAsTheElementGridIs) {
    // Indexed by row minus 1. The offsets are multiples of 18, one entry each, but do not rise
    // with the rows: row 8 lies at 126 and row 9 at 0. No row is bound to the entry at 198.
    const std::size_t expected[] = {36, 54, 72, 90, 108, 162, 180, 126, 0, 18, 144, 216, 234, 252};
    for (int r = 1; r <= 14; ++r) EXPECT_EQ(KameraRowOffset(r), expected[r - 1]) << "row " << r;
}

TEST_F(KameraDialogTest, WithoutLinksOnlyValueCellsWithLinksThirteenRows) {
    int shownWithout = 0, variablesWithout = 0, shownWith = 0, variablesWith = 0;
    bool row11Hidden = false;
    std::string caption;
    dialogs.Then([&](TDialogDriver& d) {
        for (int r = 1; r <= 14; ++r) {
            shownWithout += d.Has(VisuDlgValueId(r));
            // Adds up buttons and link boxes, so a sum of 0 proves that both are missing.
            variablesWithout += d.Has(VisuDlgVariableId(r)) + d.Has(VisuDlgLinkId(r));
        }
        std::string zoom = d.Text(VisuDlgValueId(6));
        // The field may show a decimal comma, at which stod would stop reading in the C locale.
        std::replace(zoom.begin(), zoom.end(), ',', '.');
        EXPECT_DOUBLE_EQ(std::stod(zoom), 2.0) << "the zoom divided by 300";
        caption = d.Caption();
        d.Press(kIdCancel);
    });
    // The script runs inside this call, so the counters and the caption are filled only once it
    // has returned.
    EXPECT_FALSE(ShowKameraDialog(nullptr, m, false, "Kameraeinstellung von Kamera", kamera));
    EXPECT_EQ(caption, "Kameraeinstellung von Kamera");
    EXPECT_EQ(variablesWithout, 0);
    dialogs.Then([&](TDialogDriver& d) {
        for (int r = 1; r <= 14; ++r) {
            shownWith += d.Has(VisuDlgValueId(r));
            variablesWith += d.Has(VisuDlgVariableId(r));
        }
        // Names the row that is missing from the 14, which the count of 13 alone would not tell.
        row11Hidden = !d.Has(VisuDlgValueId(11));
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowKameraDialog(nullptr, m, true, "Kamera", kamera));
    EXPECT_EQ(shownWith, 13);
    EXPECT_EQ(variablesWith, 13);
    EXPECT_TRUE(row11Hidden);
    EXPECT_EQ(shownWithout, 13);
}

TEST_F(KameraDialogTest, OkWritesTheBlockCancelAndRangeErrorsLeaveIt) {
    const TKameraParamRec before = kamera;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(VisuDlgValueId(1), "123");
        d.SetText(VisuDlgValueId(6), "3");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowKameraDialog(nullptr, m, true, "Kamera", kamera));
    EXPECT_EQ(kamera.bytes, before.bytes);

    int afterError = -1;
    dialogs.Then([&](TDialogDriver& d) {
        d.SetText(VisuDlgValueId(1), "10001");
        // Press reports the dialog's result after the click. A refused OK leaves the dialog open,
        // so the script still has to cancel it.
        afterError = d.Press(kIdOk);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowKameraDialog(nullptr, m, true, "Kamera", kamera));
    EXPECT_NE(afterError, kIdOk) << "the range error keeps the dialog open";
    EXPECT_EQ(kamera.bytes, before.bytes);

    dialogs.Then([](TDialogDriver& d) {
        d.SetText(VisuDlgValueId(1), "-123.5");
        d.SetText(VisuDlgValueId(6), "3");
        d.SetChecked(VisuDlgLinkId(1), true);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowKameraDialog(nullptr, m, true, "Kamera", kamera));
    // 36 is the offset of row 1 and 162 that of row 6, where 3 is stored as 3 * 300 = 900.
    EXPECT_EQ(At(kamera, 36), -123.5);
    EXPECT_EQ(At(kamera, 162), 900) << "the zoom times 300";
    // The link flag is a 16-bit word 12 bytes into the row's entry; any value but 0 means linked.
    EXPECT_NE(LoadAt<std::int16_t>(kamera.bytes.data(), 36 + 12), 0);
    EXPECT_EQ(At(kamera, 54), 2) << "rows not touched keep their values";
}

TEST_F(KameraDialogTest, AWindowKindOutsideTheKindsShowsNoFontDialog) {
    TProgParamRec settings{};
    // Starts as true, so the call itself must write false even though it shows nothing.
    bool changed = true;
    AskWindowKindFont(nullptr, settings, 9, 0, changed);
    EXPECT_FALSE(changed);
    AskWindowKindFont(nullptr, settings, 3, 4, changed);
    EXPECT_FALSE(changed);
    // Covers both calls above, for neither of which a script was queued.
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace valdoran
