/*
 * Switches a window between the displays of a running project and paints whichever one is set.
 * Switching and painting meet in the window's runDisplayMode byte: a Show routine ends the old
 * mode, stores the new one and calls for a repaint, and PaintRunView branches on the byte. The
 * data comes from the ProjectModel and from the graph data set of the program's clock, whose
 * samples are numbered from 1. Text is placed in character cells through the global TextScreen, so
 * its metrics and its row and column counts must match the current font before a drawing helper
 * runs.
 */
#include "ui/mainwindow/visucontrols/run_visu_controls.h"
#include "ui/mainwindow/painter/info_views.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/painter/slave_link_screens.h"
#include "ui/mainwindow/run/master_slave_status.h"
#include "ui/mainwindow/run/visu_frame_view.h"

#include "lists/run/run_view_lists.h"
#include "measure/graphs/function_graph.h"
#include "ui/mainwindow/run/project_run.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "editing/flow/flow_layout.h"
#include "engine/program/program_startup.h"
#include "engine/routines/routine_targets.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "lists/reports/run_settings_report.h"
#include "lists/text/list_text.h"
#include "project/model/message_shortcuts.h"
#include "project/model/model.h"
#include "foundation/drawing/palette.h"
#include "foundation/text/strings.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "measure/recording/file_plot.h"
#include "project/recording/graph_recording.h"
#include "project/program/run_start_settings.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_reads.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/painter/line_list_views.h"
#include "project/link/text_line_table.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

// One value serves both the main window and the monitor window, so a long state text drawn in one
// of them also widens the columns of the other until the next reset.
std::uint16_t OverviewStateWidth = 10;

namespace {

constexpr int kMinNameWidth = 15;
constexpr int kMinStateWidth = 5;
constexpr int kOverviewMinColumns = 45;

// Overwrites the old mode without looking at it. LeaveRunDisplayMode has to run before this,
// because it reads the old mode to know what to close.
void SetMode(TACW& window, std::uint8_t mode) {
    window.runDisplayMode = mode;
    RepaintWindow(window);
    window.verticalRange.position = 0;
}

// The count comes from the project's parameters and is used to index m.prozesse and the run states
// from 1 up. The clamp turns a negative count into 0, which makes those loops empty, and keeps a
// large one within kMaxProzesse.
int ProzessCount(const ProjectModel& m) {
    return std::clamp(int(m.param.prozessZahl), 0, int(kMaxProzesse));
}

// The window no longer shows a live picture; the refresh goes on for the
// pictures other windows show.
void StopVisuTimer(const TACW& window) {
    UpdateVisuRefreshTimer(&window);
}

// The values of the run's measurement data set (the graph of the graphic
// variables); 0 when it holds none.
int GraphValueCount(ValdoranProgram& p) {
    // writePos is the slot the next sample goes to and slot 0 is not counted, so writePos 5 means
    // 4 samples. Both 0 and 1 give 0.
    const TGraphDataSet& g = p.Clock().graph;
    if (!g.values || g.curveCount <= 0) return 0;
    return std::max(0, int(g.writePos) - 1);
}

// Puts the scroll position on the first line as well as setting the range. A caller that wants
// another starting position has to set it after this call.
void LinesTo(TACW& window, int first, int last) {
    TLineRange& r = window.verticalRange;
    r.minimum = std::int16_t(first);
    r.maximum = std::int16_t(last);
    r.position = r.requested = std::int16_t(first);
    window.verticalBarShown = 1;
    ShowScrollBars(window);
}

// Protocol lines first..Count() from the given row on, while rows are left.
// The overview's font: font 2 while more than 45 of its characters fit in
// the width; else a copy three quarters its size, at most twice.
std::optional<TFont> OverviewFont(int clipWidth) {
    // Yields no font when the font hook is unset or has no font 2; DrawRunOverview then keeps the
    // canvas font as it is.
    const auto& fontOf = ViewPainterHooks().windowFont;
    const TFont* base = fontOf ? fontOf(2) : nullptr;
    if (!base) return std::nullopt;
    TFont font = *base;
    const auto fits = [&](const TFont& f) {
        return clipWidth > kOverviewMinColumns * CharWidthOfFont(&f);
    };
    // Each pass works on the already reduced font: size 12 becomes 9, then 6.75 is rounded to 7.
    // After the second pass the font is used even if 45 columns still do not fit, so the text
    // cannot shrink without end.
    for (int k = 0; k < 2 && !fits(font); ++k) {
        const int size = FontSizeForHeight(font.height);
        font.height = FontHeightForSize(int(std::nearbyint(size * 0.75)));
    }
    return font;
}

}  // namespace

// The order of the tests is the priority of the states: a stop code hides the ended flag, and both
// hide the step. A process with stop code 5 that has also ended reads "Fehler 5", not "beendet".
std::string ProzessStateText(ProjectModel& m, int n) {
    const TProzessRunRec& run = m.RunState(n);
    if (run.stopCode != 0) return "Fehler " + std::to_string(run.stopCode);
    if (run.ended != 0) return "beendet";
    if (run.active == 0) return "inaktiv";
    std::string text = "Schritt " + std::to_string(run.schritt);
    if (run.waiting != 0) text += " wartet";
    return text;
}

// Index 0 stays an empty string so that the process number can be used directly as the index. It
// does not disturb GetProzessStateWidth, where it counts as width 1, below the minimum.
std::vector<std::string> BuildProzessStateTexts(ProjectModel& m) {
    const int count = ProzessCount(m);
    std::vector<std::string> states(std::size_t(count) + 1);
    for (int n = 1; n <= count; ++n) states[std::size_t(n)] = ProzessStateText(m, n);
    return states;
}

// The result is the distance from the start of the number to the state text. A name of 20
// characters gives 24: process 12 needs 3 columns for "12 " and 20 for the name, which leaves one
// blank before the state.
int GetProzessNameWidth(const ProjectModel& m) {
    int width = kMinNameWidth;
    // The number and a blank stand before the name.
    for (int n = 1; n <= ProzessCount(m); ++n)
        width = std::max(width, int(m.prozesse[n].name.str().size()) + 4);
    return width;
}

// The extra column keeps a blank between a state text and the block to its right: "Schritt 12
// wartet" has 17 characters and gives 18.
int GetProzessStateWidth(const std::vector<std::string>& states) {
    int width = kMinStateWidth;
    for (const std::string& s : states) width = std::max(width, int(s.size()) + 1);
    return width;
}

void DrawProzessHeader(int col, int row) {
    WriteTextAt(col, row, " Proz.");
}

// The states must reach at least up to last, as BuildProzessStateTexts delivers them. With first
// greater than last nothing is drawn and the row comes back unchanged.
int DrawProzessStates(ProjectModel& m, const std::vector<std::string>& states, int col, int row,
                      int nameWidth, int first, int last) {
    for (int n = first; n <= last; ++n, ++row) {
        WriteTextAt(col, row, std::to_string(n) + " " + m.prozesse[n].name.str());
        WriteTextAt(col + nameWidth, row, states[std::size_t(n)]);
    }
    return row;
}

void DrawMeldungen(const ProjectModel& m, int col, int row) {
    // The run's message lines are its protocol texts: the last ones that
    // fit below "Meldungen:".
    const RunProtocol& protocol = m.protokoll;
    // The row itself is left for the heading. With 30 text rows and row 20 there are 10 rows left,
    // so of 50 protocol lines numbers 41 to 50 are shown. Once the row is at or past the bottom,
    // first becomes Count() + 1 and the list stays empty.
    const int rowsLeft = std::max(0, TextScreen.TextRowCount - row);
    const int first = std::max(1, protocol.Count() - rowsLeft + 1);
    std::vector<std::string> lines;
    for (int n = first; n <= protocol.Count(); ++n) lines.push_back(protocol.Line(std::uint16_t(n)));
    MessageLines(col, row, lines);
}

void DrawRunOverview(ProjectModel& m, const TRunMenuState& texts, bool running, const TRect& clip) {
    ICanvas* canvas = OutputCanvas();
    std::optional<TFont> saved;
    if (canvas)
        if (const std::optional<TFont> font = OverviewFont(clip.right - clip.left)) {
            // The canvas font is kept so that it can be put back at the end. The metrics have to
            // follow the new font at once, because the column and row counts below are divided by
            // them.
            saved = canvas->Font();
            canvas->SetFont(*font);
            UseFontMetrics(&*font);
        }
    // The counts are taken again from the clip rectangle because the font may have changed since
    // the caller computed them. The two-block decision and the row limit in DrawMeldungen depend
    // on them. The inner max prevents a division by zero, the outer one keeps at least one column
    // and row.
    TextScreen.TextColumnCount = std::uint16_t(
        std::max(1, (clip.right - clip.left) / std::max<int>(1, TextScreen.CharWidth)));
    TextScreen.TextRowCount = std::uint16_t(
        std::max(1, (clip.bottom - clip.top) / std::max<int>(1, TextScreen.LineHeight)));

    // The texts are built once per drawing, so the width measured from them and the texts written
    // later belong together.
    const std::vector<std::string> states = BuildProzessStateTexts(m);
    const int count = ProzessCount(m);
    const int nameWidth = GetProzessNameWidth(m);
    WriteTextAt(2, 1, running ? "Projekt ist aktiv" : "Projekt ist nicht aktiv");
    int row = 3;
    if (m.param.monitorListeEinspaltig != 0) {
        DrawProzessHeader(2, 2);
        row = DrawProzessStates(m, states, 2, 3, nameWidth, 1, count);
    } else {
        // The width only grows here, so the right-hand block does not jump back and forth when
        // state texts get shorter between two drawings. The single-column list above does not use
        // it, since nothing stands to the right of its states.
        OverviewStateWidth =
            std::uint16_t(std::max<int>(OverviewStateWidth, GetProzessStateWidth(states)));
        const int blockWidth = nameWidth + OverviewStateWidth;
        // Two blocks need more columns than their combined width: with a name width of 15 and a
        // state width of 10 a block takes 25, so the screen must have at least 51 columns.
        const bool twoBlocks = count > 1 && 2 * blockWidth < TextScreen.TextColumnCount;
        // An odd count puts the extra process on the right: 7 processes are split into 1 to 3 and
        // 4 to 7. That is why the following text starts below the longer of the two blocks and not
        // simply below the left one.
        const int firstBlock = twoBlocks ? count / 2 : count;
        DrawProzessHeader(2, 2);
        row = DrawProzessStates(m, states, 2, 3, nameWidth, 1, firstBlock);
        if (twoBlocks) {
            DrawProzessHeader(2 + blockWidth, 2);
            row = std::max(row,
                           DrawProzessStates(m, states, 2 + blockWidth, 3, nameWidth, firstBlock + 1, count));
        }
    }
    // In master or slave mode the state of the other side; else what the
    // running project set in its menu texts.
    if (const TMasterSlaveLines lines = CurrentMasterSlaveLines(m); lines.mode != 0) {
        row = DrawMasterSlaveLines(row, lines);
    } else {
        const ElementDataScope data;
        WriteTextAt(2, row++, "Titel:" + texts.titel.str().substr(0, 46));
        WriteTextAt(2, row++, "KEYS: " + texts.keys.str().substr(0, 46));
        WriteTextAt(2, row++, "Hilfe:" + texts.help.str().substr(0, 86));
    }
    DrawMeldungen(m, 2, row);
    // Puts back both the font and the metrics, since later drawing on this canvas would otherwise
    // measure with the overview's font.
    if (canvas && saved) {
        canvas->SetFont(*saved);
        UseCanvasFontMetrics();
    }
}

namespace {

// Entries 1..count laid out in columns of count / columns entries (at least
// one), the next column step characters further right; a remainder opens a
// further column. Rows above the first text row are counted, not written.
template <typename WriteEntry>
void LayComVarsInColumns(const ProjectModel& m, int col, int firstRow, int count, int columnStep,
                         int columnCount, WriteEntry write) {
    // The requested count may exceed what is there, so the loop also stops at the filled entries
    // and at the number of slots.
    const int last = std::min<int>({count, int(m.comExchange.comVars.count), kComVarSlots});
    // The column height follows from the requested count. For 10 entries in 3 columns it is 3:
    // entries 1 to 3, 4 to 6 and 7 to 9 fill the columns, and entry 10 opens a fourth. With fewer
    // entries than columns the height is 1, and the entries stand side by side.
    const int perColumn = std::max(1, count / std::max(1, columnCount));
    for (int k = 1; k <= last; ++k) {
        const int row = firstRow + (k - 1) % perColumn;
        // A first row of 0 or less is allowed and scrolls the list up: the entries above row 1
        // still take their place in the column but are not written.
        if (row < 1) continue;
        write(k, col + (k - 1) / perColumn * columnStep, row);
    }
}

}  // namespace

void DrawComVarColumns(ProjectModel& m, int col, int firstRow, int width, int count, int columnStep,
                       int columnCount) {
    LayComVarsInColumns(m, col, firstRow, count, columnStep, columnCount, [&](int k, int c, int r) {
        const TComVarEntry& e = m.comExchange.comVars.Entry(std::size_t(k));
        const std::string label =
            "(" + std::to_string(k) + ") " + GetOperandText(m, e.operandClass, e.number);
        // One column less than the width keeps a blank before whatever stands to the right. A
        // width of 1 or less leaves an empty text.
        WriteTextAt(c, r, label.substr(0, std::size_t(std::max(0, width - 1))));
    });
}

void DrawComVarValues(ProjectModel& m, int col, int firstRow, int width, int count, int columnStep,
                      int columnCount) {
    LayComVarsInColumns(m, col, firstRow, count, columnStep, columnCount, [&](int k, int c, int r) {
        // The entries are numbered from 1 while the exchange buffer starts at 0, so entry k has
        // its value in buffer[k - 1].
        const TComVarEntry& e = m.comExchange.comVars.Entry(std::size_t(k));
        std::string value;
        AppendValueWithUnit(m, e.operandClass, e.number, value,
                            m.comExchange.buffer[std::size_t(k - 1)].ToExtended());
        WriteTextAt(c, r, value.substr(0, std::size_t(std::max(0, width - 1))));
    });
}

void DrawComVarTable(ProjectModel& m, int col, int row) {
    const int columns = std::max<int>(1, TextScreen.TextColumnCount);
    const int count = m.comExchange.comVars.count;
    // Each third of the screen holds a label part and a value part. With 100 columns the step is
    // 33 and the labels get 16; the values start 16 columns further right and get the remaining
    // 17, so the rounding of the divisions opens no gap.
    DrawComVarColumns(m, col, row, columns / 6, count, columns / 3, 3);
    DrawComVarValues(m, col + columns / 6, row, columns / 3 - columns / 6, count, columns / 3, 3);
}

void DrawComVarInfo(ProjectModel& m) {
    ShadeListLines(1);
    WriteTextAt(1, 1, "Comvar-Info ");
    const int count = m.comExchange.comVars.count;
    // Five text rows are kept back, and the column count is raised by one so that the entries fit
    // the height. With 30 text rows 25 are usable; 60 entries then give 60 / 25 + 1 = 3 columns of
    // 20.
    const int rows = std::max(1, TextScreen.TextRowCount - 5);
    const int columnCount = count / rows + 1;
    DrawComVarColumns(m, 1, 2, 24, count, 25, columnCount);
}

void DrawRunSettingsInfo(ProjectModel& m, int col, int row) {
    const TRunSettingsContext context{ProgramKind(), TranslationActive};
    WriteRunSettingsSummary(m, context, col, 35, row);
    // The manual camera control has no mode that can be switched on here.
    WriteWrappedText(col, row, "Die manuelle Kamerasteuerung ist nicht aktiv!");
}

// --- switching -------------------------------------------------------------------

void LeaveRunDisplayMode(TACW& window) {
    // Only the visualisation has a timer and controls of its own to end. The mode byte is left
    // alone here, so the caller must store the new mode afterwards.
    if (window.runDisplayMode == kRunDisplayVisu) {
        StopVisuTimer(window);
        HideVisuControls(window, window.visuGroup);
    }
    window.listViewShown = 0;
}

void ShowMessagesMode(TACW& window) {
    if (window.runDisplayMode == kRunDisplayMessages) return;
    LeaveRunDisplayMode(window);
    SetMode(window, kRunDisplayMessages);
}

// Has no check for the current mode, unlike most of its neighbours: calling it again resets the
// state width and the scroll position.
void ShowRunOverviewMode(TACW& window) {
    LeaveRunDisplayMode(window);
    OverviewStateWidth = 10;
    SetMode(window, kRunDisplayOverview);
}

void ShowRunOverviewModeOnce(TACW& window) {
    // This holds back a repeated call only until the overview has been drawn. PaintRunView then
    // moves the main window on to kRunDisplayOverviewShown, which differs from the mode tested
    // here, so the next call switches anew.
    if (window.runDisplayMode != kRunDisplayOverview) ShowRunOverviewMode(window);
}

void ShowRunOverviewWindow() {
    TACW* monitor = WindowTable[std::size_t(cwMonitor)];
    if (!monitor) return;
    monitor->viewType = kViewRun;
    monitor->helpId = GetViewHelpId(kViewRun);
    // The monitor window goes straight to the shown mode and does not pass through SetMode, so the
    // state width and the scroll position are reset here by hand.
    monitor->runDisplayMode = kRunDisplayOverviewShown;
    OverviewStateWidth = 10;
    StopVisuTimer(*monitor);
    monitor->verticalRange.position = 0;
    ShowChildWindow(*monitor);
    RepaintWindow(*monitor);
}

void ShowRunOverview(ProjectModel& m, TACW& window) {
    if (m.param.monitorListeKindfenster != 0)
        ShowRunOverviewWindow();
    else
        ShowRunOverviewModeOnce(window);
}

void ShowGraphWindow(ValdoranProgram& p) {
    // With fewer than 3 values the call ends silently and the child window stays as it was.
    // ShowGraphMode reports the same case with a message.
    if (GraphValueCount(p) <= 2) return;
    TACW* graph = WindowTable[std::size_t(cwGrafik)];
    if (!graph) return;
    graph->viewType = kViewRun;
    graph->helpId = GetViewHelpId(kViewRun);
    graph->runDisplayMode = kRunDisplayGraph;
    ShowChildWindow(*graph);
    RepaintWindow(*graph);
}

void ShowGraphMode(ValdoranProgram& p, TACW& window) {
    if (p.Model().param.menueGrafik == 0) return;
    if (window.runDisplayMode == kRunDisplayGraph) {
        BeepOrInfo(1, "Keine Grafik");
        return;
    }
    // The refusals come before LeaveRunDisplayMode, so a window that cannot show a graph keeps its
    // present display with its controls and timer. No values at all and 1 or 2 values get
    // different messages, the second one naming the number.
    const int values = GraphValueCount(p);
    if (values == 0) {
        ShowMeldung("Keine Funktionen vorhanden");
        return;
    }
    if (values < 3) {
        ShowMeldung(ApplyTranslateHook("Wertzahl zu gering:") + std::to_string(values));
        return;
    }
    LeaveRunDisplayMode(window);
    window.runDisplayMode = kRunDisplayGraph;
    RepaintWindow(window);
}

void ShowGraph(ValdoranProgram& p, TACW& window) {
    if (p.Model().param.menueGrafik == 0) return;
    if (p.Model().param.monitorGrafikKindfenster != 0)
        ShowGraphWindow(p);
    else
        ShowGraphMode(p, window);
}

// Stops the refresh timer but does not hide visualisation controls or reset listViewShown.
// ShowTable does that beforehand when the table goes into the calling window.
void ShowTableMode(TACW& window) {
    if (window.runDisplayMode == kRunDisplayTable) return;
    StopVisuTimer(window);
    window.runDisplayMode = kRunDisplayTable;
    LinesTo(window, 0, 10000);
    // LinesTo has put the position on its minimum 0, while the samples are numbered from 1, so the
    // table starts with the first sample.
    window.verticalRange.position = 1;
    RepaintWindow(window);
}

void ShowTable(ValdoranProgram& p, TACW& window) {
    if (p.Model().param.menueGrafik == 0) return;
    // The table needs at least 4 values, one more than ShowGraphMode asks for.
    if (GraphValueCount(p) <= 3) {
        BeepOrInfo(1, "Keine Tabelle");
        return;
    }
    if (p.Model().param.monitorGrafikKindfenster != 0) {
        if (TACW* table = WindowTable[std::size_t(cwTabelle)]) {
            table->viewType = kViewRun;
            ShowTableMode(*table);
            ShowChildWindow(*table);
        }
        return;
    }
    // The tidying up must come before ShowTableMode, which changes the mode. A window already in
    // table mode skips it, and ShowTableMode then returns at once too, so the scroll position
    // survives a repeated call.
    if (window.runDisplayMode != kRunDisplayTable) {
        StopVisuTimer(window);
        HideVisuControls(window, window.visuGroup);
        window.listViewShown = 0;
    }
    ShowTableMode(window);
}

void EnterGraphView(TACW& window) {
    EnterView(window, nullptr, kViewGrafik, kMenuGrafik, "Grafik");
}

bool IsOglRunning() {
    return false;  // the program has no OpenGL view: it is never initialised
}

void DrawMesswertTabelle(const ProjectModel& m, const TGraphDataSet& graph, std::string_view title,
                         int firstLine, int width, int rows) {
    WriteListTitle(1, 1, title);
    // The curve number indexes both the value arrays and the project's graphic variables, so it is
    // limited by the smaller of the two sizes.
    const int curves = std::clamp(graph.curveCount, 0, std::min<int>(kGraphCurves, kMaxGrafikVars));
    const int numberWidth = 7;
    // The number column takes 7 and the curves share the rest: width 77 with 3 curves gives 23
    // each, of which 22 are filled with text. The minimum of 8 has priority over the width, so
    // with many curves the columns can run past it.
    const int columnWidth = curves > 0 ? std::max(8, (width - numberWidth) / curves) : 0;
    WriteTextAt(1, 2, "Nr");
    {
        const ElementDataScope data;
        for (int c = 0; c < curves; ++c) {
            const TOperandRef& q = m.param.grafikVars[c];
            WriteTextAtRaw(1 + numberWidth + c * columnWidth, 2,
                           ClipText(GetOperandText(m, q.operandClass, q.number),
                                    std::size_t(columnWidth - 1)));
        }
    }
    // The title and the column headings are already written at this point, so a data set without
    // values shows an empty table.
    if (!graph.values) return;
    const int last = std::min<int>(int(graph.writePos) - 1, kMaxGraphRecords);
    int row = 3;
    // A first line below 1 is treated as 1, because the samples start at index 1. Drawing ends at
    // the last sample or at the last text row, whichever comes first.
    for (int i = std::max(firstLine, 1); i <= last && row <= rows; ++i, ++row) {
        WriteTextAtRaw(1, row, std::to_string(i));
        for (int c = 0; c < curves; ++c)
            WriteTextAtRaw(1 + numberWidth + c * columnWidth, row,
                           ClipText(ViewRealText((*graph.values)[std::size_t(c)][std::size_t(i)].ToExtended()),
                                    std::size_t(columnWidth - 1)));
    }
}

void DrawMeasurementTable(ValdoranProgram& p, const TACW& window) {
    TGraphDataSet& graph = p.Clock().graph;
    graph.repaintRequest = 0;  // the samples that waited are drawn now
    DrawMesswertTabelle(p.Model(), graph, "Messdaten", std::max<int>(window.verticalRange.position, 1),
                        std::max<int>(TextScreen.TextColumnCount - 3, 10), TextScreen.TextRowCount);
}

void DrawSpeicherprozessGraph(ICanvas& canvas, const TRect& area, const ProjectModel& m,
                              TGraphDataSet& graph, TGraphScale& scale) {
    (void)m;
    // The last written sample, limited to the size of the record arrays. With 3 samples or fewer
    // the function returns before it clears repaintRequest, so that request remains set.
    const int n = std::min<int>(int(graph.writePos) - 1, kMaxGraphRecords);
    const int curves = std::clamp(graph.curveCount, 0, std::min<int>({kGraphCurves, kMaxGrafikVars, kFunktionsreihen}));
    if (!graph.values || n <= 3 || curves == 0) return;
    graph.repaintRequest = 0;
    const auto value = [&](int c, int i) {
        return (*graph.values)[std::size_t(c)][std::size_t(i)].ToExtended();
    };
    // The graph of the graphic variables' set: samples 1..n as indices 0..n − 1.
    TFunktionsgrafikRec& set = RunGrafikGraph();
    static TFunktionsreihen series;
    AllocSeries(series);
    // Moves the samples from their numbering from 1 to the graph's indices from 0: sample 1 goes
    // to index 0, and of 100 samples the last goes to index 99.
    for (int c = 0; c < curves; ++c)
        for (int i = 1; i <= n; ++i) (*series[std::size_t(c)])[std::size_t(i - 1)] = (*graph.values)[std::size_t(c)][std::size_t(i)];
    set.firstCurve = 0;
    set.lastCurve = std::uint8_t(curves - 1);
    set.firstIndex = 0;
    set.lastIndex = set.lastValid = set.valueCount = std::uint16_t(n - 1);
    // The value range is taken anew on the first and every 11th drawing.
    if (scale.drawings++ % 11 == 0) {
        // The counter is tested before it is raised, so 0, 11 and 22 lead here, which are drawings
        // 1, 12 and 23. The drawings in between use the scales the set already holds, so the axes
        // stay still while samples come in. The check for more than 3 samples and at least one
        // curve ensures that this first value exists.
        scale.low = scale.high = value(0, 1);
        for (int c = 0; c < curves; ++c)
            for (int i = 1; i <= n; ++i) {
                scale.low = std::min(scale.low, value(c, i));
                scale.high = std::max(scale.high, value(c, i));
            }
        if (scale.high <= scale.low) scale.high = scale.low + 1;
        FindCurveMinMax(set, series);
        UnifyCurveScaleGroups(set);
        MakeCurveScales(set);
    }
    set.areaLeft = std::int16_t(area.left);
    set.areaTop = std::int16_t(area.top);
    set.areaWidth = std::int16_t(area.right - area.left);
    set.areaHeight = std::int16_t(area.bottom - area.top);
    // The graph is drawn to the global output target, not to a canvas passed along. The target is
    // switched for this one call and then put back, so that the caller goes on drawing where it
    // was.
    ICanvas* before = OutputCanvas();
    if (before != &canvas) SetOutputTarget(&canvas);
    DrawFunctionGraph(set, series, set.areaHeight);
    if (before != &canvas) SetOutputTarget(before);
}

bool VisuFitToWindow = false;

void SetVisuFitFlag(const TACW& window, const TProjektParamRec& settings) {
    VisuFitToWindow = window.childIndex != cwBedienfeld && settings.visuFensterAnpassen != 0;
}

// The function-local static is created on the first call, so a painter can be installed at any
// point of the start-up. Callers assign through the returned reference; while it is empty,
// PaintRunView falls back to PaintVisuRunFrame.
std::function<void(TACW& window)>& VisuRunPainter() {
    static std::function<void(TACW& window)> painter;
    return painter;
}

// Shows the controls of whichever group is in visuGroup, so the caller has to set that first.
// There is no check for the current mode: calling it again shows the controls and starts the timer
// once more.
void ShowVisuRunMode(TACW& window) {
    window.listViewShown = 0;
    window.runDisplayMode = kRunDisplayVisu;
    ShowVisuControls(window, window.visuGroup);
    StartVisuRefreshTimer();
    RepaintWindow(window);
}

void ShowTextOutputMode(TACW& window) {
    if (window.runDisplayMode == kRunDisplayTextOutput) return;
    LeaveRunDisplayMode(window);
    window.runDisplayMode = kRunDisplayTextOutput;
    LinesTo(window, 1, 405);
    window.verticalRange.position = 1;
    RepaintWindow(window);
}

void ShowFlowMode(ValdoranProgram& p, TACW& window) {
    if (window.runDisplayMode == kRunDisplayFlow) return;
    LeaveRunDisplayMode(window);
    ProjectModel& m = p.Model();
    const Prozess& process = m.prozesse.Current();
    // The layout works on a copy of the metrics, so the flow chart window's own state stays
    // unchanged.
    TFlowChartMetrics metrics = FlowChartWindowState().metrics;
    TAblaufLayoutRec layout;
    LayoutFlowChart(process, metrics, layout, metrics.stepLineColumn, metrics.startRow);
    // The step counter can still be 0 before the process has run; step 1 is then looked up.
    const int step = std::max<int>(1, m.RunState(m.prozesse.CurrentNr()).schritt);
    int column = 0;
    int row = 0;
    GetFlowElementCell(process, layout, TAblaufObjektKind::Schritt, step, 0, column, row);
    window.verticalRange.position = window.verticalRange.requested = std::int16_t(row);
    window.horizontalRange.position = window.horizontalRange.requested = std::int16_t(column);
    window.runDisplayMode = kRunDisplayFlow;
    RepaintWindow(window);
}

void ShowComVarMode(TACW& window) {
    if (window.runDisplayMode == kRunDisplayComVars) return;
    HideVisuControls(window, 1);
    window.runDisplayMode = kRunDisplayComVars;
    LinesTo(window, 1, 405);
    RepaintWindow(window);
}

void ChooseRunDisplayMode(ValdoranProgram& p, TACW& window) {
    // This is a reference into the project's parameters, so the correction below changes the
    // setting itself and not just this start.
    std::uint8_t& setting = StartAnzeigemodus(p.Model().param);
    if (setting > kRunDisplayTextOutput) setting = kRunDisplayTextOutput;
    // Every routine below switches from a mode the window is not in.
    window.runDisplayMode = kRunDisplayUnused;
    // The unused mode set above matches none of the early returns, so each routine does its full
    // work. It also means that LeaveRunDisplayMode finds no visualisation to close, and that cases
    // 1 and 2 end up the same here.
    switch (setting) {
        case 0: ShowMessagesMode(window); break;
        case 1: ShowRunOverviewMode(window); break;
        case 2: ShowRunOverviewModeOnce(window); break;
        // ShowGraph and ShowTable may refuse, or may open a child window instead. In both cases
        // this window keeps the unused mode and falls back to the messages below.
        case 3: ShowGraph(p, window); break;
        case 4: ShowTable(p, window); break;
        case 5:
            // "Visualisierung": the visualisations, whichever group the
            // window showed last.
            window.visuGroup = 1;
            ShowVisuRunMode(window);
            break;
        default: ShowTextOutputMode(window); break;
    }
    // A graph or table that has nothing to show yet leaves the messages.
    if (window.runDisplayMode == kRunDisplayUnused) ShowMessagesMode(window);
}

// Several view types share one help page, such as 16 and 17 with 144. A type not listed is its own
// help id: 67 gives 67.
std::int16_t GetViewHelpId(std::uint16_t viewType) {
    switch (viewType) {
        case 4: return 315;
        case 12: return 334;
        case 16:
        case 17: return 144;
        case 22:
        case 24: return 21;
        case 37: return 36;
        case 55:
        case 530: return 32;
        case 60: return 357;
        case 62: return 306;
        case 19: case 50: case 52: case 53: case 66: case 68: case 69: case 70: case 72:
        case 85: case 509: case 510: case 512: case 513: case 514: case 523: return 1000;
        default: return std::int16_t(viewType);
    }
}

void PaintRunView(TACW& window, ICanvas& canvas, ValdoranProgram& p, bool running) {
    ProjectModel& m = p.Model();
    const TPoint client = window.ClientSize();
    const TRect area{0, 0, client.x, client.y};
    canvas.SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid});
    canvas.FillRect(area);
    // The metrics must be read before the counts below are worked out. A client height of 600 with
    // a line height of 16 gives 37 rows; the partial row is dropped.
    UseCanvasFontMetrics();
    TextScreen.TextRowCount =
        std::uint16_t(std::max(1, client.y / std::max<int>(1, TextScreen.LineHeight)));
    TextScreen.TextColumnCount =
        std::uint16_t(std::max(1, client.x / std::max<int>(1, TextScreen.CharWidth)));
    switch (window.runDisplayMode) {
        case kRunDisplayMessages:
            if (window.viewType == kViewRun) DrawMeldungen(m, 2, 2);
            break;
        case kRunDisplayOverview:
        case kRunDisplayOverviewShown:
            // The monitor window shows its values over the monitor's background.
            if (window.childIndex == cwMonitor) DrawMonitorBackground(p, area);
            DrawRunOverview(m, p.Context().targets.menu, running, area);
            // The main window's overview counts as shown once drawn.
            if (window.childIndex == 0) window.runDisplayMode = kRunDisplayOverviewShown;
            break;
        case kRunDisplayGraph: {
            // The scale lives across paints, since its drawing counter decides when to rescale. It
            // is shared by the main window and the graph window, so the drawings of both count
            // towards the same 11.
            static TGraphScale scale;
            DrawSpeicherprozessGraph(canvas, area, m, p.Clock().graph, scale);
            break;
        }
        case kRunDisplayTable:
            DrawMeasurementTable(p, window);
            break;
        case kRunDisplayVisu:
            SetVisuFitFlag(window, m.param);
            // An installed painter replaces the built-in frame completely; the plot below is drawn
            // over either one.
            if (VisuRunPainter()) VisuRunPainter()(window);
            else PaintVisuRunFrame(window, p);
            // The x-y plot of a measurement file (ZEIGSPDAT2D) lies over
            // the visualisation, scaled to this area.
            MessdateiPlotArea = [area](int& halfWidth, int& halfHeight) {
                halfWidth = (area.right - area.left) / 2;
                halfHeight = (area.bottom - area.top) / 2;
            };
            // The area function must be set before this call. It holds a copy of the rectangle, so
            // it stays valid after this paint has returned. An area of 800 by 600 gives half sizes
            // of 400 and 300 and the centre (400, 300).
            PaintMessdateiPlot((area.left + area.right) / 2, (area.top + area.bottom) / 2);
            break;
        case kRunDisplayTextOutput:
            // The scroll position is the first line shown and is raised to 1 if it is still 0. The
            // text-line table of the other views does not follow it.
            if (window.viewType == kViewRun)
                DrawTextOutputList(m, 2, 2, std::max<int>(1, window.verticalRange.position));
            else
                DrawTextLineList(1, 1, 0, 0, TextLineTable());  // the monitor views
            break;
        case kRunDisplayComVars:
            ShadeListLines(1);
            DrawComVarTable(m, 2, 1);
            break;
        case kRunDisplaySettings:
            if (window.viewType == kViewRun) DrawRunSettingsInfo(m, 2, 1);
            break;
        default:
            break;  // the flow chart mode draws nothing
    }
}

}  // namespace valdoran
