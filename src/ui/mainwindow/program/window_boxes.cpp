/*
 * Switches the program's messages from the application's platform boxes to its own dialogs and
 * back. Installing sets the dialog runner, the message boxes and the main window's hooks; removing
 * undoes each part.
 */
#include "ui/mainwindow/program/window_boxes.h"

#include "foundation/messages/messages.h"
#include "platform/application.h"
#include "ui/framework/boxes/box_message_service.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

// The hooks keep a bare pointer to the window, so RemoveWindowBoxHooks has to run before it is
// destroyed. The window reference passed with a question or error is ignored: both appear in this
// window.
void InstallWindowBoxHooks(TACW& main) {
    TACW* window = &main;
    InWindowNoteHook = [window](const std::string& text) { ShowWindowMessage(*window, text); };
    InWindowQuestionHook = [window](TWindowRef, const std::string& text) {
        return AskJaNein(*window, text);
    };
    InWindowErrorHook = [window](TWindowRef, const std::string& text) {
        ShowWindowError(*window, text);
    };
    ActiveMessageWindow = main.Ref();
}

void RemoveWindowBoxHooks() {
    InWindowNoteHook = nullptr;
    InWindowQuestionHook = nullptr;
    InWindowErrorHook = nullptr;
    ActiveMessageWindow = nullptr;
}

bool InstallProgramBoxes(TApplication& app, TACW& main) {
    // Boxes other than the application's own mean someone chose them: nothing at all is changed,
    // and the caller must not remove anything later.
    if (&MessageBoxes() != &app.Boxes()) return false;
    if (!DialogRunnerInstalled()) InstallDialogRunner(&ScreenDialogRunner());
    InstallMessageBoxes(&DialogMessageBoxes());
    InstallWindowBoxHooks(main);
    return true;
}

void RemoveProgramBoxes(TApplication& app) {
    CloseModelessBox();
    RemoveWindowBoxHooks();
    // Boxes and runner are reset only if they are still the ones installed above.
    if (&MessageBoxes() == &DialogMessageBoxes()) InstallMessageBoxes(&app.Boxes());
    if (&DialogRunner() == &ScreenDialogRunner()) InstallDialogRunner(nullptr);
}

}  // namespace valdoran
