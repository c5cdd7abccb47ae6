/*
 * Opens the load, version and add-in views and switches the IO list's column mode. Version data
 * goes to the extra window, the other views to the window that received the command. The add-in
 * views enter the view first, then create their list and tie its row selection to the window's
 * current line.
 */
#include "ui/mainwindow/commands/list_window_commands.h"

#include "engine/program/program_startup.h"
#include "lists/install_element_lists.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdShowMaxView = 398;
constexpr TCommandCode kCmdShowVersions = 280;
constexpr TCommandCode kCmdProgrammAddins = 396;
constexpr TCommandCode kCmdProjektAddins = 397;
constexpr TCommandCode kCmdTabellenart = 866;
constexpr std::uint16_t kViewMaxLoad = 66;
constexpr std::uint16_t kViewDataVersions = 40;
constexpr std::uint16_t kViewProgrammAddins = 59;
constexpr std::uint16_t kViewProjektAddins = 60;
constexpr std::uint16_t kMenuBackOnly = 171;
constexpr std::uint16_t kMenuProgrammAddins = 210;
constexpr std::uint16_t kMenuProjektAddins = 161;

// The extra window must be free and selected before the view is entered, because EnterView
// receives NextViewWindow as its target.
void ShowVersions(TACW& window) {
    if (!CheckZusatzfensterFree(kViewDataVersions)) return;
    SelectZusatzfenster();
    EnterView(window, NextViewWindow, kViewDataVersions, kMenuBackOnly, "Versionen");
    // The pointer is read again after EnterView and may be null, in which case no line range is
    // set.
    if (TACW* extra = NextViewWindow) {
        SetLineRange(*extra, 1, 100, 0);
        extra->currentLine = 1;
    }
}

// Shared by both add-in views; create builds the list that belongs to the entered view. The
// callbacks hold a plain pointer to the window, so the list must not call them after the window is
// gone.
template <class Create>
void ShowAddinList(ValdoranProgram& program, TACW& window, std::uint16_t view,
                   std::uint16_t menu, const char* caption, Create create) {
    EnterView(window, nullptr, view, menu, caption);
    window.currentLine = 1;
    TElementListWindow& list = create(program, window);
    TACW* w = &window;
    list.selected = [w](int n) { w->currentLine = std::uint16_t(n); };
    // Editing a row does the same as selecting it: it only moves the current line.
    list.editElement = list.selected;
}

}  // namespace

void ShowProgrammAddins(ValdoranProgram& program, TACW& window) {
    ShowAddinList(program, window, kViewProgrammAddins, kMenuProgrammAddins, "Programmaddins",
                  CreateProgramAddinListWindow);
}

void ShowProjektAddins(ValdoranProgram& program, TACW& window) {
    ShowAddinList(program, window, kViewProjektAddins, kMenuProjektAddins, "Projektaddins",
                  CreateProjectAddinListWindow);
}

void ToggleIOListMode(ValdoranProgram& program, TACW& window) {
    // The mode is one shared flag, not a setting per window. It is flipped before the refresh so
    // that the list is rebuilt with the new columns.
    IOListDescription() = !IOListDescription();
    RefreshIOVariableList(program);
    RepaintWindow(window);
}

void RegisterListWindowCommands(TCommandRegistry& r, ValdoranProgram& program) {
    using D = TDispatcher;
    ValdoranProgram* p = &program;
    r.Register(D::Child, kCmdShowMaxView, [](TACW& window, TCommandCode) {
        EnterView(window, nullptr, kViewMaxLoad, kMenuBackOnly, "Max");
    });
    r.Register(D::Main, kCmdShowVersions, [](TACW& window, TCommandCode) { ShowVersions(window); });
    r.Register(D::Main, kCmdProgrammAddins,
               [p](TACW& window, TCommandCode) { ShowProgrammAddins(*p, window); });
    r.Register(D::Main, kCmdProjektAddins,
               [p](TACW& window, TCommandCode) { ShowProjektAddins(*p, window); });
    r.Register(D::Child, kCmdTabellenart,
               [p](TACW& window, TCommandCode) { ToggleIOListMode(*p, window); });
}

}  // namespace valdoran
