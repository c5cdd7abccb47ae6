#pragma once
// Measurement files in the four graph windows: a file goes into the
// lowest-numbered window that is not in use ("Kein Messdatenfenster
// verfügbar!!" when all four are); a file already shown is asked for
// before it opens a second time. The file's name and column layout are
// read into the chosen window's own function set, so the window's loader
// works from exactly the file it was given.
//
// Also: bringing the windows to the front (621..624), the 3D flag of the
// four windows, and the profile list's refresh.

#include <string>

#include "measure/graphs/function_set.h"
#include "measure/profiles/profile_records.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// Opens the file in a free graph window: mode 1 the graph view, any other
// the table view. ok false (and a message) when its header cannot be read,
// it has no rows or no window is free.
void OpenMessdatenGrafik(ValdoranProgram& program, const std::string& fileName, int mode,
                         int& windowNumber, bool& ok);
// The same for the window's current measurement file, after the
// already-loaded question.
bool OpenMessdatenFile(ValdoranProgram& program, TACW& window, int mode);
// The file of storage process n.
void OpenSpeicherGrafik(ValdoranProgram& program, int n, int mode, bool& ok);
// Every window in use to the front; then window n shown, restored and
// focused when it is in use.
void ShowGrafikWindows(int n);
// Graph window n visible, enabled and normal with the caption.
void ShowGrafikWindow(TACW& window, int n, const std::string& caption);
// 621..624.
void ShowGrafikWindowByNumber(TACW& window, int code);
// The 3D display flag of the four windows.
void SetGrafikWindows3D(bool flag);
// Measurement data were last shown in a graph window, and in which mode.
bool& MessdatenShown();
int& MessdatenDisplayMode();
// The profile list of the window rebuilt.
void RefreshProfilList(ValdoranProgram& program, TACW& window);

// The graph of one profile: its set and series, filled by PrepareProfilGraph.
struct TProfilGraph {
    int profile = 0;  // 0: none prepared
    TFunktionsgrafikRec set;
    TFunktionsreihen series;
};
TProfilGraph& ProfilGraph();
// The profile's definition and values (from its file) as a graph: every
// value column a visible curve over the selectors, with ranges, common
// scale groups and scales. False when the profile has no readable values.
bool PrepareProfilGraph(ValdoranProgram& program, int profile);
// The same from the definition and values given (the rows the data view
// shows, saved or not). False for a profile without rows.
bool PrepareProfilGraph(ValdoranProgram& program, int profile, const TProfilparamRec& d,
                        const TProfilDaten& t);
// The prepared profile graph drawn into the window's client area; false
// when none is prepared or it has fewer than 4 values.
bool DrawProfilGraph(int width, int height);

void RegisterGraphWindowCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
