// The captions that count a list follow every change of it: after the
// command that made or deleted the elements, and on the idle pass after a
// change made elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/cp1252.h"
#include "project/records/record_defaults.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/views/count_captions.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class CountCaptionsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        ForgetMenuCounts();
        main = &StartProgram(true);
    }
    // The caption of the main menu's option with the code (Windows-1252).
    std::string MainCaption(int code) {
        TMenuItem* item = FindMenuItemByCode(main->Menu(), code);
        return item ? item->Caption() : std::string("(none)");
    }
    TAW* main = nullptr;
};

TEST_F(CountCaptionsTest, TheMainMenuCountsFollowTheListCommands) {
    ASSERT_EQ(MainCaption(60), "&Variable (0)");
    ExecMainWindowCommand(*main, 60);  // the variable window
    TACW& w = *WindowTable[cwVariable];
    testing_support::TScriptedDialogs dialogs;
    for (const char* name : {"eins", "zwei"}) {
        dialogs.Then([name](testing_support::TDialogDriver& d) {
            d.SetText(300, name);
            d.Press(kIdOk);
        });
        ExecChildWindowCommand(w, 111);
    }
    ASSERT_EQ(core->Model().variablen.Count(), 2u);
    EXPECT_EQ(MainCaption(60), "&Variable (2)");
    EXPECT_EQ(MainCaption(63), "&Funktionen (0)") << "the other counts stay as they are";
    HeadlessBoxes().answers = {true};
    w.currentLine = 1;
    ExecChildWindowCommand(w, 113);
    EXPECT_EQ(MainCaption(60), "&Variable (1)");
}

TEST_F(CountCaptionsTest, AChangeMadeElsewhereIsFollowedOnTheNextCheck) {
    IOVAR io;
    InitIOVariableRec(io);
    io.name = "Schalter";
    core->Model().iovars.Append(io);
    EXPECT_EQ(MainCaption(61), "&IO-Variable (0)");
    EXPECT_TRUE(RebuildMenusOnCountChange());
    EXPECT_EQ(MainCaption(61), "&IO-Variable (1)");
    EXPECT_FALSE(RebuildMenusOnCountChange()) << "nothing changed since";
    ForgetMenuCounts();
    EXPECT_TRUE(RebuildMenusOnCountChange()) << "forgotten counts build every menu again";
    EXPECT_EQ(MainCaption(61), "&IO-Variable (1)");
    EXPECT_FALSE(RebuildMenusOnCountChange()) << "nothing changed since";
}

}  // namespace
}  // namespace valdoran
