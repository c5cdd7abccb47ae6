/*
 * Lets the user pick an .EXE or .DLL file, hands its path to the matching registration call and
 * reports the outcome in a box. Both commands take the same path: file choice, silent return on an
 * empty name, registration, then a note or an error depending on the ok flag. They keep no state
 * between calls.
 */
#include "ui/mainwindow/commands/registration_commands.h"

#include "foundation/system/program_launch.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdRegisterExe = 849;
constexpr TCommandCode kCmdRegisterDll = 850;

// The file picked for a registration; empty when the choice was cancelled.
std::string ChooseServerFile(TACW& window, const char* description, const char* suffix) {
    std::string name;
    // A cancelled choice becomes an empty string, which both callers test before they register
    // anything.
    if (!AskOpenFileName(window.Ref(), description, "Pfad wählen"_cp, suffix, name)) return {};
    return name;
}

}  // namespace

void RegisterExeCommand(TACW& window) {
    const std::string program = ChooseServerFile(window, "EXE-Datei", ".EXE");
    if (program.empty()) return;
    // Starts false, so the note appears only when Registerexe sets it.
    bool ok = false;
    Registerexe(program, true, ok);
    // The program registers itself after it started; nobody waits for it.
    if (ok)
        ShowMeldung("Registrierung gestartet: " + program + " /regserver");
    else
        ShowFehlerMeldung("Programm nicht gestartet: " + program);
}

void RegisterDllCommand(TACW& window) {
    const std::string library = ChooseServerFile(window, "DLL-Datei", ".DLL");
    if (library.empty()) return;
    // Shown on both outcomes: RegisterDll supplies the text, and ok only selects the kind of box.
    std::string message;
    bool ok = false;
    RegisterDll(library, true, message, ok);
    if (ok)
        ShowMeldung(message);
    else
        ShowFehlerMeldung(message);
}

void RegisterRegistrationCommands(TCommandRegistry& r) {
    r.Register(TDispatcher::Main, kCmdRegisterExe,
               [](TACW& window, TCommandCode) { RegisterExeCommand(window); });
    r.Register(TDispatcher::Main, kCmdRegisterDll,
               [](TACW& window, TCommandCode) { RegisterDllCommand(window); });
}

}  // namespace valdoran
