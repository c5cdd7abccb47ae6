/*
 * Processes are added, copied, deleted and chosen here, and the process view and the test view are
 * opened. Adding and copying both build a separate record, pass it through the settings dialog and
 * insert it at a position counted from 1. After a successful insertion or deletion the element use
 * is determined again, and each change of the current process makes the flow chart start over at
 * its first step.
 */
#include "ui/mainwindow/commands/process_commands.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editing/elements/element_commands.h"
#include "editing/elements/element_import.h"
#include "editing/elements/process_list.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/system_clock.h"
#include "project/model/change_marks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/records/process_defaults.h"
#include "project/run/process_run.h"
#include "editing/install_editing.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/check_commands.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdProzessEinfuegen = 103;
constexpr TCommandCode kCmdProzessLoeschen = 104;
constexpr TCommandCode kCmdProzesse = 150;
constexpr TCommandCode kCmdProzessNeu = 154;
constexpr TCommandCode kCmdProzessKopieren = 402;
constexpr TCommandCode kCmdProzessWaehlen = 450;
constexpr TCommandCode kCmdTestVorbereiten = 455;
constexpr std::uint16_t kMenuProzesse = 174;
constexpr std::uint16_t kMenuTest = 123;

int ProzessCount(const ProjectModel& m) {
    // The stored count is limited to 0..kMaxProzesse, so the range checks and dialogs below never
    // work with a number beyond the table.
    return std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
}

// The flow chart lays the new current process out again from step 1.
void ShowNewCurrentProzess(TACW& window) {
    // The layout request needs the main window and is skipped without one; the scroll position and
    // the repaint do not depend on it.
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
    FlowChartWindowState().metrics.scrollToStep = 1;
    RepaintWindow(window);
}

// The settings dialog on the record, then the record at position; false
// when the dialog was cancelled or the table refused it.
bool InsertProzessRec(ValdoranProgram& p, TACW& window, int position, Prozess& rec) {
    // The dialog is an installable function; while none is set, the user gets a message and
    // nothing is inserted.
    const auto& settings = ElementDialogs().prozess;
    if (!settings) {
        ShowWindowMessage(window, "Prozessdaten: noch nicht verfügbar"_cp);
        return false;
    }
    if (!settings(rec)) return false;
    // The insertion follows the confirmed dialog, so a cancel leaves the table untouched. The flow
    // chart is reset only once the table has accepted the record.
    if (!InsertProzessAt(p.Model(), p.VisuSets(), position, rec)) {
        ShowNotPossible();
        return false;
    }
    ShowNewCurrentProzess(window);
    return true;
}

// Where the new process goes: behind the process the user names (0: in
// front of the first); false when cancelled.
bool AskBehind(TACW& window, std::string_view caption, int count, std::int32_t& behind) {
    return AskLongint(window.Ref(), caption, "Nr:", 0, count, behind);
}

void AddProzess(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int count = ProzessCount(m);
    if (count >= kMaxProzesse) {
        ShowNotPossible();
        return;
    }
    // For an empty project behind stays 0 and the new process becomes number 1. Otherwise the
    // question is preset to 1; with three processes, the answer 2 gives n = 3, and the old third
    // process comes after the new one.
    std::int32_t behind = 0;
    if (count > 0) {
        behind = 1;
        if (!AskBehind(window, "Prozess einfügen hinter Prozess"_cp, count, behind)) return;
    } else if (!AskJaNein(window, "Einen Prozess hinzufügen?"_cp)) {
        return;
    }
    const int n = int(behind) + 1;
    auto rec = std::make_unique<Prozess>();
    InitProzessRec(std::uint8_t(n), GetTodayPacked(), *rec, m.param.basistaktMs);
    if (InsertProzessRec(p, window, n, *rec)) ElementUseAnalysis(m).UpdateElementUse();
}

void CopyProzess(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int count = ProzessCount(m);
    const int current = m.prozesse.CurrentNr();
    // Copying needs both a valid current process as its source and a free place in the table.
    if (current < 1 || current > count || count >= kMaxProzesse) {
        ShowNotPossible();
        return;
    }
    MarkCurrentProzessChanged(m);
    std::int32_t behind = current;
    const std::string caption =
        "Kopie von Prozess " + std::to_string(current) + " einfügen hinter Prozess"_cp;
    if (!AskBehind(window, caption, count, behind)) return;
    // The copy is taken before the dialog and the insertion, so changes made in the dialog affect
    // the new process and not its source.
    auto rec = std::make_unique<Prozess>(m.prozesse[current]);
    if (InsertProzessRec(p, window, int(behind) + 1, *rec)) ElementUseAnalysis(m).UpdateElementUse();
}

void DeleteProzess(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int count = ProzessCount(m);
    const int current = m.prozesse.CurrentNr();
    // The last remaining process cannot be deleted: a count of 1 is refused just like an invalid
    // current number.
    if (count <= 1 || current < 1 || current > count) {
        ShowNotPossible();
        return;
    }
    MarkCurrentProzessChanged(m);
    if (!AskJaNein(window, "Prozess " + GetProzessName(m, current) + " löschen?"_cp)) return;
    if (!DeleteProzessAt(m, p.VisuSets(), current)) return;
    // The deleted process may have used elements, so their use is determined again before the
    // repaint.
    ElementUseAnalysis(m).UpdateElementUse();
    ShowNewCurrentProzess(window);
}

// The list of the processes' names (cut to 40), preset to the current
// one; another choice becomes the current process of the flow chart.
void ChooseProzess(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int count = ProzessCount(m);
    if (count < 1) return;
    // The preset must lie within the list: a current number of 0 becomes 1. Confirming that 1
    // still counts as a change below, because it differs from 0.
    std::int16_t chosen = std::int16_t(std::clamp(m.prozesse.CurrentNr(), 1, count));
    const auto name = [&m](int n) { return ClipText(GetProzessName(m, n), 40); };
    if (!AskListChoiceTexts(window.Ref(), "Prozess wählen"_cp, "Prozess:", name, 1, std::uint8_t(count), chosen))
        return;
    if (chosen == m.prozesse.CurrentNr()) return;
    // This concerns the process being left, so it has to come before SelectProzess makes another
    // one current.
    MarkCurrentProzessChanged(m);
    SelectProzess(m, chosen);
    ShowNewCurrentProzess(window);
}

// The full check before a test run: with findings the error list, else the
// test view.
void TestCommand(ValdoranProgram& p, TACW& window) {
    // The check runs anew for each test command; the test view is entered only when it returns
    // true.
    if (!CheckProjekt(p)) {
        ShowWindowMessage(window, "Die Projektdaten sind fehlerhaft, Ausführung nicht möglich.!"_cp);
        EnterFehlerliste(window);
        return;
    }
    EnterView(window, nullptr, kViewTest, kMenuTest, "Test");
    RepaintWindow(window);
}

void ShowProzesse(TACW& window) {
    TAW* main = MainWindow();
    // The process list belongs in the main window even when the command comes from another one.
    // EnterView gets nullptr when both are the same window, and the repaint goes to the window
    // that shows the list.
    TACW& target = main ? static_cast<TACW&>(*main) : window;
    EnterView(window, &target == &window ? nullptr : &target, kViewProzesse, kMenuProzesse,
              "Prozesse");
    RepaintWindow(target);
}

}  // namespace

void RegisterProcessCommands(TCommandRegistry& r, ValdoranProgram& program) {
    using D = TDispatcher;
    ValdoranProgram* p = &program;
    // Adapts a plain command function to the registry's handler signature. Both pointers are
    // captured by value because the handler outlives this call.
    const auto on = [p](void (*command)(ValdoranProgram&, TACW&)) {
        return [p, command](TACW& window, TCommandCode) { command(*p, window); };
    };
    // Both command codes lead to the same function, so inserting and adding ask the same
    // questions.
    r.Register(D::Main, kCmdProzessNeu, on(AddProzess));
    r.Register(D::Main, kCmdProzessEinfuegen, on(AddProzess));
    r.Register(D::Main, kCmdProzessKopieren, on(CopyProzess));
    r.Register(D::Main, kCmdProzessLoeschen, on(DeleteProzess));
    r.Register(D::Child, kCmdProzessWaehlen, on(ChooseProzess));
    r.Register(D::Child, kCmdTestVorbereiten, on(TestCommand));
    r.Register(D::Main, kCmdProzesse, [](TACW& window, TCommandCode) { ShowProzesse(window); });
}

}  // namespace valdoran
