#pragma once
// The start profiles of a project ("Anfangs-Profile", dialog 391): for each
// profile memory 1..15 the profile loaded into it before a run ("Kein
// Profil" for none). OK writes all 15 only when every list names
// "Kein Profil" or a defined profile; else the first faulty list takes the
// focus, the input error names its memory and the dialog stays open.

#include <array>
#include <cstdint>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

inline constexpr int kStartProfilMemories = 15;
// The list of memory m is input 300 + m - 1.
inline constexpr int kStartProfilListId = 300;

class TanfangsprofilDlg : public Tvxdialog {
  public:
    TanfangsprofilDlg(TWindowRef owner, const ProjectModel& model, TProjektParamRec& param);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const ProjectModel& model_;
    TProjektParamRec& param_;
};

// The dialog on the settings record; true on OK.
bool ShowStartProfilesDlg(TWindowRef owner, const ProjectModel& model, TProjektParamRec& param);

}  // namespace valdoran
