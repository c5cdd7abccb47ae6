/*
 * Checks the project data that belongs to a window's view and leads the user to the findings.
 * CheckCommand refreshes the element use, runs the matching check and then shows a message,
 * repaints the IO variable list or switches the window to the error list. From there a double
 * click picks a finding and passes it on to the mending command through the window's current line.
 * RegisterCheckCommands ties the check to its command and puts the double click in front of the
 * hook already set.
 */
#include "ui/mainwindow/commands/check_commands.h"

#include <algorithm>

#include "editing/check/project_check.h"
#include "editing/install_editing.h"
#include "editing/usage/element_use.h"
#include "foundation/messages/messages.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/error_list_commands.h"
#include "ui/mainwindow/views/list_lines.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/program/main_hooks.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdPruefen = 197;
constexpr TCommandCode kCmdBeheben = 112;  // "&Beheben" in the error list


// System variables of a process context that monitor or graphic variables
// or storage processes use outside it.
void WarnSysVarsOutOfContext(ValdoranProgram& p, TACW& window) {
    // The lines are gathered into one box, and no box appears when there are none. This is a
    // warning: it does not enter the result of the check.
    std::string text;
    for (const std::string& line : ElementUseAnalysis(p.Model()).ListSysVarsOutOfContext())
        text += line + "\r\n";
    if (!text.empty()) ShowNoteBoxCaption(window.Ref(), "Warnung", text);
}

}  // namespace

void EnterFehlerliste(TACW& window) {
    EnterView(window, nullptr, kViewFehlerliste, kMenuFehlerliste, "Fehlerliste");
    window.currentLine = 0;
    RepaintWindow(window);
}

bool CheckCommand(ValdoranProgram& p, TACW& window, std::uint16_t view) {
    // This list and the switch below must name the same views. A view added just to the switch
    // would be turned away here, before the analysis runs.
    static constexpr std::uint16_t kCheckedViews[] = {
        kViewProzesse,     kViewAblaufplan, kViewCodeText,   kViewAnweisungen,
        kViewBedingungen, kViewIOVariablen, kViewProzeduren, kViewFunktionen};
    // A view without a check of its own checks nothing and says no success.
    if (std::find(std::begin(kCheckedViews), std::end(kCheckedViews), view) == std::end(kCheckedViews))
        return false;
    // The service is optional; when it is set it runs before the checks, so they do not work with
    // outdated use data.
    if (p.Session().services.updateElementUse) p.Session().services.updateElementUse();
    TCheckEnv env{p.Model(), CompilerTables(), {}};
    bool clean = true;
    switch (view) {
        case kViewProzesse:
        case kViewAblaufplan:
        case kViewCodeText:
            WarnSysVarsOutOfContext(p, window);
            clean = CheckProjekt(p);
            break;
        case kViewAnweisungen: clean = CheckAnweisungen(env) == 0; break;
        case kViewBedingungen: clean = CheckBedingungen(env) == 0; break;
        // This check reports success as a bool, whereas the neighbouring ones return a number that
        // is compared with 0.
        case kViewIOVariablen: clean = CheckIOVariablen(env); break;
        case kViewProzeduren: clean = CheckUprocs(env) == 0; break;
        case kViewFunktionen: clean = CheckUfuncs(env) == 0; break;
        default: return false;
    }
    if (clean) {
        ShowWindowMessage(window,
                          view == kViewAblaufplan
                              ? "Die Projektdaten wurden geprüft. Keine Fehler festgestellt!"_cp
                              : "Die Daten wurden geprüft. Keine Fehler festgestellt!"_cp);
    } else if (view == kViewIOVariablen) {
        RepaintWindow(window);  // the IO-variable list marks its faulty lines
    } else {
        EnterFehlerliste(window);
        ShowFehlerliste(p, window);
    }
    return clean;
}

void ErrorListDoubleClick(ValdoranProgram& p, TACW& window, int x, int y) {
    int col = 0, row = 0;
    // The text grid does not begin at the window's corner, so its origin is subtracted first: with
    // an origin of 8, a click at x = 48 is converted as 40.
    PixelToTextCell(x - TextScreen.TextOriginX, y - TextScreen.TextOriginY, col, row);
    int n = 0;
    bool found = false;
    // The row is counted on the screen; the scroll position is needed to find the finding that is
    // shown there.
    ListLineElement(p.Model(), window, kViewFehlerliste, row, window.verticalRange.position, n, found);
    if (!found) {
        ShowMeldung("falsche Zeile");
        return;
    }
    // Must be set before the command runs, since the command is given just the window and has to
    // take the finding from its current line.
    window.currentLine = static_cast<std::uint16_t>(n);
    RepaintWindow(window);
    ExecChildWindowCommand(window, kCmdBeheben);
}

void RegisterCheckCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdPruefen,
               [p](TACW& window, TCommandCode) { CheckCommand(*p, window, window.viewType); });
    TMainWindowHooks& hooks = MainWindowHooks();
    // The capture takes the old hook before the assignment replaces it, so before calls the
    // earlier handler and not this one again. Other views still reach that handler.
    hooks.doubleClick = [p, before = hooks.doubleClick](TACW& w, int x, int y, int buttons) {
        if (w.viewType == kViewFehlerliste) return ErrorListDoubleClick(*p, w, x, y);
        if (before) before(w, x, y, buttons);
    };
}

}  // namespace valdoran
