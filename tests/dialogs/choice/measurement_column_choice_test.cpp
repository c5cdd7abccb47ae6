/*
 * Checks the list dialog that picks a measurement column, above all the conversion between list
 * rows and column numbers. A test calls Pick to queue the answer, then AskMeasurementColumn,
 * during which the queued lambda copies what the dialog shows into the fixture's fields; the
 * comparisons come last. Columns count from 1, and 0 means time.
 */
#include "dialogs/choice/measurement_column_choice.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <array>
#include <vector>

#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

constexpr int kList = 300;

// Holds the column names and the state recorded from the dialog. names[k] belongs to column k + 1,
// so "Druck" at index 1 is listed as "(2) Druck".
class MeasurementColumnChoice : public DialogTest {
  protected:
    MeasurementColumnChoice() {
        names[0] = "Temp";
        names[1] = "Druck";
        names[2] = "Fluss";
    }
    // The entries shown, the row pre-selected, then row `pick` and OK (or
    // cancel when pick is negative).
    void Pick(int pick) {
        // `pick` is captured by value because Pick has already returned when the lambda runs.
        dialogs.Then([this, pick](TDialogDriver& d) {
            auto* list = qobject_cast<QListWidget*>(d.Control(kList));
            // A failed ASSERT here leaves just the lambda, not the test that queued it.
            ASSERT_NE(list, nullptr);
            shown.clear();
            for (int k = 0; k < list->count(); ++k) shown.push_back(FromQString(list->item(k)->text()));
            preselected = list->currentRow();
            caption = d.Caption();
            if (pick < 0) {
                d.Press(kIdCancel);
                return;
            }
            d.Select(kList, pick);
            d.Press(kIdOk);
        });
    }

    std::array<TShortStr<20>, 3> names;
    std::vector<std::string> shown;
    // Filled by the lambda, like `shown` and `caption`, so it is meaningful after the Ask call and
    // not before.
    int preselected = -1;
    std::string caption;
};

// With time offered, row and column number are equal: column 2 is row 2, and row 0 returns 0.
// Without it the rows move up by one: column 2 is row 1, and row 0 returns column 1.
TEST_F(MeasurementColumnChoice, TimeIsEntryZeroWhenOfferedAndColumnsAreNumbered) {
    const struct {
        bool offerTime;
        int column;       // pre-selected
        int preselected;  // its row
        int pick;         // row picked
        int chosen;       // column returned
    } cases[] = {
        {true, 2, 2, 0, 0},   // "Zeit"
        {true, 0, 0, 3, 3},
        {false, 2, 1, 0, 1},
        {false, 3, 2, 1, 2},
    };
    for (const auto& c : cases) {
        Pick(c.pick);
        int column = c.column;
        ASSERT_TRUE(AskMeasurementColumn(nullptr, c.offerTime, names, "Funktion", "Spalte", column));
        EXPECT_EQ(column, c.chosen) << c.offerTime << c.column;
        EXPECT_EQ(preselected, c.preselected) << c.offerTime << c.column;
        EXPECT_EQ(caption, "Funktion");
        std::vector<std::string> expected = {"(1) Temp", "(2) Druck", "(3) Fluss"};
        if (c.offerTime) expected.insert(expected.begin(), "Zeit");
        EXPECT_EQ(shown, expected);
    }
}

// No row is selected before the cancel, so the start value 2 has to come back unchanged.
TEST_F(MeasurementColumnChoice, CancelKeepsTheColumn) {
    Pick(-1);
    int column = 2;
    EXPECT_FALSE(AskMeasurementColumn(nullptr, true, names, "Funktion", "Spalte", column));
    EXPECT_EQ(column, 2);
}

}  // namespace
}  // namespace valdoran
