// The flow chart's current object and marks as the mouse and the commands
// leave them, in the program that main() starts: after a drop the next
// click chooses anew, a click on empty space chooses nothing and clears
// the highlight, and a copy or move leaves no old mark behind.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "editing/flow/flow_edit.h"
#include "editing/flow/flow_objects.h"
#include "engine/program/program_startup.h"
#include "platform/qt_canvas.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/flow_chart_drag.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

using K = TAblaufObjektKind;

class FlowChartSelectionTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        FlowChartWindowState() = TFlowChartWindowState{};
        FlowDrag() = TFlowDrag{};
        window = WindowTable[0];
        ShowAblaufplan(*core, *window);  // the view, here in the main window
        Paint();
        HeadlessBoxes().Clear();
    }
    Prozess& P() { return core->Model().prozesse.Current(); }
    void Paint() {
        QImage image(800, 1600, QImage::Format_RGB32);
        QtCanvas canvas(image);
        PaintFlowChart(canvas, core->Model());
    }
    std::pair<int, int> StepPoint(int s, double fraction = 0.5) const {
        const TFlowChartWindowState& st = FlowChartWindowState();
        return {(st.metrics.stepLineColumn + 3) * st.cellWidth,
                int((st.layout.StepRowOf(s) + fraction) * st.rowHeight)};
    }
    void Click(std::pair<int, int> at) {
        MainWindowHooks().mouseDown(*window, at.first, at.second, 1);
        MainWindowHooks().mouseUp(*window, at.first, at.second, 1);
        Paint();
    }
    void Drag(int from, std::pair<int, int> to) {
        const auto start = StepPoint(from);
        MainWindowHooks().mouseDown(*window, start.first, start.second, 1);
        for (int i = 1; i <= 8; ++i)
            MainWindowHooks().mouseMove(*window, start.first + (to.first - start.first) * i / 8,
                                        start.second + (to.second - start.second) * i / 8, 1);
        MainWindowHooks().mouseUp(*window, to.first, to.second, 1);
        Paint();
    }
    // The steps that carry a mark of at least `value`.
    std::vector<int> MarkedSteps(int value = 1) {
        std::vector<int> steps;
        for (int s = 1; s <= P().UsedSteps(); ++s)
            if (P().Schritt(s).mark >= value || P().Logikblock(s).mark >= value) steps.push_back(s);
        return steps;
    }

    TACW* window = nullptr;
};

TEST_F(FlowChartSelectionTest, AfterADropTheNextClickChoosesItsStep) {
    testing_support::TScriptedDialogs dialogs;
    dialogs.ThenPress(12);  // "Kopieren"
    Drag(4, StepPoint(2, 0.45));
    ASSERT_EQ(P().UsedSteps(), 5);
    EXPECT_EQ(FlowChartWindowState().current.kind, K::KeinObjekt);
    EXPECT_EQ(window->menuNumber, 120) << "no object: the window's menu without one";
    // The copy carries the highlight until a click elsewhere.
    EXPECT_EQ(MarkedSteps(), std::vector<int>{3});
    Click({790, StepPoint(2).second});
    EXPECT_TRUE(MarkedSteps().empty());
    HeadlessBoxes().Clear();
    Click(StepPoint(1));
    EXPECT_EQ(FlowChartWindowState().current.kind, K::Schritt);
    EXPECT_EQ(FlowChartWindowState().current.step, 1);
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << HeadlessBoxes().shown.back().text;
    EXPECT_EQ(MarkedSteps(), std::vector<int>{1});
    ExecMainWindowCommand(*window, 147);  // "Markieren"
    EXPECT_EQ(FlowChartWindowState().marked.kind, K::Schritt);
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << HeadlessBoxes().shown.back().text;
}

TEST_F(FlowChartSelectionTest, AClickOnEmptySpaceChoosesNothingAndClearsTheHighlight) {
    Click(StepPoint(2));
    ASSERT_EQ(FlowChartWindowState().current.kind, K::Schritt);
    ASSERT_EQ(MarkedSteps(), std::vector<int>{2});
    Click({790, StepPoint(2).second});
    EXPECT_EQ(FlowChartWindowState().current.kind, K::KeinObjekt);
    EXPECT_TRUE(MarkedSteps().empty());
    EXPECT_EQ(window->menuNumber, 120);
}

TEST_F(FlowChartSelectionTest, ACopyOfTheMarkedStepLeavesNoOldMark) {
    Click(StepPoint(1));
    ExecMainWindowCommand(*window, 147);  // "Markieren": step 1 red
    ASSERT_EQ(MarkedSteps(2), std::vector<int>{1});
    Click(StepPoint(3));
    HeadlessBoxes().answers.push_back(true);
    ExecMainWindowCommand(*window, 157);  // "Einfügen hinter"
    ASSERT_EQ(P().UsedSteps(), 5);
    EXPECT_TRUE(MarkedSteps(2).empty()) << "the red mark of the source is gone";
    // A click elsewhere leaves no highlight of the copy either.
    Click({790, StepPoint(2).second});
    EXPECT_TRUE(MarkedSteps().empty());
}

}  // namespace
}  // namespace valdoran
