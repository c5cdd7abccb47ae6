/*
 * Edits one process's settings, either as a dialog of its own or as a page of the notebook. The
 * constructor builds labels and inputs in matching order and calls SetupWindow to fill them from
 * the process. On closing, canclose reads the fields into a copy, sends the focus to a faulty
 * field, and replaces the process only if all of them were valid.
 */
#include "dialogs/process/process_settings_dialog.h"

#include <memory>

#include "dialogs/process/step_list.h"
#include "foundation/text/cp1252.h"
#include "dialogs/dialog_show.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr int kWidth = 68;
// Cycle time limits in milliseconds, used both when the field is filled and when it is read, so
// the two must stay the same.
constexpr Extended kTaktMin = 0.1L;
constexpr Extended kTaktMax = 65535.0L;

struct TRow {
    const char* label;
    const char* hint;
};

const TRow kRows[] = {
    {"Prozessname", "Den Namen des Prozesses ändern"},
    {"Taktzeit (ms)",
     "Die Taktzeit des Prozesses ändern. Die Taktzeit wird auf ein Vielfaches der "
     "Projekt-Basis-Taktzeit gerundet."},
    {"Entzerrungsoffset",
     "Dient zur gleichmäßigen Verteilung der Aktionen auf die Prozesstakte."},
    {"Beenden-Schritt",
     "Wird die Option Beenden gewählt, so wird die Projektausführung beim Beenden-Schritt "
     "fortgesetzt. Der Beenden-Schritt darf keine Endlos-Schleife enthalten, sondern muß zum "
     "Projektende führen."},
    {"Abbruch-Schritt",
     "Wird die Option Abbrechen gewählt, so wird der Abbruch-Schritt ausgeführt und dann das "
     "Projekt beendet."},
};

// A step list's selection: the index (0 "ohne", k step k) and the number
// byte of that step (0 for none); false when nothing valid is selected.
bool ReadStepChoice(Tvxdialog& d, int id, const Prozess& p, std::int16_t& index,
                    std::uint8_t& number) {
    const int sel = ReadDlgComboSel(d, id);
    // Entry 0 is "ohne", so the upper bound is inclusive: with five used steps, 0 to 5 are valid.
    if (sel < 0 || sel > p.UsedSteps()) return false;
    index = std::int16_t(sel);
    number = sel == 0 ? 0 : p.Schritt(sel).stepNr;
    return true;
}

}  // namespace

Tprozessdatendlg::Tprozessdatendlg(TWindowRef owner, Prozess& rec) : Tvxdialog(owner), rec_(rec) {
    SetDialogId(kProzessdatenDialogId);
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    for (int k = 0; k < 5; ++k) {
        AddDlgLabel(1, 1 + 2 * k, k, 20, Cp1252(kRows[k].label), p[i]);
        p[i++].hint = Cp1252(kRows[k].hint);
    }
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(22, 1, 0, 40, p[i++]);
    AddDlgEmptyEdit(22, 3, 1, 10, p[i++]);
    AddDlgEmptyEdit(22, 5, 2, 10, p[i++]);
    AddDlgDropDownList(22, 7, 3, 10, 8, p[i++]);
    AddDlgDropDownList(22, 9, 4, 10, 8, p[i++]);
    // Labels are items 1 to 5 and inputs 6 to 10, so item 6 takes the hint of item 1. This holds
    // only while both groups keep the same order.
    for (int k = 0; k < 5; ++k) p[labelcount + 1 + k].hint = p[1 + k].hint;
    inputcount = std::uint16_t(i - 1 - labelcount);
    if (!hosted) {
        int count = 2;
        AddDlgStdButtons(kWidth, 12, i, count, p);
        itemcount = std::uint16_t(i - 1 + count);
    } else {
        // A page of the notebook: the notebook has the buttons.
        DialogState.helpButtonRequested = false;
        // A hosted page ends with its inputs, 10 items in all; the standalone dialog adds the
        // button count to that.
        itemcount = std::uint16_t(i - 1);
    }
    SetDlgHeader(kWidth, 15, "Prozessdaten", p[0]);
    SetupWindow();
}

void Tprozessdatendlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    const Prozess& p = rec_;
    SetDlgItemStrMax(*this, pdName, p.name.str(), 40);
    SetEditRealValueDefault(*this, pdTaktzeit, p.cycleTime.ToExtended(), 10, kTaktMin, kTaktMax);
    SetEditLongValue(*this, pdEntzerrung, p.deskewOffset, 10, 0, 40);
    // With the "ohne" entry in front, entry k is step k, so the stored step index selects its
    // entry directly and 0 selects "ohne".
    FillStepList(*this, pdBeendenSchritt, p, true);
    FillStepList(*this, pdAbbruchSchritt, p, true);
    SetDlgComboSel(*this, pdBeendenSchritt, p.endStep);
    SetDlgComboSel(*this, pdAbbruchSchritt, p.abortStep);
}

// Reads every field even after one has failed, then decides once at the end. The notebook calls
// this too, so a true result means that the process has been written.
bool Tprozessdatendlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    auto copy = std::make_unique<Prozess>(rec_);
    Prozess& p = *copy;
    bool ok = true;
    int errorId = 0;
    p.name = ReadDlgItemStr(*this, pdName, 40);
    // Each reader sets its own flag; any failure fails the dialog.
    bool taktOk = true;
    bool offsetOk = true;
    TReal6 takt = p.cycleTime;
    ReadDlgRealInRange(*this, pdTaktzeit, takt, TReal6::From(kTaktMin), TReal6::From(kTaktMax),
                       taktOk, errorId);
    p.cycleTime = takt;
    std::int16_t offset = p.deskewOffset;
    ReadDlgIntInRange(*this, pdEntzerrung, offset, 0, 40, offsetOk, errorId);
    p.deskewOffset = offset;
    ok = taktOk && offsetOk;
    std::int16_t index = 0;
    std::uint8_t number = 0;
    // Two values are kept for the chosen step: its position in the list and the stepNr held by
    // that step. They must be set together; choosing "ohne" sets both to 0.
    if (ReadStepChoice(*this, pdBeendenSchritt, rec_, index, number)) {
        p.endStep = index;
        p.endStepNr = number;
    } else {
        ok = false;
        if (errorId == 0) errorId = pdBeendenSchritt;
    }
    if (ReadStepChoice(*this, pdAbbruchSchritt, rec_, index, number)) {
        p.abortStep = index;
        p.abortStepNr = number;
    } else {
        ok = false;
        // An error found earlier keeps the focus; this field gets it only if nothing before it
        // failed.
        if (errorId == 0) errorId = pdAbbruchSchritt;
    }
    if (errorId != 0) FocusInputError(errorId, true);
    if (!ok) return false;
    // The only write to the process; every failure returns before it and leaves the old settings
    // whole.
    rec_ = p;
    return true;
}

bool ShowProcessSettingsDlg(TWindowRef owner, Prozess& rec) {
    return ShowDialogAndRepaint<Tprozessdatendlg>(owner, rec);
}

}  // namespace valdoran
