/*
 * Opens three information views and steps through measurement records. Each entry function changes
 * the view with EnterView, sets the state the new view needs and then repaints. The monitor takes
 * its storage process from the window's current line, so it builds on the list view, where that
 * line marks a process. Registering also installs the storage-process list before the commands
 * that show it.
 */
#include "ui/mainwindow/commands/view_entry_commands.h"

#include "editing/install_editing.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/check_commands.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/storage_process_list.h"
#include "measure/install_measurement_files.h"
#include "ui/mainwindow/painter/device_views.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TViewKind kViewSpeicherprozesseList = 18;
constexpr TViewKind kViewSerialPortInfo = 77;
constexpr TViewKind kViewMessdatenMonitorView = 509;

}  // namespace

void ShowSpeicherprozesse(ValdoranProgram& p, TACW& window) {
    EnterView(window, nullptr, kViewSpeicherprozesseList, TMenuNumber(kMenuSpeicherprozesse),
              "Speicherprozesse");
    // Without storage processes the view offers "Neu" and names none.
    window.currentLine = p.Model().speicherprozesse.Count() > 0 ? 1 : 0;
    ShowSpeicherprozessList(p, window);
    RepaintWindow(window);
}

void Messdatenmonitor(ValdoranProgram& p, TACW& window) {
    // Taken before EnterView and written back after it, so the monitor keeps the process marked in
    // the list whatever the change of view does to the line.
    const int n = window.currentLine;
    if (n < 1 || n > int(p.Model().speicherprozesse.Count())) {
        ShowNotPossible();
        return;
    }
    EnterView(window, nullptr, kViewMessdatenMonitorView, TMenuNumber(kMenuMessdatenMonitor),
              "Messdatenmonitor");
    window.currentLine = std::uint16_t(n);
    // Record 0 drops the position reached in a monitor opened earlier.
    MessdatenMonitorRecord() = 0;
    RepaintWindow(window);
}

void ShowSerialPortInfo(TACW& window) {
    EnterView(window, nullptr, kViewSerialPortInfo, TMenuNumber(kMenuInfoViews), "");
    RepaintWindow(window);
}

void RegisterViewEntryCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    using D = TDispatcher;
    RegisterSpeicherprozessList(program);
    r.Register(D::Main, TCommandCode(454), [p](TACW& w, TCommandCode) { ShowSpeicherprozesse(*p, w); });
    r.Register(D::Child, TCommandCode(854), [p](TACW& w, TCommandCode) { Messdatenmonitor(*p, w); });
    r.Register(D::Main, TCommandCode(278), [](TACW& w, TCommandCode) { ShowSerialPortInfo(w); });
    // "&Voriger" and "&Nächster" step through the records of the monitor.
    for (const TCommandCode code : {TCommandCode(735), TCommandCode(736)})
        r.Register(D::Child, code, [p](TACW& w, TCommandCode c) {
            // Both codes can arrive from a child window with another view, whose current line need
            // not be a storage process.
            if (w.viewType != kViewMessdatenMonitorView) return ShowNotPossible();
            // 735 passes true and steps back, 736 passes false and steps on; the repaint then
            // shows the record read.
            ReadSpeicherprozessDatensatzOrLast(p->Model(), InstalledMeasurementFiles(), w.currentLine,
                                               c == 735);
            RepaintWindow(w);
        });
}

}  // namespace valdoran
