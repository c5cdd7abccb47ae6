#include "ui/mainwindow/commands/description_commands.h"

#include "dialogs/descriptions/element_description.h"
#include "foundation/messages/messages.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdBeschreibung = 246;

}  // namespace

void RegisterDescriptionCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdBeschreibung, [p](TACW& window, TCommandCode) {
        if (!HasElementDescription(window.viewType)) {
            ShowMessageText("Keine Information!");
            return;
        }
        if (EditElementDescription(nullptr, p->Model(), window.viewType, window.currentLine))
            RepaintWindow(window);
    });
}

}  // namespace valdoran
