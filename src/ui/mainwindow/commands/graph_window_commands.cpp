/*
 * Opens measurement files in a fixed set of graph windows and prepares the graph of a stored
 * profile. A measurement is read into a separate set first, then copied into a window whose inUse
 * is 0, which is shown and marked in use; window titles serve to notice a file that is already
 * open. The profile graph is a single shared object: preparing fills its series and scales and
 * sets its profile number last, and drawing does nothing while that number is 0.
 */
#include "ui/mainwindow/commands/graph_window_commands.h"

#include <algorithm>
#include <cstring>

#include "engine/program/program_startup.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "measure/graphs/function_graph.h"
#include "measure/graphs/graph_display.h"
#include "measure/graphs/measurement_graph.h"
#include "measure/install_measurement_files.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_graph.h"
#include "measure/profiles/profile_records.h"
#include "measure/profiles/profile_routines.h"
#include "measure/recording/storage_files.h"
#include "project/model/message_shortcuts.h"
#include "ui/mainwindow/commands/command_codes.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "ui/mainwindow/commands/profile_window_commands.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/grafik_window.h"

namespace valdoran {

namespace {

// The project's standard graph colours: background 15, axes 0, and a curve
// that would vanish on the background in its default colour.
void ApplyProjectGraphColours(const ProjectModel& m, TFunktionsgrafikRec& set) {
    // The copy comes first because the lines below overwrite single entries of it. The project's
    // own table is not changed.
    std::memcpy(set.colours.data(), m.param.farbindexTabelle, kFktColours);
    set.colours[0] = 15;
    set.colours[1] = 0;
    for (int k = 2; k < kFktColours; ++k)
        if (set.colours[std::size_t(k)] == 15) set.colours[std::size_t(k)] = set.defaultColours[std::size_t(k)];
}

bool ThreeD = false;

// The name shown as the window's caption: relative to the project folder
// when it lies inside it.
std::string ShownName(ValdoranProgram& p, const std::string& name) {
    const std::string folder = p.FileNames().Name(pfFolder);
    if (!folder.empty() && UpperCaseStr(name.substr(0, folder.size())) == UpperCaseStr(folder))
        return name.substr(folder.size());
    return name;
}

// A backslash or a colon marks the name as a path to be used as it is. Otherwise the project
// folder is put in front without a separator, so the folder has to end in one.
std::string FullName(ValdoranProgram& p, const std::string& shown) {
    if (shown.find('\\') != std::string::npos || shown.find(':') != std::string::npos) return shown;
    return p.FileNames().Name(pfFolder) + shown;
}

}  // namespace

// Follows the outcome of the last OpenMessdatenGrafik call: a failed one sets it to false even if
// other graph windows are still in use.
bool& MessdatenShown() {
    static bool shown = false;
    return shown;
}

// Starts at 1 and takes the mode of the last file that was opened successfully; a failed open
// leaves it.
int& MessdatenDisplayMode() {
    static int mode = 1;
    return mode;
}

void OpenMessdatenGrafik(ValdoranProgram& p, const std::string& fileName, int mode, int& windowNumber,
                         bool& ok) {
    // Both results are set to failure first, so the early returns below need not touch them again.
    ok = false;
    windowNumber = 0;
    const std::string full = FullName(p, fileName);
    // The header into a set of its own first: a file that cannot be shown
    // leaves every window as it is.
    TFunktionsgrafikRec loaded;
    bool read = false;
    LoadMessdateiIntoFunktionsgrafik(full, loaded, read);
    if (!read) {
        ShowMeldung(fileName + ":Keine Messdaten vorhanden!!");
        MessdatenShown() = false;
        return;
    }
    // A header that reads well but has no rows to draw is refused here, before a window is taken.
    if (loaded.lastFileRow <= 0) {
        ShowMeldung(fileName + ":Zu wenig Messdaten vorhanden!!");
        MessdatenShown() = false;
        return;
    }
    ApplyProjectGraphColours(p.Model(), loaded);
    TGrafikWindow* chosen = nullptr;
    // Counts down and keeps overwriting, so the lowest free number wins: with windows 2 and 4 free
    // the result is window 2.
    for (int n = kGraphWindowCount; n >= 1; --n)
        if (TGrafikWindow* w = GrafikWindow(n); w && w->inUse == 0) chosen = w;
    if (!chosen) {
        ShowMeldung(Cp1252("Kein Messdatenfenster verfügbar!!"));
        MessdatenShown() = false;
        return;
    }
    // The name and column layout go to the window's own set explicitly.
    *chosen->fs = loaded;
    // A window shown for the first time gets a size to look at a graph in,
    // each one a little below and right of the one before.
    if (!chosen->placed) {
        // Window 1 starts at 110, 110 and window 2 at 140, 140. The placed flag keeps a later open
        // from undoing a position the user has chosen.
        const int n = chosen->number;
        chosen->Show();
        chosen->SetBounds(80 + 30 * n, 80 + 30 * n, 900, 640);
        chosen->placed = true;
    }
    chosen->Show();
    chosen->Restore();
    // The program setting "Die Meßtabellen als Listen zeigen": the table as a
    // list control, or drawn.
    chosen->tableAsListDefault = p.Data().param.measureTablesAsWindowsTables != 0 ? 1 : 0;
    // Comes after the set has been copied and the table default chosen, so the window starts up on
    // the new data. inUse follows, and from then on the search for a free window passes this one
    // by.
    chosen->InitGrafik(ShownName(p, full), mode);
    chosen->inUse = 1;
    chosen->Invalidate();
    windowNumber = chosen->number;
    ok = true;
    MessdatenShown() = true;
    MessdatenDisplayMode() = mode;
}

bool OpenMessdatenFile(ValdoranProgram& p, TACW& window, int mode) {
    const std::string full = MessdateiCommands().current;
    if (full.empty()) return false;
    const std::string name = ShownName(p, full);
    // Looks for a window in use with the same title, ignoring case. A no ends the command, a yes
    // opens the file in a further window; the break keeps the question from being asked again for
    // another copy.
    for (int n = 1; n <= kGraphWindowCount; ++n) {
        TGrafikWindow* w = GrafikWindow(n);
        if (!w || w->inUse == 0 || UpperCaseStr(w->state.title) != UpperCaseStr(name)) continue;
        if (!AskFrage("Datei " + name + " ist bereits geladen" + " (Fenster " + std::to_string(n) + ")"))
            return false;
        break;
    }
    ShowGrafikWindows(0);
    int number = 0;
    bool ok = false;
    OpenMessdatenGrafik(p, name, mode, number, ok);
    // The menu changes only after a successful open, so a refused file leaves the window's menu as
    // it was.
    if (ok) window.menuNumber = 145;
    return ok;
}

// Numbers start at 1. One outside the table, or a storage process that gives no path, returns with
// ok false and without a message.
void OpenSpeicherGrafik(ValdoranProgram& p, int n, int mode, bool& ok) {
    ok = false;
    const ProjectModel& m = p.Model();
    if (n < 1 || n > int(m.speicherprozesse.Count())) return;
    const std::string name = SpeicherprozessPathIn(p.FileNames().Name(pfFolder), m.speicherprozesse[std::size_t(n)]);
    if (name.empty()) return;
    int number = 0;
    OpenMessdatenGrafik(p, name, mode, number, ok);
}

// With 0 the windows in use are just shown. With a number, that window is restored and activated
// after the others have been shown, so it ends up in front; a window not in use is left alone.
void ShowGrafikWindows(int n) {
    for (int k = 1; k <= kGraphWindowCount; ++k)
        if (TGrafikWindow* w = GrafikWindow(k); w && w->inUse != 0) w->Show();
    if (n == 0) return;
    TGrafikWindow* w = GrafikWindow(n);
    if (!w || w->inUse == 0) return;
    w->Show();
    w->Restore();
    w->Activate();
}

void ShowGrafikWindow(TACW&, int n, const std::string& caption) {
    TGrafikWindow* w = GrafikWindow(n);
    if (!w) return;
    // The title is set along with the caption because OpenMessdatenFile compares titles to find a
    // file that is already open.
    w->state.title = caption;
    w->SetCaption(caption);
    w->Show();
    w->Restore();
}

void ShowGrafikWindowByNumber(TACW&, int code) {
    // The first code of the range stands for window 1, the one after it for window 2.
    const int n = code - kGraphWindowRange.first + 1;
    ShowGrafikWindows(n);
    // A window not in use comes up too, empty, as the menu entry asks.
    if (TGrafikWindow* w = GrafikWindow(n); w && w->inUse == 0) {
        w->Show();
        w->Activate();
    }
}

void SetGrafikWindows3D(bool flag) {
    ThreeD = flag;
    for (int n = 1; n <= kGraphWindowCount; ++n)
        if (TGrafikWindow* w = GrafikWindow(n)) w->threeD = flag ? 1 : 0;
}

void RefreshProfilList(ValdoranProgram& p, TACW& window) {
    RefillProfilWindow(p, window, 0);
}

// One object for the whole program, so preparing a profile replaces the graph of the one before.
TProfilGraph& ProfilGraph() {
    static TProfilGraph graph;
    return graph;
}

bool PrepareProfilGraph(ValdoranProgram& p, int profile) {
    // Cleared before the checks: if the storage is not there, the number is out of range or the
    // data cannot be loaded, DrawProfilGraph finds 0 and does not draw the previous profile.
    ProfilGraph().profile = 0;
    ProfilSpeicher* s = InstalledProfilSpeicher();
    ProjectModel& m = p.Model();
    if (!s || profile < 1 || profile > std::min<int>(m.param.profilZahl, kMaxProfile)) return false;
    TProfilparamRec d = LoadProfilparam(m, profile);
    TProfilDaten t{};
    if (!LoadProfilDaten(s->FileName(profile), profile, d, t)) return false;
    return PrepareProfilGraph(p, profile, d, t);
}

// Does the work for data the caller already holds, without reading a file. A letzterDs of 0 is
// accepted, a negative one refused.
bool PrepareProfilGraph(ValdoranProgram& p, int profile, const TProfilparamRec& d, const TProfilDaten& t) {
    TProfilGraph& g = ProfilGraph();
    g.profile = 0;
    ProjectModel& m = p.Model();
    if (profile < 1 || profile > std::min<int>(m.param.profilZahl, kMaxProfile) || d.letzterDs < 0)
        return false;
    // The clamp keeps the loop below inside the selected array, whatever column count the record
    // holds.
    const int count = std::clamp<int>(d.spaltenzahl, 0, kProfilMaxSpalten);
    MakeProfilGrafik(m, p.Data().param, d, g.set, 1);
    ApplyProjectGraphColours(m, g.set);
    std::array<bool, kProfilMaxSpalten + 1> selected{};
    // Curves start at column 2; column 1 stays unselected.
    for (int c = 2; c <= count; ++c) selected[std::size_t(c)] = true;
    AllocSeries(g.series);
    // The order matters: sampling fills the series, the minimum and maximum are taken from them,
    // grouped curves are then brought to a common range, and the scales are made from the result.
    SampleProfilGrafik(d, t, selected, d.letzterDs, g.series, g.set);
    SetCurvesVisible(g.set.lastCurve, g.set.visible);
    FindCurveMinMax(g.set, g.series);
    UnifyCurveScaleGroups(g.set);
    MakeCurveScales(g.set);
    // Set last, so a graph counts as drawable only once its scales are ready.
    g.profile = profile;
    return true;
}

bool DrawProfilGraph(int width, int height) {
    TProfilGraph& g = ProfilGraph();
    if (g.profile == 0) return false;
    TGrafikDisplay display;
    return DrawGrafikInWindow(g.set, display, width, height,
                              [&g](const TFunktionsgrafikRec&, const TGrafikDisplay& d) {
                                  // The area is worked out inside DrawGrafikInWindow, so it has to
                                  // be copied into the shared set here, before DrawFunctionGraph
                                  // draws from that set.
                                  g.set.areaLeft = std::int16_t(d.area.left);
                                  g.set.areaTop = std::int16_t(d.area.top);
                                  g.set.areaWidth = std::int16_t(d.area.width);
                                  g.set.areaHeight = std::int16_t(d.area.height);
                                  DrawFunctionGraph(g.set, g.series, d.area.height);
                              });
}

void RegisterGraphWindowCommands(TCommandRegistry&, ValdoranProgram&) {}

}  // namespace valdoran
