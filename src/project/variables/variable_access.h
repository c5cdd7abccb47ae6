#pragma once
// Reading and writing project variables by operand class and number: the
// way in which the interpreter, the system routines, the visualisation, the
// slave exchange and the add-in libraries reach them.
//
// Classes in both numberings: 0/71 system, 1/72 user, 2/73 IO variable;
// 3..32 the parameter frames (frame class - 2), 63 text variable, 64 add-in
// variable, 76 procedure parameter.
//
// Every write goes through its checks (valid number, constant, user mode)
// and is counted in m.writeStats. A write outside a monitored range is
// stored all the same: the operating range sets its violation flag and
// counts in system variable 13, the permitted range stops the current
// process with stop code 4 and writes a protocol line.
//
// Process variables (system variables 43..192) live in the run state of the
// process m.varAccessProzess; with none selected, the information
// "aktprozdatnr=0" is shown and process 1 is used.

#include <cstdint>

#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/records/operand_ref.h"

namespace valdoran {

inline constexpr int kClassSysVar = 0;
inline constexpr int kClassVar = 1;
inline constexpr int kClassIOVar = 2;
inline constexpr int kClassFirstFrame = 3;
inline constexpr int kClassLastFrame = 32;
inline constexpr int kClassTextVar = 63;
inline constexpr int kClassAddinVar = 64;
inline constexpr int kClassParam = 76;

// System variables with a meaning of their own here.
inline constexpr int kSysVarDateTime = 3;      // the program clock's linear time
inline constexpr int kSysVarMaxCalc = 8;       // maximum calculation duration
inline constexpr int kSysVarCycleDist = 10;    // the current process's own cycle distance
inline constexpr int kSysVarRangeErrors = 13;  // count of operating-range errors
inline constexpr int kSysVarNotByRef = 14;     // never written through a reference

// --- checks
// 71, 72, 73 become 0, 1, 2; other classes stay.
inline int NormalizeOperandClass(int operandClass) {
    return operandClass >= 71 && operandClass <= 73 ? operandClass - 71 : operandClass;
}
// n <> 0 and: system, user, IO, text and add-in variables n <= their count;
// class 5 n <= the process count; class 33 n < 4; other classes false.
bool IsOperandNrValid(const ProjectModel& m, int operandClass, int n);
// The count of system, user, IO, text and add-in variables; 0 for others.
int GetOperandCount(const ProjectModel& m, int operandClass);
// System variable: mode byte not 0; user variable: constant flag.
bool IsVariableReadOnly(const ProjectModel& m, int operandClass, int n);
// System variable: mode byte above 1; user variable: constant flag.
bool IsAssignmentRefusedOld(const ProjectModel& m, int operandClass, int n);
// Outside user mode every operand; in user mode only system, user and IO
// variables released for the end user.
bool IsUserAccessible(const ProjectModel& m, int operandClass, int n);
// IsUserAccessible; a refused operand shows the information "nicht
// freigegeben".
bool CheckOperandReleased(const ProjectModel& m, const TOperandRef& ref);
// Class 76: the class and number passed for parameter `number` of the
// frame; false when the number lies outside 1..the frame's count. Then the
// class is normalised. Other classes pass unchanged.
bool ResolveParamOperand(const TWertefeldRec& frame, int& operandClass, int& number);
// The operating-range violation flag of a user or IO variable, cleared.
bool TakeRangeViolation(ProjectModel& m, int operandClass, int n);

// --- reading
// False for an invalid number. System variable 3 is first refreshed from
// the program clock; 10 is the current process's own cycle distance; a
// process variable counts the read.
bool GetSysVarValue(ProjectModel& m, int n, TReal6& value);
// Through the add-in get hook; false when none is installed.
bool GetAddinVarValueCb(int n, TReal6& value);

// --- writing (true when written)
bool SetSysVarValue(ProjectModel& m, int n, TReal6 value);
bool SetVarValue(ProjectModel& m, int n, TReal6 value);  // a constant refuses
bool SetIOVarValue(ProjectModel& m, int n, TReal6 value);
bool SetAddinVarValueCb(int n, TReal6 value);
// n = 0 does nothing; system, user, IO and add-in variables; counted.
bool SetVariableValue(ProjectModel& m, int operandClass, int n, TReal6 value);
// Writes from outside the code (visualisation, control panels, slave): a
// reference to system variable 14 is ignored (true, nothing written); in
// user mode an operand not released for the user is refused (counted).
bool SetOperandValue(ProjectModel& m, const TOperandRef& ref, TReal6 value);
// As SetVariableValue; classes 3..32 write element n of their frame.
bool SetOperandValueAt(ProjectModel& m, int operandClass, int n, TReal6 value);

// What an add-in library writes: kind 0, 1, 2 a system, user or IO variable
// (a 6-byte real at `value`); kind 3 a text variable's text (a short text
// at `value`, length byte first, at most 249 characters kept) without
// embedded variables. Number 0 and other kinds do nothing.
void AddinCallback(ProjectModel& m, int kind, int number, const std::uint8_t* value);

// Stops the current process with stop code 4, records the variable in the
// error record and writes the error text with date and time to the run
// protocol.
void ReportRangeViolation(ProjectModel& m, int operandClass, int n);

// --- run statistics
// User and IO variables that are com variables and whose changed flag is set.
int CountChangedComVars(const ProjectModel& m);
// Clears the changed flags and access counters of every user and IO variable
// and the call counters of every system and user routine.
void ResetVarRunStatistics(ProjectModel& m);
// Every byte of the record 0.
void ClearVariableRecord(AVAR& rec);

}  // namespace valdoran
