#pragma once
// The commands that open the project and program settings dialogs and
// apply what they changed.

#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class ValdoranProgram;
class TACW;

// 137 "Einstellungen..": the project settings notebook at the page last
// shown; on OK (or a page taken over) the settings are marked changed and
// applied, and the window's menu is rebuilt.
void EditProjectSettings(ValdoranProgram& program, TACW& window);

// 389 "Systemeinstellungen..": the program settings notebook; when it took
// settings over they are applied and marked for saving.
void EditProgramSettings(ValdoranProgram& program, TACW& window);
// What taking over the program settings does: the speech output state is
// reported when it changed, and the settings are written at the program
// end.
void ApplyProgramSettings(ValdoranProgram& program, TACW& window, bool speechBefore);

// 747, 908: the user-program data; 748: the user-mode options. On OK the
// project settings are marked changed.
void EditUserProgramSettings(ValdoranProgram& program, TACW& window);
void EditUserProgramTexts(ValdoranProgram& program, TACW& window);
// 856: the slave's automatic read-out; on OK the block is also written as
// the project's ".asr" file.
void EditAutoAuslesen(ValdoranProgram& program, TACW& window);

void RegisterSettingsCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
