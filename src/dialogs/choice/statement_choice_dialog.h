#pragma once
// The choice of a statement from the statement list ("Anweisung wählen",
// dialog 124), in the order of the statements' names.

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

inline constexpr int kStatementChoiceItem = 300;

class Tanweisungwahldlg : public Tvxdialog {
  public:
    // statement: the statement number, in and out.
    Tanweisungwahldlg(TWindowRef owner, const ProjectModel& model, int& statement);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const ProjectModel& model_;
    int& statement_;
};

// The entry of a statement: its number right-aligned in 2 places, ": ", its name.
std::string StatementChoiceEntry(const ProjectModel& model, int number);

// True on OK; then statement is the chosen statement's number.
bool AskStatementChoice(TWindowRef owner, const ProjectModel& model, int& statement);

}  // namespace valdoran
