#pragma once
// The editing tools beside the code of the statement, condition and
// routine dialogs: insert a variable's name, insert a routine call with its
// argument places, and fill those places one by one.
//
// The edit is a single-line edit or a memo; positions count the characters
// of the control's text.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

class QWidget;

namespace valdoran {

// The definition of the routine of that class (74, 75, 78, 79) and number.
using TShowDefinition = std::function<void(int cls, int number)>;
// The system-elements window of that kind (50 statements, 51 routines) at
// x, y; the window the hook made, shown again on later calls.
using TShowSystemElements = std::function<void(int x, int y, int kind)>;

struct TCodeDialogServices {
    TShowDefinition showDefinition;
    TShowSystemElements showSystemElements;
};

// The argument places of the call inserted last that are still to fill.
struct TRoutineArgs {
    int pending = 0;
};

// The text cut before its first blank.
std::string FirstWord(std::string_view text);

// Inserts the name at the caret ("NEUE VARIABLE" first creates a variable
// and takes its name; nothing happens when that fails) and moves the caret
// past it and, while argument places are pending, past the "," or the ");"
// behind the place.
void InsertOperandName(TWindowRef owner, ProjectModel& m, QWidget* edit, TRoutineArgs& args,
                       std::string_view name);
// Inserts name + "(" + (n - 1) x "," + ");" for a routine of n parameters;
// the caret goes right behind the "(" and n places are pending.
void InsertRoutineCall(const ProjectModel& m, QWidget* edit, TRoutineArgs& args,
                       std::string_view name);
// The memo's lines end in "\n"; the records keep "\r\n".
std::string MemoToRecord(std::string_view memo);
std::string RecordToMemo(std::string_view text);

// The compiler's message in the information window "Fehlerinfo" (60
// columns, the lines given).
void ShowCompileInfo(TWindowRef owner, int lines, std::string_view text);

// The variable choice tree "Variable in Code einfügen"; the chosen
// variable's name goes to InsertOperandName.
void InsertChosenVariable(TWindowRef owner, ProjectModel& m, QWidget* edit, TRoutineArgs& args);

class Tvxdialog;

// The tools of a code dialog bound to its buttons and its routine combo
// (filled with the user routines); an id of 0 has no button.
struct TCodeToolIds {
    int code = 0;
    int insertVariable = 0;
    int newVariable = 0;
    int insertCall = 0;
    int definition = 0;
    int routines = 0;
    int systemElements = 0;
    int systemElementsKind = 50;
};
// The code memo's popup "MEMOPOPUP2": "Definition" (236) and "Benutzung"
// (359), a separator and the standard memo entries, each handled by the
// memo itself; a popup it had is freed first. Without the memo the
// information "Edfeld=nil" and nothing else.
inline constexpr int kCodePopupDefinition = 236;
inline constexpr int kCodePopupBenutzung = 359;
void AttachCodePopup(QWidget* memo);

void BindCodeTools(Tvxdialog& dialog, ProjectModel& m, const TCodeToolIds& ids,
                   const TCodeDialogServices& services, TRoutineArgs& args);

}  // namespace valdoran
