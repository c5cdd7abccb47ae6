#pragma once
// The names of the project's elements in the combo and list boxes of the
// dialogs: the display titles of variables, routines, colours and figure
// kinds, the lookup of a typed or chosen text back to the element's class
// and number, and the selection of a given element's entry.
//
// Element classes here: 0 system variable, 1 user variable, 2 IO variable,
// 33 parent element, 63 text variable, 9 keyword, 74 system procedure,
// 75 system function, 78 user procedure, 79 user function. Numbers count
// from 1; 0 is no element.

#include <string>
#include <string_view>

#include "project/model/model.h"

class QWidget;

namespace valdoran {

enum TNameClass : int {
    ncSysVar = 0,
    ncUserVar = 1,
    ncIOVar = 2,
    ncKeyword = 9,
    ncParent = 33,
    ncTextVar = 63,
    ncSysProc = 74,
    ncSysFunc = 75,
    ncUserProc = 78,
    ncUserFunc = 79,
};

// The entry that stands for no element.
inline constexpr std::string_view kEmptyTitle = " ---";

struct TNameHit {
    int cls = 0;
    int number = 0;
    bool found = false;
};

// --- texts
// "Parent E" and the number, at most 20 characters.
std::string ParentElementName(int number);
// The title of the element, or " ---" for number 0 and unknown classes.
std::string GetOperandTitle(const ProjectModel& m, int cls, int number);
// True when the name designates the title: equal, equal in upper case, or
// the title's start in upper case followed by a character that is neither
// letter nor digit (both cut to 80 characters first).
bool NameMatchesTitle(std::string_view name, std::string_view title);

// --- lookups (within a kind the last match wins; the next kind is tried
// only when nothing was found)
// System, user, IO and text variables, then the parent element names.
TNameHit FindVariableByTitle(const ProjectModel& m, std::string_view text);
// Keywords of the tokens 18..42, system procedures, system functions, user
// functions, user procedures.
TNameHit FindRoutineByName(const ProjectModel& m, std::string_view text);
// The parameter count of the named routine; 0 for a keyword or no match.
int GetRoutineParamCount(const ProjectModel& m, std::string_view name);

// --- filling controls (combo or list boxes)
// mode: system variables 2 all, 1 those the user may write or the system
// sets, 0 those the user may write; user variables 0 without constants.
// all: also what is not released to the user.
void AddSysVarTitles(const ProjectModel& m, int mode, bool all, QWidget* control);
void AddUserVarTitles(const ProjectModel& m, int mode, bool all, QWidget* control);
void AddIOVarTitles(const ProjectModel& m, bool all, QWidget* control);
void AddTextVarTitles(const ProjectModel& m, QWidget* control);
void AddVariableTitles(const ProjectModel& m, int mode, bool all, bool withTextVars,
                       QWidget* control);
// " ---" first, then every variable of mode 2.
void FillVariableChoice(const ProjectModel& m, bool all, bool withTextVars, QWidget* control);
// name + " (Funktion)" / " (Prozedur)", cut to 30 and then to the width.
std::string UserRoutineTitle(std::string_view name, bool isFunction, int width);
void AddUfuncTitles(const ProjectModel& m, QWidget* control, int width);
void AddUprocTitles(const ProjectModel& m, QWidget* control, int width);
void AddUserRoutineTitles(const ProjectModel& m, QWidget* control, int width);
// The 18 colour names 0..17 and the three figure kinds; then the index
// selected when it is one of them.
void AddColourNames(QWidget* control, int selected);
void AddFigureKindNames(QWidget* control, int selected);
// Selects the entry equal to the element's title; no such entry leaves the
// selection alone.
void SelectOperandTitle(const ProjectModel& m, QWidget* control, int cls, int number);

}  // namespace valdoran
