#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

TDialogSettings DialogSettings;
TDialogState DialogState;

TDialogHooks& DialogHooks() {
    static TDialogHooks hooks;
    return hooks;
}

void ResetDialogState() {
    DialogSettings = TDialogSettings{};
    DialogState = TDialogState{};
    DialogHooks() = TDialogHooks{};
}

}  // namespace valdoran
