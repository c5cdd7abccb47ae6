#pragma once
// Reading project variables by operand class and number: the read side of
// variable_access.h, for the interpreter and the system routines.
//
// Classes in both numberings: 0/71 system, 1/72 user, 2/73 IO variable,
// 64 add-in variable; GetVariableValueAt also reads the parameter frames
// (3..32), and answers the number itself for a text variable (63, a valid
// number) and a storage process (68). A read of a user or IO variable counts
// in its run read counter; a failed read leaves the value 0.

#include "foundation/real6.h"
#include "project/model.h"

namespace valdoran {

// User variable n and IO variable n; false for an invalid number.
bool GetVarValue(ProjectModel& m, int n, TReal6& value);
bool GetIOVarValue(ProjectModel& m, int n, TReal6& value);
// Classes 0, 1, 2 and 64 (either numbering); n = 0 reads nothing.
bool GetVariableValue(ProjectModel& m, int operandClass, int n, TReal6& value);
// GetVariableValue, and the frames, text variables and storage processes.
bool GetVariableValueAt(ProjectModel& m, int operandClass, int n, TReal6& value);

}  // namespace valdoran
