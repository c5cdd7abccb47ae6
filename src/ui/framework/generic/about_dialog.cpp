/*
 * Shows a modal box with a caption, a column of centred text lines and an OK button. The
 * constructor lays out the labels without text and then calls SetupWindow, which fills them from
 * the copied lines; ShowAboutDlg wraps this and tells whether OK closed the box.
 */
#include "ui/framework/generic/about_dialog.h"

#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "foundation/text/text_hooks.h"
#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

// The number of lines is cut to 0..25, so the loops stay inside the arrays, whose entry 0 is the
// caption.
Taboutdlg2::Taboutdlg2(TWindowRef owner, const IBitmap* icon, const IBitmap* picture, int width,
                       int n, const TAboutFlags& flags, const TAboutLines& lines)
    : Tvxdialog(owner), n_(std::clamp(n, 0, kAboutLines)), lines_(lines), flags_(flags) {
    GetDlgMetricsRowLine();
    TDlgItemArray& p = *par;
    const int x0 = icon ? 6 : 3;
    for (int i = 1; i <= n_; ++i) {
        AddDlgLabel(x0, i, i - 1, width, "", p[std::size_t(i)]);
        p[std::size_t(i)].style |= kStyleCentred;
    }
    AddDlgOkButton((width + 6) / 2, n_ + 2, p[std::size_t(n_ + 1)]);
    p[0].picture = icon;
    p[1].picture = picture;
    labelcount = std::uint16_t(n_);
    inputcount = 0;
    itemcount = std::uint16_t(n_ + 1);
    placement = 1;
    SetDlgHeader(width + 6, n_ + 8, "", p[0]);
    SetupWindow();
}

void Taboutdlg2::SetupWindow() {
    Tvxdialog::SetupWindow();
    const std::string caption(lines_[0].view());
    Form()->setWindowTitle(ToQString(TranslationActive ? TranslateUiText(caption) : caption));
    int label = 1;
    for (int i = 1; i <= n_; ++i) {
        const std::string line(lines_[std::size_t(i)].view());
        if (line.empty()) continue;
        const int id = kLabelIdBase - 1 + label++;
        if (flags_[std::size_t(i)] != 0) {
            SetDlgItemStrTranslated(*this, id, line);
        } else {
            SetDlgItemStr(*this, id, line);
        }
    }
}

bool ShowAboutDlg(TWindowRef owner, const IBitmap* icon, const IBitmap* picture, int width, int n,
                  const TAboutFlags& flags, const TAboutLines& lines) {
    Taboutdlg2 dialog(owner, icon, picture, width, n, flags, lines);
    return dialog.ShowModal() == kIdOk;
}

}  // namespace valdoran
