// The display step of a visualisation against the refresh interval: a data
// set of 171 elements whose 15 readable entries are all linked to
// variables that change every frame, stepped by UpdateVisuScene, hit
// hit tested at a point that no element covers (all 171 tried), and painted into a 1024 x 768
// image by the element painters. Prints microseconds per step, per hit
// test and per painted frame, and the ratio of step plus painting to the
// 200 ms refresh interval.
//
//   bench_visu_update_bench [seconds per measurement, default 2]
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "platform/bitmap.h"
#include "project/model/model.h"
#include "project/variables/variable_access.h"
#include "project/visu/visu_props.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/painters/element_painters.h"
#include "visu/selection/visu_hit_test.h"
#include "visu/update/visu_update.h"

using namespace valdoran;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kElements = 171;
constexpr int kLinkedEntries = 15;
constexpr double kRefreshMs = 200.0;

void Link(VisuRecordSpan e, int entry, int number) {
    std::uint8_t* p = e.data() + PropEntryAt(entry);
    const std::int16_t active = 1, cls = 1;
    const std::uint16_t n = static_cast<std::uint16_t>(number);
    std::memcpy(p + 12, &active, 2);
    std::memcpy(p + 14, &cls, 2);
    std::memcpy(p + 16, &n, 2);
}

template <class Step>
double MicrosecondsPer(double seconds, Step step) {
    step();
    long n = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        step();
        ++n;
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / double(n);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    InitPalette();
    ResetVisuDisplay();
    VisuFitActive = 1;
    PaintAreaWidth = kWidth;
    PaintAreaHeight = kHeight;

    ProjectModel m;
    for (int k = 1; k <= 400; ++k) {
        AVAR v{};
        v.name = "V" + std::to_string(k);
        m.variablen.Append(v);
    }
    static constexpr int kKinds[] = {17, 18, 14, 11, 9, 15, 21, 7, 26, 13};
    VisuDatensatzSlot set{};
    for (int i = 1; i <= kElements; ++i) {
        VisuRecordSpan e = VisuRecord(set, std::size_t(i));
        e[0] = std::uint8_t(kKinds[(i - 1) % std::size(kKinds)]);
        SetPropValue(e, 0, 1);
        SetPropValue(e, 2, 3 + ((i - 1) % 19) * 5.2L);
        SetPropValue(e, 3, 4 + ((i - 1) / 19) * 8.2L);
        SetPropValue(e, 4, 4);
        SetPropValue(e, 5, 3);
        for (int k = 0; k < kLinkedEntries; ++k) Link(e, k, 1 + (i * 7 + k) % 400);
    }
    TVisuUpdateContext& c = VisuUpdateContext();
    c.model = &m;
    c.projectRunning = true;
    // Geometry, visibility and colours follow values that stay in their
    // ranges; each frame every variable changes.
    int frame = 0;
    auto changeValues = [&] {
        ++frame;
        for (int k = 1; k <= 400; ++k) SetVarValue(m, k, TReal6::From(1 + (k + frame) % 9));
    };
    int changed = 0, geometry = 0;
    const double stepUs = MicrosecondsPer(seconds, [&] {
        changeValues();
        UpdateVisuScene(kElements, set, changed, geometry);
    });
    const double valuesUs = MicrosecondsPer(seconds, changeValues);

    TBitmap image(kWidth, kHeight);
    SetOutputTarget(image.Canvas());
    const double paintUs = MicrosecondsPer(seconds, [&] {
        for (int i = 1; i <= kElements; ++i) PaintVisuElement2D(1, 0, i, 0, 0, 0, 0, 0, VisuRecord(set, std::size_t(i)));
    });
    // A point outside every element: the cyclic test tries all 171.
    TVisuHit hit;
    const double hitUs = MicrosecondsPer(seconds, [&] {
        HitTestVisuObjectsCyclic(kElements, 0, 1, kWidth + 500, kHeight + 500, set, hit);
    });
    SetOutputTarget(nullptr);
    const double updateUs = stepUs - valuesUs;
    const double frameMs = (updateUs + paintUs) / 1000.0;
    std::printf("update_us=%.1f hit_test_us=%.2f paint_us=%.1f frame_ms=%.3f refresh_ms=%.0f frame_to_refresh=%.5f "
                "changes_per_step=%d\n",
                updateUs, hitUs, paintUs, frameMs, kRefreshMs, frameMs / kRefreshMs, changed);
    return 0;
}
