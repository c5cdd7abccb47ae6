#include "dialogs/process/wait_variable_field.h"

#include "dialogs/names/name_lists.h"
#include "dialogs/variables/variable_dialog.h"
#include "foundation/text/strings.h"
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
    TrimStr(text);
    cls = 0;
    number = 0;
    if (text == kNeueVariable) {
        int created = 0;
        if (!CreateNewVariableQuiet(d.Owner(), m, created)) return false;
        cls = ncUserVar;
        number = created;
        SetDlgItemStr(d, id, GetOperandTitle(m, cls, number));
        return true;
    }
    const TNameHit hit = FindVariableByTitle(m, text);
    if (hit.found && (hit.cls == ncSysVar || hit.cls == ncUserVar || hit.cls == ncIOVar)) {
        cls = hit.cls;
        number = hit.number;
    }
    return true;
}

}  // namespace valdoran
