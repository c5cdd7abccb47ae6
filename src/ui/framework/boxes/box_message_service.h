#pragma once
// The message service's boxes shown as the program's own boxes: every
// information, error, warning and question of the program appears in a
// Tboxdlg owned by the main window.
//
//   information   "Hinweis", OK
//   error         "FEHLER", OK
//   warning       "Achtung", OK
//   confirmation  "Frage", JA / NEIN
//   system box    its caption, the buttons of its flags

#include "foundation/messages/messages.h"

namespace valdoran {

class TDialogMessageBoxes : public IMessageBoxes {
  public:
    bool MessageDialog(TMessageDlgKind kind, const std::string& text) override;
    int SystemBox(const std::string& caption, const std::string& text,
                  std::uint32_t flags) override;
};

TDialogMessageBoxes& DialogMessageBoxes();

}  // namespace valdoran
