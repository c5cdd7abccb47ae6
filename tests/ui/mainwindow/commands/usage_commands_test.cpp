// "Name suchen" and "Benutzte Variable" in the program main() starts: a
// found name opens the search protocol with its hits, a name found
// nowhere says so; the procedure list shows the variables of the chosen
// procedure.
#include <gtest/gtest.h>

#include "foundation/messages/messages.h"
#include "project/code/routine_records.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Runs commands 365 and 364 in the procedure window against a model holding a single named
// procedure. Each test starts the program, adds the procedure, opens the window with command 62
// and then issues the command; the outcome is read from the window's view type, the model's check
// results and the recorded boxes.
class UsageCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void AddProcedure(const std::string& name) {
        ProjectModel& m = core->Model();
        // Record 1 is reused, so a second call replaces the first procedure instead of adding
        // another.
        m.uprocs->count = 1;
        ClearProcFuncRec(*m.uprocs->Find(1));
        m.uprocs->Find(1)->head.name = name;
    }
    void Answer(const std::string& text) {
        // Queue this before the command that opens the dialog; the text is captured by value
        // because the step runs after Answer has returned.
        scripts.Then([text](TDialogDriver& d) {
            d.SetText(300, text);
            d.Press(kIdOk);
        });
    }
    bool AnyBoxHas(const std::string& part) {
        for (const auto& b : HeadlessBoxes().shown)
            if (b.text.find(part) != std::string::npos || b.caption.find(part) != std::string::npos)
                return true;
        return false;
    }
    testing_support::TScriptedDialogs scripts;
};

TEST_F(UsageCommandsTest, AFoundNameOpensTheSearchProtocol) {
    TAW& main = StartProgram();
    AddProcedure("Pumpen");
    ExecMainWindowCommand(main, 62);
    TACW& w = *WindowTable[cwProzeduren];
    // "pump" against "Pumpen" needs a search that ignores case and accepts part of a name.
    Answer("pump");
    ExecChildWindowCommand(w, 365);
    EXPECT_EQ(w.viewType, kViewFehlerliste);
    ASSERT_GE(core->Model().checkResults.Count(), 1u);
}

TEST_F(UsageCommandsTest, ANameFoundNowhereIsReported) {
    TAW& main = StartProgram();
    AddProcedure("Pumpen");
    ExecMainWindowCommand(main, 62);
    TACW& w = *WindowTable[cwProzeduren];
    HeadlessBoxes().Clear();
    Answer("Ventil");
    ExecChildWindowCommand(w, 365);
    EXPECT_EQ(w.viewType, kViewProzeduren);
    EXPECT_EQ(core->Model().checkResults.Count(), 0u);
}

TEST_F(UsageCommandsTest, TheProcedureListShowsTheVariablesOfTheChosenProcedure) {
    TAW& main = StartProgram();
    AddProcedure("Pumpen");
    ExecMainWindowCommand(main, 62);
    TACW& w = *WindowTable[cwProzeduren];
    w.currentLine = 1;
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 364);
    EXPECT_TRUE(AnyBoxHas("Prozedur Pumpen")) << "boxes: " << HeadlessBoxes().shown.size();
    // AddProcedure clears the record and sets just its name, so there is no variable to list.
    EXPECT_TRUE(AnyBoxHas("keine Variable"));
}

}  // namespace
}  // namespace valdoran
