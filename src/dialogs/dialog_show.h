#pragma once
// What the show routines of the element dialogs share: the repaint of the
// window a dialog was opened from, and a window caption set through the
// translation hook after the controls exist.

#include <string_view>
#include <utility>

#include "foundation/messages/ui_hooks.h"
#include "platform/window.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

// Makes the dialog D on (owner, args...), shows it modally and frees it,
// then repaints the owner; true when it closed with OK.
template <class D, class... Args>
bool ShowDialogAndRepaint(TWindowRef owner, Args&&... args) {
    bool ok = false;
    {
        D dialog(owner, std::forward<Args>(args)...);
        ok = dialog.ShowModal() == 1;
    }
    InvalidateWindow(owner);
    return ok;
}

void SetTranslatedCaption(Tvxdialog& d, std::string_view caption);

}  // namespace valdoran
