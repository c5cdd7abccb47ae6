#pragma once
// The settings of one process ("Prozessdaten", dialog 392): its name, its
// cycle time, the equalisation offset and the steps where a run goes on
// after "Beenden" or "Abbrechen". Alone it has the standard buttons; as a
// page of the process notebook it is embedded and the notebook reads it.
//
// OK reads every field into a working copy of the whole process; only when
// every check passed does the copy replace the process.

#include "foundation/messages/ui_hooks.h"
#include "project/records/process.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TProzessDlgItem : int {
    pdName = 300,
    pdTaktzeit = 301,
    pdEntzerrung = 302,
    pdBeendenSchritt = 303,
    pdAbbruchSchritt = 304,
};

inline constexpr int kProzessdatenDialogId = 392;

class Tprozessdatendlg : public Tvxdialog {
  public:
    Tprozessdatendlg(TWindowRef owner, Prozess& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    Prozess& rec_;
};

// The dialog on the process; true on OK; the owner is repainted.
bool ShowProcessSettingsDlg(TWindowRef owner, Prozess& rec);

}  // namespace valdoran
