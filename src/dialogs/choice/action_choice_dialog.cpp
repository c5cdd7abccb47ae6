/*
 * Builds two small option dialogs and hands the user's pick back through references to the
 * caller's variables. Each constructor fills the item array, with the header at index 0, and then
 * calls SetupWindow, which sets the caption and checks the buttons from the incoming values. The
 * results are written in canclose, after the base class has agreed to close, so a refused close
 * leaves the caller's values as they were.
 */
#include "dialogs/choice/action_choice_dialog.h"

#include "dialogs/dialog_show.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kWidth = 68;

}  // namespace

Taktionsdlg::Taktionsdlg(TWindowRef owner, int mode, int& choice)
    : Tvxdialog(owner), choice_(choice) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    labelcount = 0;
    AddDlgRadioButton(2, 1, 0, 40, mode != 0 ? Cp1252("neue Anweisung erzeugen") : Cp1252("Anweisung ändern"),
                      p[1]);
    AddDlgRadioButton(2, 3, 1, 40, "Anweisung aus Anweisungsliste wählen"_cp, p[2]);
    inputcount = 2;
    int count = 2;
    // The standard buttons start at index 3, right behind the two radio buttons; itemcount has to
    // cover both groups.
    AddDlgStdButtons(kWidth, 6, 3, count, p);
    itemcount = std::uint16_t(2 + count);
    SetDlgHeader(kWidth, 9, "???", p[0]);
    // The references are bound in the initialiser list, so SetupWindow can already read them.
    // Called from a constructor, it runs this class's version, not one of a derived class.
    SetupWindow();
}

void Taktionsdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    dialogid = 108;
    SetTranslatedCaption(*this, "Aktionsdaten ändern"_cp);
    // The incoming value is read differently from the one canclose writes: nonzero preselects
    // acNeu here, while canclose stores 1 for acListe.
    SetDlgItemChecked(*this, acNeu, choice_ != 0);
    SetDlgItemChecked(*this, acListe, choice_ == 0);
}

bool Taktionsdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    choice_ = ReadDlgItemChecked(*this, acListe) ? 1 : 0;
    return true;
}

TLgEingangdatendlg::TLgEingangdatendlg(TWindowRef owner, int& choice, int& inputNumber)
    : Tvxdialog(owner), choice_(choice), input_(inputNumber) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    labelcount = 0;
    AddDlgCheckBox(2, 1, 0, 40, "Eingang ist Logikbaustein"_cp, p[1]);
    p[1].hint =
        "Der Eingang wird als Logikbaustein konfiguriert, an den weitere Eingänge angehängt "
        "werden können."_cp;
    AddDlgRadioButton(2, 3, 1, 40, "Bedingung aus der Liste wählen"_cp, p[2]);
    p[2].hint = "Eine existierende Bedingung aus der Bedingungsliste wählen."_cp;
    AddDlgRadioButton(2, 5, 2, 40, "Bedingung ändern"_cp, p[3]);
    p[3].hint = "Eine neue Bedingung eerzeugen.";
    inputcount = 3;
    int count = 2;
    AddDlgStdButtons(kWidth, 8, 4, count, p);
    itemcount = std::uint16_t(3 + count);
    SetDlgHeader(kWidth, 11, "???", p[0]);
    p[0].hint = "Die Art der zu benutzenden Bedingung wählen"_cp;
    SetupWindow();
}

void TLgEingangdatendlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    dialogid = 109;
    SetTranslatedCaption(*this, "LG-Eingangsdaten ändern"_cp);
    // Input numbers from 100 on stand for a logic gate.
    SetDlgItemChecked(*this, giLogikbaustein, input_ > 99);
    SetDlgItemChecked(*this, giListe, choice_ == 0);
    SetDlgItemChecked(*this, giAendern, choice_ != 0);
}

bool TLgEingangdatendlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // The check box takes precedence over the two radio buttons: with it set, their state is not
    // read and the choice becomes 1.
    if (ReadDlgItemChecked(*this, giLogikbaustein)) {
        input_ = 100;
        choice_ = 1;
    } else {
        choice_ = ReadDlgItemChecked(*this, giListe) ? 0 : 1;
    }
    return true;
}

bool AskActionChoice(TWindowRef owner, int mode, int& choice) {
    // With 1 the dialog opens on acNeu. The caller must look at the return value, because choice
    // also holds 1 after a cancel.
    choice = 1;
    return ShowDialogAndRepaint<Taktionsdlg>(owner, mode, choice);
}

bool AskGateInputChoice(TWindowRef owner, int& choice, int& inputNumber) {
    return ShowDialogAndRepaint<TLgEingangdatendlg>(owner, choice, inputNumber);
}

}  // namespace valdoran
