/*
 * Opens the description editors for the current line of a child window. One command works by the
 * window's view type, the other by the data set group the window shows. Both repaint the window
 * only when the editor returns true.
 */
#include "ui/mainwindow/commands/description_commands.h"

#include "dialogs/descriptions/element_description.h"
#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdBeschreibung = 246;
constexpr TCommandCode kCmdElementBeschreibung = 851;

}  // namespace

void RegisterDescriptionCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdBeschreibung, [p](TACW& window, TCommandCode) {
        // View types without descriptions are turned away before the editor is opened.
        if (!HasElementDescription(window.viewType)) {
            ShowMessageText("Keine Information!");
            return;
        }
        if (EditElementDescription(nullptr, p->Model(), window.viewType, window.currentLine))
            RepaintWindow(window);
    });
    // The description of the chosen element of the window's data set.
    r.Register(TDispatcher::Child, kCmdElementBeschreibung, [p](TACW& window, TCommandCode) {
        // The element is found through the window's group and its current line, not through the
        // view type.
        if (EditVisuElementDescription(window.Ref(), p->Model(), p->VisuSets(), window.visuGroup,
                                       window.currentLine))
            RepaintWindow(window);
    });
}

}  // namespace valdoran
