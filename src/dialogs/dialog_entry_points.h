#pragma once
// Show routines of element dialogs that the element commands open beside
// the ones their dialogs' own headers give: each shows its dialog modally,
// frees it and repaints the window it was opened from.

#include "dialogs/code/code_tools.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

// The statement's code dialog: the statement becomes a code statement, a
// modeless box still open is closed first. True on OK.
bool ShowStatementCodeDlg(TWindowRef owner, ProjectModel& model, anweisung& rec,
                          const TCodeDialogServices& services);

// The variable dialog on user variable number's record (number: its place,
// count + 1 for a new one). True on OK.
bool ShowVarTypeDlg(TWindowRef owner, const ProjectModel& model, AVAR& rec, int number);

}  // namespace valdoran
