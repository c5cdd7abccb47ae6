#pragma once
// The main window's commands of the slave link: the connection (282, 779,
// 896, 701), its end and renewal on a modem (276, 793, 275, 870), the
// slave's status (269), its program and project (244, 243, 245, 384, 383,
// 700, 705, 704), the emergency number (800), its clock (846), its
// standard connection parameters (835), the control program's connection
// files (834) and the history (842); and the program's side of the slave
// link: the master/slave procedures of the statement language and the
// state the menus ask for. Every exchange runs on the line's worker; its
// outcome arrives on the loop as a box, a status text and a history line.

#include "engine/program/program_startup.h"
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class TACW;

// The slave connection view (282, 779, 896): connects when there is no
// connection yet, reads the status and enters the view "Verbindung".
void OpenSlaveConnectionView(ValdoranProgram& program, TACW& window, bool initModem, bool updateData);

void RegisterSlaveCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
