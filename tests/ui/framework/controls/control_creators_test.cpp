/*
 * Creates date pickers, aligned memos, a splitter and a progress bar on a plain widget and checks
 * their geometry and behaviour. The creators hand each control back through a `QPointer` that the
 * caller passes in. Dates travel in packed form and pass through the picker by way of
 * `SetDatePickerRange` and `ReadDatePicker`. The last test reaches the same picker through a
 * dialog record instead of a direct call.
 */
#include "ui/framework/controls/control_creators.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;

// Takes the full year, such as 2024; `YearToPacked` turns it into the form `PackDate` expects.
TPackedDate Date(int day, int month, int year) {
    return PackDate(std::uint16_t(day), std::uint16_t(month), std::uint16_t(YearToPacked(year)));
}

// Day 0 is 30 December 1899, so 1 January 1900 is day 2. For 1 January 1980 add 80 years of 365
// days and 19 leap days: 2 + 29200 + 19 = 29221. The rows also cover the day before and the leap
// day of 2000.
TEST(DatePicker, DayValuesCountFromTheEndOf1899) {
    const struct {
        TPackedDate date;
        double value;
    } cases[] = {
        {Date(1, 1, 1980), 29221},   // the picker's day of 1 January 1980
        {Date(31, 12, 1979), 29220},
        {Date(29, 2, 2000), 36585},
        {Date(17, 12, 2026), 46373},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DatePickerValue(c.date), c.value);
        EXPECT_EQ(PackedDateOfPickerValue(c.value), c.date);
        EXPECT_EQ(PackedDateOfPickerValue(c.value + 0.4), c.date);  // a time of day is dropped
    }
}

// `SetDatePickerRange` corrects the caller's variable as well as the picker: with March 2024 as
// the range, 1 January 2020 becomes 1 March and 5 April becomes 31 March.
TEST(DatePicker, TheRangeHoldsTheCallersDateAndTheReadGivesItBack) {
    QWidget owner;
    QPointer<QDateTimeEdit> picker;
    CreateDatePicker(&owner, 5, 6, 120, 22, picker);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->geometry(), QRect(5, 6, 120, 22));
    EXPECT_EQ(picker->displayFormat(), "dd.MM.yyyy");
    EXPECT_TRUE(picker->calendarPopup());

    const TPackedDate lowest = Date(1, 3, 2024), highest = Date(31, 3, 2024);
    const struct {
        TPackedDate given, held;
    } cases[] = {
        {Date(15, 3, 2024), Date(15, 3, 2024)},
        {Date(1, 1, 2020), lowest},
        {Date(5, 4, 2024), highest},
    };
    for (const auto& c : cases) {
        // A copy, because the call may write the corrected date back into it.
        TPackedDate date = c.given;
        SetDatePickerRange(lowest, highest, date, picker);
        EXPECT_EQ(date, c.held);
        // Starts at 0, so a read that stores nothing would fail the comparison.
        TPackedDate read = 0;
        ReadDatePicker(picker, read);
        EXPECT_EQ(read, c.held);
    }
    // A range the wrong way round changes nothing.
    TPackedDate date = Date(1, 1, 2020);
    SetDatePickerRange(highest, lowest, date, picker);
    EXPECT_EQ(date, Date(1, 1, 2020));

    // A second picker in the same variable frees the first.
    QPointer<QDateTimeEdit> first = picker;
    // `first` watches the old picker and turns null when that object is destroyed. No event loop
    // runs before the check, so the creator has to delete it at once and not later.
    CreateDatePicker(&owner, 0, 0, 100, 20, picker);
    EXPECT_TRUE(first.isNull());
}

// Each control takes its edge from the space left by the earlier ones, so the order of creation
// matters. The left memo and the splitter use up 105 pixels at full height; the bottom memo then
// gets 400 - 105 = 295 by 40, and the client memo the remaining 295 by 260.
TEST(AlignedControls, MemosAndASplitterShareTheOwnerAndFollowItsSize) {
    QWidget owner;
    owner.resize(400, 300);
    owner.show();  // a hidden widget hears of its new size only when shown
    QPointer<QPlainTextEdit> left, rest, bottom;
    QPointer<QFrame> splitter;
    CreateMemoEx(&owner, caLeft, 0, 0, 100, 50, {}, left);
    CreateSplitter(&owner, caLeft, 1, 0, 0, 5, 50, splitter);
    CreateMemoEx(&owner, caBottom, 0, 0, 10, 40, {}, bottom);
    CreateMemoEx(&owner, caClient, 0, 0, 10, 10, {}, rest);
    EXPECT_EQ(left->geometry(), QRect(0, 0, 100, 300));
    EXPECT_EQ(splitter->geometry(), QRect(100, 0, 5, 300));
    EXPECT_EQ(bottom->geometry(), QRect(105, 260, 295, 40));
    EXPECT_EQ(rest->geometry(), QRect(105, 0, 295, 260));

    // Only the client memo grows in both directions: 600 - 105 = 495 wide and 400 - 40 = 360 high.
    owner.resize(600, 400);
    EXPECT_EQ(rest->geometry(), QRect(105, 0, 495, 360));

    // Dragging the splitter 30 pixels right widens the memo it touches;
    // dragging far left stops at 10 pixels.
    auto drag = [&](int dx) {
        // Local and global positions both move by `dx`, so the drag is consistent whichever of
        // them the splitter reads. `sendEvent` delivers at once, so the new geometry can be
        // checked as soon as the lambda returns.
        const QPointF at(2, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, splitter->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(splitter, &press);
        const QPointF to(2 + dx, 10);
        QMouseEvent move(QEvent::MouseMove, to, splitter->mapToGlobal(at) + QPointF(dx, 0),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(splitter, &move);
    };
    drag(30);
    EXPECT_EQ(left->width(), 130);
    EXPECT_EQ(rest->x(), 135);
    // Starts from a width of 130, so 500 pixels to the left would go below zero; the limit holds
    // it at 10.
    drag(-500);
    EXPECT_EQ(left->width(), 10);
}

TEST(AlignedControls, AMemoTakesItsOptionsAndTheProgressBarStepsUpToItsMaximum) {
    QWidget owner;
    QPointer<QPlainTextEdit> memo;
    CreateMemoEx(&owner, caNone, 3, 4, 200, 80,
                 {0x00FFFFFF, nullptr, true, false, false, true}, memo);
    EXPECT_EQ(memo->geometry(), QRect(3, 4, 200, 80));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(memo->tabChangesFocus());

    QPointer<QProgressBar> bar;
    // Range 0 to 10, step 4, start 3: the values go 3, 7, and then 10 instead of 11.
    // `QProgressBar` ignores a value outside its range, so the step has to be cut to the maximum
    // for the bar to arrive there.
    CreateProgressBar(&owner, 0, 0, 100, 10, caNone, 0, 10, 4, 3, bar);
    EXPECT_EQ(bar->value(), 3);
    StepProgressBar(bar);
    EXPECT_EQ(bar->value(), 7);
    StepProgressBar(bar);
    EXPECT_EQ(bar->value(), 10);
}

// A dialog whose record names a date picker gets one.
class DateItemDialog : public Tvxdialog {
  public:
    // Entry 0 holds the header and entry 1 the picker. The record and both counts are complete
    // before `SetupWindow`, and the control can be looked up once the constructor returns.
    DateItemDialog() {
        TDlgItemArray& p = *par;
        AddDlgItem(2, 1, 300, dkDatePicker, 15, 1, "", 0, p[1]);
        inputcount = 1;
        itemcount = 1;
        SetDlgHeader(20, 5, "Datum", p[0]);
        SetupWindow();
    }
};

TEST_F(DialogTest, ADatePickerItemIsTheProgramsDatePicker) {
    DateItemDialog d;
    // The cast gives null for a missing control as well as for one of another type, so the
    // assertion covers both.
    auto* picker = qobject_cast<QDateTimeEdit*>(d.FindControl(300));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->displayFormat(), "dd.MM.yyyy");
    // Position and width in the record are in character columns, which the dialog multiplies by
    // `colwidth` to get pixels.
    EXPECT_EQ(picker->x(), 2 * d.colwidth);
    EXPECT_EQ(picker->width(), 15 * d.colwidth);
    TPackedDate date = Date(24, 12, 2025);
    SetDatePickerRange(Date(1, 1, 2025), Date(31, 12, 2025), date, picker);
    TPackedDate read = 0;
    ReadDatePicker(picker, read);
    EXPECT_EQ(read, date);
}

}  // namespace
}  // namespace valdoran
