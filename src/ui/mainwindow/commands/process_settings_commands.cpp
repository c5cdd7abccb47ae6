/*
 * Binds two child-window command codes to one shared handler, which edits the settings of the
 * project's current process and then repaints the window that sent the command.
 */
#include "ui/mainwindow/commands/process_settings_commands.h"

#include "dialogs/process/process_settings_edit.h"
#include "engine/program/program_startup.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdProzessdaten = 102;
constexpr TCommandCode kCmdProzessdatenFlowChart = 795;

}  // namespace

void RegisterProcessSettingsCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // The handler keeps a plain pointer, so the program must outlive the registry.
    const TCommandHandler edit = [p](TACW& window, TCommandCode) {
        ProjectModel& m = p->Model();
        EditProcessSettings(window.Ref(), m, m.prozesse.CurrentNr());
        RepaintWindow(window);
    };
    r.Register(TDispatcher::Child, kCmdProzessdaten, edit);
    r.Register(TDispatcher::Child, kCmdProzessdatenFlowChart, edit);
}

}  // namespace valdoran
