#include "ui/mainwindow/commands/user_program_mode.h"

#include <string>

#include "engine/program/program_startup.h"
#include "foundation/messages/trace.h"
#include "project/model/change_flags.h"
#include "project/names/sorted_indexes.h"
#include "project/program/program_data_files.h"
#include "project/program/program_param.h"
#include "project/settings/user_mode_flags.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/help_commands.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/suspend_counter.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdEndUserMode = 401;
constexpr TCommandCode kCmdSimulateUserProgram = 751;
constexpr std::uint16_t kViewMain = 1;

// The steps go to the trace file while it is open.
void Step(int n) {
    if (TraceFileOpen()) WriteTraceLine("initanwendprogramm" + std::to_string(n));
}

// The font list follows the mode (3 or 9 entries) the next time it is
// filled.
void MarkFontListChanged(ValdoranProgram& p) {
    p.Model().listChanged[lkFonts] = 1;
}

void RedisplayMainWindow() {
    if (TAW* main = MainWindow()) {
        main->ShowMainMenu();
        RepaintWindow(*main);
    }
}

}  // namespace

void StartUserProgramMode(ValdoranProgram& p) {
    ++SuspendCounter;
    Step(1);
    p.Data().param.anwendermodus = 1;  // also the font list of 3 entries
    MarkFontListChanged(p);
    Step(2);
    initanwendprogramm(p.Session().base);
    Step(3);
    AnwendermodusFlags() = TAnwendermodusFlags{};
    Step(4);
    ApplyAnwendermodusSettings(p.Model().param);
    Step(5);
    HideChildWindows();
    Step(6);
    SortVariableIndex(p.Model());
    Step(7);
    SortIOVariableIndex(p.Model());
    Step(8);
    if (TAW* main = MainWindow()) SetView(*main, kViewMain, kMenuMainUserProgram);
    Step(9);
    --SuspendCounter;
}

void EndUserProgramMode(ValdoranProgram& p) {
    p.Data().param.anwendermodus = 0;
    EndAnwendprogramm();
    // What the user program changed in the settings is dropped; a file
    // that cannot be read keeps the settings as they are.
    TProgParamRec stored{};
    bool ok = false;
    ReadProgramParam(p.Data().files.Name(pdParam), stored, ok);
    if (ok) {
        p.Data().param = stored;
        p.Data().param.anwendermodus = 0;
    }
    p.Model().changeFlags[cfProjekt] = 0;
    TAW* main = MainWindow();
    if (main && main->viewType == kViewMain) {
        // As after the start: the children minimised and out of sight until
        // their lists are opened, the main window in front.
        StowChildWindows();
        CurrentWindow = main;
        main->Activate();
        MarkFontListChanged(p);
        SetView(*main, kViewMain, kMenuMain);
    }
    SortVariableIndex(p.Model());
    SortIOVariableIndex(p.Model());
}

void RegisterUserProgramModeCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    MainWindowHooks().userProgramMode = [p] { return p->Data().param.anwendermodus != 0; };
    r.Register(TDispatcher::Main, kCmdSimulateUserProgram, [p](TACW&, TCommandCode) {
        StartUserProgramMode(*p);
        p->Data().MarkParamChanged();
        RedisplayMainWindow();
    });
    r.Register(TDispatcher::Main, kCmdEndUserMode, [p](TACW&, TCommandCode) {
        EndUserProgramMode(*p);
        p->Data().MarkParamChanged();
        RedisplayMainWindow();
    });
}

}  // namespace valdoran
