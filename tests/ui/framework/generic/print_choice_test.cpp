/*
 * Drives the print and printer setup calls through two global hooks that take the place of the
 * real dialogs. The lambdas note the owner and whether a settings record came along, and a shared
 * answer variable plays OK first and then cancel.
 */
#include "ui/framework/generic/print_choice.h"

#include <gtest/gtest.h>

#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

class PrintChoice : public testing_support::DialogTest {
  protected:
    ~PrintChoice() override {
        // The lambdas capture locals of the test by reference, so a hook left set would reach into
        // dead variables in a later test.
        PrintDialogHook = nullptr;
        PrinterSetupHook = nullptr;
    }
};

TEST_F(PrintChoice, EachDialogOpensOverItsOwnerAndTellsOk) {
    int owner = 0;
    TWindowRef setUpOver = nullptr, printOver = nullptr;
    bool preset = true;
    bool answer = true;
    PrinterSetupHook = [&](TWindowRef o) {
        setUpOver = o;
        return answer;
    };
    PrintDialogHook = [&](TWindowRef o, TPrintDlgSettingsRec* s) {
        printOver = o;
        preset = s != nullptr;
        if (s) {
            s->copies = 2;
            s->collate = 1;
            // Unlike copies and collate, this byte must not come back: it still reads 1 after OK.
            s->options[2] = 0;
        }
        return answer;
    };
    EXPECT_TRUE(AskPrinterSetup(&owner));
    EXPECT_EQ(setUpOver, &owner);
    EXPECT_TRUE(AskPrint(&owner));
    EXPECT_EQ(printOver, &owner);
    EXPECT_FALSE(preset);  // the plain dialog with its defaults

    TPrintDlgSettingsRec settings;
    InitPrintDlgSettings(12, settings);
    EXPECT_TRUE(AskPrintSettings(&owner, settings));
    EXPECT_TRUE(preset);
    EXPECT_EQ(settings.copies, 2);
    EXPECT_EQ(settings.collate, 1);
    EXPECT_EQ(settings.maxPage, 12);
    EXPECT_EQ(settings.options[2], 1);  // the option bytes stay

    answer = false;  // cancelled: the record as it was
    // The hook writes copies = 2 even when it answers false, so the 1 below proves that a
    // cancelled call drops the hook's changes.
    settings.copies = 1;
    EXPECT_FALSE(AskPrintSettings(&owner, settings));
    EXPECT_EQ(settings.copies, 1);
    EXPECT_FALSE(AskPrint(&owner));
    EXPECT_FALSE(AskPrinterSetup(&owner));
    PrinterSetupHook = nullptr;  // no dialog in the program: cancelled
    EXPECT_FALSE(AskPrinterSetup(&owner));
}

}  // namespace
}  // namespace valdoran
