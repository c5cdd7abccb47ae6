#pragma once
// The choice of an existing condition ("Bedingung wählen", dialog 407), in
// the project's display order of the conditions.

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

inline constexpr int kConditionChoiceItem = 300;

class Tbedingungwahldlg : public Tvxdialog {
  public:
    // condition: the condition number, in and out.
    Tbedingungwahldlg(TWindowRef owner, const ProjectModel& model, int& condition);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const ProjectModel& model_;
    int& condition_;
};

// "number: name", cut to 80 characters.
std::string ConditionChoiceEntry(const ProjectModel& model, int number);

bool AskConditionChoice(TWindowRef owner, const ProjectModel& model, int& condition);

}  // namespace valdoran
