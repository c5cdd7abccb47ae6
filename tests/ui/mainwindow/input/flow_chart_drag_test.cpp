// Dragging flow-chart elements with the mouse in the program that main()
// starts: the handlers get (x, y, buttons) as the window delivers them.
#include "ui/mainwindow/input/flow_chart_drag.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "editing/flow/flow_edit.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "platform/qt_canvas.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

using K = TAblaufObjektKind;

// Plays mouse presses, moves and releases through the main window's handlers and checks the
// resulting order of steps, the question asked and the drag state. Painting comes first, since it
// computes the layout from which StepPoint() derives pixel positions. A drag passes from Idle to
// Dragging while the pointer moves, and the release asks what to do or drops it silently. Changes
// made directly through the editor need a new Paint() before the next drag.
class FlowChartDragTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        // Window and drag state are global and would otherwise carry over from the previous test.
        FlowChartWindowState() = TFlowChartWindowState{};
        FlowDrag() = TFlowDrag{};
        window = WindowTable[0];
        ShowAblaufplan(*core, *window);  // the view, here in the main window
        // Each step's first action gets the step's own number, so the statement numbers later show
        // where a step has gone.
        for (int s = 1; s <= P().UsedSteps(); ++s) P().Schritt(s).actions[0].statementNr = std::int16_t(s);
        Paint();
        HeadlessBoxes().Clear();
    }
    Prozess& P() { return core->Model().prozesse.Current(); }
    void Paint() {
        // The picture is thrown away; what counts is the layout that painting leaves in the window
        // state.
        QImage image(800, 1600, QImage::Format_RGB32);
        QtCanvas canvas(image);
        PaintFlowChart(canvas, core->Model());
    }
    // A point in step s's box, `fraction` rows below the step row.
    std::pair<int, int> StepPoint(int s, double fraction = 0.5) const {
        // With fraction 0.5 the point lies half a row below the step row, and with a negative one
        // above it. Three columns right of the step line is inside the box. Drawing must have set
        // the cell sizes, or every point would be (0, 0).
        const TFlowChartWindowState& st = FlowChartWindowState();
        return {(st.metrics.stepLineColumn + 3) * st.cellWidth,
                int((st.layout.StepRowOf(s) + fraction) * st.rowHeight)};
    }
    void Down(std::pair<int, int> at) { MainWindowHooks().mouseDown(*window, at.first, at.second, 1); }
    void Move(int x, int y) { MainWindowHooks().mouseMove(*window, x, y, 1); }
    void Up(std::pair<int, int> at) { MainWindowHooks().mouseUp(*window, at.first, at.second, 1); }
    // Press on step `from`, move in small steps onto the point, release.
    void Drag(int from, std::pair<int, int> to) {
        const auto start = StepPoint(from);
        Down(start);
        // Whole-number steps end exactly on the target because the last factor is 8/8: a distance
        // of 20 gives 2, 5, 7, 10, 12, 15, 17, 20. One jump would not show the handler the gradual
        // movement of a real pointer.
        for (int i = 1; i <= 8; ++i)
            Move(start.first + (to.first - start.first) * i / 8, start.second + (to.second - start.second) * i / 8);
        Up(to);
    }
    std::array<int, 4> Statements() {
        // Covers the first four steps; a fifth one is seen through UsedSteps() alone.
        return {P().Schritt(1).actions[0].statementNr, P().Schritt(2).actions[0].statementNr,
                P().Schritt(3).actions[0].statementNr, P().Schritt(4).actions[0].statementNr};
    }

    TACW* window = nullptr;
};

TEST(FlowDropPlacementTest, TheThirdsOfARowGiveBeforeReplaceAndBehind) {
    const struct {
        double fraction;
        int placement;
    } cases[] = {{-0.6, kPlaceBefore}, {-0.29, kPlaceBefore}, {-0.28, kPlaceReplace}, {0.0, kPlaceReplace},
                 {0.28, kPlaceReplace}, {0.29, kPlaceBehind}, {0.9, kPlaceBehind}};
    // The borders lie between 0.28 and 0.29 on either side of the row's middle, and values beyond
    // half a row still count as before or behind.
    for (const auto& c : cases) EXPECT_EQ(FlowDropPlacement(c.fraction), c.placement) << c.fraction;
}

TEST_F(FlowChartDragTest, APointerThatMovesLessThanTwoPixelsStartsNoDrag) {
    const auto at = StepPoint(2);
    Down(at);
    ASSERT_EQ(FlowChartWindowState().current.kind, K::Schritt);
    // The second move repeats the same position and adds nothing, so the distance stays at 1
    // pixel.
    Move(at.first + 1, at.second);
    Move(at.first + 1, at.second);
    EXPECT_EQ(FlowDrag().state, TFlowDragState::Idle);
    // Two 1-pixel moves in one direction add up to 2.
    Move(at.first + 2, at.second);
    EXPECT_NE(FlowDrag().state, TFlowDragState::Idle);
    // A release without leaving the cell cancels: nothing asked, nothing changed.
    const auto before = Statements();
    Up(at);
    EXPECT_EQ(FlowDrag().state, TFlowDragState::Idle);
    EXPECT_EQ(Statements(), before);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(FlowChartDragTest, AStepDroppedOnTheLowerPartOfAnotherMovesBehindIt) {
    ASSERT_EQ(P().UsedSteps(), 4);
    testing_support::TScriptedDialogs dialogs;
    // The button is queued in advance because the question appears during the release.
    dialogs.ThenPress(11);  // "Verschieben"
    Drag(1, StepPoint(3, 0.45));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, " hinter : Verschieben, Kopieren, Abbruch");
    EXPECT_NE(dialogs.shown[0].text.find("Schritt: Schritt 1 "), std::string::npos) << dialogs.shown[0].text;
    // 0.45 is in the lower third, so step 1 goes behind step 3: 1 2 3 4 becomes 2 3 1 4.
    EXPECT_EQ(Statements(), (std::array<int, 4>{2, 3, 1, 4}));
    // The change flags of the processes start after index 25, one per process number.
    EXPECT_EQ(core->Model().changeFlags[25 + core->Model().prozesse.CurrentNr()], 2);
}

TEST_F(FlowChartDragTest, AStepIsNeverReplacedByADrop) {
    testing_support::TScriptedDialogs dialogs;
    dialogs.ThenPress(12);  // "Kopieren"
    // 0.0 is the middle third, which would mean replacing; for steps the question says behind
    // instead.
    Drag(4, StepPoint(2, 0.0));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, " hinter : Verschieben, Kopieren, Abbruch");
    ASSERT_EQ(P().UsedSteps(), 5);
    // The copy of step 4 stands behind step 2, giving 1 2 4 3 4, of which the first four are
    // compared.
    EXPECT_EQ(Statements(), (std::array<int, 4>{1, 2, 4, 3}));
    // Before: the upper part of the target.
    dialogs.ThenPress(2);  // "Abbruch"
    // -0.45 is in the upper third. Cancelling leaves the five steps as they are.
    Drag(1, StepPoint(3, -0.45));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].caption, " vor : Verschieben, Kopieren, Abbruch");
    EXPECT_EQ(P().UsedSteps(), 5);
}

TEST_F(FlowChartDragTest, WithThreeStepsAStepCanOnlyBeCopied) {
    TFlowEditor editor(P());
    // Answers the editor's question with yes, so the deletion needs no box.
    editor.ask = [](std::string_view) { return true; };
    ASSERT_TRUE(editor.DeleteFlowObject({K::Schritt, 4, 0, 0}));
    // The layout still describes four steps until it is painted again.
    Paint();
    testing_support::TScriptedDialogs dialogs;
    dialogs.ThenPress(2);
    Drag(1, StepPoint(3, 0.45));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Moving is missing from the choices when three steps are left.
    EXPECT_EQ(dialogs.shown[0].caption, " hinter : Kopieren, Abbruch");
    EXPECT_EQ(P().UsedSteps(), 3);
}

// A drop the editor refuses shows its reason and then the failure, both
// as the boxes take their texts (Windows-1252).
TEST_F(FlowChartDragTest, ACopyTheEditorRefusesShowsWhy) {
    TFlowEditor editor(P());
    editor.ask = [](std::string_view) { return true; };
    // Each step is inserted behind the last one. A refused insertion ends the test through the
    // assertion, so the loop cannot run forever.
    while (P().UsedSteps() < kMaxSchritte)
        ASSERT_TRUE(editor.InsertFlowObject({K::Schritt, std::uint8_t(P().UsedSteps()), 0, 0}, true));
    Paint();
    HeadlessBoxes().Clear();
    testing_support::TScriptedDialogs dialogs;
    dialogs.ThenPress(12);  // "Kopieren"
    Drag(1, StepPoint(3, 0.45));
    // The question still comes at the full step count; the limit is met after the choice to copy.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(P().UsedSteps(), kMaxSchritte);
    // The reason may be any of the boxes shown, while the general failure has to be the last.
    EXPECT_TRUE(BoxShown("Maximale Schrittzahl erreicht! Befehl nicht ausgeführt!"_cp));
    EXPECT_EQ(LastBox(), "Konnte nicht ausgeführt werden"_cp);
}

TEST_F(FlowChartDragTest, ADropOnAnotherKindOrOnItselfAsksNothing) {
    testing_support::TScriptedDialogs dialogs;
    const TFlowChartWindowState& st = FlowChartWindowState();
    // Row of action 1 in step 3; six columns right of the step line lies in the action's box, a
    // different kind of target than the dragged step.
    const int actionY = st.layout.actionRows[3][1] * st.rowHeight;
    Drag(1, {(st.metrics.stepLineColumn + 6) * st.cellWidth, actionY});
    // 0.2 is still in step 2's own box, so source and target are the same.
    Drag(2, StepPoint(2, 0.2));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Statements(), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(FlowChartDragTest, NearTheBottomTheChartScrollsTheBarFollowsAndTheElementGoesWithThePointer) {
    const auto start = StepPoint(1);
    Down(start);
    const int h = window->ClientSize().y;
    ASSERT_GT(h, 100);
    // Four pixels are enough to pass the two-pixel threshold before the jump to the bottom.
    Move(start.first, start.second + 4);
    Move(start.first, h - 2);  // a new cell in the bottom eighth
    ASSERT_EQ(FlowDrag().state, TFlowDragState::Dragging);
    EXPECT_EQ(FlowChartWindowState().firstRow, 4);
    // The first row, the window's range and the bar itself each hold the position and must agree.
    EXPECT_EQ(window->verticalRange.position, 4);
    ASSERT_TRUE(window->verticalBar);
    EXPECT_EQ(window->verticalBar->Position(), 4);

    QImage image(800, 1600, QImage::Format_RGB32);
    {
        // The dragged element is drawn after the chart so that it lies on top, and the canvas is
        // gone before the pixels are read.
        QtCanvas canvas(image);
        PaintFlowChart(canvas, core->Model());
        DrawDraggedFlowElement(canvas, *core);
    }
    // The step's box in its grey at the pointer.
    EXPECT_EQ(image.pixelColor(FlowDrag().x + 4, FlowDrag().y), QColor(200, 200, 200));
    // The release ends the drag even after the chart has scrolled under the pointer.
    Up({start.first, h - 2});
    EXPECT_EQ(FlowDrag().state, TFlowDragState::Idle);
}

}  // namespace
}  // namespace valdoran
