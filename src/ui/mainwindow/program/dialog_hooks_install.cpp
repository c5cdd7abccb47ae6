/*
 * Fills the dialog framework's hooks and settings from the main window's side; the hook lambdas
 * run later, when a dialog asks for its text window or help file.
 */
#include "ui/mainwindow/program/dialog_hooks_install.h"

#include <string>

#include "foundation/drawing/canvas.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/program/start_state.h"

namespace valdoran {

void InstallMainWindowDialogHooks(TWindowRef mainWindow) {
    ShowInputRanges = true;
    DialogHooks().textWindow = [mainWindow](int width, const std::string& text,
                                            const std::string& caption) {
        const TFont courier{"Courier", FontHeightForSize(8), 0, kColorRefBlack, 1};
        ShowTextWindow(mainWindow, width, &courier, text, caption, nullptr);
    };
    DialogHooks().programHelpFile = [] { return ProgramStart.helpFile; };
}

// hintDisplay and hintLine always come out as opposites. With dialogHelp on and helpAtField off
// the level is 2, hintDisplay false and hintLine true; with dialogHelp off, helpAtField has no
// effect: 1, true, false.
void TakeDialogHelpSettings(bool dialogHelp, bool helpAtField) {
    DialogSettings.itemHintLevel = dialogHelp ? 2 : 1;
    DialogSettings.hintDisplay = !dialogHelp || helpAtField;
    DialogSettings.hintLine = dialogHelp && !helpAtField;
}

void ShowHintInDialog(const std::string& hint) {
    if (Tvxdialog* dialog = HintLineDialog()) dialog->SetHintLineText(hint);
}

}  // namespace valdoran
