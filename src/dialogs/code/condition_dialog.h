#pragma once
// The condition dialog ("Bedingung eingeben", dialog 407): the boolean
// text and the name of a condition. OK appends a missing ";", compiles the
// text and, while it does not compile, says where and why and stays open;
// a condition without a name (or with the box checked) is named from its
// text. The caller's record changes only after a successful compilation.

#include "dialogs/code/code_tools.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TConditionDlgItem : int {
    cdCode = 300,
    cdName = 301,
    cdNameFromText = 302,
    cdVariable = 303,
};

inline constexpr int kConditionTextMax = 119;

class TbedingungDlg : public Tvxdialog {
  public:
    TbedingungDlg(TWindowRef owner, ProjectModel& model, bedingung& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    ProjectModel& model_;
    bedingung& rec_;
    TRoutineArgs args_;
};

// The rest of the text from the token that ends at position, at most 80
// characters: where the compiler stopped.
std::string TextAtError(std::string_view text, int position);

bool ShowConditionDlg(TWindowRef owner, ProjectModel& model, bedingung& rec);

}  // namespace valdoran
