#pragma once
// Texts that name operands in messages and traces (at most 40 characters),
// and the texts of run-time errors.

#include <string>

#include "project/model/model.h"
#include "project/records/operand_ref.h"

namespace valdoran {

// 0, 1, 2 the variable's name (user and IO variables by the name the user
// sees); 63 the text variable's name; 76 "ProcPar " + n; 33 "E" + n; 3..32
// "[Stack:" + frame + " " + n + "]"; any other "[" + class + " " + n + "]".
std::string GetOperandText(const ProjectModel& m, int operandClass, int n);
// 0 the system variable's name; 1, 2 the user name or the name; 63 the text
// variable's title; 64 the add-in variable's name; any other "[" + class +
// " " + n + "]".
std::string GetOperandLongText(const ProjectModel& m, int operandClass, int n);
std::string GetOperandRefLongText(const ProjectModel& m, const TOperandRef& ref);
// The description of a system (0), user (1) or IO (2) variable, at most 80
// characters; empty for others.
std::string GetVariableDescription(const ProjectModel& m, int kind, int n);

// "Fehler " + number + " Prozess " + process + " Schritt " + step, then
// " Aktion " + action (when set) or " Bedingung " + condition, then " :" and
// the error's text, all from m.runError.
std::string GetRunErrorLocationText(const ProjectModel& m);
// Stop code 4 (a variable left its permitted range): the variable's long
// text + " :Zulässiger Bereich verlassen" and the location text; other stop
// codes the location text.
std::string GetRunErrorText(const ProjectModel& m, int stopCode);

}  // namespace valdoran
