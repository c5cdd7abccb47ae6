#include "dialogs/variables/process_variable_dialog.h"

#include "dialogs/variables/variable_dialog.h"
#include "project/names/element_names.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

TPVarDlg::TPVarDlg(TWindowRef owner, int p, SYSVAR& rec) : Tvxdialog(owner), p_(p), rec_(rec) {
    SetDialogId(307);
    GetDlgMetricsScaled();
    TDlgItemArray& items = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 12, "Name", items[i]);
    items[i++].hint = "Name eingeben";
    AddDlgLabel(1, 3, 1, 12, "Einheit", items[i]);
    items[i++].hint = "Einheit eingeben";
    AddDlgLabel(1, 5, 2, 12, "Startwert", items[i]);
    items[i++].hint = "Startwert eingeben";
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(14, 1, 0, 22, items[i++]);
    AddDlgEmptyEdit(14, 3, 1, 12, items[i++]);
    AddDlgEmptyEdit(14, 5, 2, 22, items[i++]);
    AddDlgCheckBox(1, 7, 3, 30, "Anwenderzugang", items[i++]);
    AddDlgCheckBox(1, 9, 4, 30, "Standardname verwenden", items[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(40, 12, i, count, items);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(40, 15, "PVar-Parameter eingeben", items[0]);
    SetupWindow();
}

void TPVarDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, pvName, rec_.name.str(), 20);
    SetDlgItemStrMax(*this, pvEinheit, rec_.einheit.str(), 10);
    SetEditRealValueDefault(*this, pvStartwert, rec_.further343, 22, -kVarLimitRange,
                            kVarLimitRange);
    SetDlgItemChecked(*this, pvAnwenderzugang, rec_.anwenderzugaenglich != 0);
    SetDlgItemChecked(*this, pvStandardname, false);
}

bool TPVarDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    SYSVAR v = rec_;
    bool ok = true;
    int errorId = 0;
    TReal6 start = v.further343;
    ReadDlgRealInRange(*this, pvStartwert, start, TReal6::From(-kVarLimitRange),
                       TReal6::From(kVarLimitRange), ok, errorId);
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    v.name = ReadDlgItemChecked(*this, pvStandardname) ? MakePVarName(p_)
                                                       : ReadDlgItemStr(*this, pvName, 20);
    v.einheit = ReadDlgItemStr(*this, pvEinheit, 10);
    v.further343 = start;
    v.anwenderzugaenglich = ReadDlgItemChecked(*this, pvAnwenderzugang) ? 1 : 0;
    rec_ = v;
    return true;
}

bool EditProcessVariable(TWindowRef owner, int p, SYSVAR& rec) {
    TPVarDlg dialog(owner, p, rec);
    return dialog.ShowModal() == kIdOk;
}

}  // namespace valdoran
