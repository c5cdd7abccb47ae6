// How the flow chart is shown, in the program that main() starts: the
// zoom of its boxes ("breiter", "schmaler", "breit", "standard") changes
// the picture, the user's factor stays at least 1.0 and opens with the
// chart, and the read-only chart has its own menu.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "engine/program/program_startup.h"
#include "platform/qt_canvas.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class FlowChartZoomTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        FlowChartWindowState() = TFlowChartWindowState{};
        ExecMainWindowCommand(*WindowTable[0], 124);  // "&Ablaufplan"
        window = WindowTable[cwAblaufplan];
        HeadlessBoxes().Clear();
    }
    QImage Picture() {
        QImage image(800, 1000, QImage::Format_RGB32);
        QtCanvas canvas(image);
        PaintFlowChart(canvas, core->Model());
        return image;
    }
    double UserZoom() { return double(core->Model().param.ablaufplanZoom.ToExtended()); }
    void SetUserZoom(double z) { core->Model().param.ablaufplanZoom = TReal6::From(z); }
    double InUse() const { return FlowChartWindowState().zoom; }

    TACW* window = nullptr;
};

TEST_F(FlowChartZoomTest, TheZoomCommandsChangeTheBoxesAndKeepAtLeastOne) {
    ASSERT_GE(core->Model().prozesse.Current().UsedSteps(), 1);
    SetUserZoom(1.0);
    const QImage standard = Picture();
    const int standardWidth = FlowChartWindowState().metrics.actionWidth;

    struct Case {
        int code;
        double user, inUse;
    };
    const Case cases[] = {
        {528, 1.0, 1.0},      // "schmaler" below 1.0 stays 1.0
        {527, 1.1, 1.1},      // "breiter"
        {527, 1.21, 1.21},
        {527, 1.331, 1.331},  // three steps from 1.0
        {529, 1.331, 1.0},    // "standard": the preset width, the user's factor kept
        {532, 1.331, 1.331},  // "breit": the user's width again
        {528, 1.21, 1.21},
    };
    for (const Case& c : cases) {
        core->Model().projektParamChanged = false;
        ExecChildWindowCommand(*window, TCommandCode(c.code));
        EXPECT_NEAR(UserZoom(), c.user, 1e-6) << c.code;
        EXPECT_NEAR(InUse(), c.inUse, 1e-6) << c.code;
        EXPECT_EQ(core->Model().projektParamChanged, c.code == 527 || c.code == 528) << c.code;
        const QImage shown = Picture();
        EXPECT_EQ(FlowChartWindowState().metrics.actionWidth, int(std::lround(22 * c.inUse))) << c.code;
        EXPECT_EQ(shown == standard, c.inUse == 1.0) << c.code << ": the picture follows the zoom";
    }
    EXPECT_GT(FlowChartWindowState().metrics.actionWidth, standardWidth);

    // A factor below 1.0 in the settings is raised by "breit" and saved.
    SetUserZoom(0.5);
    core->Model().projektParamChanged = false;
    ExecChildWindowCommand(*window, 532);
    EXPECT_NEAR(UserZoom(), 1.0, 1e-6);
    EXPECT_TRUE(core->Model().projektParamChanged);
}

TEST_F(FlowChartZoomTest, TheChartOpensWithTheUsersZoomAndOnceOnly) {
    SetUserZoom(1.5);
    ExecMainWindowCommand(*WindowTable[0], 124);
    EXPECT_NEAR(InUse(), 1.5, 1e-6);
    EXPECT_EQ(window->viewType, kViewAblaufplan);
    EXPECT_NE(window->Caption().find("Ablaufplan "), std::string::npos) << window->Caption();
    ExecChildWindowCommand(*window, 529);  // "standard"
    ExecChildWindowCommand(*window, 125);  // "&Ablaufplan Zeigen": no second apply
    EXPECT_NEAR(InUse(), 1.0, 1e-6);
    EXPECT_EQ(FlowChartWindowState().mode, TFlowDisplayMode::Normal);
}

TEST_F(FlowChartZoomTest, TheReadOnlyChartHasItsOwnMenuAndMode) {
    ExecChildWindowCommand(*window, 868);
    EXPECT_EQ(window->viewType, kViewAblaufplan);
    EXPECT_EQ(window->menuNumber, 212);
    EXPECT_EQ(FlowChartWindowState().mode, TFlowDisplayMode::ReadOnly);
    const QImage readOnly = Picture();
    ExecChildWindowCommand(*window, 125);
    EXPECT_EQ(FlowChartWindowState().mode, TFlowDisplayMode::Normal);
    EXPECT_TRUE(Picture() == readOnly) << "the same chart, only not to edit";
}

// The flow chart has a window of its own: "Minimieren" shows it as an icon
// and the main window keeps what it showed; "&Ablaufplan" brings it back
// and "Schliessen" hides it.
TEST_F(FlowChartZoomTest, TheFlowChartWindowIsMinimisedShownAgainAndClosed) {
    TACW& main = *WindowTable[0];
    const std::uint16_t mainView = main.viewType;
    ASSERT_EQ(window->viewType, kViewAblaufplan);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->windowState, kWindowShown);
    ExecChildWindowCommand(*window, 158);  // "&Minimieren"
    EXPECT_EQ(window->windowState, kWindowMinimised);
    EXPECT_TRUE(window->Minimised());
    EXPECT_EQ(main.viewType, mainView);
    EXPECT_EQ(window->viewType, kViewAblaufplan);

    ExecMainWindowCommand(main, 124);
    EXPECT_EQ(window->windowState, kWindowShown);
    EXPECT_FALSE(window->Minimised());
    EXPECT_EQ(window->viewStackDepth, 0);  // opened again, not stacked on itself

    ExecChildWindowCommand(*window, 100);  // "Schliessen"
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->windowState, kWindowHidden);
}

}  // namespace
}  // namespace valdoran
