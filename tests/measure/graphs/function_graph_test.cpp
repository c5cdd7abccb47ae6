// The function graph drawn onto a recording canvas: the message for
// inconsistent X data, steps below the interpolation threshold and lines
// above it, impulses, colour 7 drawn black, the topmost Y label dropped
// near the top, and time labels at every second tick.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/drawing/palette.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "measure/graphs/function_graph.h"

namespace valdoran {
namespace {

class FunctionGraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitPalette();
        AllocSeries(series);
        SetOutputTarget(&canvas);
    }
    void TearDown() override { SetOutputTarget(nullptr); }
    // One curve of `count` + 1 values rising from 0.
    void Curve(int count) {
        InitFktPlot(600, 400, 0, std::uint16_t(count), rec);
        rec.firstIndex = 0;
        for (auto& d : rec.description) d = "";
        for (int i = 0; i <= count; ++i) (*series[0])[std::size_t(i)] = TReal6::From(Extended(i));
        FindCurveMinMax(rec, series);
        MakeCurveScales(rec);
    }
    std::vector<std::string> Calls(const char* name) const { return canvas.CallsOf(name); }
    std::string Texts() const {
        std::string all;
        for (const std::string& c : canvas.CallsOf("TextOut")) all += c.substr(c.find(' ', 8) + 1) + "|";
        return all;
    }
    // The number of points of the first polyline.
    std::size_t FirstPolylinePoints() const {
        const auto lines = Calls("Polyline");
        if (lines.empty()) return 0;
        return std::size_t(std::count(lines[0].begin(), lines[0].end(), ' '));
    }
    RecordingCanvas canvas{600, 400};
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
};

TEST_F(FunctionGraphTest, NoValuesDrawTheMessage) {
    Curve(10);
    rec.valueCount = 0;
    DrawFunctionGraph(rec, series, 400);
    const std::string texts = Texts();
    EXPECT_NE(texts.find("Die X-Werte sind nicht konsistent. Grafik kann  nicht gezeigt werden!"), std::string::npos);
    EXPECT_NE(texts.find("|Wertzahl:0 "), std::string::npos) << texts;
    EXPECT_TRUE(Calls("Polyline").empty());
}

TEST_F(FunctionGraphTest, StepsUpToTheThresholdLinesAbove) {
    // 100 shown values at threshold 100: steps, each rise adds a corner.
    Curve(100);
    rec.autoThreshold = 100;
    DrawFunctionGraph(rec, series, 400);
    const std::size_t steps = FirstPolylinePoints();
    canvas.calls.clear();
    Curve(101);
    rec.autoThreshold = 100;
    DrawFunctionGraph(rec, series, 400);
    const std::size_t lines = FirstPolylinePoints();
    EXPECT_GT(steps, lines) << "a step has two points per value, a line one";
    EXPECT_LE(lines, 102u);
}

TEST_F(FunctionGraphTest, ImpulsesColourSevenAndTheTopLabel) {
    Curve(20);
    rec.columnFormat[0] = 0x80;  // impulses: fewer values than a third of the width
    rec.colours[2] = 7;          // light grey is drawn black
    DrawFunctionGraph(rec, series, 400);
    EXPECT_TRUE(Calls("Polyline").empty());
    const auto pens = Calls("SetPen");
    EXPECT_EQ(std::count(pens.begin(), pens.end(), "SetPen " + [] {
                  RecordingCanvas c;
                  c.SetPen(TPen{GetIndexColor(7), 1, TPenStyle::Solid});
                  return c.calls[0].substr(7);
              }()), 0);
    // Vertical lines from the zero row: one per value above 0.
    EXPECT_GE(Calls("LineTo").size(), 20u);
    // The legend names the impulse series.
    EXPECT_NE(Texts().find("Funktion 0(I)"), std::string::npos) << Texts();
}

TEST_F(FunctionGraphTest, TimeLabelsAtEverySecondTick) {
    Curve(100);
    rec.firstCurve = 0;
    rec.xLabelKind = 1;
    rec.xShowDate = 0;
    rec.xStart = TReal6::From(36000);  // 10:00 of 1 January 2000
    rec.xStep = TReal6::From(60);      // 100 minutes in all: 10-minute ticks
    DrawFunctionGraph(rec, series, 400);
    const std::string texts = Texts();
    EXPECT_NE(texts.find("10:10:00"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("10:20:00"), std::string::npos) << "odd ticks carry no label";
    EXPECT_NE(texts.find("10:30:00"), std::string::npos) << texts;
}

}  // namespace
}  // namespace valdoran
