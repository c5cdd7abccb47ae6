/*
 * Edits a comparison code and its compare value through references that canclose writes after both
 * inputs have passed. The constructor builds the item table and calls SetupWindow, which fills the
 * list and the edit field. ShowVisuConditionDialog binds the dialog to local copies and hands them
 * to the caller after OK.
 */
#include "dialogs/visu/condition_dialog.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "project/names/element_kinds.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

tvisibparamdlg::tvisibparamdlg(TWindowRef owner, std::int16_t& compareValue, std::int16_t& compareCode)
    : Tvxdialog(owner), value_(compareValue), code_(compareCode) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(2, 2, i, 15, "Vergleichsart", p[i]);
    ++i;
    AddDlgLabel(2, 5, i, 15, "Vergleichswert", p[i]);
    ++i;
    labelcount = 2;
    AddDlgDropDownList(20, 2, 1, 10, 8, p[i++]);
    AddDlgEdit(20, 5, 2, 10, "", p[i]);
    p[i++].cols = 10;
    inputcount = 2;
    int buttons = 2;
    AddDlgStdButtons(39, 8, i, buttons, p);
    itemcount = std::uint16_t(i - 1 + buttons);
    SetDlgHeader(39, 12, "Sichtbarkeitsbedingung festlegen", p[0]);
    SetupWindow();
}

void tvisibparamdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The list position is the code minus 2, so the texts must be added in code order. Code 5 sits
    // at position 3, and canclose turns 3 back into 5.
    for (int code = 2; code <= 7; ++code) AddDlgComboString(*this, kVisuCondOperator, GetCompareOpText(code));
    // A code below 2 has no position and selects the first entry.
    SetDlgComboSel(*this, kVisuCondOperator, std::max(0, code_ - 2));
    SetDlgItemLong(*this, kVisuCondValue, value_, 10);
}

bool tvisibparamdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    const int sel = ReadDlgComboSel(*this, kVisuCondOperator);
    if (sel < 0 || sel > 5) return RefuseDlgInput(*this, kVisuCondOperator, "Keine Vergleichsart gewählt"_cp);
    std::int16_t value = value_;
    bool ok = true;
    int errorId = 0;
    // The range is symmetric, so -32768 is refused although it would fit the type.
    ReadDlgIntInRange(*this, kVisuCondValue, value, -32767, 32767, ok, errorId);
    if (!ok) {
        FocusDlgItemError(*this, errorId, true);
        return false;
    }
    code_ = static_cast<std::int16_t>(sel + 2);
    value_ = value;
    return true;
}

bool ShowVisuConditionDialog(TWindowRef owner, std::int16_t& compareValue, std::int16_t& compareCode) {
    std::int16_t v = compareValue, c = compareCode;
    tvisibparamdlg d(owner, v, c);
    if (d.ShowModal() != 1) return false;
    compareValue = v;
    compareCode = c;
    return true;
}

}  // namespace valdoran
