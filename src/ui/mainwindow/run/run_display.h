#pragma once
// What a window shows while a project runs: its run display mode (a byte
// of the window) chooses between the messages of the run, the run
// overview, the text output and the other displays; the switching routines
// leave what the old mode opened, set the new mode and repaint; the painter
// draws the run view (view type 29) by the mode.

#include <cstdint>
#include <string>

#include "foundation/drawing/canvas.h"

namespace valdoran {

class TACW;
class ProjectModel;

inline constexpr std::uint8_t kRunDisplayMessages = 0;
inline constexpr std::uint8_t kRunDisplayOverview = 1;
inline constexpr std::uint8_t kRunDisplayOverviewShown = 2;
inline constexpr std::uint8_t kRunDisplayGraph = 3;
inline constexpr std::uint8_t kRunDisplayTable = 4;
inline constexpr std::uint8_t kRunDisplayVisu = 5;
inline constexpr std::uint8_t kRunDisplayTextOutput = 6;
inline constexpr std::uint8_t kRunDisplayFlow = 7;
inline constexpr std::uint8_t kRunDisplayComVars = 8;
inline constexpr std::uint8_t kRunDisplaySettings = 10;

// The state column width of the overview: reset to 10 on every switch
// into mode 1, grown to the widest state text while drawing.
extern std::uint16_t OverviewStateWidth;

void LeaveRunDisplayMode(TACW& window);
void ShowMessagesMode(TACW& window);           // 260
void ShowRunOverviewMode(TACW& window);
void ShowRunOverviewModeOnce(TACW& window);
void ShowTextOutputMode(TACW& window);         // 247
void ShowFlowMode(TACW& window);               // 264
// The mode a run starts with.
void ChooseRunDisplayMode(TACW& window);

// The help id of a view type.
std::int16_t GetViewHelpId(std::uint16_t viewType);

// The run state text of process n ("Schritt 3", "Schritt 3 wartet",
// "beendet", "Fehler 5", "inaktiv").
std::string ProzessStateText(ProjectModel& m, int n);

// Draws the run view of the window by its mode; running: whether a project runs.
void PaintRunView(TACW& window, ICanvas& canvas, ProjectModel& m, bool running);

}  // namespace valdoran
