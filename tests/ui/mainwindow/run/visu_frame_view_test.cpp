// The windows that show frames in the program main() starts: the
// visualisation view draws the editor's frame with the grid and the
// selection, the run view in display mode 5 a display frame with its
// counters, and timer 106 paints them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/drawing/recording_canvas.h"
#include "foundation/support/temp_folder.h"
#include "measure/files/measurement_file.h"
#include "measure/recording/file_plot.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_props.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/run/visu_frame_view.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "visu/frame/visu_drawer.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/hierarchy/visu_hierarchy.h"

namespace valdoran {
namespace {

class VisuFrameViewTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& Start() {
        TAW& main = StartProgram();
        VisuDatasets& sets = core->VisuSets();
        sets.SelectDatensatz(1, 1);
        VisuDatensatzSlot& set = *sets.Current(1);
        // A definition with one circle, shown by a reference at (20, 10)
        // with half the width.
        VisuRecordSpan def = VisuRecord(set, 1);
        def[0] = 0;
        SetPropValue(def, 0, 1);
        circle = VisuRecord(set, 2);
        circle[0] = 9;
        SetVisuParent(circle, 1);
        SetPropValue(circle, 0, 1);
        SetPropValue(circle, 2, 10);
        SetPropValue(circle, 3, 20);
        SetPropValue(circle, 4, 8);
        VisuRecordSpan ref = VisuRecord(set, 3);
        ref[0] = 24;
        ref[1] = 1;
        SetPropValue(ref, 0, 1);
        SetPropValue(ref, 2, 20);
        SetPropValue(ref, 3, 10);
        SetPropValue(ref, 4, 50);
        sets.SetElementCount(1, 3);
        core->Model().param.visuFensterAnpassen = 0;  // percent of the picture width
        return main;
    }
    int PictureX(Extended percent) const { return PercentToPixelProjekt(percent); }
    VisibobjektBytes none{};
    VisuRecordSpan circle = VisuRecordSpan(none);
};

TEST_F(VisuFrameViewTest, VisualisationViewDrawsTheEditorsFrame) {
    TAW& main = Start();
    main.viewType = kViewVisuDisplay;
    RecordingCanvas canvas(800, 600);
    PaintWindow(main, canvas);
    const TVisuDrawnBox box = GetVisuDrawnBox(circle);
    EXPECT_EQ(box.x1, PictureX(25));
    EXPECT_EQ(box.y1, PictureX(20));
    EXPECT_FALSE(canvas.CallsOf("Ellipse").empty());
}

// While an element is edited, record 0 holds its work copy: the editor's
// background is the set's saved head, not the element's colour.
TEST_F(VisuFrameViewTest, TheEditorsBackgroundIsTheSavedHeadWhileRecordZeroIsAWorkCopy) {
    TAW& main = Start();
    main.viewType = kViewVisuDisplay;
    VisuDatasets& sets = core->VisuSets();
    VisuDatensatzSlot& set = *sets.Current(1);
    SetPropValue(VisuRecord(set, 0), kPropColour, 3);
    sets.SaveHeaderAndPanelRect(1);
    const auto background = [&main] {
        RecordingCanvas canvas(800, 600);
        PaintWindow(main, canvas);
        const auto fills = canvas.CallsOf("FillRect");
        std::string all;
        for (const std::string& f : fills) all += f + ";";
        return all;
    };
    const std::string head = background();
    ASSERT_FALSE(head.empty());

    // The circle's work copy, in another colour, in record 0.
    VisuRecordSpan work = VisuRecord(set, 0);
    std::copy(circle.begin(), circle.end(), work.begin());
    SetPropValue(work, kPropColour, 4);
    EXPECT_EQ(background(), head);
    // A new background in the saved head is what the editor shows.
    SetPropValue(VisuRecordSpan(sets.SavedHead(1)), kPropColour, 4);
    EXPECT_NE(background(), head) << head;
}

TEST_F(VisuFrameViewTest, RunViewInModeFiveDrawsDisplayFramesRepaintedByTheTimer) {
    TAW& main = Start();
    main.viewType = kViewRun;
    ShowVisuRunMode(main);
    EXPECT_TRUE(TimerRunning(kTimerVisuRefresh));
    RecordingCanvas canvas(800, 600);
    PaintWindow(main, canvas);
    EXPECT_EQ(GetVisuDrawnBox(circle).x1, PictureX(25));
    EXPECT_EQ(VisuFrameCounters.elements, 1);
    SetVisuDrawnBox(circle, 0, 0, 0, 0);
    main.timers.Find(kTimerVisuRefresh)->Tick();
    RecordingCanvas again(800, 600);
    PaintWindow(main, again);
    EXPECT_EQ(GetVisuDrawnBox(circle).x1, PictureX(25));
}

// ZEIGSPDAT2D's plot of a measurement file lies over the run view's frame:
// its line is drawn after the frame's elements, around the area's centre.
TEST_F(VisuFrameViewTest, TheFilePlotIsDrawnOverTheRunFrame) {
    TAW& main = Start();
    testing_support::TempFolder dir;
    const std::string file = dir.path() + "/xy.sdt";
    TMessdateiHeaderRec header{};
    header.spaltenzahl = 2;
    ASSERT_TRUE(CreateMessdatei(file, header));
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(file, 2, f, count));
    for (int k = 0; k < 3; ++k) {
        TMessdateiDatensatzRec row{};
        row[0] = TReal6::From(k);
        row[1] = TReal6::From(10 * k);
        row[2] = TReal6::From(-5 * k);
        std::uint8_t state = 0;
        ASSERT_TRUE(AppendMessdateiDatensatz(2, count, row, state, f));
    }
    f.Close();
    MessdateiPlot() = TMessdateiPlot{true, file, 1, 2, 10, -5, 2};

    main.viewType = kViewRun;
    ShowVisuRunMode(main);
    RecordingCanvas canvas(800, 600);
    PaintWindow(main, canvas);
    MessdateiPlot() = TMessdateiPlot{};
    const auto at = [&canvas](const std::string& call) {
        for (std::size_t i = canvas.calls.size(); i-- > 0;)
            if (canvas.calls[i].rfind(call, 0) == 0) return static_cast<long>(i);
        return -1L;
    };
    // Around the centre of the run view's area: x = (value - 10) * 2 + cx,
    // y = (value + 5) * 2 + cy.
    const int cx = main.ClientSize().x / 2, cy = main.ClientSize().y / 2;
    const auto point = [cx, cy](const char* call, int dx, int dy) {
        return std::string(call) + " " + std::to_string(cx + dx) + "," + std::to_string(cy + dy);
    };
    ASSERT_GE(at("Ellipse"), 0);
    EXPECT_GT(at(point("MoveTo", -20, 10)), at("Ellipse"));
    EXPECT_GT(at(point("LineTo", 0, 0)), at(point("MoveTo", -20, 10)));
    EXPECT_GT(at(point("LineTo", 20, -10)), at(point("LineTo", 0, 0)));

    // Switched off, nothing is drawn over the frame.
    RecordingCanvas off(800, 600);
    PaintWindow(main, off);
    EXPECT_TRUE(off.CallsOf("LineTo").empty());
}

}  // namespace
}  // namespace valdoran
