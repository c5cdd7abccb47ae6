#pragma once
// The error list of the project check: shown as a box, an entry repaired by
// opening its element's change dialog and taken off the list once the
// change was confirmed; and the warnings and hints of a project (parameter
// names that hide global identifiers, elements nothing uses).

#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// "Fehler:" and one line per entry.
std::string FehlerlisteText(ValdoranProgram& program);
void ShowFehlerliste(ValdoranProgram& program, TACW& window);

// The change dialog of entry n's element (73 IO variable, 78 procedure, 79
// function, 80 statement, 81 condition); true when it changed the element.
// The window is repainted in every case.
bool RepairFehlerlisteEntry(ValdoranProgram& program, TACW& window, int n);
// A repaired entry leaves the list (the later ones move up); an entry that
// was not repaired stays with "Fehler nicht beseitigt". Nothing for n = 0.
void RemoveFehlerlisteEntry(ValdoranProgram& program, TACW& window, int n);

// The text of the warnings and hints, and the number of parameter-name
// clashes in it.
std::string WarningsText(ValdoranProgram& program, int& clashes);
void ShowWarnings(ValdoranProgram& program, TACW& window);

void RegisterErrorListCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
