#pragma once
// The text variable dialog ("Daten der Textvariable eingeben", dialog 310):
// the text with its embedded variables written as "#" + name, and the name.
// OK names a nameless variable after the first 20 characters of its text
// (blanks taken out), checks the name, and parses the references; an
// unknown variable, a faulty name or a text whose segments exceed the 249
// characters of the record keep the dialog open. The caller's record
// changes only when every check passed.

#include "dialogs/code/code_tools.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TTextVarDlgItem : int {
    tvText = 300,
    tvName = 301,
    tvVariable = 302,
};

// The entered text holds the references' names as well: up to 255
// characters; the stored segments hold at most 249.
inline constexpr int kTextVarEntryMax = 255;

class TtextvarDlg : public Tvxdialog {
  public:
    TtextvarDlg(TWindowRef owner, ProjectModel& model, TTextVarRec& rec, int number);
    void SetupWindow() override;
    bool canclose() override;

  private:
    ProjectModel& model_;
    TTextVarRec& rec_;
    int number_;
    TRoutineArgs args_;
};

// The name a nameless text variable gets: the text's first 20 characters
// without their blanks.
std::string TextVarNameFromText(std::string_view text);

// The dialog on text variable number's record; true on OK.
bool ShowTextVarDlg(TWindowRef owner, ProjectModel& model, int number, TTextVarRec& rec);

}  // namespace valdoran
