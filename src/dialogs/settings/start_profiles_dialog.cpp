/*
 * Builds, fills and reads back a dialog with one profile list per memory. The stored byte, the
 * list index and the profile number are one and the same value: index 0 is the "Kein Profil" entry
 * and index n is profile n, so nothing is translated on the way in or out. The constructor lays
 * out the items and then fills the lists itself. The settings record is written in canclose alone,
 * after the last list has passed its check.
 */
#include "dialogs/settings/start_profiles_dialog.h"

#include <QWidget>
#include <algorithm>
#include <string>

#include "dialogs/dialog_show.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/names/element_kinds.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kWidth = 45;

// The clamp bounds the list length and the range check in canclose alike, even when the record
// holds a count above kMaxProfile.
int ProfileCount(const ProjectModel& m) {
    return std::min<int>(m.param.profilZahl, kMaxProfile);
}

// The settings' bytes 1981..1995: the profile of memory m.
std::uint8_t& StartProfileByte(TProjektParamRec& param, int m) {
    // Indexed by m itself, not m - 1, so with m from 1 to 15 element 0 stays untouched.
    return param.further1980[m];
}

}  // namespace

TanfangsprofilDlg::TanfangsprofilDlg(TWindowRef owner, const ProjectModel& model,
                                     TProjektParamRec& param)
    : Tvxdialog(owner), model_(model), param_(param) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    for (int m = 1; m <= kStartProfilMemories; ++m) {
        const std::string caption = "Speicher " + std::to_string(m);
        AddDlgLabel(1, 2 * m - 1, m - 1, 15, caption, p[i]);
        p[i++].hint = InsertTextArg(" Profil in # wählen"_cp, caption);
    }
    // p[0] is the header, so i - 1 items have been placed so far. With 15 memories i is 16 here
    // and 31 after the lists, giving 15 labels and 15 inputs.
    labelcount = std::uint16_t(i - 1);
    for (int m = 1; m <= kStartProfilMemories; ++m) {
        AddDlgDropDownList(17, 2 * m - 1, m - 1, 20, 10, p[i]);
        p[i++].hint = InsertTextArg(" Profil in # wählen"_cp, "Speicher " + std::to_string(m));
    }
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(kWidth, 2 * kStartProfilMemories + 1, i, count, p);
    itemcount = std::uint16_t(i - 1 + count);
    // The id set after the button row: the dialog has no help button.
    SetDialogId(391);
    SetDlgHeader(kWidth, 2 * kStartProfilMemories + 4, "Anfangs-Profile", p[0]);
    p[0].hint = "Die vor der Projektausführung geladenen Profile wählen."_cp;
    // Inside a constructor this virtual call resolves to this class's own version, so it has to
    // come after the item array and its counts are complete.
    SetupWindow();
}

void TanfangsprofilDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    const int profiles = ProfileCount(model_);
    for (int m = 1; m <= kStartProfilMemories; ++m) {
        const int id = kStartProfilListId + m - 1;
        AddDlgComboString(*this, id, ApplyTranslateHook("Kein Profil"));
        for (int n = 1; n <= profiles; ++n) AddDlgComboString(*this, id, GetProfilName(model_, n));
        SetDlgComboSel(*this, id, StartProfileByte(param_, m));
    }
}

bool TanfangsprofilDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    const int profiles = ProfileCount(model_);
    std::array<std::uint8_t, kStartProfilMemories> chosen{};
    for (int m = 1; m <= kStartProfilMemories; ++m) {
        const int id = kStartProfilListId + m - 1;
        const int sel = ReadDlgComboSel(*this, id);
        // With 3 profiles the indices 0 to 3 pass; a negative index names no entry.
        if (sel < 0 || sel > profiles) {
            // The faulty list takes the focus and the message names it.
            return RefuseDlgInput(*this, id,
                                  "Speicher " + std::to_string(m) + ": kein gültiges Profil gewählt"_cp);
        }
        chosen[std::size_t(m - 1)] = std::uint8_t(sel);
    }
    for (int m = 1; m <= kStartProfilMemories; ++m)
        StartProfileByte(param_, m) = chosen[std::size_t(m - 1)];
    return true;
}

bool ShowStartProfilesDlg(TWindowRef owner, const ProjectModel& model, TProjektParamRec& param) {
    return ShowDialogAndRepaint<TanfangsprofilDlg>(owner, model, param);
}

}  // namespace valdoran
