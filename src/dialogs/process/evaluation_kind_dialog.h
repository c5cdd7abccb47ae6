#pragma once
// The evaluation of a step condition ("Auswertungsart ändern", dialog 122):
// on its state or on a change from false to true.

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TEvalKindDlgItem : int {
    ekZustand = 300,
    ekFlanke = 301,
};

class TauswertartDlg : public Tvxdialog {
  public:
    TauswertartDlg(TWindowRef owner, TLogikblockRec& block);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TLogikblockRec& block_;
    std::uint8_t evaluation_;
};

// The dialog on the logic block of step `step` of process `process`.
bool ShowEvaluationKindDlg(TWindowRef owner, ProjectModel& model, int process, int step);

}  // namespace valdoran
