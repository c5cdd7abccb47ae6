/*
 * Holds the dialogs' shared settings, state and hooks and resets them together.
 */
#include "ui/framework/dialogs/dialog_settings.h"

#include "ui/framework/generic/input_dialogs.h"

namespace valdoran {

TDialogSettings DialogSettings;
TDialogState DialogState;

Tvxdialog* HintLineDialog() {
    const auto& dialogs = DialogState.hintLineDialogs;
    return dialogs.empty() ? nullptr : dialogs.back();
}

TDialogHooks& DialogHooks() {
    // Built on the first call, so start-up order does not matter.
    static TDialogHooks hooks;
    return hooks;
}

void ResetDialogState() {
    DialogSettings = TDialogSettings{};
    DialogState = TDialogState{};
    DialogHooks() = TDialogHooks{};
    // Not part of the three structs.
    ShowInputRanges = false;
}

}  // namespace valdoran
