/*
 * Fills the item table of the framework's standard dialog, shows it, and copies the inputs into
 * the record on OK. Slot 0 holds the title, slots 1 to 5 the labels and slots 6 to 10 the inputs.
 * The same table carries the values in and the results out: texts in caption, the start value and
 * the check marks in stepvalue.
 */
#include "dialogs/variables/process_variable_dialog.h"

#include <cmath>

#include "dialogs/variables/variable_dialog.h"
#include "foundation/dialogs/dialog_items.h"
#include "project/names/element_names.h"
#include "ui/framework/generic/standard_dialog.h"

namespace valdoran {

namespace {

constexpr int kInputs = 5;
constexpr int kLabelColumns = 12;

void Label(TDlgItemArray& items, int i, const char* caption, const char* hint) {
    TDlgItemRec& r = items[std::size_t(i)];
    r.caption = caption;
    r.hint = hint;
    r.cols = kLabelColumns;
}

// Input i lies kInputs slots behind its label: the start value is input 3, with its label in slot
// 3 and its field in slot 8.
TDlgItemRec& Input(TDlgItemArray& items, int i, std::uint16_t kind, int cols) {
    TDlgItemRec& r = items[std::size_t(kInputs + i)];
    r.kind = kind;
    r.cols = std::uint16_t(cols);
    return r;
}

}  // namespace

bool EditProcessVariable(TWindowRef owner, int p, SYSVAR& rec) {
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = "PVar-Parameter eingeben";
    Label(items, 1, "Name", "Name eingeben");
    Label(items, 2, "Einheit", "Einheit eingeben");
    Label(items, 3, "Startwert", "Startwert eingeben");
    Label(items, 4, "", "");
    Label(items, 5, "", "");
    Input(items, 1, dkEdit, 20).caption = rec.name.view();
    Input(items, 2, dkEdit, 10).caption = rec.einheit.view();
    TDlgItemRec& start = Input(items, 3, dkNumberEdit, 22);
    start.stepvalue = rec.further343;
    start.minvalue = TReal6::From(-kVarLimitRange);
    start.maxvalue = TReal6::From(kVarLimitRange);
    TDlgItemRec& access = Input(items, 4, dkCheckBox, 30);
    access.caption = "Anwenderzugang";
    access.stepvalue = TReal6::From(rec.anwenderzugaenglich != 0 ? 1 : 0);
    TDlgItemRec& standard = Input(items, 5, dkCheckBox, 30);
    standard.caption = "Standardname verwenden";
    standard.stepvalue = TReal6::From(0);
    if (!ShowStandardDlg(owner, 307, true, kInputs, items)) return false;
    const auto checked = [&items](int i) {
        // A check mark comes back as a real and is rounded before the test: 1.0 counts as set, 0.0
        // as clear.
        return std::lround(Extended(items[std::size_t(kInputs + i)].stepvalue)) != 0;
    };
    // A set standard-name box overrides the typed name. The box starts clear on each call, so a
    // name given earlier survives unless the box is ticked again.
    rec.name = checked(5) ? MakePVarName(p) : std::string(items[kInputs + 1].caption.view());
    rec.einheit = items[kInputs + 2].caption.view();
    rec.further343 = items[kInputs + 3].stepvalue;
    rec.anwenderzugaenglich = checked(4) ? 1 : 0;
    return true;
}

}  // namespace valdoran
