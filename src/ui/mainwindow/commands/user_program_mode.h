#pragma once
// The user-program mode: the program presents the project as a finished
// user program (the main menu 150, the short font list, the children 1..9
// hidden, only the menus the project's user-mode switches allow). The mode
// is the program setting "anwendermodus"; UserProgramMode() reads it.
//
// 751 "&Anwenderprogramm simulieren" switches it on, 401 "&Anwendermodus
// beenden" off; both mark the program settings changed, so the next start
// comes up in the same mode.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

// On: the font list of 3 entries, the mode set, the user program's flags
// cleared and taken from the project's user-mode switches, children 1..9
// hidden, the sorted variable and IO-variable indexes rebuilt, the main
// window on view 1 with menu 150.
void StartUserProgramMode(ValdoranProgram& program);
// Off: the program settings read again from their file (kept as they are
// when it cannot be read), the project-changed mark cleared; when the main
// window shows view 1: children 1..9 minimised, the font list of 9
// entries, view 1 with menu 170; the indexes rebuilt.
void EndUserProgramMode(ValdoranProgram& program);

void RegisterUserProgramModeCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
