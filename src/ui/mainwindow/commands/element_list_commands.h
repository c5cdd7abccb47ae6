#pragma once
// "Neu", "Neu vor", "Neu hinter", "NeuKopie", "Ändern..", "Löschen", the
// deletion of unused elements, the clipboard, the statement pool and the
// conversions in the element list windows: the command acts on the element kind of the
// window's view and on the element of its current line, then the usage
// analysis runs and the window is repainted. A failure inside a command is
// shown, not only logged.

#include "ui/mainwindow/commands/command_codes.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

void RegisterElementListCommands(TCommandRegistry& registry, ValdoranProgram& program);
// "Einfügen" (115) in the monitor, text and storage variable lists inserts
// at the chosen entry (the text variables from the element memory);
// "Ausschneiden" (409) moves the chosen text variable into the element
// memory. Other views keep the handler registered before.
void RegisterElementMemoryCommands(TCommandRegistry& registry, ValdoranProgram& program);

// One of the commands above on the window's view and current line ("Löschen"
// 113 itself goes through DeleteCurrentElement, input/window_mouse.h).
void RunElementListCommand(ValdoranProgram& program, TACW& window, TCommandCode code);

}  // namespace valdoran
