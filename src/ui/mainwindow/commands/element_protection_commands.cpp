/*
 * Switches the protection of the statement or condition on a window's current line and marks its
 * list as changed.
 */
#include "ui/mainwindow/commands/element_protection_commands.h"

#include "engine/program/program_startup.h"
#include "project/code/routine_records.h"
#include "project/model/change_flags.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdSchutz = 238;
constexpr int kFirstUserBedingung = 2;

}  // namespace

bool ToggleElementProtection(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    const int n = window.currentLine;
    bool toggled = false;
    if (window.viewType == kViewAnweisungen && m.anweisungen && n >= 1 && n <= int(m.anweisungen->count) &&
        n <= kMaxAnweisungIndex) {
        anweisung& a = m.anweisungen->items[std::size_t(n)];
        SetElementProtected(a, !IsElementProtected(a));
        m.changeFlags[cfAnweisungen] = kChangedByEditor;
        m.listChanged[lkAnweisungen] = 1;
        toggled = true;
    } else if (window.viewType == kViewBedingungen && m.bedingungen && n >= kFirstUserBedingung &&
               n <= int(m.bedingungen->count) && n < kBedingungSlots) {
        bedingung& b = m.bedingungen->items[std::size_t(n)];
        SetElementProtected(b, !IsElementProtected(b));
        m.changeFlags[cfBedingungen] = kChangedByEditor;
        m.listChanged[lkBedingungen] = 1;
        toggled = true;
    }
    // The repaint happens even when nothing was switched; the return value tells the two cases
    // apart.
    RepaintWindow(window);
    return toggled;
}

void RegisterElementProtectionCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdSchutz, [p](TACW& w, TCommandCode) { ToggleElementProtection(*p, w); });
}

}  // namespace valdoran
