#pragma once
// The dialog of a process variable ("PVar-Parameter eingeben", dialog 307):
// name, unit, start value and user access of system variable p + 42, or
// the default name "PVar" + p. A copy is edited and written back on OK.

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TPVarDlgItem : int {
    pvName = 300,
    pvEinheit = 301,
    pvStartwert = 302,
    pvAnwenderzugang = 303,
    pvStandardname = 304,
};

class TPVarDlg : public Tvxdialog {
  public:
    // p: the process variable's number 1..150.
    TPVarDlg(TWindowRef owner, int p, SYSVAR& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    int p_;
    SYSVAR& rec_;
};

bool EditProcessVariable(TWindowRef owner, int p, SYSVAR& rec);

}  // namespace valdoran
