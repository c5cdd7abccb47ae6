// The element clipboard in the program main() starts: a pasted procedure
// whose name is taken asks for another ("Name", "Der Name existiert
// bereits"), a cancelled question adds nothing; in the flow chart the
// statement of the chosen action is copied.
#include <gtest/gtest.h>

#include "editing/elements/element_clipboard.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Sends copy, cut and paste commands to the element windows and then looks at the clipboard and
// the project's tables. A source is chosen by the window's currentLine, or in the flow chart by
// the hit in FlowChartWindowState(). Paste takes whatever the earlier command left in
// ElementClipboard(), so the order of commands matters within each test.
class ClipboardCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // The clipboard and the flow chart state are reached through free functions and outlive the
    // fixture, so they are reset here; otherwise a later test could start with a filled clipboard.
    void TearDown() override {
        ElementClipboard().statement = anweisung{};
        ElementClipboard().procedure = procfunctyp{};
        ElementClipboard().textVariable = TTextVarRec{};
        ElementClipboard().textVariableFilled = false;
        FlowChartWindowState() = TFlowChartWindowState{};
        CoreWindowProgramTest::TearDown();
    }
    testing_support::TScriptedDialogs scripts;
};

TEST_F(ClipboardCommandsTest, APastedProcedureWithATakenNameAsksForAnother) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    m.uprocs->count = 1;
    ClearProcFuncRec(*m.uprocs->Find(1));
    m.uprocs->Find(1)->head.name = "Pumpen";
    // Opens the procedure window; its WindowTable entry is read only after this.
    ExecMainWindowCommand(main, 62);
    TACW& w = *WindowTable[cwProzeduren];
    w.currentLine = 1;
    ExecChildWindowCommand(w, 540);
    ASSERT_EQ(ElementClipboard().procedure.head.name.str(), "Pumpen");

    std::string caption;
    // The script runs while command 541 is still inside its dialog, so caption is filled by the
    // time the command returns.
    scripts.Then([&caption](TDialogDriver& d) {
        caption = d.Caption();
        d.Press(kIdCancel);
    });
    ExecChildWindowCommand(w, 541);
    EXPECT_EQ(caption, "Name");
    EXPECT_EQ(m.uprocs->count, 1) << "cancelled: nothing added";

    scripts.Then([](TDialogDriver& d) {
        d.SetText(300, "Pumpen2");
        d.Press(kIdOk);
    });
    // No second copy is needed: the cancelled paste left the procedure in the clipboard.
    ExecChildWindowCommand(w, 541);
    ASSERT_EQ(m.uprocs->count, 2);
    EXPECT_EQ(m.uprocs->Find(2)->head.name.str(), "Pumpen2");
}

TEST_F(ClipboardCommandsTest, TheFlowChartCopiesTheStatementOfTheChosenAction) {
    StartProgram();
    ProjectModel& m = core->Model();
    TAnweisungTable& t = *m.anweisungen;
    t.count = 1;
    InitAnweisungRec(t.items[1]);
    SetRoutineText(t.items[1].text, "x = 1;");
    t.items[1].name = "eins";
    Prozess& p = m.prozesse.Current();
    p.stepCount = 1;
    p.Schritt(1).actionCount = 1;
    // Steps count from 1 but the actions array from 0, so this is action 1 of step 1, and it
    // refers to statement 1.
    p.Schritt(1).actions[0].statementNr = 1;
    ExecMainWindowCommand(*static_cast<TAW*>(WindowTable[0]), 124);  // the flow chart
    TACW& w = *WindowTable[cwAblaufplan];
    // Sets the hit directly in place of a mouse click: action 1 of step 1, which is actions[0]
    // above.
    FlowChartWindowState().current = TFlowHit{TAblaufObjektKind::Aktion, 1, 1, 0, 0};
    ExecChildWindowCommand(w, 540);
    EXPECT_EQ(RoutineText(ElementClipboard().statement.text), "x = 1;");
    // Without a chosen action nothing is copied.
    ElementClipboard().statement = anweisung{};
    FlowChartWindowState().current = TFlowHit{TAblaufObjektKind::Schritt, 1, 0, 0, 0};
    ExecChildWindowCommand(w, 540);
    // The source statement is named "eins", so a copy made by mistake would show here as length 4.
    EXPECT_EQ(ElementClipboard().statement.name.size(), 0);
}

TEST_F(ClipboardCommandsTest, ATextVariableIsCutAndPutBackBeforeTheChosenOne) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    m.textvars.SetCount(2);
    m.textvars[1].name = "Gruss";
    m.textvars[2].name = "Name";
    ExecMainWindowCommand(main, 182);
    TACW& w = *WindowTable[cwTextvariable];
    ASSERT_EQ(w.viewType, kViewTextVariablen);
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 115);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Kein Element im Speicher");
    w.currentLine = 1;
    ExecChildWindowCommand(w, 409);  // "Ausschneiden"
    ASSERT_EQ(m.textvars.Count(), 1u);
    EXPECT_EQ(m.textvars[1].name.str(), "Name");
    EXPECT_TRUE(ElementClipboard().textVariableFilled);
    w.currentLine = 1;
    ExecChildWindowCommand(w, 115);  // "Einfügen"
    ASSERT_EQ(m.textvars.Count(), 2u);
    EXPECT_EQ(m.textvars[1].name.str(), "Gruss");
    EXPECT_EQ(m.textvars[2].name.str(), "Name");
    EXPECT_FALSE(ElementClipboard().textVariableFilled);
}

}  // namespace
}  // namespace valdoran
