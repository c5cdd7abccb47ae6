#pragma once
// The identifier languages of the program: the names of the system
// variables, procedures and functions (0 German, 1 English, 3 the identifier
// dictionary's), and the keyword languages (1 English, 2 German, 3 German
// through the dictionary). A switch of either rewrites every source text of
// the project (ReplaceNameInCode) and reports how many names it replaced.

#include "engine/tables/sys_routine_tables.h"
#include "project/model/model.h"
#include "project/run/system_variables.h"

namespace valdoran {

// Set while a switch of the system names rewrites the project's texts.
extern bool SystemNameTranslationBusy;

// The routine tables and the system variable table built from scratch.
void BuildSystemTables(SysRoutineTables& tables, TSysVarTable& sysvars);
// The built-in entries of the three tables take their German table names
// again; everything else stays.
void RefillSystemTables(SysRoutineTables& tables, TSysVarTable& sysvars);
// Every system variable, built-in procedure and function takes its name in
// the language where that name is not empty.
void ApplySystemNameLanguage(SysRoutineTables& tables, TSysVarTable& sysvars, int language);
// RefillSystemTables, then ApplySystemNameLanguage unless the language is 0.
void ApplyLanguageNames(SysRoutineTables& tables, TSysVarTable& sysvars, int language);

// The name of system variable n (1..195) in a language; may be empty.
std::string SysVarNameIn(int language, int n);

// Rewrites the project's texts from the system names of language a to those
// of b: system variables 1..42, then the built-in procedures, then the
// built-in functions; a name pair counts only when both are not empty and
// differ. Returns the number of replacements. The tables are refilled with
// their German names first; giving them the names of b is the caller's
// step (ApplyLanguageNames).
int SwitchSystemNameLanguage(ProjectModel& model, SysRoutineTables& tables, TSysVarTable& sysvars,
                             int a, int b);

// Rewrites the project's texts from the keywords of language a to those of
// b (entries 1..62, a pair counts only when both are not empty and differ)
// and makes b the current keyword language and the project's Pascal
// identifier language. ok false, and nothing changed, when either table
// cannot be built. Returns the number of replacements.
int SwitchKeywordLanguage(ProjectModel& model, int a, int b, bool& ok);

}  // namespace valdoran
