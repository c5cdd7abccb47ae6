#pragma once
// What the show routines of the element dialogs share: the repaint of the
// window a dialog was opened from, and a window caption set through the
// translation hook after the controls exist.

#include <string_view>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

class Tvxdialog;

// Repaints the owner (none: nothing).
void InvalidateOwner(TWindowRef owner);

void SetTranslatedCaption(Tvxdialog& d, std::string_view caption);

}  // namespace valdoran
