/*
 * Builds the dialog records in code, shows the caller's two strings in the edits and writes
 * through the stored references only when both entries are usable. The constructor does the whole
 * set-up, so ShowModal is all that remains.
 */
#include "ui/framework/generic/rename_dialog.h"

#include "foundation/text/short_string.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

tnamereplacedlg::tnamereplacedlg(TWindowRef owner, std::string& oldName, std::string& newName)
    : Tvxdialog(owner), oldname(oldName), newname(newName) {
    dialogid = 132;
    GetDlgMetricsScaled();
    BuildRenameDlgItems();
    SetupWindow();
}

void tnamereplacedlg::BuildRenameDlgItems() {
    TDlgItemArray& p = *par;
    AddDlgLabel(1, 1, 0, 15, "bisheriger Name", p[1]);
    AddDlgLabel(1, 3, 1, 15, "neuer Name", p[2]);
    AddDlgEmptyEdit(19, 1, 0, 20, p[3]);
    AddDlgEmptyEdit(19, 3, 1, 20, p[4]);
    // Labels take records 1 and 2 and edits 3 and 4, so the button row starts at record 5.
    int count = 6;
    AddDlgStdButtons(45, 6, 5, count, p);
    labelcount = 2;
    inputcount = 2;
    itemcount = std::uint16_t(count);
    SetDlgHeader(45, 12, "Name im Code ersetzen", p[0]);
}

void tnamereplacedlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, 300, ClipText(oldname, 40), 40);
    SetDlgItemStrMax(*this, 301, ClipText(newname, 40), 40);
}

bool tnamereplacedlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Both entries go into locals first, so one empty edit leaves both of the caller's strings
    // unchanged.
    const std::string oldName = ReadDlgItemStr(*this, 300, 40);
    const std::string newName = ReadDlgItemStr(*this, 301, 40);
    if (oldName.empty() || newName.empty()) return false;
    oldname = oldName;
    newname = newName;
    return true;
}

bool AskRenameName(TWindowRef owner, std::string& oldName, std::string& newName) {
    tnamereplacedlg dialog(owner, oldName, newName);
    return dialog.ShowModal() == kIdOk;
}

}  // namespace valdoran
