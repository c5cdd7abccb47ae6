#pragma once
// The list-view forms of the routine lists: the user procedures and
// functions, and the rows of the system elements window (system
// procedures, system functions and system variables).

#include "lists/text/list_text.h"
#include "project/code/routine_records.h"
#include "project/variables/variables.h"

namespace valdoran {

// "NR", "Name", "Benutzt", "Ausgeführt", "Definition".
void UserRoutineColumns(TListColumnsRec& columns);
// The number right-aligned in 3, the signature, the use count in 5 and the
// execution count (both blank when 0), and the description or, without
// one, the beginning of the code. Returns 5.
int UserRoutineRow(int n, const procfunctyp& routine, TListRowRec& row);

// "Name", "Art", "Benutzt", "Ausgeführt", "Gruppe", "Beschreibung".
void SystemRoutineColumns(TListColumnsRec& columns);
// The signature ("Unused " + the number for a slot without a name),
// "Funktion" or "Prozedur", the use count in 3 and the execution count
// (blank when 0), the group name and the help text. Returns 6.
int SystemRoutineRow(int n, const TSysRoutineRec& routine, TListRowRec& row);
// The name with " {Typ:" + value type (+ " ReadOnly ") + "}" when the type
// is not 0 or the variable is read-only; "Variable"; the use cell; an empty
// "Ausgeführt" cell; the group (+ " Anwender") and the description. Returns 6.
int SystemVariableElementRow(int n, const SYSVAR& var, TListRowRec& row);

}  // namespace valdoran
