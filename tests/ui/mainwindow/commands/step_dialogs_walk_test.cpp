// A user builds a process through the flow chart of the program main()
// starts: a variable, a statement written for a step's action, the next
// step's condition and evaluation, and the process settings; the project
// is saved and reopened with all of it.
#include <gtest/gtest.h>

#include "dialogs/choice/action_choice_dialog.h"
#include "dialogs/code/statement_dialog.h"
#include "dialogs/process/evaluation_kind_dialog.h"
#include "dialogs/process/process_settings_dialog.h"
#include "dialogs/process/step_condition_dialog.h"
#include "dialogs/variables/variable_dialog.h"
#include "editing/flow/flow_layout.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

using K = TAblaufObjektKind;
using testing_support::TDialogDriver;

class StepDialogsWalk : public testing_support::CoreWindowProgramTest {
  protected:
    testing_support::TScriptedDialogs scripts;
};

TEST_F(StepDialogsWalk, AStatementOnAStepsActionAndTheNextStepsConditionAreSavedAndReopened) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "projekte/ZAEHLEN.PRJ"};
    Choose(main, 130);  // "&Neu.."
    ProjectModel& m = core->Model();

    ExecMainWindowCommand(main, 60);  // "&Variable"
    scripts.Then([](TDialogDriver& d) {
        d.SetText(vdName, "Zaehlwert");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(*WindowTable[cwVariable], 111);  // "&Neu"
    ASSERT_EQ(m.variablen.Count(), 1u);

    ExecMainWindowCommand(main, 124);  // "&Ablaufplan": the flow-chart window
    TACW& flow = *WindowTable[cwAblaufplan];
    ASSERT_GE(m.prozesse[1].UsedSteps(), 2);
    ASSERT_GE(m.prozesse[1].Schritt(1).actionCount, 1);

    // Step 1's action: write its statement.
    FlowChartWindowState().current = {K::Aktion, 1, 1, 0, 0};
    scripts.Then([](TDialogDriver& d) {
        EXPECT_TRUE(ReadDlgItemChecked(d.dialog, acNeu));
        d.Press(kIdOk);
    });
    scripts.Then([](TDialogDriver& d) {
        d.SetText(sdCode, "Zaehlwert = Zaehlwert + 1;");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(flow, 143);  // "Ändern"
    const int statement = m.prozesse[1].Schritt(1).actions[0].statementNr;
    ASSERT_GT(statement, 0);

    // Step 2: wait 500 ms taken from the variable, then jump back to step 1
    // once the condition turns true.
    FlowChartWindowState().current = {K::Schritt, 2, 0, 0, 0};
    scripts.Then([](TDialogDriver& d) {
        d.SetChecked(scSprung, true);
        d.Select(scSprungSchritt, 0);
        d.SetChecked(scVorSchrittWarten, true);
        d.SetText(scWartedauer, "500");
        d.SetText(scWartevariable, "Zaehlwert");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(flow, 144);
    scripts.Then([](TDialogDriver& d) {
        d.SetChecked(ekFlanke, true);
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(flow, 391);

    scripts.Then([](TDialogDriver& d) {
        d.SetText(pdName, "Zaehlprozess");
        d.Select(pdBeendenSchritt, 2);
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(flow, 102);  // "Prozess&daten.."

    std::vector<std::string> captions;
    for (const auto& s : scripts.shown) captions.push_back(s.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Daten der Variable eingeben", "Aktionsdaten ändern"_cp,
                            "Anweisung eingeben", "Schrittbedingung ändern"_cp,
                            "Auswertungsart ändern"_cp, "Prozessdaten"}));

    Choose(flow, 100);  // "Schliessen": the flow-chart window goes
    Choose(main, 132);  // "Speichern"
    dialogs.answers = {dir / "projekte/ANDERES.PRJ"};
    Choose(main, 130);
    ASSERT_EQ(m.variablen.Count(), 0u);
    dialogs.answers = {dir / "projekte/ZAEHLEN.PRJ"};
    Choose(main, 131);  // "Laden.."

    ASSERT_EQ(m.variablen.Count(), 1u);
    const Prozess& p = m.prozesse[1];
    EXPECT_EQ(p.name.str(), "Zaehlprozess");
    EXPECT_EQ(p.endStep, 2);
    ASSERT_EQ(p.Schritt(1).actions[0].statementNr, statement);
    EXPECT_EQ(RoutineText(m.anweisungen->items[statement].text), "Zaehlwert = Zaehlwert + 1;");
    const TLogikblockRec& b = p.Logikblock(2);
    EXPECT_EQ(b.condKind, kCondJumpToStep);
    EXPECT_EQ(b.jumpStep, 1);
    EXPECT_EQ(b.waitBeforeStep, 1);
    EXPECT_EQ(b.waitTime, 500);
    EXPECT_EQ(b.waitLinkClass, 1);
    EXPECT_EQ(b.waitLinkNr, 1);
    EXPECT_EQ(b.evaluation, kEvalPositiveEdge);
}

}  // namespace
}  // namespace valdoran
