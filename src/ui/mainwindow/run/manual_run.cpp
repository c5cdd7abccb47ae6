/*
 * Drives a project run by hand: a start command checks the project, begins a test run, opens the
 * matching view and builds a process list, and each "next" then advances the run and refreshes
 * what is shown. The three start commands share StartMode; the view cleanups lead to EndMode,
 * which takes the mode down again. Both work on the one TManualRunState behind ManualRun(), whose
 * kind tells whether a mode is on. StartMode leaves kind at none until the run has begun and the
 * view has been entered.
 */
#include "ui/mainwindow/run/manual_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editing/flow/flow_layout.h"
#include "editing/flow/flow_objects.h"
#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/link/slave_link.h"
#include "project/model/message_shortcuts.h"
#include "project/model/model.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/check_commands.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/run_outputs.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/scroll_positions.h"

namespace valdoran {

namespace {

constexpr std::uint8_t kFlowMarkCurrentStep = 6;
constexpr int kRowsAboveCurrentStep = 3;
constexpr int kColumnPixels = 8;

bool Shown(const TACW* w) {
    return w != nullptr && w->windowState == kWindowShown && w->viewType != 0;
}

// The first flag that applies wins, so the order of the tests is the rule: a process with ended =
// 1 and active = 1 reads "beendet", and one with active = 0 and waiting = 1 reads "inaktiv".
std::string StateText(const TProzessRunRec& run) {
    if (run.ended != 0) return "beendet";
    if (run.active == 0) return "inaktiv";
    if (run.waiting != 0) return "wartet";
    return "aktiv";
}

// The project check as before a timer-driven run: a faulty project shows
// its error list and does not start.
bool ProjectCheckPasses(TACW& window) {
    TProjectRun* run = ProjectRun();
    if (run == nullptr || !run->checkProjekt || run->checkProjekt()) return true;
    ShowWindowMessage(window, "Die Projektdaten sind fehlerhaft, Ausführung nicht möglich."_cp);
    window.currentLine = 1;
    EnterFehlerliste(window);
    return false;
}

// The refusals come first: a running project, a missing slave link (needed only by a master's
// single-cycle mode), a failed project check and last BeginTestRun itself. The view, the run
// display and the process list are set up only when all of them let the start through.
void StartMode(ValdoranProgram& p, TACW& window, std::uint8_t kind) {
    if (p.Running()) {
        ShowWindowMessage(window, "Das Projekt ist bereits aktiv!");
        return;
    }
    if (kind == kManualRunCycle && SlaveLink().RunMode() == kRunMaster &&
        !SlaveLink().SlaveLinkActive()) {
        ShowError(window.Ref(), "Keine Verbindung zum OstrelProgramm");
        return;
    }
    if (!ProjectCheckPasses(window)) return;
    const TTestRunKind runKind = kind == kManualRunCycle  ? TTestRunKind::SingleCycle
                                 : kind == kManualRunStep ? TTestRunKind::SingleStep
                                                          : TTestRunKind::Debug;
    // BeginTestRun initialises the IO cards first and says when they fail.
    TManualRunState& m = ManualRun();
    // Cleared before the new run begins and set again only after EnterView. A view cleanup that
    // runs in between then finds no mode on and skips EndMode, which would close the files and IO
    // cards of the run just begun. If BeginTestRun fails, kind stays at none and "next" answers
    // "bereits Beendet".
    m.kind = kManualRunNone;
    if (!p.BeginTestRun(runKind)) return;
    switch (kind) {
        case kManualRunStep:
            EnterView(window, nullptr, kViewSingleStep, kMenuManualStep, "Einzelschrittmodus");
            break;
        case kManualRunDebug:
            EnterView(window, nullptr, kViewDebug, kMenuManualStep, "Debugmodus");
            break;
        default:
            EnterView(window, nullptr, kViewSingleCycle, kMenuManualCycle, "Einzeltaktmodus");
            break;
    }
    StartManualRun(p, window);
    window.runDisplayMode = kRunDisplayOverviewShown;
    SetupRunGrafikGraph(p);
    m.stepCounter = 0;
    // Must be set before the list is built: 0 gives the list its fifth column, "Takte", and 1
    // leaves it at four.
    m.stepFlag = kind == kManualRunCycle ? 0 : 1;
    m.kind = kind;
    m.window = &window;
    BuildProcessListControl(p, window, window.viewType, m.stepFlag, m.processList);
    window.listViewShown = 1;
    ShowCurrentStepInFlowChart(p);
}

// Reached through the view cleanups, which call it only while kind is set; clearing kind here
// keeps a second cleanup from ending the mode twice.
void EndMode(ValdoranProgram& p, TACW& window) {
    TManualRunState& m = ManualRun();
    FreeListView(m.processList);
    window.listViewShown = 0;
    m.kind = kManualRunNone;
    m.window = nullptr;
    RunClock& clock = p.Clock();
    if (clock.hooks.sampling.closeFiles) clock.hooks.sampling.closeFiles();
    if (SlaveLink().RunMode() != kRunMaster) p.Karten().ExitIOKarten(p.Karten().Count());
    if (TACW* flow = WindowTable[std::size_t(cwAblaufplan)]) {
        // The marks belong to the process and not to the window, so they are cleared even when the
        // window is hidden; only the repaint needs it shown.
        ClearFlowMarks(p.Model().prozesse.Current());
        if (Shown(flow)) RepaintWindow(*flow);
    }
}

void RepaintIfShown(int child) {
    TACW* w = WindowTable[std::size_t(child)];
    if (Shown(w)) RepaintWindow(*w);
}

}  // namespace

TManualRunState& ManualRun() {
    static TManualRunState state;
    return state;
}

void StartManualRun(ValdoranProgram& p, TACW& window) {
    // The run state itself is started by BeginTestRun; the outputs are
    // prepared once.
    if (!RunOutputs().prepared) PrepareRunOutputs(p);
    RepaintWindow(window);
}

void StartSingleStepMode(ValdoranProgram& p, TACW& window) {
    StartMode(p, window, kManualRunStep);
}

void StartDebugMode(ValdoranProgram& p, TACW& window) {
    StartMode(p, window, kManualRunDebug);
}

void StartSingleCycleMode(ValdoranProgram& p, TACW& window) {
    StartMode(p, window, kManualRunCycle);
}

void NextManualStep(ValdoranProgram& p, TACW& window) {
    TManualRunState& m = ManualRun();
    if (m.kind == kManualRunNone) {
        BeepOrInfo(1, "bereits Beendet");
        return;
    }
    // The run clock's step word decides between a step and the next cycles
    // (a statement's SetDebugMode may change it); "bereits Beendet" after
    // the end of the run.
    if (!p.NextTestStep()) return;
    // Reached only when the run has advanced, so a refused "next" neither counts nor redraws. The
    // 16-bit counter goes from 65535 back to 0.
    ++m.stepCounter;
    ShowCurrentStepInFlowChart(p);
    RepaintIfShown(cwMonitor);
    RepaintIfShown(cwGrafik);
    BuildProcessListControl(p, window, window.viewType, m.stepFlag, m.processList);
    RepaintWindow(window);
}

void ShowCurrentStepInFlowChart(ValdoranProgram& p) {
    TACW* flow = WindowTable[std::size_t(cwAblaufplan)];
    if (!Shown(flow)) return;
    ProjectModel& m = p.Model();
    Prozess& process = m.prozesse.Current();
    const int n = m.prozesse.CurrentNr();
    const int step = m.RunState(n).schritt;
    // Old marks go first; otherwise the step marked by the previous call would stay marked beside
    // the new one.
    ClearFlowMarks(process);
    TAblaufObjektRef ref;
    ref.kind = TAblaufObjektKind::Schritt;
    ref.step = std::uint8_t(step);
    SetFlowMark(process, kFlowMarkCurrentStep, ref);
    TFlowChartMetrics metrics = FlowChartWindowState().metrics;
    TAblaufLayoutRec layout;
    LayoutFlowChart(process, metrics, layout, metrics.stepLineColumn, metrics.startRow);
    int column = 0;
    int row = 0;
    GetFlowElementCell(process, layout, TAblaufObjektKind::Schritt, step, 0, column, row);
    // Three rows are kept above the step where there are that many: row 10 gives top 7, while row
    // 2 would give -1 and is held at 0.
    const int top = std::max(0, row - kRowsAboveCurrentStep);
    TLineRange& r = flow->verticalRange;
    r.minimum = 0;
    // The maximum is raised to top when the chart has fewer rows, so the requested position stays
    // within the range: top 7 with rowCount 5 gives 7.
    r.maximum = std::int16_t(std::max<int>(top, metrics.rowCount));
    r.requested = std::int16_t(top);
    ApplyVScrollPosition(*flow);
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
    ShowScrollBars(*flow);
    RepaintWindow(*flow);
}

void EditTaktzahl(ValdoranProgram& p, TACW& window) {
    TProjektParamRec& param = p.Model().param;
    std::int32_t value = std::clamp<std::int32_t>(param.testTakte, 1, 100);
    if (!AskLongint(window.Ref(), "Taktzahl", "Taktzahl:", 1, 100, value)) return;
    // Compared with the stored value and not with the clamped one: a stored 0 opens the dialog as
    // 1, and confirming that 1 is a change that marks the project.
    if (value == param.testTakte) return;
    param.testTakte = std::int16_t(value);
    p.Model().changeFlags[cfProjekt] = kChangedByEditor;
}

void BuildProcessListControl(ValdoranProgram& p, TACW& window, TViewKind viewType,
                             std::uint16_t stepFlag, TListViewPtr& list) {
    (void)viewType;
    ProjectModel& m = p.Model();
    TListViewColumns columns;
    columns.titles = {"Nr", "Prozess", "Schritt", "Zustand"};
    columns.widths = {4 * kColumnPixels, 24 * kColumnPixels, 8 * kColumnPixels,
                      10 * kColumnPixels};
    if (stepFlag == 0) {
        columns.titles.push_back("Takte");
        columns.widths.push_back(10 * kColumnPixels);
    }
    CreateListView(window, 0, false, nullptr, columns, {}, {}, {}, list);
    // The clock's count is capped at kMaxProzesse. Rows count from 1, and the same number indexes
    // the process and its run state.
    const int count = std::min<int>(p.Clock().ProzessCount(), kMaxProzesse);
    for (int n = 1; n <= count; ++n) {
        const TProzessRunRec& run = m.RunState(n);
        std::vector<std::string> texts = {std::to_string(n), m.prozesse[n].name.str(),
                                          std::to_string(run.schritt), StateText(run)};
        if (stepFlag == 0) texts.push_back(std::to_string(p.Clock().Taktzaehler));
        AddListViewRow(list.get(), std::uint32_t(n), texts);
    }
}

void ChooseDebugLevel(ValdoranProgram& p, TACW& window) {
    TChoiceTextArray texts{}, hints{};
    texts[0] = "ohne";
    texts[1] = "Schritt";
    texts[2] = "Anweisung";
    texts[3] = "Codezeile";
    hints[0] = "Keine Einträge außer Fehlern im Protokoll"_cp;
    hints[1] = "Ein Eintrag für jeden durchlaufenen Schritt"_cp;
    hints[2] = "Ein Eintrag für jede Anweisung; der nächste Schritt führt eine Anweisung aus"_cp;
    hints[3] = "Auch jede Codezeile im Protokoll"_cp;
    // A debugMode above 3 is offered as 3, since the texts end there.
    std::int16_t index = std::int16_t(std::min<int>(p.Interp().debugMode, 3));
    if (!AskChoiceRadio(window.Ref(), 10, 40, "Debugmodus", "Debugmodus:", 0, 3, texts, hints, index)) return;
    index = std::int16_t(std::clamp<int>(index, 0, 3));
    if (!p.Context().setDebugMode) return;
    p.Context().setDebugMode(std::uint8_t(index));
    ShowStatusMessage("Debugmodus: " + texts[std::size_t(index)].str());
}

void RegisterManualRunCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // A new program: no mode runs. A list left from an earlier program went
    // with its window.
    (void)ManualRun().processList.release();
    // Has to follow the release of the list pointer, so that the assignment finds no old list to
    // destroy.
    ManualRun() = TManualRunState{};
    const auto on = [p](void (*command)(ValdoranProgram&, TACW&)) {
        return [p, command](TACW& window, TCommandCode) { command(*p, window); };
    };
    r.Register(TDispatcher::Main, 452, on(StartSingleStepMode));
    r.Register(TDispatcher::Main, 453, on(StartSingleCycleMode));
    r.Register(TDispatcher::Main, 869, on(StartDebugMode));
    r.Register(TDispatcher::Main, 451, on(NextManualStep));
    r.Register(TDispatcher::Main, 120, on(EditTaktzahl));
    r.Register(TDispatcher::Main, kCmdDebugLevel, on(ChooseDebugLevel));
    for (const TViewKind view : {kViewSingleStep, kViewSingleCycle, kViewDebug})
        RegisterViewCleanup(view, [p](TACW& window, std::uint16_t) {
            // The three views share this cleanup. The test of kind keeps EndMode away from a mode
            // that has already ended or is just starting.
            if (ManualRun().kind != kManualRunNone) EndMode(*p, window);
        });
}

}  // namespace valdoran
