/*
 * Lets the user choose whether a step condition is met by its state or by its change to true, and
 * stores the choice in the logic block. The constructor lays out the two radio buttons and calls
 * SetupWindow to check one of them. On closing, canclose asks the base dialog first and only then
 * writes to the block.
 */
#include "dialogs/process/evaluation_kind_dialog.h"

#include "dialogs/dialog_show.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

TauswertartDlg::TauswertartDlg(TWindowRef owner, TLogikblockRec& block)
    : Tvxdialog(owner), block_(block), evaluation_(block.evaluation) {
    dialogid = 122;
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    labelcount = 0;
    AddDlgRadioButton(2, 2, 0, 40, "Die Bedingung ist erfüllt, wenn sie wahr ist"_cp, p[i]);
    p[i++].hint = "Die Bedingung wird zustandsbezogen ausgewertet.";
    AddDlgRadioButton(2, 5, 1, 40,
                      "Die Bedingung ist erfüllt, wenn eine Änderung falsch->wahr erfolgte"_cp,
                      p[i]);
    p[i++].hint = "Die Bedingung wird aud die positive Flanke bezogen ausgewertet.";
    // Taken before the standard buttons are added: i stands at 3, the next free item, so
    // inputcount is 2.
    inputcount = std::uint16_t(i - 1);
    int count = 2;
    AddDlgStdButtons(50, 10, i, count, p);
    itemcount = std::uint16_t(i - 1 + count);
    SetDlgHeader(50, 14, "Auswertungsart ändern"_cp, p[0]);
    p[0].hint = "Die Auswertungsart der Schrittbedingung ändern"_cp;
    SetupWindow();
}

void TauswertartDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // Everything other than kEvalState shows as the edge, so exactly one of the two buttons is
    // checked.
    SetDlgItemChecked(*this, ekZustand, evaluation_ == kEvalState);
    SetDlgItemChecked(*this, ekFlanke, evaluation_ != kEvalState);
}

bool TauswertartDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Reading the edge button alone decides: unchecked means state.
    evaluation_ = ReadDlgItemChecked(*this, ekFlanke) ? kEvalPositiveEdge : kEvalState;
    block_.evaluation = evaluation_;
    return true;
}

bool ShowEvaluationKindDlg(TWindowRef owner, ProjectModel& model, int process, int step) {
    Prozess& p = model.prozesse[process];
    // Steps count from 1: with four used steps, 1 to 4 open the dialog, while 0 and 5 return false
    // without one. The process number is not checked here and must be valid already.
    if (step < 1 || step > p.UsedSteps()) return false;
    return ShowDialogAndRepaint<TauswertartDlg>(owner, p.Logikblock(step));
}

}  // namespace valdoran
