/*
 * Sets the title of a dialog's form, translating the caption first and then converting it to a Qt
 * string.
 */
#include "dialogs/dialog_show.h"

#include "foundation/drawing/text_screen.h"
#include "platform/qt_convert.h"
#include "platform/window.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

void SetTranslatedCaption(Tvxdialog& d, std::string_view caption) {
    d.Form()->setWindowTitle(ToQString(TranslateUiText(caption)));
}

}  // namespace valdoran
