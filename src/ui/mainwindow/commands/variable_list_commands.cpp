/*
 * Puts the lists of graphic, monitor and storage-process variables into a window: a command
 * changes the view, sets the current line and repaints. The first two take over the window the
 * command came from and are refused while a project runs. The third settles the storage process
 * first and prefers the extra list window. Its choice is one number kept behind
 * ChosenSpeicherprozess(), stored before the view is entered so that the list is painted for the
 * right process.
 */
#include "ui/mainwindow/commands/variable_list_commands.h"

#include <algorithm>
#include <string>

#include "editing/elements/element_commands.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdSpeichervariable = 189;
constexpr TCommandCode kCmdMonitor = 196;
constexpr TCommandCode kCmdGrafik = 209;
constexpr std::uint16_t kMenuSpeichervariablen = 126;
constexpr std::uint16_t kMenuMonitor = 198;
constexpr std::uint16_t kMenuGrafikMonitor = 165;
constexpr int kSpeichervariablenLines = 50;

void ShowSpeicherprozessVariables(ValdoranProgram& p, TACW& window) {
    int n = 0;
    if (!ChooseSpeicherprozess(p.Model(), n)) {
        ShowNotPossible();
        return;
    }
    ChosenSpeicherprozess() = n;
    TACW* list = WindowTable[cwExtraList];
    // Without an extra list window the list takes the calling window, and range, line and repaint
    // follow it there.
    TACW& target = list ? *list : window;
    EnterView(window, list, evSpeicherVariablen, kMenuSpeichervariablen,
              "Variable des Speicherprozesses " + std::to_string(n));
    TLineRange& range = target.verticalRange;
    range.minimum = range.position = range.requested = 1;
    range.maximum = kSpeichervariablenLines;
    target.currentLine = 1;
    RepaintWindow(target);
}

// The list in the window itself; refused while a project runs.
void ShowListView(TACW& window, std::uint16_t view, std::uint16_t menu, const char* caption) {
    if (ProjectRunning()) {
        ShowNotPossible();
        return;
    }
    EnterView(window, nullptr, view, menu, Cp1252(caption));
    window.currentLine = view == evGrafikVariablen ? 0 : 1;
    RepaintWindow(window);
}

}  // namespace

bool ChooseSpeicherprozess(const ProjectModel& m, int& n) {
    const int count = int(m.speicherprozesse.Count());
    // Has to come before the clamp, whose bounds 1..0 would be undefined.
    if (count == 0) return false;
    if (count == 1) {
        n = 1;
        return true;
    }
    // The last choice is offered again, pulled into 1..count since storage processes may have gone
    // meanwhile: 5 with three left offers 3, and 0 (none yet) offers 1.
    std::int32_t value = std::clamp(ChosenSpeicherprozess(), 1, count);
    if (!AskLongint(nullptr, "Speicherprozess", "Speicherprozess", 1, count, value)) return false;
    n = int(value);
    return true;
}

int& ChosenSpeicherprozess() {
    static int n = 0;
    return n;
}

void RegisterVariableListCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // A new registration forgets the earlier choice, so the next question offers 1.
    ChosenSpeicherprozess() = 0;
    r.Register(TDispatcher::Main, kCmdSpeichervariable,
               [p](TACW& window, TCommandCode) { ShowSpeicherprozessVariables(*p, window); });
    r.Register(TDispatcher::Main, kCmdMonitor, [](TACW& window, TCommandCode) {
        ShowListView(window, evMonitorVariablen, kMenuMonitor, "Monitorvariable");
    });
    r.Register(TDispatcher::Main, kCmdGrafik, [](TACW& window, TCommandCode) {
        ShowListView(window, evGrafikVariablen, kMenuGrafikMonitor, "Grafik-Monitor");
    });
}

}  // namespace valdoran
