#pragma once
// The two small choices before a step's action or a logic-gate input is
// edited: write the statement (condition) or pick an existing one.
//
// "Aktionsdaten ändern" (dialog 108): choice 0 = write or change the
// statement, 1 = pick one from the statement list.
// "LG-Eingangsdaten ändern" (dialog 109): the input becomes a logic gate
// (number 100, choice 1), or choice 0 = pick a condition from the list,
// 1 = change the condition.

#include "foundation/messages/ui_hooks.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TChoiceDlgItem : int {
    acNeu = 300,
    acListe = 301,
    giLogikbaustein = 300,
    giListe = 301,
    giAendern = 302,
};

class Taktionsdlg : public Tvxdialog {
  public:
    // mode not 0: a new action.
    Taktionsdlg(TWindowRef owner, int mode, int& choice);
    void SetupWindow() override;
    bool canclose() override;

  private:
    int& choice_;
};

class TLgEingangdatendlg : public Tvxdialog {
  public:
    TLgEingangdatendlg(TWindowRef owner, int& choice, int& inputNumber);
    void SetupWindow() override;
    bool canclose() override;

  private:
    int& choice_;
    int& input_;
};

// Sets the choice to 1, then asks; true on OK.
bool AskActionChoice(TWindowRef owner, int mode, int& choice);
bool AskGateInputChoice(TWindowRef owner, int& choice, int& inputNumber);

}  // namespace valdoran
