#pragma once
// The COM server registration commands of the main window: a program (849)
// or a library (850) picked in the open-file choice "Pfad wählen" is
// registered; the result is shown in a box (the registration itself shows
// none).

#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;

// The program chosen with the filter "EXE-Datei" (".EXE") is started with
// " /regserver"; a note says that it was started, an error that it was not.
void RegisterExeCommand(TACW& window);
// The library chosen with "DLL-Datei" (".DLL") runs its registration
// entry; its message is shown as a note on success, else as an error.
void RegisterDllCommand(TACW& window);

void RegisterRegistrationCommands(TCommandRegistry& r);

}  // namespace valdoran
