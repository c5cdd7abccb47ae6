#pragma once
// The windows that show visualisation frames: the visualisation view (32)
// draws the group's current data set through DrawVisuObjects with the
// editor's grid and selection while no project runs, and as a display frame
// while one runs; the run view in run display mode 5 and the control-panel
// display (83) draw one display frame (DrawVisuFrame) per paint. The
// visualisation refresh timer (106) repaints every window that shows a
// frame; the run cycle and the editor commands repaint them too.
//
// InstallVisuFrameView fills the frame's hooks with what the window
// program has: the routines' targets (ramps, persons, picture store), the
// status bar, the group's background picture, the communication log and
// the stored pictures (written beside the project).

#include <string>

namespace valdoran {

class ICanvas;
class TACW;
struct TRect;
class ValdoranProgram;

inline constexpr int kVisuRefreshFlowMs = 200;
inline constexpr int kVisuRefreshMs = 600;

void InstallVisuFrameView(ValdoranProgram& program);
// The program is left: no program, no cached pictures, no last frame.
void ResetVisuFrameView();
// One display frame of the window's group onto its canvas.
void PaintVisuRunFrame(TACW& window, ValdoranProgram& program);
// The visualisation view: the editor's frame, or a display frame while a
// project runs.
void DrawVisuDisplay(TACW& window, ValdoranProgram& program, bool running);
// Timer 106 at the shortest interval that a window's live picture needs:
// a picture (views 32 and 530) the interval its display set, a run view
// showing the visualisation VisuRunRefreshMs; stopped when no window needs
// it. `leaving` is a window whose picture goes and is not counted.
void UpdateVisuRefreshTimer(const TACW* leaving = nullptr);
void StartVisuRefreshTimer();
// Timer 106: every window that shows a frame is painted again.
void RepaintVisuFrameWindows();
// The refresh interval of the run display: the project's visualisation
// cycle, else 200 ms.
int VisuRunRefreshMs(const ValdoranProgram& program);
// The group's background picture is read again at its next frame.
void ForgetVisuBackground(int group);
// The group's background picture dropped and loaded anew from the group's
// saved head: only when the head is visible (entry 1 above 0) and names a
// bitmap file. Group 0 is the head of the system objects, the monitor's
// background. True when a picture was loaded.
bool LoadVisuObjectBitmap(ValdoranProgram& program, int group);
// The monitor window's background (group 0) over the rectangle: the
// head's colour and, when visible, its picture.
void DrawMonitorBackground(ValdoranProgram& program, const TRect& rect);
// The folder the stored pictures go to (the project's); empty: the current
// folder.
void SetVisuPictureFolder(const std::string& folder);

}  // namespace valdoran
