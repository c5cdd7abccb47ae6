#include "platform/file_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <algorithm>
#include <cmath>

#include "platform/dialog_parent.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"
#include "platform/window.h"

namespace valdoran {

namespace {

class TQtFileDialogs : public IFileDialogs {
  public:
    std::optional<std::string> Choose(TWindow* owner, const TFileDialogRequest& r) override {
        QWidget* parent = DialogParent(owner);
        const QString caption = QString::fromStdString(r.caption);
        const QString start = QString::fromStdString(r.startName);
        const QString filter = QString::fromStdString(r.filter);
        QFileDialog dialog(parent, caption, start, filter);
        dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(r.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (!r.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.defaultExt));
        if (ExecAboveOwner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    }

    std::optional<std::string> ChooseFolder(TWindow* owner,
                                            const TFolderDialogRequest& r) override {
        QFileDialog dialog(DialogParent(owner), QString::fromStdString(r.caption),
                           QString::fromStdString(r.startFolder));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (ExecAboveOwner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    }

    std::optional<TColorRef> ChooseColour(TWindow* owner,
                                          const TColourDialogRequest& r) override {
        for (int i = 0; i < std::min<int>(int(r.custom.size()), QColorDialog::customCount()); ++i)
            QColorDialog::setCustomColor(i, ToQColor(r.custom[std::size_t(i)]));
        QColorDialog dialog(ToQColor(r.colour), DialogParent(owner));
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (ExecAboveOwner(dialog) != QDialog::Accepted) return std::nullopt;
        return FromQColor(dialog.selectedColor());
    }

    std::optional<TFont> ChooseFont(TWindow* owner, const TFontDialogRequest& r) override {
        QFontDialog dialog(QtCanvas::MakeQFont(r.font), DialogParent(owner));
        dialog.setWindowTitle(QString::fromStdString(r.caption));
        QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
        if (r.fixedPitchOnly) options |= QFontDialog::MonospacedFonts;
        dialog.setOptions(options);
        if (ExecAboveOwner(dialog) != QDialog::Accepted) return std::nullopt;
        const QFont q = dialog.selectedFont();
        TFont font = r.font;
        font.name = FromQString(q.family());
        // Point sizes outside the allowed range are held at its ends.
        const int points = q.pointSize() > 0 ? q.pointSize()
                                             : int(std::lround(q.pixelSize() * 72.0 / 96.0));
        font.height = FontHeightForSize(std::clamp(points, r.minSize, r.maxSize));
        font.style = std::uint8_t((q.bold() ? kFontBold : 0) | (q.italic() ? kFontItalic : 0) |
                                  (q.underline() ? kFontUnderline : 0) |
                                  (q.strikeOut() ? kFontStrikeOut : 0));
        return font;
    }
};

IFileDialogs*& Installed() {
    static IFileDialogs* installed = nullptr;
    return installed;
}

}  // namespace

IFileDialogs& FileDialogs() {
    static TQtFileDialogs platform;
    return Installed() ? *Installed() : platform;
}

void InstallFileDialogs(IFileDialogs* dialogs) {
    Installed() = dialogs;
}

}  // namespace valdoran
