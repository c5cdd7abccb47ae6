// The flow chart in the program that main() starts: a new project's process
// 1 shows its steps, a click chooses one, "Neu hinter" inserts a step behind
// it, a drag moves one, and the flow comes back as it was left after saving
// and loading the project.
#include <gtest/gtest.h>

#include <QImage>
#include <array>

#include "editing/flow/flow_drawing.h"
#include "engine/program/program_startup.h"
#include "platform/qt_canvas.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/input/flow_chart_drag.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {
namespace {

using K = TAblaufObjektKind;

class FlowChartProgramTest : public testing_support::CoreWindowProgramTest {
  protected:
    Prozess& P() { return core->Model().prozesse.Current(); }
    // The window's painter for an 800 x 1000 client area.
    void Paint() {
        QImage image(800, 1000, QImage::Format_RGB32);
        QtCanvas canvas(image);
        PaintFlowChart(canvas, core->Model());
    }
    std::pair<int, int> StepPoint(int s, double fraction = 0.5) const {
        const TFlowChartWindowState& st = FlowChartWindowState();
        return {(st.metrics.stepLineColumn + 3 - st.firstColumn) * st.cellWidth,
                int((st.layout.StepRowOf(s) - st.firstRow + fraction) * st.rowHeight)};
    }
    std::vector<int> Statements() {
        std::vector<int> v;
        for (int s = 1; s <= P().UsedSteps(); ++s) v.push_back(P().Schritt(s).actions[0].statementNr);
        return v;
    }
};

TEST_F(FlowChartProgramTest, ClickInsertDragSaveAndLoad) {
    TAW& main = StartProgram();
    FlowChartWindowState() = TFlowChartWindowState{};
    FlowDrag() = TFlowDrag{};
    dialogs.answers = {dir / "projekte/FLUSS.PRJ"};
    Choose(main, 130);  // "&Neu.."
    Choose(main, 124);  // "&Ablaufplan": the flow-chart window
    ASSERT_NE(WindowTable[cwAblaufplan], nullptr);
    TACW& flow = *WindowTable[cwAblaufplan];
    ASSERT_EQ(flow.viewType, kViewAblaufplan);
    EXPECT_TRUE(flow.Visible());
    Paint();
    ASSERT_EQ(P().UsedSteps(), 4);
    // Mark each step's action with its number to follow the records.
    for (int s = 1; s <= 4; ++s) P().Schritt(s).actions[0].statementNr = std::int16_t(s);

    auto at = StepPoint(2);
    flow.onMouseDown(TMouseButton::Left, kLeftButton, at.first, at.second);
    flow.onMouseUp(TMouseButton::Left, 0, at.first, at.second);
    ASSERT_EQ(FlowChartWindowState().current.kind, K::Schritt);
    EXPECT_EQ(FlowChartWindowState().current.step, 2);
    EXPECT_EQ(flow.menuNumber, 6);

    HeadlessBoxes().answers = {true};
    Choose(flow, 140);  // "&Neu hinter"
    EXPECT_EQ(Statements(), (std::vector<int>{1, 2, 0, 3, 4}));
    Paint();

    // Step 1 dragged onto the lower part of step 4, moved behind it.
    testing_support::TScriptedDialogs boxes;
    boxes.ThenPress(11);
    const auto from = StepPoint(1);
    const auto to = StepPoint(4, 0.45);
    flow.onMouseDown(TMouseButton::Left, kLeftButton, from.first, from.second);
    for (int i = 1; i <= 10; ++i)
        flow.onMouseMove(kLeftButton, from.first + (to.first - from.first) * i / 10,
                         from.second + (to.second - from.second) * i / 10);
    flow.onMouseUp(TMouseButton::Left, 0, to.first, to.second);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(Statements(), (std::vector<int>{2, 0, 3, 1, 4}));

    HeadlessBoxes().answers.clear();
    Choose(flow, 100);  // "Schliessen": the flow-chart window goes
    EXPECT_FALSE(flow.Visible());
    Choose(main, 132);  // "Speichern"
    for (int s = 1; s <= 5; ++s) P().Schritt(s).actions[0].statementNr = 99;
    dialogs.answers = {dir / "projekte/FLUSS.PRJ"};
    HeadlessBoxes().answers = {false};  // do not save the scribbles
    Choose(main, 131);  // "Laden.."
    EXPECT_EQ(Statements(), (std::vector<int>{2, 0, 3, 1, 4}));
    EXPECT_EQ(P().branches[0].lastStep, 5);
}


// The wait box of a process shown for the first time names the cycles the
// run waits: 400 ms at the base cycle of 100 ms are 4 cycles, for the first
// process of a new project and for a process added to it.
TEST_F(FlowChartProgramTest, TheWaitBoxOfANewProcessCountsItsCycles) {
    TAW& main = StartProgram();
    FlowChartWindowState() = TFlowChartWindowState{};
    dialogs.answers = {dir / "projekte/WARTEN.PRJ"};
    Choose(main, 130);  // "&Neu.."
    struct Case {
        const char* what;
        int command;  // run before the flow chart opens; 0 none
        int process;
    };
    for (const Case& c : {Case{"new project", 0, 1}, Case{"Prozess Neu", 154, 2}}) {
        SCOPED_TRACE(c.what);
        if (c.command != 0) {
            HeadlessBoxes().answers = {true};
            testing_support::TScriptedDialogs behind;
            behind.ThenPress(1);  // behind process 1
            Choose(main, c.command);
            core->Model().prozesse.SelectCurrent(c.process);
        }
        ASSERT_EQ(core->Model().prozesse.CurrentNr(), c.process);
        Choose(main, 124);  // "&Ablaufplan"
        Paint();
        EXPECT_EQ(FlowWaitText(P().Logikblock(2), TFlowDrawing{}), "Warten 400 ms (4 Takte)");
    }
}

}  // namespace
}  // namespace valdoran
