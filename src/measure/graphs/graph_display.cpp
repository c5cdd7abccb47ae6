/*
 * Places a graph set in a window, whole or split in two, and passes it to the caller's drawing
 * function. Both draw routines return false below four shown values, before anything in the set or
 * the display changes. Otherwise they write the plot area into the display, which should already
 * carry its style from ApplyGrafikStyle.
 */
#include "measure/graphs/graph_display.h"

#include <cmath>
#include <cstring>

namespace valdoran {

namespace {

constexpr int kTopMargin = 10;
constexpr int kMinShownValues = 4;

}  // namespace

void SetGrafikPlotArea(int top, int height, int width, TGrafikPlotArea& area) {
    area.left = 5;
    area.width = width - 10;
    area.top = top;
    area.height = height - 5;
}

void ApplyGrafikStyle(const TProjektParamRec& project, const TFontDesc& standardFont, Extended factor,
                      TGrafikDisplay& display) {
    for (TFontDesc& font : display.fonts) {
        font = standardFont;
        if (factor != 1.0L) font.size = std::int16_t(std::lround(font.size * factor));
    }
    // The whole table is copied first, so the fixed entries 0 and 1 below must come after it.
    std::memcpy(display.colours.data(), project.farbindexTabelle, kGrafikColours);
    display.colours[0] = 15;
    display.colours[1] = 0;
}

int ShownGrafikValues(const TFunktionsgrafikRec& graph) {
    // Both ends count: indices 10 to 13 are 4 values, and a reversed range gives 0.
    return graph.lastIndex >= graph.firstIndex ? graph.lastIndex - graph.firstIndex + 1 : 0;
}

bool DrawGrafikInWindow(TFunktionsgrafikRec& graph, TGrafikDisplay& display, int width, int height,
                        const TDrawGrafik& draw) {
    if (ShownGrafikValues(graph) < kMinShownValues) return false;
    SetGrafikPlotArea(kTopMargin, height, width, display.area);
    if (draw) draw(graph, display);
    return true;
}

bool DrawGrafikSplit(TFunktionsgrafikRec& graph, TGrafikDisplay& display, int width, int height,
                     const std::array<std::uint8_t, kFunktionsreihen>& visible, const TDrawGrafik& draw) {
    if (ShownGrafikValues(graph) < kMinShownValues) return false;
    // With lastCurve 8 the upper half shows curves 0 to 4 and the lower 5 to 8.
    const int half = graph.lastCurve / 2;
    const int last = std::min<int>(graph.lastCurve, kFunktionsreihen - 1);
    // Upper half: the curves up to the middle one.
    for (int k = half + 1; k <= last; ++k) graph.visible[std::size_t(k)] = 0;
    SetGrafikPlotArea(kTopMargin, height / 2, width, display.area);
    if (draw) draw(graph, display);
    // Brings back the later curves hidden above; without it the lower half would have none to
    // show.
    graph.visible = visible;
    // Lower half: the later ones.
    for (int k = 0; k <= half; ++k) graph.visible[std::size_t(k)] = 0;
    SetGrafikPlotArea(height / 2, height / 2, width, display.area);
    if (draw) draw(graph, display);
    graph.visible = visible;
    return true;
}

}  // namespace valdoran
