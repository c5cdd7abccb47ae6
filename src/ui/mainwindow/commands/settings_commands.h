#pragma once
// The commands that open the project and program settings dialogs and
// apply what they changed.

#include <cstdint>

#include "dialogs/settings/watched_projects_dialog.h"
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class ValdoranProgram;
class ProjectModel;
class TACW;

// 137 "Einstellungen..": the project settings notebook at the page last
// shown; on OK (or a page taken over) the settings are marked changed and
// applied, and the window's menu is rebuilt.
// 137: the project settings notebook; afterwards the status file names of
// a master-slave run, the Pascal and system identifier languages (refused
// while parameter names clash with global names), the project-translation
// option (set elsewhere: restored) and the settings applied.
void EditProjectSettings(ValdoranProgram& program, TACW& window);
// The screen scale and the user-mode settings of the project in force.
void ApplyProjektSettings(ProjectModel& model);

// The watched projects of the project monitoring, kept for the program's life.
TWatchedProjectsRec& WatchedProjects();
// The identifiers switched after a language change: the number replaced,
// shown as " Pascal-Bezeichner ersetzt" / " System-Bezeichner ersetzt".
int ReplacePascalIdentifiers(ValdoranProgram& program, TACW& window, int oldLanguage, int newLanguage);
int ReplaceSystemIdentifiers(ValdoranProgram& program, TACW& window, int oldLanguage, int newLanguage);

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

// The printer's extra settings: the indentation in characters and the line
// spacing in pixels (0: the font's), both 16-bit. The settings record has no
// place for them, so they hold for the program's run.
struct TPrinterExtras {
    std::uint16_t indentation = 0;
    std::uint16_t lineSpacing = 0;
};
TPrinterExtras& PrinterExtras();
// The print jobs' line spacing (PrintLineSpacing, a byte: larger values
// give 255) from the printer extras.
void ApplyPrinterLineSpacing();
// 722 "Druckerzusatzeinstellungen": both numbers; on OK they are stored
// (rounded to 16 bits), the print jobs' line spacing follows and the
// program settings are marked changed.
bool EditPrinterExtras(ValdoranProgram& program, TACW& window);

// 878: what a link to a process variable shows: 0 its value, 1 the record
// number; the radio choice "PVAR-DSNR-Test wählen" starts from the choice
// given and returns the one chosen (the given one when cancelled).
int ChoosePVarDisplay(TACW& window, int choice);
// The choice of 878 for the program's run.
int& PVarLinkDisplay();

// "Kamerasteuerung": the kind of the manual camera control chosen (the
// kinds needing a joystick only when one is there), remembered for the next
// time and applied to the project's settings; false when cancelled.
int& RememberedCameraControlKind();
bool AskCameraControlKind(ValdoranProgram& program, TACW& window);

void RegisterSettingsCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
