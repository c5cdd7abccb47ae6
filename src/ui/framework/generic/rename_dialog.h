#pragma once
// The small dialog that asks for an old and a new name before a name is
// replaced in code ("Name im Code ersetzen", dialog 132).

#include <string>

#include "foundation/messages/ui_hooks.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

class tnamereplacedlg : public Tvxdialog {
  public:
    tnamereplacedlg(TWindowRef owner, std::string& oldName, std::string& newName);
    void SetupWindow() override;
    bool canclose() override;

    std::string& oldname;  // the caller's texts (40 characters)
    std::string& newname;

  private:
    void BuildRenameDlgItems();
};

// True when closed with OK; then both texts (40 characters) hold the
// entered names. An empty name keeps the dialog open.
bool AskRenameName(TWindowRef owner, std::string& oldName, std::string& newName);

}  // namespace valdoran
