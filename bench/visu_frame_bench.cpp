// The frame cycle against painting the same pictures flat, in the same run:
// a data set of 171 elements (one object definition of 10 components, 10
// references to it, each placed, scaled and turned differently, and 150
// plain elements) is drawn into a 1024 x 768 image frame after frame by
// DrawVisuFrame. Beside it the same 250 pictures (the 150 plain elements
// and the 10 x 10 components at the places the references give them) are
// painted straight by the element painters, without references. Prints
// frames per second of both and their ratio: the cost of the frame cycle
// and of drawing through references.
//
//   bench_visu_frame_bench [seconds per side, default 3]
#include <QGuiApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "frames_per_second.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "platform/bitmap.h"
#include "project/visu/visu_props.h"
#include "visu/frame/visu_drawer.h"
#include "visu/frame/visu_frame.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/hierarchy/visu_hierarchy.h"
#include "visu/painters/element_painters.h"

using namespace valdoran;
using valdoran::bench::FramesPerSecond;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kElements = 171;
constexpr int kReferences = 10;
constexpr int kComponents = 10;
constexpr int kKinds[] = {9, 11, 12, 16, 17, 19, 20, 25, 26, 28, 29, 30};

void Element(VisuRecordSpan e, int kind, Extended x, Extended y, int colour) {
    e[0] = std::uint8_t(kind);
    SetPropValue(e, 0, 1);
    SetPropValue(e, 2, x);
    SetPropValue(e, 3, y);
    SetPropValue(e, 4, 3);
    SetPropValue(e, 5, 2);
    SetPropValue(e, 6, 30);
    SetPropValue(e, 7, 40);
    SetPropValue(e, 8, colour);
    SetPropValue(e, 10, 100);
    SetPropValue(e, 12, 0);
}

// 1: the definition, 2..11 its components, 12..21 the references, then
// the plain elements.
void MakeDataSet(VisuDatensatzSlot& set) {
    set.fill(0);
    VisuRecordSpan def = VisuRecord(set, 1);
    def[0] = 0;
    SetPropValue(def, 0, 1);
    for (int c = 0; c < kComponents; ++c) {
        VisuRecordSpan e = VisuRecord(set, std::size_t(2 + c));
        Element(e, kKinds[c % std::size(kKinds)], (c % 5) * 4, (c / 5) * 4, 1 + c % 14);
        SetVisuParent(e, 1);
    }
    for (int r = 0; r < kReferences; ++r) {
        VisuRecordSpan e = VisuRecord(set, std::size_t(2 + kComponents + r));
        e[0] = 24;
        e[1] = 1;
        SetPropValue(e, 0, 1);
        SetPropValue(e, 2, 5 + (r % 5) * 18);
        SetPropValue(e, 3, 45 + (r / 5) * 14);
        SetPropValue(e, 4, 60 + r * 10);
        SetPropValue(e, 6, r * 36);
        SetPropValue(e, 8, 20);
    }
    for (int i = 2 + kComponents + kReferences; i <= kElements; ++i) {
        const int k = i - (2 + kComponents + kReferences);
        Element(VisuRecord(set, std::size_t(i)), kKinds[k % std::size(kKinds)], 3 + (k % 25) * 3.9L,
                3 + (k / 25) * 6.5L, 1 + k % 14);
    }
    SetVisuHeadCount(VisuRecord(set, 0), kElements);
}

// The same pictures without references: the plain elements, then every
// component at the place, scale and turn its reference gives it.
void PaintFlat(VisuDatensatzSlot& set) {
    for (int i = 2 + kComponents + kReferences; i <= kElements; ++i)
        PaintVisuElement2D(1, 0, i, 0, 0, 0, 0, 0, VisuRecord(set, std::size_t(i)));
    for (int r = 0; r < kReferences; ++r) {
        ConstVisuRecordSpan ref = VisuRecord(set, std::size_t(2 + kComponents + r));
        ComponentScaleX = ComponentScaleY = GetPropValue(ref, 4) / 100;
        ComponentAngle = -GetPropValue(ref, 6) * M_PI / 180;
        for (int c = 0; c < kComponents; ++c)
            PaintVisuElement2D(1, 0, 2 + c, 0, 0, ComponentAngle, GetPropValue(ref, 2), GetPropValue(ref, 3),
                               VisuRecord(set, std::size_t(2 + c)));
    }
    ComponentScaleX = ComponentScaleY = 1;
    ComponentAngle = 0;
}


}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    InitPalette();
    ResetVisuDisplay();
    VisuFitActive = 1;
    PaintAreaWidth = kWidth;
    PaintAreaHeight = kHeight;
    auto set = std::make_unique<VisuDatensatzSlot>();
    MakeDataSet(*set);

    TBitmap image(kWidth, kHeight);
    SetOutputTarget(image.Canvas());
    const double frames = FramesPerSecond(seconds, [&] {
        DrawVisuFrame(nullptr, {0, 0, kWidth, kHeight}, 0, *set, kElements, 1);
    });
    const int drawn = VisuFrameCounters.elements;
    const double flat = FramesPerSecond(seconds, [&] { PaintFlat(*set); });
    SetOutputTarget(nullptr);
    std::printf("visu_frame elements=%d references=%d components=%d drawn=%d frame_fps=%.1f flat_fps=%.1f "
                "ratio=%.2f\n",
                kElements, kReferences, kComponents, drawn, frames, flat, flat / frames);
    return 0;
}
