#pragma once
// The definition window (child "Codegrafik", view 105, menu 234): the
// definition of one statement, system routine or user routine, copied into
// the window's work record when it is shown. The painter writes the title,
// the Pascal text from the window's first line, the routine's block and,
// for user routines, the variables it reads ("IN:"), writes ("OUT:") or
// both ("IN-OUT:").

#include <memory>
#include <string>
#include <vector>

#include "project/code/routine_records.h"
#include "ui/mainwindow/painter/definition_interface.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

inline constexpr int kViewDefinitionWindow = 105;
inline constexpr int kMenuDefinitionWindow = 234;

// The kinds the window shows, by the view type of their list.
enum TDefinitionKind : int {
    dkwKeine = 0,
    dkwAnweisung = 5,
    dkwSysProzedur = 10,
    dkwSysFunktion = 11,
    dkwProzedur = 16,
    dkwFunktion = 17,
};

// The window's work data.
struct TDefinitionWindowRec {
    TDefinitionKind kind = dkwKeine;
    int number = 0;
    std::string title;
    std::unique_ptr<procfunctyp> work;
    std::vector<TRoutineVariableUse> variables;  // user routines only
    int lineCount = 0;                           // lines of the Pascal text
};

TDefinitionWindowRec& DefinitionWindowData();

// The text lines of the work record: the title, then its Pascal text.
std::vector<std::string> DefinitionWindowLines(const TDefinitionWindowRec& rec);

// Shows element n of the kind in the definition window: nothing for a
// kind the window does not show or a number without an element; false
// then.
bool ShowDefinitionWindow(ValdoranProgram& program, int kind, int number);
// Command 760: the window's selected element (statements, system elements
// with a procedure or function chosen, procedures, functions); false when
// the window shows nothing the definition window can take.
bool ShowSelectedInDefinitionWindow(ValdoranProgram& program, TACW& window);

// The painter of view 105 and command 760.
void RegisterDefinitionWindow(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
