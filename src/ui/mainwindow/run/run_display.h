#pragma once
// What a window shows while a project runs: its run display mode (a byte
// of the window) chooses between the messages of the run, the run
// overview, the measurement graph and table, the visualisation, the text
// output, the flow chart and the com variables; the switching routines
// leave what the old mode opened, set the new mode and repaint; the painter
// draws the run view (view type 29) by the mode.
//
// The graph (3), the table (4) and the visualisation (5) are drawn by the
// graph window and the visualisation, which are not part of this program
// yet: a window in one of those modes says so instead of staying blank.

#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/canvas.h"

namespace valdoran {

class TACW;
class ProjectModel;
class ValdoranProgram;
struct TRunMenuState;
struct TProjektParamRec;
struct TGraphDataSet;

inline constexpr std::uint8_t kRunDisplayMessages = 0;
inline constexpr std::uint8_t kRunDisplayOverview = 1;
inline constexpr std::uint8_t kRunDisplayOverviewShown = 2;
inline constexpr std::uint8_t kRunDisplayGraph = 3;
inline constexpr std::uint8_t kRunDisplayTable = 4;
inline constexpr std::uint8_t kRunDisplayVisu = 5;
inline constexpr std::uint8_t kRunDisplayTextOutput = 6;
inline constexpr std::uint8_t kRunDisplayFlow = 7;
inline constexpr std::uint8_t kRunDisplayComVars = 8;
inline constexpr std::uint8_t kRunDisplayUnused = 9;
inline constexpr std::uint8_t kRunDisplaySettings = 10;

inline constexpr std::uint16_t kViewGrafik = 67;
inline constexpr std::uint16_t kMenuGrafik = 171;

// The state column width of the overview: reset to 10 on every switch
// into mode 1, grown to the widest state text while drawing.
extern std::uint16_t OverviewStateWidth;

void LeaveRunDisplayMode(TACW& window);
void ShowMessagesMode(TACW& window);           // 260
void ShowRunOverviewMode(TACW& window);
void ShowRunOverviewModeOnce(TACW& window);
// The monitor window (child 14) in overview mode 2.
void ShowRunOverviewWindow();
// 261: the monitor window when "Monitorwertliste als Unterfenster" is on,
// else the overview in the window.
void ShowRunOverview(ProjectModel& m, TACW& window);
// 263: with the run menu's "Grafik"-Option only; the graph window (child 15)
// when "Monitorgrafik als Unterfenster" is on, else the graph mode.
void ShowGraph(ValdoranProgram& p, TACW& window);
void ShowGraphMode(ValdoranProgram& p, TACW& window);
void ShowGraphWindow(ValdoranProgram& p);
// 262: with the run menu's "Grafik"-Option only; "Keine Tabelle" without
// more than 3 values; the table window (child 13) when "Monitorgrafik als
// Unterfenster" is on, else the table mode of the window.
void ShowTable(ValdoranProgram& p, TACW& window);
void ShowTableMode(TACW& window);
// 419: the graph view "Grafik" in the window.
void EnterGraphView(TACW& window);
void ShowVisuRunMode(TACW& window);
// What run display mode 5 draws: the visualisation display installs it;
// unset, the mode says that the visualisation is not available.
std::function<void(TACW& window)>& VisuRunPainter();
// The visualisation is scaled to its window's size: set anew before each
// frame, on for every window but the control panel (child 12) while the
// project's "Visualisierungsfenster anpassen" is on.
extern bool VisuFitToWindow;
void SetVisuFitFlag(const TACW& window, const TProjektParamRec& settings);
// The measurement table of the run's graph data set: the title, a header
// of "Nr" and the graphic variables, then one line per sample from the
// first line, as many as the rows hold, each value column cut to its share
// of the width.
void DrawMesswertTabelle(const ProjectModel& m, const TGraphDataSet& graph, std::string_view title,
                         int firstLine, int width, int rows);
// Mode 4: new samples are taken as drawn; the table "Messdaten" of the
// run's data set, text columns - 3 wide.
void DrawMeasurementTable(ValdoranProgram& p, const TACW& window);
// The graph of the run's graph data set in the area: a frame, the value
// range at the left (rescaled on the first and then every 11th drawing),
// the graphic variables' names in their curve colours at the top and one
// curve per variable over the samples. Nothing with 3 samples or fewer.
struct TGraphScale {
    Extended low = 0;
    Extended high = 1;
    int drawings = 0;
};
void DrawSpeicherprozessGraph(ICanvas& canvas, const TRect& area, const ProjectModel& m,
                              TGraphDataSet& graph, TGraphScale& scale);
// Whether OpenGL is initialised and its display option on.
bool IsOglRunning();
void ShowTextOutputMode(TACW& window);         // 247
// 264: the scroll positions at the current step of the current process.
void ShowFlowMode(ValdoranProgram& p, TACW& window);
void ShowComVarMode(TACW& window);             // 837
// The mode a run starts with: the project's setting, above 6 as 6 (the
// setting itself corrected), through the routine of that mode; mode 5
// shows the visualisations (group 1) in the window.
void ChooseRunDisplayMode(ValdoranProgram& p, TACW& window);

// The help id of a view type.
std::int16_t GetViewHelpId(std::uint16_t viewType);

// The run state text of process n ("Schritt 3", "Schritt 3 wartet",
// "beendet", "Fehler 5", "inaktiv").
std::string ProzessStateText(ProjectModel& m, int n);
// The state texts of processes 1..count (index 0 unused).
std::vector<std::string> BuildProzessStateTexts(ProjectModel& m);
// The longest process name, at least 15.
int GetProzessNameWidth(const ProjectModel& m);
// The widest state text, at least 5.
int GetProzessStateWidth(const std::vector<std::string>& states);
void DrawProzessHeader(int col, int row);
// Processes first..last from the row on: number, name, and the state text
// at col + nameWidth. Returns the row after the last one.
int DrawProzessStates(ProjectModel& m, const std::vector<std::string>& states, int col, int row,
                      int nameWidth, int first, int last);
// The messages of the run from the row on, the latest ones that fit.
void DrawMeldungen(const ProjectModel& m, int col, int row);
// The overview of the processes (modes 1 and 2) in the clip rectangle.
void DrawRunOverview(ProjectModel& m, const TRunMenuState& texts, bool running, const TRect& clip);
// The run settings of the project from the row on (the run-settings mode
// and the test view): their summary with values at column + 35, then the
// state of the manual camera control.
void DrawRunSettingsInfo(ProjectModel& m, int col, int row);
// The labels ("(k) " + the operand) or the values with their units of com
// variables 1..count in columns of count / columnCount entries, each
// columnStep characters right of the one before, cut to width - 1.
void DrawComVarColumns(ProjectModel& m, int col, int firstRow, int width, int count, int columnStep,
                       int columnCount);
void DrawComVarValues(ProjectModel& m, int col, int firstRow, int width, int count, int columnStep,
                      int columnCount);
// The com variables of the run in three name-and-value columns.
void DrawComVarTable(ProjectModel& m, int col, int row);
// The com-variable information view: its title and the labels in as many
// columns as the rows need.
void DrawComVarInfo(ProjectModel& m);

// Draws the run view of the window by its mode; running: whether a project
// runs. The monitor views (42, 522) draw neither the messages (mode 0) nor
// the run settings (mode 10), and their text output is the text-line table.
void PaintRunView(TACW& window, ICanvas& canvas, ValdoranProgram& p, bool running);

}  // namespace valdoran
