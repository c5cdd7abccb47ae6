/*
 * Sets up a dialog with two edits under each of five metrics operations and measures the controls
 * that result. Each edit must be tall enough for a line of its own font, and the first must end
 * before the second begins. The operation comes in as a member pointer, so one dialog class serves
 * the whole case table.
 */
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QLineEdit>

#include <functional>
#include <string>

#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;

// An edit in row 1 and one in row 3 under the metrics of the operation.
class TwoEditsDialog : public Tvxdialog {
  public:
    // The metrics operation runs before the records are filled and before SetupWindow, so it is in
    // force for the whole set-up.
    explicit TwoEditsDialog(void (Tvxdialog::*metrics)()) {
        (this->*metrics)();
        TDlgItemArray& p = *par;
        AddDlgEdit(2, 1, 0, 20, "Zeile", p[1]);
        AddDlgEdit(2, 3, 1, 20, "Zeile", p[2]);
        inputcount = 2;
        itemcount = 2;
        SetDlgHeader(30, 8, "Zeilen", p[0]);
        SetupWindow();
    }
};

TEST_F(DialogTest, EditsShowAWholeLineOfTheirFontUnderEveryMetricWithoutOverlapping) {
    const struct {
        const char* name;
        void (Tvxdialog::*metrics)();
    } cases[] = {
        {"GetDlgMetrics", &Tvxdialog::GetDlgMetrics},
        {"GetDlgMetricsWide", &Tvxdialog::GetDlgMetricsWide},
        {"GetDlgLineMetrics", &Tvxdialog::GetDlgLineMetrics},
        {"GetDlgMetricsScaled", &Tvxdialog::GetDlgMetricsScaled},
        {"GetDlgMetricsRowLine", &Tvxdialog::GetDlgMetricsRowLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwoEditsDialog d(c.metrics);
        // The ids are 300 plus the number given to AddDlgEdit, here 0 and 1.
        const QWidget* first = d.FindControl(300);
        const QWidget* second = d.FindControl(301);
        ASSERT_TRUE(first && second);
        // The text's pixel height and the edit's frame above and below it.
        EXPECT_GE(first->height(), QFontMetrics(first->font()).height() + 4);
        // Equal is allowed: the edits may touch but not overlap.
        EXPECT_LE(first->y() + first->height(), second->y());
    }
}

}  // namespace
}  // namespace valdoran
