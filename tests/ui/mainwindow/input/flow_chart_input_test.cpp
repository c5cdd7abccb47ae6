// The flow-chart window: drawn into an image and onto the printer (a PDF
// read back by pdftotext), and a click that selects the element under it.
#include "ui/mainwindow/input/flow_chart_input.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <memory>
#include <string>

#include "editing/flow/flow_drawing.h"
#include "foundation/support/shell_command.h"
#include "foundation/support/temp_folder.h"
#include "platform/qt_canvas.h"
#include "platform/qt_printer.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

using testing_support::RunShell;

struct FlowChartWindowTest : ::testing::Test {
    ProjectModel model;
    Prozess& p = model.prozesse.Current();
    void SetUp() override {
        p.stepCount = 2;
        p.lastBranch = 0;
        p.branches[0] = {1, 2, 0, 0, 0, 0};
        for (int s = 1; s <= 2; ++s) {
            p.Schritt(s) = TSchrittRec{};
            p.Schritt(s).actionCount = 1;
            p.Logikblock(s) = TLogikblockRec{};
            p.Logikblock(s).condKind = kCondIgnored;
        }
        p.Logikblock(2).waitBeforeStep = 1;
        p.Logikblock(2).waitTime = 300;
        p.Logikblock(2).waitCycles = 3;
        p.Schritt(2).actions[0].locked = 1;
        FlowChartWindowState() = TFlowChartWindowState{};
    }
};

TEST_F(FlowChartWindowTest, PaintedStepsAreWhereTheClickFindsThem) {
    QImage image(640, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QtCanvas canvas(image);
        PaintFlowChart(canvas, model);
    }
    const TFlowChartWindowState& s = FlowChartWindowState();
    ASSERT_GT(s.cellWidth, 0);
    // The step line runs in the middle of the window.
    const int xs = s.metrics.stepLineColumn * s.cellWidth;
    EXPECT_NEAR(xs, 320, s.cellWidth * 2);
    const int y1 = s.layout.StepRowOf(1) * s.rowHeight;
    const int y2 = s.layout.StepRowOf(2) * s.rowHeight;
    // Inside step 1's box the fill of a step without condition (grey); left
    // of the logic block's place the window's white.
    const QColor inBox = image.pixelColor(xs + 8 * s.cellWidth, y1 + 3);
    EXPECT_EQ(inBox, QColor(200, 200, 200));
    EXPECT_EQ(image.pixelColor(5, y1), QColor(Qt::white));
    // Between the two steps the black step line.
    const int between = s.layout.actionEndRow[1] * s.rowHeight + s.rowHeight / 2;
    EXPECT_EQ(image.pixelColor(xs, between), QColor(Qt::black));

    EXPECT_EQ(FlowChartMouseDown(model, xs + 2 * s.cellWidth, y2, 1), "Schritt: Schritt 2 ");
    EXPECT_EQ(FlowChartWindowState().current.kind, TAblaufObjektKind::Schritt);
    const int ya = s.layout.actionRows[1][1] * s.rowHeight;
    EXPECT_EQ(FlowChartMouseDown(model, xs + 6 * s.cellWidth, ya, 1), "Aktion: Schritt 1   Aktion 1");
    EXPECT_EQ(FlowChartMouseDown(model, 2, 2, 1), "Kein Objekt");
}

TEST_F(FlowChartWindowTest, ThePrinterPageHoldsTheSameTexts) {
    testing_support::TempFolder dir;
    const std::string pdf = dir / "ablauf.pdf";
    TQtPrinter printer;
    printer.SetOutputFile(pdf);
    printer.BeginDoc();
    PaintFlowChart(printer.Canvas(), model);
    printer.EndDoc();
    const std::string text = RunShell("pdftotext -layout '" + pdf + "' - 2>/dev/null").out;
    for (const char* expected : {"Start", "Ende", "Schritt 1", "Schritt 2", "Takte", "GESPERRT"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

}  // namespace
}  // namespace valdoran
