/*
 * Checks that several validating reads can share one ok flag and one error id. The texts are set
 * through a driver, ReadBack reads the four edits in turn, and the test compares the flag, the id
 * and the pending message. A later read, good or bad, must not cover up the first failure. The
 * message is kept in the global DialogState, which outlives each dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// Four edits read back through one ok flag, as a dialog's canclose does:
// a real 0..10, a small integer 1..100, a long -5..5 and digits.
class FourReadsDialog : public Tvxdialog {
  public:
    FourReadsDialog() {
        TDlgItemArray& p = *par;
        // The edits stand in rows 1, 3, 5 and 7, with ids 300 to 303 in records 1 to 4.
        for (int i = 0; i < 4; ++i) AddDlgEdit(2, 1 + 2 * i, i, 10, "", p[std::size_t(i + 1)]);
        int count = 6;
        AddDlgStdButtons(30, 10, 5, count, p);
        inputcount = 4;
        itemcount = std::uint16_t(count + 4);
        SetDlgHeader(30, 14, "Vier Werte", p[0]);
        SetupWindow();
    }
    // The flag and the id are reset once, before the first read, and then passed by reference
    // through the others. The values read are dropped, since the test is about the errors. The
    // message is copied out at the end because it lives in shared state.
    void ReadBack() {
        ok = true;
        errorId = 0;
        TReal6 real = TReal6::From(0);
        std::int16_t small = 0;
        std::int32_t wide = 0;
        std::string digits;
        ReadDlgRealInRange(*this, 300, real, TReal6::From(0), TReal6::From(10), ok, errorId);
        ReadDlgIntInRange(*this, 301, small, 1, 100, ok, errorId);
        ReadDlgLongInRange(*this, 302, wide, -5, 5, ok, errorId);
        ReadDlgDigits(*this, 303, 10, false, digits, ok, errorId);
        pending = DialogState.pendingInputError.str();
    }
    bool ok = true;
    int errorId = 0;
    std::string pending;
};

TEST_F(DialogTest, AReadBackThroughOneFlagKeepsTheFirstErrorWhateverFollows) {
    struct TCase {
        const char* texts[4];
        bool ok;
        int errorId;
        std::string pending;
    };
    // The texts stand in reading order, 300 to 303. The real takes a decimal comma, and -5 passes
    // because the bounds are part of the range. In the last row 500, 9 and x are all refused, yet
    // id and message stay with 301, the first to fail. \xDF is the sharp s in cp1252.
    const TCase cases[] = {
        {{"1,5", "42", "-5", "0815"}, true, 0, ""},
        {{"1,5", "42", "3", ""}, true, 0, ""},  // empty digits are allowed
        // The first read fails, every later one succeeds: ok stays false.
        {{"abc", "42", "3", "12"}, false, 300, "Realwert abc mu\xDF >=0 und <=10 sein"},
        {{"2", "0", "3", "12"}, false, 301, "Ganzzahl-Wert 0 mu\xDF >=1 und <=100 sein"},
        {{"2", "7", "9", "12"}, false, 302, "Ganzzahl-Wert 9 mu\xDF >=-5 und <=5 sein"},
        {{"2", "7", "1", "1a"}, false, 303, "Nur Ziffern erlaubt in 1a"},
        // Two failures: the first one read names the error.
        {{"2", "500", "9", "x"}, false, 301, "Ganzzahl-Wert 500 mu\xDF >=1 und <=100 sein"},
    };
    for (const TCase& c : cases) {
        // A new dialog for each row keeps texts and flags of the previous one out.
        FourReadsDialog d;
        TDialogDriver drive(d);
        for (int i = 0; i < 4; ++i) drive.SetText(300 + i, c.texts[i]);
        d.ReadBack();
        // Names the four texts in a failure report, as the rows have no names of their own.
        SCOPED_TRACE(std::string(c.texts[0]) + " " + c.texts[1] + " " + c.texts[2] + " " +
                     c.texts[3]);
        EXPECT_EQ(d.ok, c.ok);
        EXPECT_EQ(d.errorId, c.errorId);
        EXPECT_EQ(d.pending, c.pending);
        // Without this the message of one row would still be pending in the next.
        DialogState.pendingInputError.clear();
    }
}

}  // namespace
}  // namespace valdoran
