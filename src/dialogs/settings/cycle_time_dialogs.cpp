/*
 * Builds and runs the cycle time dialogs that stand alone. The reduced dialog lays out its own
 * fields, fills them from the project settings and leaves reading them back to ReadCycleTimes. The
 * other entry point opens a ready-made settings page.
 */
#include "dialogs/settings/cycle_time_dialogs.h"

#include "dialogs/dialog_show.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kWidth = 55;
constexpr int kUserCycleDialogId = 388;

struct TRow {
    const char* label;
    const char* hint;
};

const TRow kRows[] = {
    {"Basis-Taktzeit (ms):",
     "Liefert die Basis für alle Taktzeiten. Ist die erweiterte Zeitauflösung nicht verfügbar, "
     "so muss Taktzeit größer als die vom System gelieferte Timeraktualisierungszeit sein."},
    {"Monitor-Taktzeit(ms):",
     "Taktzeit für das Neuzeichnen der Wertliste und der Funktionsgrafik. Die Monitor-Taktzeit "
     "wird auf ein Vielfaches der Basis-Taktzeit gerundet."},
    {"Visualisierungs-Taktzeit(ms):",
     "Taktzeit für das Neuzeichnen des Visualisierungsbilds. Die Visualisierungs-Taktzeit wird "
     "auf ein Vielfaches der Basis-Taktzeit gerundet."},
};

}  // namespace

Tuserprojekttaktdlg::Tuserprojekttaktdlg(TWindowRef owner, TProjektParamRec& rec,
                                         std::uint8_t& extendedResolution)
    : TProjektParamPage(owner, rec), extendedResolution_(extendedResolution) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    for (int k = 0; k < 3; ++k) {
        AddDlgLabel(1, 1 + 2 * k, k, 25, Cp1252(kRows[k].label), p[i]);
        p[i++].hint = Cp1252(kRows[k].hint);
    }
    // This line is the fourth label and has no input beside it. It comes after the three rows, so
    // their labels stay at p[1] to p[3], where the inputs fetch their hints, and the first input
    // stands at p[5].
    AddDlgLabel(1, 7, 3, 50, Cp1252(kSystemTimerText), p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgNumberEdit(27, 1, 0, 10, "", p[i]);
    p[i++].hint = p[1].hint;
    AddDlgSpinEdit(27, 3, 1, 10, 10, 10000, "", p[i]);
    p[i++].hint = p[2].hint;
    AddDlgSpinEdit(27, 5, 2, 10, 10, 10000, "", p[i]);
    p[i++].hint = p[3].hint;
    AddDlgCheckBox(2, 9, 3, 35, "Asynchrone Visualisierung", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    FinishItems(kWidth, 11, i, "Projekttaktzeiten", "Wahl der Taktzeiten zur Projektausführung.");
    // Set after the button line: the dialog shows no help button.
    dialogid = kUserCycleDialogId;
    SetupWindow();
}

void Tuserprojekttaktdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetEditRealValue(*this, ptBasistakt, rec_.basistaktMs.ToExtended(), kTimeFormat, 10, 0.001L, 65535.0L);
    SetDlgSpinValue(*this, ptMonitortakt, rec_.monitorTaktzeitMs, 10, 100, 65535);
    SetDlgSpinValue(*this, ptVisutakt, rec_.visuTaktzeitMs, 10, 20, 65535);
    // Any value other than 0 counts as switched on.
    SetDlgItemChecked(*this, ptAsynchron, rec_.asynchroneVisu != 0);
}

bool Tuserprojekttaktdlg::ReadInto(TProjektParamRec& t) {
    // The extended-resolution flag is not offered here: it keeps its value.
    (void)extendedResolution_;
    // The result goes into the record passed in, not into rec_; false means that the fields were
    // not accepted.
    return ReadCycleTimes(*this, t);
}

bool ShowProjectCycleDlg(TWindowRef owner, TProjektParamRec& rec) {
    return ShowDialogAndRepaint<Tprojekttaktdlg1>(owner, rec);
}

bool ShowUserCycleDlg(TWindowRef owner, TProjektParamRec& rec, std::uint8_t& extendedResolution) {
    bool ok = false;
    {
        Tuserprojekttaktdlg dialog(owner, rec, extendedResolution);
        // Only the result 1 counts as OK. Unlike ShowProjectCycleDlg, this function does not
        // repaint the owner.
        ok = dialog.ShowModal() == 1;
    }
    return ok;
}

}  // namespace valdoran
