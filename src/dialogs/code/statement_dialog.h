#pragma once
// The statement dialog ("Anweisung eingeben", dialog 311): the code text,
// the name and the name-from-text flag. OK compiles the text; while it does
// not compile the dialog stays open and "Fehlerinfo" shows the compiler's
// message with "####" marking where it stopped. The caller's record changes
// only after a successful compilation.

#include <memory>
#include <string>

#include "dialogs/code/code_tools.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TStatementDlgItem : int {
    sdCode = 300,
    sdName = 301,
    sdNameFromText = 302,
    sdGewaehlteVariable = 303,
    sdVariable = 304,
    sdRoutineEinfuegen = 305,
    sdDefinition = 306,
    sdRoutinen = 307,
    sdNeueVariable = 308,
    sdSystemelemente = 309,
};

inline constexpr int kStatementTextMax = 999;

class TanweiscodeinputDlg : public Tvxdialog {
  public:
    TanweiscodeinputDlg(TWindowRef owner, ProjectModel& model, anweisung& rec,
                        const TCodeDialogServices& services = {});
    void SetupWindow() override;
    bool canclose() override;

  private:
    ProjectModel& model_;
    TCodeDialogServices services_;
    TRoutineArgs args_;
    anweisung& rec_;
    std::unique_ptr<anweisung> copy_;
    std::string openName_;
};

// The text when it has at most length characters, else its first length - 3
// followed by "...".
std::string MakeNameFromText(std::size_t length, std::string_view text);

// The text with "####" right before position (0-based, clamped to the text).
std::string MarkErrorPosition(std::string_view text, int position);

// The dialog on the record (its kind set to a code statement first); on OK
// a statement whose name follows its text is renamed from it.
bool EditAnweisung(TWindowRef owner, ProjectModel& model, anweisung& rec,
                   const TCodeDialogServices& services = {});

}  // namespace valdoran
