#pragma once
// What the main window gives the dialog framework at its set-up: the text
// window of the dialog help, the range display of the integer dialogs, and
// the hint line of the active dialog.

#include <string>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

void InstallMainWindowDialogHooks(TWindowRef mainWindow);

// The dialog help of the program settings: item hints on with it, shown at
// the field or in the hint line at the dialog's foot.
void TakeDialogHelpSettings(bool dialogHelp, bool helpAtField);

// The application's hint: also into the hint line of the dialog that shows one.
void ShowHintInDialog(const std::string& hint);

}  // namespace valdoran
