#pragma once
// Small edits of the project that the editors and dialogs make: renaming a
// user variable (with the source texts when the user wants it), the list of
// routine parameters named like global identifiers, and an empty data set
// added to a group, a storage process edited in its dialog and a command
// sent to the slave by SMS. Each marks the part of the project it changed.
//
// Hook (EditSpeicherprozessDlgHook): the storage-process dialog; without
// one the editing says that the dialog is missing and changes nothing.

#include <functional>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

// Renames user variable n to the trimmed new name when the name check lets
// it (else the new name becomes the old one again); asks whether the
// source texts are to follow and renames there on yes. changed := renamed.
void RenameVariable(ProjectModel& model, int n, std::string& newName, bool& changed);

// Every parameter of a user procedure, then of a user function, whose name
// is a global identifier: one line each (ended by CR LF); count := lines.
void CheckParamNameClash(const ProjectModel& model, int& count, std::string& list);

// number + 1, and that data set of the group (1 or 2) cleared.
void AddEmptyDatensatz(ProjectModel& model, int group, int& number);

// The storage-process dialog on a record (isNew for a new one); true on OK.
using TEditSpeicherprozessDlg =
    std::function<bool(bool isNew, TWindowRef owner, TSpeicherprozRec& rec)>;
extern TEditSpeicherprozessDlg EditSpeicherprozessDlgHook;

// The dialog on the record; on OK the storage processes are marked changed
// and the storage-process variable list is to be rebuilt.
void EditSpeicherprozess(ProjectModel& model, bool isNew, TWindowRef owner, TSpeicherprozRec& rec,
                         bool& ok);

// The text word of a slave command code (20 "MO", 21 "SET", 22 "STATUS",
// 23 "GET", 49 "PROGEXIT", 51 "PRJSTART", 52 "PRJENDE", 53 "PRJABBRUCH"),
// "??" for another code.
std::string GetSlaveTextCommandWord(int code);

// Asks the question (empty: "Befehl per SMS senden?") and on yes sends the
// command's word, a blank and the argument (when there is one) by SMS to
// the slave's phone; "Fehler beim Senden der SMS!" when it cannot be sent.
// True when the SMS went out, or is on its way on the line's worker (a
// failure then shows when the exchange has ended).
bool SendSmsCommand(std::string question, int code, const std::string& argument);

}  // namespace valdoran
