#pragma once
// The main window's commands that open generic dialogs: "Suchen.." finds a
// project file below a folder and loads it, "Über …" shows the about box.

#include <string>

#include "ui/framework/generic/about_dialog.h"

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterGenericDialogCommands(TCommandRegistry& registry, ValdoranProgram& program);

// The about box's lines: caption, name, purpose, maker, contact, version.
inline constexpr int kAboutLineCount = 5;
TAboutLines AboutLines(const std::string& programName);
// What the project search shows for a candidate: its settings.
std::string ProjektInfoText(const std::string& prjFile);

}  // namespace valdoran
