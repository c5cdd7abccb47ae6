// Runs by hand in the window program as main() starts it: the options of
// the test menu start single-step, debug and single-cycle modes in their
// views only when the project check passes; each "next" advances one step
// or "Taktzahl" cycles to the values the timer-driven run reaches after as
// many cycles, ends with "bereits Beendet", and the flow-chart window marks
// and scrolls to the current step while it is shown.
#include <gtest/gtest.h>

#include "editing/flow/flow_objects.h"
#include "engine/support/counting_project.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/run/run_outputs.h"
#include "ui/mainwindow/run/manual_run.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {
namespace {

constexpr int kMenuTest = 123;

class ManualRunTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& StartWithProject() {
        TAW& main = StartProgram();
        vars = testing_support::MakeCountingProject(core->Model(), 10);
        return main;
    }
    // The option of the test menu chosen in the main window.
    void StartMode(TAW& main, int code) {
        SetWindowMenu(main, kMenuTest);
        Choose(main, code);
    }
    Extended Counter() {
        return core->Model().variablen[std::size_t(vars.counter)].wert.ToExtended();
    }
    testing_support::TCountingProjectVars vars;
};

TEST_F(ManualRunTest, EachModeEntersItsViewAndMenuWithoutTheRunTimer) {
    struct Case {
        int code;
        TViewKind view;
        std::uint16_t menu;
        std::uint8_t kind;
        std::uint16_t stepFlag;
    } cases[] = {
        {452, kViewSingleStep, kMenuManualStep, kManualRunStep, 1},
        {869, kViewDebug, kMenuManualStep, kManualRunDebug, 1},
        {453, kViewSingleCycle, kMenuManualCycle, kManualRunCycle, 0},
    };
    for (const Case& c : cases) {
        TAW& main = StartWithProject();
        RunOutputs() = TRunOutputs{};
        StartMode(main, c.code);
        EXPECT_TRUE(RunOutputs().prepared) << c.code;
        EXPECT_EQ(main.viewType, c.view) << c.code;
        EXPECT_EQ(main.menuNumber, c.menu) << c.code;
        EXPECT_EQ(ManualRun().kind, c.kind) << c.code;
        EXPECT_EQ(ManualRun().stepFlag, c.stepFlag) << c.code;
        EXPECT_EQ(core->Clock().SingleStepMode, c.stepFlag) << c.code;
        EXPECT_FALSE(core->Running()) << c.code;
        EXPECT_FALSE(main.timers.Find(kTimerRunCycle)->Enabled()) << c.code;
        ASSERT_NE(ManualRun().processList, nullptr) << c.code;
        // Leaving the view ends the mode.
        LeaveView(main);
        EXPECT_EQ(ManualRun().kind, kManualRunNone) << c.code;
        EXPECT_EQ(ManualRun().processList, nullptr) << c.code;
        TearDown();
        SetUp();
    }
}

// The mode keeps the window that shows it only while that window is there:
// once the program's windows are gone it keeps none.
TEST_F(ManualRunTest, TheModesWindowIsNoneOnceTheWindowIsGone) {
    TAW& main = StartWithProject();
    StartMode(main, 453);
    ASSERT_EQ(ManualRun().kind, kManualRunCycle);
    TACW* shown = ManualRun().window;
    EXPECT_EQ(shown, &main);
    program.reset();  // the main window and its children go
    TACW* kept = ManualRun().window;
    EXPECT_EQ(kept, nullptr);
    ManualRun() = TManualRunState{};
}

// The values after n "next" commands equal those of the timer-driven run
// after as many cycles.
TEST_F(ManualRunTest, NextReachesTheValuesOfTheTimerDrivenRunAfterAsManyCycles) {
    struct Case {
        int code;
        std::int16_t taktzahl;
        int nexts;
        std::int32_t cycles;
    } cases[] = {
        {453, 1, 4, 4},
        {453, 5, 2, 10},
        {452, 1, 6, 2},  // three commands a cycle: the count, the wait begun, the wait over
        {869, 1, 9, 3},
    };
    for (const Case& c : cases) {
        TAW& main = StartWithProject();
        core->Model().param.testTakte = c.taktzahl;
        StartMode(main, c.code);
        ASSERT_EQ(ManualRun().kind != kManualRunNone, true) << c.code;
        for (int k = 0; k < c.nexts; ++k) Choose(main, 451);
        EXPECT_EQ(ManualRun().stepCounter, c.nexts);
        const std::int32_t byHand = core->Clock().Taktzaehler;
        const Extended handValue = Counter();
        EXPECT_EQ(byHand, c.cycles) << c.code << " " << c.taktzahl;
        LeaveView(main);

        ASSERT_TRUE(core->BeginRun());
        for (int k = 0; k < byHand; ++k) core->RunCycle();
        EXPECT_EQ(Counter(), handValue) << c.code << " " << c.taktzahl;
        EXPECT_EQ(core->Clock().Taktzaehler, byHand);
        core->AbortRun();
        TearDown();
        SetUp();
    }
}

// A process that ends after its second step: "next" after the end says
// "bereits Beendet" and changes nothing.
TEST_F(ManualRunTest, NextAfterTheEndSaysAlreadyEndedAndChangesNothing) {
    TAW& main = StartWithProject();
    Prozess& p = core->Model().prozesse[1];
    p.Logikblock(2).condKind = kCondIgnored;  // no jump back: the process ends after step 2
    core->Model().param.testTakte = 5;
    StartMode(main, 453);
    ASSERT_EQ(ManualRun().kind, kManualRunCycle);
    Choose(main, 451);
    const Extended value = Counter();
    const std::int32_t cycles = core->Clock().Taktzaehler;
    EXPECT_LT(cycles, 5);  // fewer cycles, as the project ended
    HeadlessBoxes().Clear();
    Choose(main, 451);
    EXPECT_TRUE(BoxShown("bereits Beendet"));
    EXPECT_EQ(Counter(), value);
    EXPECT_EQ(core->Clock().Taktzaehler, cycles);
}

// The manual modes run the project check first, as the timer-driven run
// does: a faulty project shows the error list and does not start.
TEST_F(ManualRunTest, AFaultyProjectDoesNotStartByHand) {
    for (const int code : {452, 453, 869}) {
        TAW& main = StartWithProject();
        SetRoutineText(core->Model().anweisungen->items[1].text, "zaehlstand = = 1;");
        StartMode(main, code);
        EXPECT_EQ(ManualRun().kind, kManualRunNone) << code;
        EXPECT_EQ(main.viewType, 45) << code;
        EXPECT_TRUE(BoxShown("Die Projektdaten sind fehlerhaft, Ausführung nicht möglich."_cp));
        EXPECT_GT(core->Model().checkResults.Count(), 0);
        ExecMainWindowCommand(main, 451);  // no mode: nothing runs
        EXPECT_EQ(Counter(), 0) << code;
        TearDown();
        SetUp();
    }
}

// Only while the flow-chart window is shown does it mark the current step
// (mark 6) and scroll it to three rows below the top.
TEST_F(ManualRunTest, TheFlowChartFollowsTheCurrentStepOnlyWhileShown) {
    for (const bool shown : {false, true}) {
        TAW& main = StartWithProject();
        TACW& flow = *WindowTable[std::size_t(cwAblaufplan)];
        if (shown) {
            SetView(flow, 4, 212);  // the flow chart of the current process
            ShowChildWindow(flow);
            ASSERT_EQ(flow.windowState, kWindowShown);
        } else {
            HideChildWindow(flow);
        }
        StartMode(main, 452);
        const Prozess& p = core->Model().prozesse[1];
        std::vector<int> marked;
        for (int k = 0; k < 3; ++k) {
            Choose(main, 451);
            const int step = core->Model().RunState(1).schritt;
            TAblaufObjektRef ref;
            ref.kind = TAblaufObjektKind::Schritt;
            ref.step = std::uint8_t(step);
            marked.push_back(FlowMarkOf(p, ref) == 6 ? step : 0);
        }
        if (shown) {
            EXPECT_EQ(marked, (std::vector<int>{2, 2, 1}));  // step 2 waits a command
            EXPECT_GE(flow.verticalRange.requested, 0);
        } else {
            EXPECT_EQ(marked, (std::vector<int>{0, 0, 0}));
        }
        Choose(main, 100);  // "Zurück" ends the mode and frees its list
        EXPECT_EQ(ManualRun().processList, nullptr);
        TearDown();
        SetUp();
    }
}

// "Taktzahl" takes 1..100 and marks the project settings when it changed.
TEST_F(ManualRunTest, TaktzahlTakesOneToAHundred) {
    TAW& main = StartWithProject();
    testing_support::TScriptedDialogs dialogs;
    const auto enter = [&dialogs](const char* text) {
        dialogs.Then([text](testing_support::TDialogDriver& d) {
            d.SetText(300, text);
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
    };
    struct Case {
        const char* entry;
        std::int16_t value;
        bool marked;
    } cases[] = {{"0", 1, false}, {"101", 1, false}, {"7", 7, true}, {"100", 100, true}};
    core->Model().param.testTakte = 1;
    for (const Case& c : cases) {
        core->Model().changeFlags[cfProjekt] = 0;
        enter(c.entry);
        ExecMainWindowCommand(main, 120);
        EXPECT_EQ(core->Model().param.testTakte, c.value) << c.entry;
        EXPECT_EQ(core->Model().changeFlags[cfProjekt] != 0, c.marked) << c.entry;
    }
}

// "Debugmodus.." in the menus of the manual modes and of a running project
// sets the run's trace level as the routine SetDebugMode does: the two
// statement levels make "next" run statements; a cancelled choice keeps it.
TEST_F(ManualRunTest, DebugmodusSetsTheTraceLevelOfTheRun) {
    const struct {
        int mode;       // 453, 452 or 240 ("Starten": the running project's menu)
        int level;
        std::uint16_t singleStep;
    } cases[] = {
        {453, 2, 1}, {453, 1, 0}, {452, 3, 1}, {452, 0, 0}, {240, 1, 0},
    };
    for (const auto& c : cases) {
        TAW& main = StartWithProject();
        if (c.mode == 240) {
            SetWindowMenu(main, 137);
            Choose(main, 240);
            ASSERT_TRUE(core->Running()) << LastBox();
            ASSERT_EQ(main.menuNumber, 138);
        } else {
            StartMode(main, c.mode);
        }
        testing_support::TScriptedDialogs scripts;
        scripts.Then([&c](testing_support::TDialogDriver& d) {
            d.SetChecked(300 + c.level, true);
            d.Press(kIdOk);
        });
        Choose(main, 1074);
        ASSERT_EQ(scripts.shown.size(), 1u) << c.mode;
        EXPECT_EQ(scripts.shown[0].caption, "Debugmodus");
        EXPECT_EQ(core->Interp().debugMode, c.level) << c.mode << " " << c.level;
        EXPECT_EQ(core->Clock().SingleStepMode, c.singleStep) << c.mode << " " << c.level;
        scripts.Then([](testing_support::TDialogDriver& d) {
            d.SetChecked(300, true);
            d.Press(kIdCancel);
        });
        Choose(main, 1074);
        EXPECT_EQ(core->Interp().debugMode, c.level) << c.mode;
        if (c.mode == 240) Choose(main, 241);  // "Abbrechen"
        else LeaveView(main);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace valdoran
