#pragma once
// The commands that show the extra windows (light-source panel, code
// information, the screenplay viewer and editor, system element
// definitions) and the small one-command handlers of the child windows:
// value input for a variable and the user access of a system variable.

#include <string>

#include "project/records/operand_ref.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;
class ProjectModel;

void RegisterExtraWindowCommands(TCommandRegistry& registry, ValdoranProgram& program);

// The text the element trees show for an entry of the system-element
// trees: list kind 0 the header of system procedure n, 1 that of system
// function n ("?" for an invalid n), 2 the long description of system
// variable n; "??" for any other kind.
std::string GetSysElementText(const ProjectModel& m, int listKind, int n);

// False with "Kein geeignetes Objekt gewählt!" when no object is chosen.
bool CheckObjectChosen(int objectNumber);

// The variable last chosen for value input.
TOperandRef& ValueInputOperand();
void ChangeVariableValue(ValdoranProgram& program, TACW& window, bool choose);
void ToggleSysVarUserAccess(ValdoranProgram& program, TACW& window);
// The communication log: saved as a text file (929), shown in view 39
// (277; "Com-Protokoll Nicht möglich" while it is empty), cleared (289).
void SaveComLogAsText(TACW& window);
void ClearComLog(TACW& window);
// The definition of a system element: classes 74, 75 (system procedures
// and functions) and 71 (system variables); any other shows nothing.
void ShowSysElementDefinition(ValdoranProgram& program, int operandClass, int number);

}  // namespace valdoran
