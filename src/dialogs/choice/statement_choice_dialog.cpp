/*
 * Lets the user pick a statement from a drop-down list and returns its number. SetupWindow adds
 * the entries in the order of the statement name index and preselects the current one; canclose
 * maps the selected position back through that index. Both need the index to stay unchanged while
 * the dialog is open.
 */
#include "dialogs/choice/statement_choice_dialog.h"

#include <algorithm>

#include "dialogs/dialog_show.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

// The highest valid position; the loop in SetupWindow includes it, so a count of 3 gives four
// entries, 0 .. 3.
int StatementCount(const ProjectModel& m) {
    return std::min<int>(m.anweisungen->count, kMaxAnweisungIndex);
}

int NumberAt(const ProjectModel& m, int position) {
    return m.nameIndexes.anweisungen.entries[std::size_t(position)];
}

}  // namespace

std::string StatementChoiceEntry(const ProjectModel& model, int number) {
    return LongToStrWidth(number, 2) + ": " + GetAnweisungName(*model.anweisungen, number);
}

Tanweisungwahldlg::Tanweisungwahldlg(TWindowRef owner, const ProjectModel& model, int& statement)
    : Tvxdialog(owner), model_(model), statement_(statement) {
    dialogid = 124;
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 2, 0, 12, "Anweisung", p[i++]);
    labelcount = 1;
    AddDlgDropDownList(14, 2, 0, 40, 20, p[i]);
    p[i++].hint = "Die Anweisung ändern"_cp;
    inputcount = 1;
    int count = 2;
    AddDlgStdButtons(57, 6, i, count, p);
    // i is 3 here, the index of the first standard button, so i - 1 counts the label and the list.
    itemcount = std::uint16_t(i - 1 + count);
    SetDlgHeader(57, 10, "Anweisung wählen"_cp, p[0]);
    p[0].hint = "Die Anweisung ändern"_cp;
    SetupWindow();
}

void Tanweisungwahldlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    int selected = 0;
    for (int k = 0; k <= StatementCount(model_); ++k) {
        AddDlgComboString(*this, kStatementChoiceItem, StatementChoiceEntry(model_, NumberAt(model_, k)));
        // Testing for 0 keeps the first match after position 0. A statement that is not found
        // leaves the first entry selected.
        if (NumberAt(model_, k) == statement_ && selected == 0) selected = k;
    }
    SetDlgComboSel(*this, kStatementChoiceItem, selected);
}

bool Tanweisungwahldlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    const int sel = ReadDlgComboSel(*this, kStatementChoiceItem);
    // Refuses to close without a valid selection; the caller's number is written only after this.
    if (sel < 0 || sel > StatementCount(model_)) return false;
    statement_ = NumberAt(model_, sel);
    return true;
}

bool AskStatementChoice(TWindowRef owner, const ProjectModel& model, int& statement) {
    return ShowDialogAndRepaint<Tanweisungwahldlg>(owner, model, statement);
}

}  // namespace valdoran
