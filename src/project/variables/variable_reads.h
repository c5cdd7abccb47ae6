#pragma once
// Reading project variables by operand class and number: the read side of
// variable_access.h, for the interpreter and the system routines.
//
// Classes in both numberings: 0/71 system, 1/72 user, 2/73 IO variable,
// 64 add-in variable; GetVariableValueAt also reads the parameter frames
// (3..32), and answers the number itself for a text variable (63, a valid
// number) and a storage process (68). A read of a user or IO variable counts
// in its run read counter; a failed read leaves the value 0. The reads by
// class count in m.readStats.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/records/operand_ref.h"

namespace valdoran {

// Limits of a variable that has none of its own.
inline constexpr Extended kDefaultLowerLimit = -100000000.0L;
inline constexpr Extended kDefaultUpperLimit = 100000000.0L;

// The current value of user variable n and IO variable n (valid numbers),
// the read counted in the variable.
TReal6 ReadVarValue(ProjectModel& m, int n);
TReal6 ReadIOVarValue(ProjectModel& m, int n);
// The same; false for an invalid number.
bool GetVarValue(ProjectModel& m, int n, TReal6& value);
bool GetIOVarValue(ProjectModel& m, int n, TReal6& value);
// Classes 0, 1, 2 and 64 (either numbering); n = 0 reads nothing.
bool GetVariableValue(ProjectModel& m, int operandClass, int n, TReal6& value);
// GetVariableValue, and the frames, text variables and storage processes. A
// system variable number other than 0 that is not valid shows
// "Sysvarnr falsch" followed by the number.
bool GetVariableValueAt(ProjectModel& m, int operandClass, int n, TReal6& value);

// The variable a reference names. A process variable (system variables
// 43..192) of a reference whose process (1..15) is not the current Pvar
// process is read with that process as the Pvar process, which is then
// restored.
bool GetOperandValue(ProjectModel& m, const TOperandRef& ref, TReal6& value);
// GetOperandValue for every reference in order (values.size() >= refs.size()).
void GetOperandValues(ProjectModel& m, std::span<const TOperandRef> refs, std::span<TReal6> values);
// The graphic variables of the settings (at most 9).
void GetGraphicVarValues(ProjectModel& m, std::span<TReal6, kMaxGrafikVars> values);
// SetOperandValue for every reference in order.
void SetOperandValues(ProjectModel& m, std::span<const TOperandRef> refs,
                      std::span<const TReal6> values);

// The display kind of a system (0), user (1) or IO (2) variable; a stored
// kind above 13 is corrected to 0 in the record. False and code 0 for
// another class or an invalid number.
bool GetVarTypeCode(ProjectModel& m, int operandClass, int n, TValueDisplayKind& code);
TValueDisplayKind GetVariableType(ProjectModel& m, int operandClass, int n);
// The unit of a system, user or IO variable (at most 20 characters); empty
// for other classes and invalid numbers.
std::string GetVarUnitByClass(const ProjectModel& m, int operandClass, int n);

// The limits of a user (1) or IO (2) variable: its operating range when that
// is switched on, else its permitted range when that is, else the defaults.
void GetVariableLimits(const ProjectModel& m, int operandClass, int n, Extended& lower,
                       Extended& upper);

// Reads the text by the display kind; a text that is no value of the kind
// shows text + "  ist kein gültiger Wert vom Typ " + the kind's name.
bool CheckValueText(TValueDisplayKind kind, std::string_view text, TReal6& value);

}  // namespace valdoran
