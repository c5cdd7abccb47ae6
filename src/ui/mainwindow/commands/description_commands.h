#pragma once
// "&Beschreibung" (246) in the element list windows: the description of the
// window's current element through its editor.

#include "engine/program/program_startup.h"
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

void RegisterDescriptionCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
