#pragma once
// The painter of every window: the paint frame around a window's content
// and the dispatch of the content on the window's view type to the view
// painters (ui/framework/views/view_painters.h).
//
// An exception while painting never leaves the paint handler: the frame
// writes "Paint-Exception: " + message and the content "Paintprocexception: "
// + message as diagnostic lines; the window keeps its view and is painted
// again on the next request.
//
// Hooks (TitleScreenHooks(); an empty hook acts as noted):
//   titleName    the program name on the title screen; "Valdoran"
//   aboutLine    the about line of the title screen; none

#include <functional>
#include <string>

#include "foundation/numbers/real6.h"

#include "foundation/drawing/canvas.h"
#include "ui/framework/views/view_painters.h"

namespace valdoran {

class TACW;

// The state of painting, one for the program.
struct TPaintState {
    TACW* window = nullptr;  // the window being painted
    ICanvas* canvas = nullptr;
    const void* deviceContext = nullptr;  // the main window's canvas last painted
    int deviceContextChanges = 0;
    int clientWidth = 0;
    int clientHeight = 0;  // less 20 when above 20
    TRect mainClient;
    int textColumns = 0;
    int textRows = 0;
    double pixelsPerMmX = 10.0;
    double pixelsPerMmY = 10.0;
    int firstPaintCounter = 0;  // 0..10
    int paintExceptions = 0;
};
TPaintState& PaintState();

// On by default; long operations switch it off so that nothing paints.
extern bool ScreenOutputEnabled;
void ResetPaintState();

// The paint handler of every window: nothing while the main window's set-up
// runs; else the frame, unless screen output is off, the window has no
// view, is minimised or is hidden.
void PaintWindow(TACW& window, ICanvas& canvas);
// The window's view into the clip rectangle (its client rectangle). Lines
// per page become the text rows - 5; the resized flag is cleared unless the
// view's painter failed.
void PaintWindowContent(TACW& window, const TRect& clip);
// A real value as the information views write it: 3 decimals, trailing
// zeros cut, at most 12 wide.
std::string ViewRealText(Extended x);
// A view without a painter whose window shows no control of its own says
// so: "Diese Ansicht (n) wird noch nicht dargestellt.".
void DrawNoPainterNote(TViewKind view);
// What a view painter gets of the window.
TViewTarget ViewTargetOf(TACW& window);

// "Nicht möglich": a beep when beeping is on, else an information message.
void ShowNotPossible();

struct TTitleScreenHooks {
    std::function<std::string()> titleName;
    std::function<std::string()> aboutLine;
};
TTitleScreenHooks& TitleScreenHooks();

// The painters of the window layer's own views: 2 the start screen, 3 the
// title screen, 106 the heap information.
void RegisterWindowViewPainters();
// The program name, "Kinetra-Generator", the version line and the about
// line in a box, untranslated.
void DrawTitleScreen();
// The title box of the title screens: name, subtitle, version line and the
// maker line (none when empty) on a filled box.
void DrawTitleBox(const std::string& name, const std::string& subtitle, const std::string& version,
                  const std::string& maker);

}  // namespace valdoran
