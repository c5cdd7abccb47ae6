/*
 * Opens the statement and variable dialogs modally and reports whether they closed with OK.
 */
#include "dialogs/dialog_entry_points.h"

#include "dialogs/code/statement_dialog.h"
#include "dialogs/dialog_show.h"
#include "dialogs/variables/variable_dialog.h"
#include "ui/framework/boxes/message_boxes.h"

namespace valdoran {

bool ShowStatementCodeDlg(TWindowRef owner, ProjectModel& model, anweisung& rec,
                          const TCodeDialogServices& services) {
    // Set on the caller's record before the dialog copies it, so the new kind remains even when
    // the user cancels.
    rec.kind = kAnweisungCode;
    CloseModelessBox();  // a box left open would stand over the code
    return ShowDialogAndRepaint<TanweiscodeinputDlg>(owner, model, rec, services);
}

bool ShowVarTypeDlg(TWindowRef owner, const ProjectModel& model, AVAR& rec, int number) {
    TvartypDlg dialog(owner, model, rec, number);
    return dialog.ShowModal() == 1;
}

}  // namespace valdoran
