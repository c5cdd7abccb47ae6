// Drawing a function set of 8 curves × 10 000 points into an image through
// the function graph, against QPainter drawing the same points as
// polylines into an image of the same size, in one run. Each benchmark
// reports points per second; run_graph_bench prints their ratio.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>

#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "measure/graphs/function_graph.h"
#include "platform/bitmap.h"

namespace valdoran {
namespace {

constexpr int kCurves = 8;
constexpr int kPoints = 10000;
constexpr int kWidth = 1200, kHeight = 800;

// Curve k swings by k + 1 around k, so it runs from about -1 to 2k + 1, at most 15 for the last
// curve. Both benchmarks take their points from here.
Extended Value(int k, int i) {
    return std::sin(i * 0.002L * (k + 1)) * (k + 1) + k;
}

void FunctionGraph(benchmark::State& state) {
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    AllocSeries(series);
    // Curves and points are passed as last indices, 7 and 9999, not as counts.
    InitFktPlot(kWidth, kHeight, kCurves - 1, kPoints - 1, rec);
    rec.firstIndex = 0;
    rec.interpolation = 0;
    for (int k = 0; k < kCurves; ++k)
        for (int i = 0; i < kPoints; ++i) (*series[std::size_t(k)])[std::size_t(i)] = TReal6::From(Value(k, i));
    // Needs the filled series, and the scales are made after it. All this preparation stays
    // outside the timed loop.
    FindCurveMinMax(rec, series);
    MakeCurveScales(rec);
    TBitmap image(kWidth, kHeight);
    SetOutputTarget(image.Canvas());
    for (auto _ : state) {
        DrawFunctionGraph(rec, series, kHeight);
        benchmark::DoNotOptimize(image.Pixel(10, 10));
    }
    // The output target is shared beyond this function and image is local, so it is reset before
    // image goes out of scope.
    SetOutputTarget(nullptr);
    state.SetItemsProcessed(state.iterations() * kCurves * kPoints);
}

void PlainPolylines(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::vector<std::vector<QPoint>> lines(kCurves);
    // Multiplying before dividing keeps the integer x fine: point 0 lands at 40, point 9999 at 40
    // + 1119 = 1159. About nine points share a pixel column. A value of 15 lands at y = 400 - 300
    // = 100.
    for (int k = 0; k < kCurves; ++k)
        for (int i = 0; i < kPoints; ++i)
            lines[std::size_t(k)].push_back(
                QPoint(40 + i * (kWidth - 80) / kPoints, kHeight / 2 - int(Value(k, i) * 20)));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        for (int k = 0; k < kCurves; ++k) {
            // The colour holds red in its lowest byte, then green, then blue. Index k + 1 leaves
            // out palette entry 0.
            p.setPen(QPen(QColor::fromRgb(GetIndexColor(k + 1) & 0xFF, (GetIndexColor(k + 1) >> 8) & 0xFF,
                                          (GetIndexColor(k + 1) >> 16) & 0xFF)));
            p.drawPolyline(lines[std::size_t(k)].data(), kPoints);
        }
        // Painting has to be finished before the pixel is read from the image.
        p.end();
        benchmark::DoNotOptimize(image.pixel(10, 10));
    }
    state.SetItemsProcessed(state.iterations() * kCurves * kPoints);
}

BENCHMARK(FunctionGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPolylines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdoran

int main(int argc, char** argv) {
    // Qt reads the platform name when the application object is built, so it must be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    valdoran::InitPalette();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
