#include "ui/mainwindow/commands/where_used_commands.h"

#include "engine/program/program_startup.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/list_window_panels.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdBenutzung = 359;
constexpr TCommandCode kCmdBenutzteVariable = 364;

}  // namespace

void RegisterWhereUsedCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    registry.Register(TDispatcher::Child, kCmdBenutzung, [p](TACW& w, TCommandCode) {
        int view = w.viewType;
        int n = w.currentLine;
        // The system elements window: kind x 1000 + number, 9000 + token.
        if (view == kViewSysVars && n >= 1000) {
            const int kind = n / 1000;
            view = kind == 1 ? 10 : kind == 2 ? 11 : kind == 3 ? 12 : 9;
            n %= 1000;
        }
        ShowUsageForView(*p, w, view, n);
        UsageFlatListMode() = false;
    });
    const TCommandHandler* found = registry.Find(TDispatcher::Child, kCmdBenutzteVariable);
    TCommandHandler before = found ? *found : TCommandHandler{};
    registry.Register(TDispatcher::Child, kCmdBenutzteVariable, [p, before](TACW& w, TCommandCode c) {
        // A window with a tree panel shows the tree there; the routine lists
        // (the chosen routine's variables) and the flow chart (the same list
        // as a box) keep their own.
        const bool routines = w.viewType == kViewProzeduren || w.viewType == kViewFunktionen;
        if (before && (routines || UsageTreePanel(w) == nullptr)) return before(w, c);
        ShowUsedVariablesTree(*p, w, true);
    });
}

}  // namespace valdoran
