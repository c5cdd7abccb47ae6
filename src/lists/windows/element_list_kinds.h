#pragma once
// The element kinds of the further list windows: statements, conditions,
// text variables, procedures, functions, the system elements, the drivers
// and the IO cards.

#include <cstdint>
#include <functional>

#include "lists/windows/element_list_window.h"

namespace valdoran {

// Statements 0..count (statement 0 first, then the statements in name
// order); conditions 0..count the same way.
// The statements in name order while StatementListSorted is set (as at the
// start), else in number order.
extern bool StatementListSorted;
TElementListKind StatementListKind(ProjectModel& m);
TElementListKind ConditionListKind(ProjectModel& m);

// The uses of text variable n (the record keeps no count of its own).
using TTextVarUses = std::function<std::uint32_t(int n)>;
// Text variables 1..count.
TElementListKind TextVariableListKind(ProjectModel& m, TTextVarUses uses);

// User procedures and functions in name order; the execution counts follow
// the run.
TElementListKind ProcedureListKind(ProjectModel& m);
TElementListKind FunctionListKind(ProjectModel& m);
// The procedure pool (view 69) and the function pool (view 68) in name
// order: the columns of the routine lists, the pool's sorted index made
// anew on each fill.
TElementListKind PoolProcedureListKind(ProjectModel& m, TProcFuncTable& pool);
TElementListKind PoolFunctionListKind(ProjectModel& m, TProcFuncTable& pool);
// The font kinds 1..kinds (view 44) with the fonts of the program
// settings: "Bezeichnung", "Name", "Höhe", "Kursiv", "Farbe".
TElementListKind FontListKind(std::function<const std::uint8_t*(int kind)> font, int kinds);

// The system procedures, functions and variables in one list, merged by
// their upper-case names (on equal names the procedure, then the function,
// then the variable); a system variable of group 0 is never listed. The
// element of a row is its kind x 1000 + its number (1 procedure, 2
// function, 3 variable).
inline constexpr int kSystemElementProcedure = 1;
inline constexpr int kSystemElementFunction = 2;
inline constexpr int kSystemElementVariable = 3;
TElementListKind SystemElementListKind(ProjectModel& m);

// Drivers 1..count and IO cards 1..count.
TElementListKind DriverListKind(ProjectModel& m);
TElementListKind IOCardListKind(ProjectModel& m);

}  // namespace valdoran
