#pragma once
// Preparing a graph data set for display in a window: its plot area, its
// style taken from the project, and the split display that shows the first
// half of the curves in the upper half of the window and the rest in the
// lower half. Drawing itself is the caller's: it passes what draws the set
// in an area.

#include <array>
#include <cstdint>
#include <functional>

#include "foundation/drawing/fonts.h"
#include "measure/graphs/function_set.h"
#include "project/model/model.h"

namespace valdoran {

struct TGrafikPlotArea {
    int left = 0;
    int width = 0;
    int top = 0;
    int height = 0;
};

inline constexpr int kGrafikColours = 17;  // 0 background, 1 axes, frame and labels, 2.. curves

// How a graph set is drawn: its three fonts, colours and style byte, and
// the plot area.
struct TGrafikDisplay {
    std::array<TFontDesc, 3> fonts{};
    std::array<std::uint8_t, kGrafikColours> colours{};
    std::uint8_t style = 0;
    TGrafikPlotArea area;
};

// Left margin 5, the width less 10, the top, the height less 5.
void SetGrafikPlotArea(int top, int height, int width, TGrafikPlotArea& area);

// The standard graph font into the three font slots (sizes times the factor,
// rounded, when it is not 1) and the project's graph colours, then
// background 15 and axes 0 for the display. The project's own colours stay
// as the user chose them.
void ApplyGrafikStyle(const TProjektParamRec& project, const TFontDesc& standardFont, Extended factor,
                      TGrafikDisplay& display);

// The values the set shows (its index range).
int ShownGrafikValues(const TFunktionsgrafikRec& graph);

using TDrawGrafik = std::function<void(const TFunktionsgrafikRec& graph, const TGrafikDisplay& display)>;

// With more than 3 values: the plot area for the whole window (top 10) and
// the set drawn. False when nothing was drawn.
bool DrawGrafikInWindow(TFunktionsgrafikRec& graph, TGrafikDisplay& display, int width, int height,
                        const TDrawGrafik& draw);

// With more than 3 values: the curves up to half the last curve index in
// the upper half of the window (top 10), the later ones in the lower half;
// the curves' visibility is restored from `visible` afterwards.
bool DrawGrafikSplit(TFunktionsgrafikRec& graph, TGrafikDisplay& display, int width, int height,
                     const std::array<std::uint8_t, kFunktionsreihen>& visible, const TDrawGrafik& draw);

}  // namespace valdoran
