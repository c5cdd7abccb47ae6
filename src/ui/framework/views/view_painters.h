#pragma once
// The painters of the view types: what a window draws for its view type.
// The window painter of the main window dispatches here; the window layer
// registers its own views and every later subsystem (element lists, graphs,
// visualisation) registers the views it draws when the program connects it.
// A view type without a painter draws nothing: its window shows a list,
// tree or edit control, or stays empty.
//
// Hooks (ViewPainterHooks(); an empty hook acts as noted):
//   windowFont   the program's font of a kind (2, 3, 5); none: the canvas
//                keeps its font
//   userMode     the project's user mode (Anwendermodus); off

#include <cstdint>
#include <functional>

#include "foundation/drawing/canvas.h"
#include "ui/framework/views/view_types.h"

namespace valdoran {

class TWindow;

// What a painter knows of the window it draws: the window's canvas is the
// output target and the text grid of the clip rectangle is set.
struct TViewTarget {
    TWindow* window = nullptr;
    int childIndex = 0;  // 0 the main window
    TViewKind viewType = kViewNone;
    std::uint16_t menuNumber = 0;
    std::int32_t firstLine = 1;    // the vertical scroll position
    std::int32_t firstColumn = 1;  // the horizontal scroll position
    std::uint16_t currentLine = 1;
    std::int16_t linesPerPage = 10;
    std::uint8_t runDisplayMode = 0;
};

using TViewPainter = std::function<void(const TViewTarget& target, const TRect& clip)>;

// A painter registered again replaces the earlier one.
void RegisterViewPainter(TViewKind code, TViewPainter painter);
void ClearViewPainters();
bool HasViewPainter(TViewKind code);
// The painter of a view type; nullptr when none is registered.
const TViewPainter* FindViewPainter(TViewKind code);

struct TViewPainterHooks {
    std::function<const TFont*(int kind)> windowFont;
    std::function<bool()> userMode;
};
TViewPainterHooks& ViewPainterHooks();
void ResetViewPainterHooks();
bool PainterUserMode();

}  // namespace valdoran
