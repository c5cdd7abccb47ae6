#pragma once
// The help menus' own commands: the project's help (169), the help of the
// IO card driver of the current view (101), the manual window (743), and
// the sound recorder opened on the selected recording (947), and the web
// links of the help menu (1040..1050).
//
// The sound recorder is a program of the user's choice: its name stands in
// the file RECORDER.TXT of the program's folder (one line, a program name as
// FindProgramFile takes it). When the file names none the user chooses the
// program, and the choice is written there. It runs with the recording as
// its one argument, never through a shell.

#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The help file of the card's driver: the driver path without extension and
// (for a name longer than 2 characters) without a final variant letter d, p
// or w, + ".HLP".
std::string DriverHelpFileName(const std::string& driverPath);
// The IO card the view shows: view 21 its current line, view 23 the card of
// the channel view, view 14 the card of the IO variable on the current line;
// 0 for other views.
int DriverHelpCard(ValdoranProgram& program, const TACW& window);
void ShowDriverHelp(ValdoranProgram& program, TACW& window);

// The recorder setting's file and the program it names ("" when none).
std::string SoundRecorderSettingFile(const std::string& programFolder);
std::string SoundRecorderProgram(const std::string& programFolder);
bool SetSoundRecorderProgram(const std::string& programFolder, const std::string& program);
// The recorder on the file; false (with a message) when no program is set
// or it could not be started.
bool OpenSoundRecorder(ValdoranProgram& program, TACW& window, const std::string& file);

// Web link n of the main window's external software (1040 + n - 1): after
// the question name + " Verbindung zur Web-Seite " + address + "
// herstellen?" the page opens; false when there is no such link, the answer
// is no or the browser could not be started.
bool AskOpenWebLink(TACW& window, int n);

void RegisterHelpMenuCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
