// The flow-chart view of the main window painted as the paint handler
// paints it: the line range it gets with a new layout, the chart following
// the vertical bar, the scroll to a step, and the step marks cleared.
#include "ui/mainwindow/views/flow_chart_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "platform/qt_canvas.h"
#include "project/model/model.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class FlowChartViewTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        FlowChartWindowState() = TFlowChartWindowState{};
        main = MainWindow();
        Prozess& p = P();
        p.stepCount = 12;
        p.lastBranch = 0;
        p.branches[0] = {1, 12, 0, 0, 0, 0};
        for (int s = 1; s <= 12; ++s) {
            p.Schritt(s) = TSchrittRec{};
            p.Schritt(s).actionCount = 1;
            p.Logikblock(s) = TLogikblockRec{};
            p.Logikblock(s).condKind = kCondIgnored;
        }
        ShowAblaufplan(*core, *main);  // the view, here in the main window
        ASSERT_EQ(main->viewType, kViewAblaufplan);
    }
    Prozess& P() { return core->Model().prozesse.Current(); }
    // The paint handler's content for the window, into an image.
    void Paint() {
        QImage image(800, 600, QImage::Format_RGB32);
        QtCanvas canvas(image);
        SetOutputTarget(&canvas, 800, 800);
        PaintWindowContent(*main, TRect{0, 0, 800, 600});
        SetOutputTarget(nullptr);
    }
    TAW* main = nullptr;
};

TEST_F(FlowChartViewTest, ANewLayoutGivesTheLineRangeAndTheBarMovesTheChart) {
    main->verticalRange.position = 7;  // left by the view before
    Paint();
    const TFlowChartWindowState& s = FlowChartWindowState();
    ASSERT_GT(s.metrics.rowCount, 30);
    EXPECT_EQ(main->verticalRange.minimum, 0);
    EXPECT_EQ(main->verticalRange.maximum, s.metrics.rowCount);
    EXPECT_EQ(main->verticalRange.position, 0);  // the requested row of the show command
    EXPECT_EQ(main->verticalBarShown, 1);
    EXPECT_EQ(s.firstRow, 0);
    EXPECT_FALSE(main->flowLayoutRequested);

    // The scroll handler moves the position; the chart follows it and the
    // range stays without a new layout.
    main->verticalRange.position = 12;
    main->verticalRange.maximum = 99;
    Paint();
    EXPECT_EQ(s.firstRow, 12);
    EXPECT_EQ(main->verticalRange.maximum, 99);

    // A requested row outside the new range leaves the position.
    main->flowLayoutRequested = true;
    main->verticalRange.requested = 500;
    Paint();
    EXPECT_EQ(main->verticalRange.maximum, s.metrics.rowCount);
    EXPECT_EQ(main->verticalRange.position, 12);
    EXPECT_EQ(s.firstRow, 12);
}

TEST_F(FlowChartViewTest, AStepToScrollToComesTwoRowsBelowTheTop) {
    Paint();
    TFlowChartWindowState& s = FlowChartWindowState();
    s.metrics.scrollToStep = 9;
    Paint();
    EXPECT_EQ(s.metrics.scrollToStep, 0);
    EXPECT_EQ(s.firstRow, s.layout.StepRowOf(9) - 2);
    EXPECT_EQ(main->verticalRange.position, s.firstRow);
}

TEST_F(FlowChartViewTest, ClearingTheStepMarksCountsThemAndAsksForALayout) {
    Paint();
    P().StepMark(2) = 1;
    P().StepMark(5) = 1;
    P().StepMark(100) = 1;
    int count = -1;
    ClearAblaufplanMarks(core->Model(), count);
    EXPECT_EQ(count, 3);
    for (int s = 1; s <= kMaxSchritte; ++s) EXPECT_EQ(P().StepMark(s), 0) << s;
    EXPECT_TRUE(main->flowLayoutRequested);
    ClearAblaufplanMarks(core->Model(), count);
    EXPECT_EQ(count, 0);
}

// A zoom and the expansion of all steps ask for a new layout: the range
// follows the taller chart and the chart keeps its place (the expansion
// keeps the step that was at the top).
TEST_F(FlowChartViewTest, ZoomAndExpansionLayOutAgainAtThePlaceShown) {
    for (int s = 1; s <= 12; ++s) P().Schritt(s).actions[0].statementNr = 1;
    core->Model().anweisungen->count = 1;
    Paint();
    const TFlowChartWindowState& st = FlowChartWindowState();
    main->verticalRange.position = 10;
    Paint();
    ExecChildWindowCommand(*main, 527);
    EXPECT_TRUE(main->flowLayoutRequested);
    Paint();
    EXPECT_EQ(main->verticalRange.position, 10);
    EXPECT_EQ(st.firstRow, 10);
    EXPECT_EQ(main->verticalRange.maximum, st.metrics.rowCount);

    const int rowsBefore = st.metrics.rowCount;
    const int topStep = FindStepAtRow(P(), st.layout, st.firstRow);
    ExecChildWindowCommand(*main, 530);
    Paint();
    EXPECT_GE(st.metrics.rowCount, rowsBefore);
    EXPECT_EQ(main->verticalRange.maximum, st.metrics.rowCount);
    EXPECT_EQ(st.firstRow, std::max(0, st.layout.StepRowOf(topStep) - 2));
}

}  // namespace
}  // namespace valdoran
