#pragma once
// The step condition of a step ("Schrittbedingung ändern", dialog 121):
// wait, jump to a step or ignore; on a step that starts a parallel branch
// the jump goes into that branch and no other kind can be chosen. The wait
// before the step: flag, time in ms and a variable whose value gives it.
//
// The dialog works on a copy of the logic block and writes all of it back
// when every check passed.

#include <memory>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TStepCondDlgItem : int {
    scWarten = 300,
    scSprung = 301,
    scSprungSchritt = 302,
    scIgnoriert = 303,
    scVorSchrittWarten = 304,
    scWartedauer = 305,
    scWartevariable = 306,
};

inline constexpr const char* kAlternativzweigText =
    "Die Bedingungsart kann nicht geändert werden, solange der Alternativzweig existiert!";

class TSchrittbeddlg : public Tvxdialog {
  public:
    // block: the logic block of step `step` of a process with stepCount
    // steps; the process supplies the step list.
    TSchrittbeddlg(TWindowRef owner, ProjectModel& model, const Prozess& process,
                   TLogikblockRec& block, int stepCount, int step);
    void SetupWindow() override;
    bool canclose() override;

  private:
    ProjectModel& model_;
    const Prozess& process_;
    TLogikblockRec& block_;
    std::unique_ptr<TLogikblockRec> copy_;
    int stepCount_;
    int step_;
};

// The dialog on step `step` of process `process` (1-based); on OK a block
// whose condition is ignored gets a single gate with the single input 0.
bool ShowStepConditionDlg(TWindowRef owner, ProjectModel& model, int process, int step);

}  // namespace valdoran
