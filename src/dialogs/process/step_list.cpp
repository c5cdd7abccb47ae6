/*
 * Builds combo box entries from the steps of a process.
 */
#include "dialogs/process/step_list.h"

#include "foundation/text/short_string.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

std::string StepListEntry(const Prozess& p, int k) {
    const std::string name = p.Schritt(k).name.str();
    if (!name.empty()) return ClipText(name, 40);
    return "Schritt " + std::to_string(k);
}

void FillStepList(Tvxdialog& d, int id, const Prozess& p, bool withOhne) {
    if (withOhne) AddDlgComboString(d, id, "ohne");
    // Added in step order: with "ohne" in front step 3 is the fourth entry added, without it the
    // third.
    for (int k = 1; k <= p.UsedSteps(); ++k) AddDlgComboString(d, id, StepListEntry(p, k));
}

}  // namespace valdoran
