/*
 * Builds small dialogs on real Qt controls and checks how they read input, end, scale their
 * controls, place themselves and run modally. Both dialog classes fill the record array par, with
 * the header in record 0, set the label, input and item counts, and only then call SetupWindow,
 * which turns the records into controls. Input travels back in canclose, which the OK and no
 * buttons run before the dialog may end. The tests press buttons directly or queue the press for a
 * modal run; DialogSettings must be set before a dialog is constructed.
 */
#include "ui/framework/dialogs/base_dialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

#include "foundation/drawing/environment.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// A real between 0 and 10, a small integer between 1 and 100, OK, cancel
// and no.
class TwoValueDialog : public Tvxdialog {
  public:
    explicit TwoValueDialog(bool withHelp = false) {
        if (withHelp) SetDialogId(140);
        TDlgItemArray& p = *par;
        AddDlgLabel(1, 1, 0, 10, "Wert", p[1]);
        AddDlgEdit(12, 1, 0, 10, "", p[2]);
        AddDlgEdit(12, 3, 1, 10, "", p[3]);
        // Records 1 to 3 are taken, so the standard buttons start at 4. Without help they fill 4
        // and 5, and Nein goes behind them into 6; itemcount must include it.
        int count = 5;
        AddDlgStdButtons(40, 6, 4, count, p);
        AddDlgButtonAt(30, 10, kIdNo, 8, 2, "Nein", p[std::size_t(count + 1)]);
        labelcount = 1;
        inputcount = 2;
        itemcount = std::uint16_t(count + 1);
        SetDlgHeader(40, 14, "Zwei Werte", p[0]);
        // Called from the constructor, this runs the override below but not one of a class derived
        // further. small already holds its 5 by then, so the edit can show it.
        SetupWindow();
    }
    void SetupWindow() override {
        // The base must make the controls first; the setters below fill them.
        Tvxdialog::SetupWindow();
        SetDlgItemReal(*this, 300, 2.5L, 2);
        SetDlgItemLongDefault(*this, 301, small);
    }
    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        // Both reads share errorId, so it must be cleared before them, and both run even if the
        // first fails.
        errorId = 0;
        bool okReal = true, okSmall = true;
        ReadDlgRealInRange(*this, 300, real, TReal6::From(0), TReal6::From(10), okReal, errorId);
        ReadDlgIntInRange(*this, 301, small, 1, 100, okSmall, errorId);
        if (okReal && okSmall) return true;
        // Copied here because the text is empty again after FocusInputError.
        pendingAtError = DialogState.pendingInputError.str();
        FocusInputError(errorId, true);
        return false;
    }
    TReal6 real = TReal6::From(0);
    std::int16_t small = 5;
    int errorId = 0;
    std::string pendingAtError;
};

using BaseDialog = DialogTest;

TEST_F(BaseDialog, ReadsAcceptACommaDecimalAndRecordTheFirstErrorWithItsRange) {
    {
        TwoValueDialog d;
        TDialogDriver drive(d);
        drive.SetText(300, "1,5");
        drive.SetText(301, "42");
        EXPECT_EQ(drive.Press(kIdOk), kIdOk);
        EXPECT_EQ(Extended(d.real), 1.5L);
        EXPECT_EQ(d.small, 42);
    }
    {
        TwoValueDialog d;
        TDialogDriver drive(d);
        // Both fields are wrong, so the test can tell whose error is kept: abc is no number and
        // 900 lies above 100.
        drive.SetText(300, "abc");
        drive.SetText(301, "900");
        EXPECT_EQ(drive.Press(kIdOk), 0);  // stays open
        EXPECT_EQ(d.errorId, 300);         // the first failure wins
        EXPECT_EQ(d.pendingAtError, "Realwert abc mu\xDF >=0 und <=10 sein");
        EXPECT_EQ(d.small, 5);  // a narrow integer is written only when read
        EXPECT_EQ(BoxTexts("Eingabefehler"),
                  std::vector<std::string>{"Realwert abc mu\xDF >=0 und <=10 sein"});
        EXPECT_TRUE(DialogState.pendingInputError.empty());
    }
    {
        TwoValueDialog d;
        TDialogDriver drive(d);
        drive.SetText(300, "12");
        drive.SetText(301, "0");
        EXPECT_EQ(drive.Press(kIdNo), 0);    // the no button validates too
        EXPECT_EQ(Extended(d.real), 12.0L);  // a real is kept even out of range
        EXPECT_EQ(d.pendingAtError, "Realwert 12 mu\xDF >=0 und <=10 sein");
    }
}

TEST_F(BaseDialog, ButtonsEndTheDialogWithTheirIdsAndTheCloseBoxCancels) {
    for (const int button : {kIdOk, kIdCancel, kIdNo}) {
        // The press is queued first because ShowModal returns only when the dialog has ended. The
        // starting values 2.5 and 5 lie within their ranges, so OK and no pass the checks.
        dialogs.ThenPress(button);
        TwoValueDialog d;
        EXPECT_EQ(d.ShowModal(), button);
    }
    dialogs.Then([](TDialogDriver& d) { d.CloseBox(); });
    TwoValueDialog d;
    EXPECT_EQ(d.ShowModal(), kIdCancel);
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].caption, "Zwei Werte");
}

TEST_F(BaseDialog, RecordsExchangeTheirIdsAndAreFoundByTheirIdsAfterwards) {
    TwoValueDialog d;
    const TDlgItemRec& edit = (*d.par)[2];
    EXPECT_EQ(edit.altid, 300);
    EXPECT_EQ(edit.id, 300);
    EXPECT_NE(edit.control, nullptr);
    TDialogDriver drive(d);
    EXPECT_EQ(drive.Text(300), "2.50");
    EXPECT_EQ(drive.Record(301), &(*d.par)[3]);
    EXPECT_FALSE(drive.Has(13));  // no hint line
}

TEST_F(BaseDialog, StandardButtonsSitAtThirdsOrWithHelpAtQuarters) {
    auto centre = [](const TwoValueDialog& d, int id) {
        const QWidget* w = d.FindControl(id);
        return w->x() + w->width() / 2;
    };
    {
        TwoValueDialog d;
        EXPECT_FALSE(d.FindControl(kIdHelp));
        // On 40 columns two buttons centre at 40/3 = 13 and 80/3 = 26. With help, OK sits at 10
        // and help at 30. One column of tolerance covers the rounding.
        EXPECT_NEAR(centre(d, kIdOk), 13 * d.colwidth, d.colwidth);
        EXPECT_NEAR(centre(d, kIdCancel), 26 * d.colwidth, d.colwidth);
    }
    DialogSettings.helpButtons = true;
    TwoValueDialog d(true);
    ASSERT_TRUE(d.FindControl(kIdHelp));
    EXPECT_NEAR(centre(d, kIdOk), 10 * d.colwidth, d.colwidth);
    EXPECT_NEAR(centre(d, kIdHelp), 30 * d.colwidth, d.colwidth);
}

// One control of each kind the scaling treats apart.
class KindsDialog : public Tvxdialog {
  public:
    explicit KindsDialog(int placementMode = 1) {
        // Must be set before SetupWindow, which places the form.
        placement = std::uint8_t(placementMode);
        TDlgItemArray& p = *par;
        AddDlgGroupBox(1, 1, 0, 20, 8, "Gruppe", p[1]);
        AddDlgLabel(1, 2, 1, 10, "in der Gruppe", p[2]);
        p[2].groupitem = 1;
        AddDlgLabel(25, 2, 2, 10, "frei", p[3]);
        p[3].groupitem = 9;  // a record without a control
        AddDlgDropDownList(25, 4, 0, 12, 10, p[4]);
        AddDlgSpinEdit(25, 8, 1, 8, 0, 100000, "7", p[5]);
        AddDlgMemo(1, 12, 2, 30, 3, "Zeile", p[6]);
        labelcount = 3;
        inputcount = 3;
        itemcount = 6;
        SetDlgHeaderAt(7, 3, 45, 20, "Arten", p[0]);
        SetupWindow();
    }
};

TEST_F(BaseDialog, ControlsAreScaledByKind) {
    KindsDialog d;
    // Without metrics of its own the dialog takes the wide metrics, and
    // without a dialog font they come from the form's 11-pixel font.
    EXPECT_EQ(d.colwidth, 8);            // round(0.7 x 11)
    EXPECT_EQ(d.lineheight, 17 + 6);     // round(1.5 x 11) + 6
    EXPECT_EQ(d.rowunit, 1 + d.lineheight / 2);

    auto* combo = qobject_cast<QComboBox*>(d.FindControl(300));
    ASSERT_TRUE(combo);
    EXPECT_EQ((*d.par)[4].height, 10);  // lines, not pixels
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    EXPECT_FALSE(combo->isEditable());

    auto* updown = static_cast<QSpinBox*>((*d.par)[5].updown);
    ASSERT_TRUE(updown);
    // The 100000 asked for is cut to the largest signed 16-bit value.
    EXPECT_EQ(updown->maximum(), 32767);
    EXPECT_EQ(updown->value(), 7);

    EXPECT_EQ((*d.par)[6].height, 4 * d.rowunit);  // three lines and one row unit

    // Record 2 names the group box, record 1, as its group; record 3 names 9, which has no
    // control, so its label falls back to the host.
    QWidget* inGroup = d.FindControl(201);
    EXPECT_TRUE(qobject_cast<QGroupBox*>(inGroup->parentWidget()));
    EXPECT_EQ(d.FindControl(202)->parentWidget(), d.Host());
}

TEST_F(BaseDialog, PlacementCentresOrKeepsTheHeaderPositionAndDocumentationModeUsesOneOne) {
    {
        KindsDialog d(0);
        EXPECT_EQ(d.Form()->x(), 7 * d.colwidth);
        EXPECT_EQ(d.Form()->y(), 3 * d.rowunit);
    }
    {
        KindsDialog d(1);
        // The form is 45 x 8 = 360 pixels wide; on a screen of 1024 pixels x would be 332.
        EXPECT_EQ(d.Form()->x(), (Environment.ScreenWidth - 45 * d.colwidth) / 2);
    }
    // This mode overrides the centring asked for below, and a dialog without an id reports
    // dialogid=0 in a box.
    DialogSettings.documentationMode = 2;
    KindsDialog d(1);
    EXPECT_EQ(d.Form()->x(), 1);
    EXPECT_EQ(d.Form()->y(), 1);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "dialogid=0");
}

TEST_F(BaseDialog, TimersFireInsideTheModalLoopOfTheScreen) {
    InstallDialogRunner(&ScreenDialogRunner());
    TwoValueDialog d;
    // The third tick of a timer started before the dialog ends it: the
    // timer goes on firing while the modal loop waits (however slow the
    // machine is).
    int ticks = 0;
    // Declared after d and ticks, which its slot captures by reference, so it is destroyed before
    // them.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks != 3) return;
        TDialogDriver drive(d);
        drive.SetText(301, "17");
        drive.Press(kIdOk);
    });
    ticker.start(5);
    EXPECT_EQ(d.ShowModal(), kIdOk);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(d.small, 17);
    InstallDialogRunner(&dialogs);
}

}  // namespace
}  // namespace valdoran
