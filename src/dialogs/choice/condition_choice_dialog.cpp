/*
 * Lets the user pick a condition from a drop-down list and returns its number. List positions and
 * condition numbers differ: SetupWindow fills the list by walking the project's name index, and
 * canclose turns the selected position back into a number through the same index. The index must
 * therefore not change while the dialog is open.
 */
#include "dialogs/choice/condition_choice_dialog.h"

#include <algorithm>

#include "dialogs/dialog_show.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

// This is the highest position, not the number of entries: a count of 5 gives positions 0 .. 5,
// six entries. The limit keeps the position below kBedingungSlots.
int ConditionCount(const ProjectModel& m) {
    return std::min<int>(m.bedingungen->count, kBedingungSlots - 1);
}

int NumberAt(const ProjectModel& m, int position) {
    return m.nameIndexes.bedingungen.entries[std::size_t(position)];
}

}  // namespace

std::string ConditionChoiceEntry(const ProjectModel& model, int number) {
    return ClipText(std::to_string(number) + ": " + GetBedingungName(*model.bedingungen, number),
                    80);
}

Tbedingungwahldlg::Tbedingungwahldlg(TWindowRef owner, const ProjectModel& model, int& condition)
    : Tvxdialog(owner), model_(model), condition_(condition) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    AddDlgLabel(1, 2, 0, 40, "Bedingung:", p[1]);
    labelcount = 1;
    AddDlgDropDownList(22, 1, 0, 40, 10, p[2]);
    inputcount = 1;
    int count = 2;
    AddDlgStdButtons(68, 5, 3, count, p);
    itemcount = std::uint16_t(2 + count);
    SetDlgHeader(68, 8, "Bedingung wählen"_cp, p[0]);
    SetupWindow();
}

void Tbedingungwahldlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The id comes after the buttons exist, so there is no help button.
    SetDialogId(407);
    DialogState.helpButtonRequested = false;
    SetTranslatedCaption(*this, "Bedingung wählen"_cp);
    // With index entries 0, 3, 1 and condition 1, position 2 is preselected. A number that is not
    // in the index leaves the selection at the first entry.
    int selected = 0;
    for (int k = 0; k <= ConditionCount(model_); ++k) {
        AddDlgComboString(*this, kConditionChoiceItem, ConditionChoiceEntry(model_, NumberAt(model_, k)));
        if (NumberAt(model_, k) == condition_ && selected == 0) selected = k;
    }
    SetDlgComboSel(*this, kConditionChoiceItem, selected);
}

bool Tbedingungwahldlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    const int sel = ReadDlgComboSel(*this, kConditionChoiceItem);
    // No selection or a position outside the list keeps the dialog open and the condition
    // unchanged.
    if (sel < 0 || sel > ConditionCount(model_)) return false;
    condition_ = NumberAt(model_, sel);
    return true;
}

bool AskConditionChoice(TWindowRef owner, const ProjectModel& model, int& condition) {
    return ShowDialogAndRepaint<Tbedingungwahldlg>(owner, model, condition);
}

}  // namespace valdoran
