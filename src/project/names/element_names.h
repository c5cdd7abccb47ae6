#pragma once
// How the lists, dialogs, messages, printouts and code generators name the
// elements of a project: variables of every kind, user and system routines
// and processes.
//
// Every text is Windows-1252 and at most 255 characters unless a routine
// states less. "?" stands for an invalid number unless a routine names
// another text. Numbers count from 1.
//
// Process variables: system variables 43..192 are the process variables
// 1..150, whose values each process holds in its run state.

#include <cstdint>
#include <string>

#include "project/model/model.h"
#include "project/code/sys_routine_view.h"

namespace valdoran {

inline constexpr int kFirstPVarSysVar = 43;
inline constexpr int kLastPVarSysVar = 192;

// Class 0 and n in 43..192.
bool IsPVarOperand(int operandClass, int n);

// --- number checks: 1 <= n <= count
bool IsSysVarNrValid(const ProjectModel& m, int n);
bool IsVarNrValid(const ProjectModel& m, int n);
bool IsIOVarNrValid(const ProjectModel& m, int n);
bool IsTextVarNrValid(const ProjectModel& m, int n);
// The same test as IsTextVarNrValid, for the interpreter and the routines.
bool CheckTextVarNr(const ProjectModel& m, int n);

// --- system variables
// The name; invalid: "Fehler: sysvar" + n. While the code export runs,
// process variables are named as GetSysVarPascalName names them.
std::string GetSysVarName(const ProjectModel& m, int n);
// A process variable: "PVar" + ("^" with pointer access) + "[proznr," +
// (n - 42) + "]", cut to 20; any other the name; invalid: "Fehler: sysvar" + n.
std::string GetSysVarPascalName(const ProjectModel& m, int n);
std::string MakePVarName(int p);  // "PVar" + p
// For a process variable not named "PVar" + (n - 42): that default name;
// otherwise empty.
std::string GetPVarAlias(const ProjectModel& m, int n);
// The name, followed by " (" + extra + ")" when the extra text is not empty:
// a process variable's alias, else "Sys-Var, " + the display kind's name
// (+ "," + unit when set).
std::string GetSysVarTitle(const ProjectModel& m, int n);
std::string GetSysVarUnit(const ProjectModel& m, int n);
// name + " {" + ("PVAR" + p + " ") + "Typ:" + kind + (", Einheit:" + unit) +
// (", ReadOnly") + "}" + the access text.
std::string GetSysVarInfo(const ProjectModel& m, int n);
// "Konstante" (mode 2) or "Variable", a blank and GetSysVarInfo.
std::string GetSysVarModeText(const ProjectModel& m, int n);
// Title and access text, then a line end and the description when set.
std::string GetSysVarLongInfo(const ProjectModel& m, int n);

// --- user variables (invalid: "Fehler:avar" + n where named)
std::string GetVariableName(const ProjectModel& m, int n);
// The user name when set, else the name.
std::string GetVariableDisplayName(const ProjectModel& m, int n);
// name + " (" + ("Konst " + start value, or "Var") + "," + kind + ("," +
// unit) + ")".
std::string GetVariableKindText(const ProjectModel& m, int n);
std::string GetVariableInfo(const ProjectModel& m, int n);      // + access text
std::string GetVariableLongInfo(const ProjectModel& m, int n);  // + line end, description
std::string GetVariableUnit(const ProjectModel& m, int n);

// --- IO variables (invalid: "Fehler: iovar" + n where named)
std::string GetIOVariableName(const ProjectModel& m, int n);
std::string GetIOVariableDisplayName(const ProjectModel& m, int n);
// name + " (IO-Var," + IO type + ("," + unit) + ")".
std::string GetIOVariableTitle(const ProjectModel& m, int n);
// name + " (IO-Var," + IO type + ", Karte:" + card + ", Kanal:" + channel +
// ("," + unit) + ")".
std::string GetIOVariableInfo(const ProjectModel& m, int n);
std::string GetIOVariableLongInfo(const ProjectModel& m, int n);
std::string GetIOVariableUnit(const ProjectModel& m, int n);
// The name of IO type t (0 "BoolIn" .. 11 "Param2"); "?" for others.
std::string GetIOVarTypeName(int t);

// --- text variables (invalid: "Fehler: TextVar" + n)
std::string GetTextVarName(const ProjectModel& m, int n);
std::string GetTextVarTitle(const ProjectModel& m, int n);  // name + " (TextVar" + n + ")"
// name + " (" + the text, cut to 30 characters and " .." when longer, + ")".
std::string GetTextVarPreview(const ProjectModel& m, int n);

// The add-in variable's name, through the add-in hooks.
std::string GetAddinVarName(int n);

// Classes 0, 1, 2 and 63: the names above with umlauts and sharp s written
// out, at most 40 characters; other classes the empty text.
std::string GetOperandName(const ProjectModel& m, int operandClass, int n);

// " Read:" + read + " Write:" + write.
std::string GetAccessText(std::int32_t reads, std::int32_t writes);
// The name of a value display kind, through the translation hook.
std::string GetValueTypeName(int kind);

// --- user routines (names at most 20 characters)
std::string GetUprocName(const ProjectModel& m, int n);
std::string GetUfuncName(const ProjectModel& m, int n);
// Entry n of the procedure pool or the function pool.
std::string GetPoolProcName(const TProcFuncTable& pool, int n);
std::string GetPoolFuncName(const TProcFuncTable& pool, int n);
// The name of entry 1..count of a routine table; "?" otherwise.
std::string GetProcFuncName(const TProcFuncTable& table, int n);
// Record n lies in block (n - 1) div 24 + 1 at (n - 1) mod 24 + 1; a block
// above 5 is taken as block 1; n = 0 (or below) gives record 1.
procfunctyp& GetProcTypRecord(int n, TProcFuncTable& table);
const procfunctyp& GetProcTypRecord(int n, const TProcFuncTable& table);
// Parameter count of routine n (1..count); 0 when invalid.
int GetRoutineParamCount(int n, int count, const TProcFuncTable& table);
// The usage count of user routine n (1..count); 0 when invalid.
int GetProcTypWord25(int n, const TProcFuncTable& table);

// --- system routines
std::string GetSysProcedureName(int n);
std::string GetSysFunctionName(int n);
int GetSysRoutineParamCount(TSysRoutineTable table, int n);
// With prefix: "Function " or "Procedure " by the routine's function flag;
// then the name, the parameter list and, for a function, the result type.
// "?" when invalid.
std::string MakeSysProcedureHeader(int n, bool withPrefix);
std::string MakeSysFunctionHeader(int n, bool withPrefix);
// Header, a line end and the help text; the help text alone when both
// together exceed 253 characters.
std::string GetSysProcedureHelp(int n);
std::string GetSysFunctionHelp(int n);

// --- processes
// The name of process n (1..process count of the settings), else "?".
std::string GetProzessName(const ProjectModel& m, int n);

}  // namespace valdoran
