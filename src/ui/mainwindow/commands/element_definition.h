#pragma once
// The definition, description and information of an element of a list: by
// the list's view type and the element's number (and, for an element of a
// visualisation or control panel, its data set and group) the code in
// Pascal form, a routine's signature and help text, a condition's source,
// a text variable's text, a variable's where-used, or the description box
// with its editor.

#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

class QWidget;

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;
struct TSysRoutineRec;

// Elements of the view type: 5 statements, 6 conditions, 10/11 system
// procedures/functions, 12 system variables, 13 variables, 14 IO
// variables, 15 text variables, 16/17 procedures/functions, 59/60 program
// and project add-ins, 62 the 150 process variables; 0 for the others.
int GetViewElementCount(const ProjectModel& m, int view);
bool IsValidViewElement(const ProjectModel& m, int view, int n);

struct TElementTitle {
    std::string title;  // empty: the view has no description
    std::string description;
};
TElementTitle GetElementTitleAndDescription(const ProjectModel& m, int view, int n);
std::string GetElementDetailText(const ProjectModel& m, int view, int n);
// The control's hint: the detail text, or view type + ";" + number when the
// element has none.
void SetElementHint(QWidget* control, const ProjectModel& m, int view, int n);

// True when statement n's whole code is one call of a user procedure
// (view 16) or function (17); the routine's view and number.
bool IsStatementRoutineCall(const ProjectModel& m, int n, int& view, int& routine);

// The element's definition or information (see the dispatch in the source).
void ShowElementDefinition(ValdoranProgram& program, TACW& window, int view, int n, int set = 0,
                           int group = 0);
// The look-up of the identifier under an editor's caret.
void ShowElementInfo(ValdoranProgram& program, TACW& window, int view, int n, int set = 0,
                     int group = 0);
// The window's selected element (command 236, the right mouse button).
void ShowSelectedDefinition(ValdoranProgram& program, TACW& window);

// The Pascal text of a statement or user routine in "Definition der " +
// title; any other view the note "Definition nicht verfügbar ...".
void ShowCodeDefinition(ProjectModel& m, TACW* window, int view, int n, int set = 0,
                        int group = 0);
void ShowConditionDefinition(const ProjectModel& m, int n);
void ShowTextVarInfo(const ProjectModel& m, int n);
// Storage process n's details in a text window "Speicherprozessinfo".
void ShowSpeicherprozessInfo(const ProjectModel& m, int n);
// The header lines, one line per storage process (its maximum record count
// recomputed) and the total size, as shown by "&Info" (853).
std::string SpeicherprozessSummaryText(ProjectModel& m);
void ShowSpeicherprozessSummary(TACW& window, ProjectModel& m);
// "Beschreibung " + title + " " + name: signature, "Beschreibung:", help.
void ShowSysRoutineDescription(TWindowRef owner, std::string_view title, const TSysRoutineRec& routine);
std::string SysRoutineDescriptionText(const TSysRoutineRec& routine);
// The description box; with change allowed its "Ändern" (and an empty
// description of a code or variable element) opens the editor.
void ShowElementDescription(ValdoranProgram& program, TACW& window, int n, int view,
                            bool changeAllowed);

// Process n becomes the current one.
void SelectCurrentProcess(ProjectModel& m, int n);

// 236 "Definition" and 246 "Beschreibung" of the list windows, around the
// handlers registered before.
void RegisterElementDefinitionCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
