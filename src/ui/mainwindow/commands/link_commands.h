#pragma once
// The main window's connection commands: the master's and the slave's
// connection parameters (271, 590, 828) with their files, the connection
// record's information (876), the mail settings (690), and the modem's S
// registers (237; the other modem commands are the slave link's,
// slave_commands.h). A modem exchange runs on the line's worker: the window
// stays responsive and the result arrives in the communication log and the
// status bar.

#include "engine/program/program_startup.h"
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class TACW;

// kind 1: the master's connection, kind 2: the slave's.
void EditComParams(ValdoranProgram& program, TACW& window, int kind);
void EditSlaveLink(ValdoranProgram& program, TACW& window);
void EditAlternativeSlave(ValdoranProgram& program, TACW& window);
// Writes .SCM and .ACM and clears the slave connection's changed mark.
bool SaveSlaveComFiles(ValdoranProgram& program);
// The mail settings dialog; on OK they are written to "SMTP.dat" (690).
void EditSmtpParameters(ValdoranProgram& program, TACW& window);

void RegisterLinkCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
