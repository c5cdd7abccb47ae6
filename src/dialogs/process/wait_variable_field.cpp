/*
 * Fills, selects and reads the combo box through the variable helpers shared with other dialogs,
 * and narrows the result to the three classes listed in the header.
 */
#include "dialogs/process/wait_variable_field.h"

#include "dialogs/names/name_lists.h"
#include "dialogs/variables/variable_dialog.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

void FillWaitVariableChoice(Tvxdialog& d, int id, const ProjectModel& m) {
    FillVariableChoice(m, true, false, d.FindControl(id));
}

void SelectWaitVariable(Tvxdialog& d, int id, const ProjectModel& m, int cls, int number) {
    SelectOperandTitle(m, d.FindControl(id), cls, number);
}

bool ReadWaitVariableField(Tvxdialog& d, int id, ProjectModel& m, int& cls, int& number) {
    std::string text;
    ReadComboTextSel(d, id, text);
    // The typed text is kept because it decides below whether a field without a variable refuses
    // the input or just means none.
    const bool create = text == kNeueVariable;
    const TVariableField field = ReadVariableField(d, m, id);
    cls = 0;
    number = 0;
    if (create && !field.found) return false;
    if (!field.found) return true;
    // Found, but of another class: cls and number stay 0 and the field still counts as read.
    if (field.cls != ncSysVar && field.cls != ncUserVar && field.cls != ncIOVar) return true;
    cls = field.cls;
    number = field.number;
    // A variable made here is now named in the field (a second OK makes no other).
    if (create) SetDlgItemStr(d, id, GetOperandTitle(m, cls, number));
    return true;
}

}  // namespace valdoran
