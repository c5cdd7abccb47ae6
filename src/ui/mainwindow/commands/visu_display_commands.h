#pragma once
// The visualisation displays of a window and the commands that open them:
// "Bild" of the element list (749) and of a component list (220), the
// visualisation (422) and control-panel (423) windows, the OpenGL view
// (910, which says that the 3D view is not there yet), the camera
// parameters (301); the window-size memory (291) and the cycle times
// (214).
//
// The frame itself comes from the frame drawer; until one is installed the
// window's listed elements are painted in their order through the element
// painters (ShowVisuObjectsAt).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "project/visu/visu_record.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;


inline constexpr int kWindowKindVisu = 6;

// The display state of a window beside its view: the list it shows, the
// first element, the static flag, the fit and selection-frame switches,
// the display offsets and the flow animation.
struct TVisuDisplayState {
    int group = 1;
    int visuMode = 0;
    int firstElement = 0;
    int picture = 0;
    bool staticDisplay = false;
    bool listSelection = false;
    bool selectionFrame = false;
    bool fitToWindow = false;
    bool openGl = false;
    bool flowAnimation = false;
    int offsetX = 0;
    int offsetY = 0;
    int refreshMs = 0;  // the interval its picture is drawn anew at
    std::vector<int> objects;
};
TVisuDisplayState& VisuDisplayOf(const TACW& window);
// The picture objects of the group's elements are let go; a picture draws
// them from their files again.
void FreeVisuDisplayBitmaps(ValdoranProgram& program, int group);

// True when the visualisation font (window kind 6) exists. Until one is
// made it is made from the font saved in the program settings, else from
// the project's visualisation standard font, else it is the default font.
// Only when none can be made: the note "Zuerst eine
// Visualisierungsschriftart wählen" and false.
bool HasVisuFont(ValdoranProgram& program);
// The info window of the OpenGL view: the 3D view is not part of this
// program yet, so it says so and shows nothing.
void ShowOglInfoWindow(TACW& window, int element);
// The scene step and the Windows controls of a group: every input element
// gets its control, the controls follow their visibility links.
void UpdateVisuGroup(ValdoranProgram& program, int group);
// Paints the window's listed elements from the first element on through
// the element painters (the static display and the default frame).
void ShowVisuObjectsAt(ValdoranProgram& program, TACW& window, int first);

// The information text of element n: its number, name and kind.
std::string GetVisuObjectInfo(ConstVisuRecordSpan element, int n);
// A picked element of the current visualisation group: its information
// becomes the caption of the "3D-Objekt-Info" window, which is shown and
// repainted; nothing during the start-up or without the window.
void ShowObjectInfo(ValdoranProgram& program, int n);

// Run display mode 5: one display step of the window's group on the run's
// values, then the frame.
void PaintVisuRunDisplay(ValdoranProgram& program, TACW& window);

// Kind 1 the visualisation (view 32, menu 124), 2 the control panel (view
// 32, menu 135), any other the 3D display of an object definition (view
// 530, menu 197). "Kein Objekt vorhanden" when the set shows no element.
void ShowVisuDisplay(ValdoranProgram& program, TACW& window, int kind, int count, VisuDatensatzSlot& set);
void ShowWindowVisu(ValdoranProgram& program, TACW& window);
void ShowVisuWindow(ValdoranProgram& program, TACW& window);
void ShowControlPanelWindow(ValdoranProgram& program, TACW& window);
void ShowObjectDisplay3D(ValdoranProgram& program, TACW& window);
void ShowOglView(ValdoranProgram& program, TACW& window);
// "Bedienfeld", "Monitorgrafik" or "Monitorliste": the window's screen
// rectangle is stored for it; an unchanged control-panel rectangle stores
// nothing, a changed one the undo state "Fenstergröße".
void SaveWindowSize(ValdoranProgram& program, TACW& window);
void EditCycleTimes(ValdoranProgram& program, TACW& window);

// The frame drawer of the visualisation displays; unset, the element
// painters draw the listed elements (ShowVisuObjectsAt).
using TVisuFrameDrawer = std::function<void(TACW& window)>;
TVisuFrameDrawer& VisuFrameDrawer();

void RegisterVisuDisplayCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
