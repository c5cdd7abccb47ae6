// The measurement table of the run display (mode 4) in the program that
// main() starts: the graphic variables head the columns and the samples
// follow from the first visible one.
#include <gtest/gtest.h>

#include <string>

#include "foundation/drawing/recording_canvas.h"
#include "project/recording/graph_recording.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {
namespace {

// Adds nothing to the window fixture; the name groups the tests here, including the one in the
// second namespace block.
class MeasurementTableTest : public testing_support::CoreWindowProgramTest {};

TEST_F(MeasurementTableTest, TheTableShowsTheGraphicVariablesAndTheirSamples) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    for (const char* name : {"Pegel", "Druck"}) {
        AVAR v{};
        v.name = name;
        m.variablen.Append(v);
    }
    m.param.grafikVarZahl = 2;
    // The second number is the variable's index, counted from 1: "Pegel" is 1 and "Druck" is 2, in
    // the order they were appended.
    m.param.grafikVars[0] = TOperandRef{1, 1, 0};
    m.param.grafikVars[1] = TOperandRef{1, 2, 0};
    TGraphDataSet& graph = core->Clock().graph;
    graph.curveCount = 2;
    // Samples start at index 1. The first curve gets 1.5 to 5.5, the second 101 to 105.
    for (int i = 1; i <= 5; ++i) {
        (*graph.values)[0][std::size_t(i)] = TReal6::From(i + 0.5L);
        (*graph.values)[1][std::size_t(i)] = TReal6::From(100 + i);
    }
    // The position of the next sample, one past the last: five samples give 6.
    graph.writePos = 6;
    graph.repaintRequest = 1;
    SetView(main, kViewRun, 138);
    main.runDisplayMode = kRunDisplayTable;
    // Each call paints on a new canvas, so the second text holds nothing of the first.
    const auto painted = [&main] {
        RecordingCanvas canvas(1200, 800);
        PaintWindow(main, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    };
    main.verticalRange.position = 1;
    std::string text = painted();
    for (const char* shown : {"Messdaten", "Nr", "Pegel", "Druck", "1.5", "5.5", "105"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << ":\n" << text;
    EXPECT_EQ(graph.repaintRequest, 0) << "the waiting samples count as drawn";
    // The scroll position is the first sample shown, so samples 1 and 2 drop out. "1.5" is part of
    // no value that remains, which makes the plain text search sufficient.
    main.verticalRange.position = 3;
    text = painted();
    EXPECT_EQ(text.find("1.5"), std::string::npos) << text;
    EXPECT_NE(text.find("3.5"), std::string::npos) << text;
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The graph draws one curve per graphic variable over the samples; the
// value range is taken anew on the first and every 11th drawing only.
TEST_F(MeasurementTableTest, TheGraphDrawsOneCurvePerVariableAndRescalesEvery11thTime) {
    StartProgram();
    ProjectModel& m = core->Model();
    AVAR v{};
    v.name = "Pegel";
    m.variablen.Append(v);
    m.param.grafikVars[0] = TOperandRef{1, 1, 0};
    // Both entries name the same variable; the curves still differ, because their points come from
    // graph.values by curve number.
    m.param.grafikVars[1] = TOperandRef{1, 1, 0};
    TGraphDataSet& graph = core->Clock().graph;
    graph.curveCount = 2;
    for (int i = 1; i <= 4; ++i) {
        (*graph.values)[0][std::size_t(i)] = TReal6::From(i);
        (*graph.values)[1][std::size_t(i)] = TReal6::From(10 * i);
    }
    // Kept by the caller from one drawing to the next: it holds the value range and the count of
    // drawings that decides when the range is taken anew.
    TGraphScale scale;
    const TRect area{0, 0, 400, 300};
    graph.writePos = 4;  // three samples: nothing
    {
        RecordingCanvas canvas(400, 300);
        DrawSpeicherprozessGraph(canvas, area, m, graph, scale);
        EXPECT_TRUE(canvas.CallsOf("Polyline").empty());
        // A call with too few samples is not counted, so the first real drawing below still sets
        // the range.
        EXPECT_EQ(scale.drawings, 0);
    }
    // The fourth sample is enough to draw. The range spans both curves: 1 from the first, 40 from
    // the second.
    graph.writePos = 5;
    graph.repaintRequest = 1;
    RecordingCanvas canvas(400, 300);
    DrawSpeicherprozessGraph(canvas, area, m, graph, scale);
    EXPECT_EQ(canvas.CallsOf("Polyline").size(), 2u);
    EXPECT_EQ(scale.low, 1);
    EXPECT_EQ(scale.high, 40);
    EXPECT_EQ(graph.repaintRequest, 0);
    (*graph.values)[1][4] = TReal6::From(80);
    // Drawings 2 to 11 keep the old top of 40, although the largest sample is now 80.
    for (int k = 2; k <= 11; ++k) {
        RecordingCanvas again(400, 300);
        DrawSpeicherprozessGraph(again, area, m, graph, scale);
        EXPECT_EQ(scale.high, 40) << k;
    }
    // Drawing 12 is the 11th after the first, so the range is taken again and reaches 80.
    RecordingCanvas twelfth(400, 300);
    DrawSpeicherprozessGraph(twelfth, area, m, graph, scale);
    EXPECT_EQ(scale.high, 80);
}

}  // namespace
}  // namespace valdoran
