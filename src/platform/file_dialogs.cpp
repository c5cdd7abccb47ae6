/*
 * Runs the choice dialogs for files, folders, colours and fonts as Qt's own widget dialogs and
 * turns their results into the program's types. Each request becomes a dialog on the stack,
 * parented by DialogParent and run by ExecAboveOwner, which blocks until it closes; a cancelled
 * dialog gives an empty optional. The two kinds of file dialog also pass through
 * SpeakCatalogueLanguage, which swaps in a translated file list. Callers get the dialogs from
 * FileDialogs, which prefers the object held by Installed over the built-in one.
 */
#include "platform/file_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QFontDialog>
#include <QMessageBox>
#include <algorithm>
#include <cmath>

#include "platform/dialog_parent.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"
#include "platform/qt_translations.h"
#include "platform/window.h"

namespace valdoran {

namespace {

// The file dialog that, with the create prompt, asks before it takes the
// name of a file that does not exist; "No" keeps it open.
class TCreatePromptFileDialog : public QFileDialog {
  public:
    TCreatePromptFileDialog(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter, bool createPrompt)
        : QFileDialog(parent, caption, start, filter), createPrompt_(createPrompt) {}

    // Not calling the base accept is what keeps the dialog open after "No": the user is back at
    // the typed name. The base call comes last, so Qt's own checks, such as the overwrite
    // question, still follow a "Yes".
    void accept() override {
        if (createPrompt_ && !IsExistingOrFolder()) {
            const QString name = QFileInfo(Chosen()).fileName();
            const auto answer = QMessageBox::question(
                this, windowTitle(),
                QStringLiteral("\u201E%1\u201C existiert nicht.\nDatei erstellen?").arg(name),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer != QMessageBox::Yes) return;
        }
        QFileDialog::accept();
    }

  private:
    // The name as typed (with the default suffix the dialog will give it).
    QString Chosen() const {
        const QStringList selected = selectedFiles();
        QString name = selected.isEmpty() ? QString() : selected.first();
        // With the default suffix "PRJ", "Plan" is looked up as "Plan.PRJ", while "Plan.txt" keeps
        // its own suffix.
        if (!name.isEmpty() && !defaultSuffix().isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += "." + defaultSuffix();
        return name;
    }
    // An empty name counts as existing, so that no question about a nameless file appears and the
    // base accept deals with it.
    bool IsExistingOrFolder() const {
        const QString name = Chosen();
        return name.isEmpty() || QFileInfo::exists(name) || QFileInfo(name).isDir();
    }

    bool createPrompt_;
};

// The dialog's file list with its sizes and dates written in the language of
// Qt's catalogue: the file system model writes them in the machine's locale,
// which is often plain English where the rest of the dialog is German.
class TCatalogueLanguageFileList : public QIdentityProxyModel {
  public:
    TCatalogueLanguageFileList(const QLocale& locale, QObject* parent)
        : QIdentityProxyModel(parent), locale_(locale) {}

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only the displayed text of column 1 (size) and column 3 (date) is rewritten. Other roles
        // and columns, and a source that is not a file system model, pass through unchanged.
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        // The file system model understands only its own indexes, so the proxy's index is mapped
        // before it is asked for date, size or kind.
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3) {
            const QDateTime when = files->lastModified(source);
            return when.isValid() ? locale_.toString(when, QLocale::ShortFormat) : QString();
        }
        // A folder has no file size to format, so it keeps the model's own text.
        if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
        return locale_.formattedDataSize(files->size(source));
    }

  private:
    QLocale locale_;
};

// Call this after DontUseNativeDialog is set: a proxy model works only on Qt's widget dialog. The
// dialog is the proxy's parent and deletes it. With a catalogue other than "de" the list stays as
// Qt writes it.
void SpeakCatalogueLanguage(QFileDialog& dialog) {
    if (QtTranslationsLanguage() != "de") return;
    dialog.setProxyModel(
        new TCatalogueLanguageFileList(QLocale(QLocale::German, QLocale::Germany), &dialog));
}

class TQtFileDialogs : public IFileDialogs {
  public:
    std::optional<std::string> Choose(TWindow* owner, const TFileDialogRequest& r) override {
        QWidget* parent = DialogParent(owner);
        const QString caption = QString::fromStdString(r.caption);
        const QString start = QString::fromStdString(r.startName);
        const QString filter = QString::fromStdString(r.filter);
        TCreatePromptFileDialog dialog(parent, caption, start, filter, r.createPrompt);
        dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Qt asks before overwriting unless told not to, so the option is the reverse of the
        // request: saving with overwritePrompt leaves it off and the question appears, while
        // opening always turns it on.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, r.open || !r.overwritePrompt);
        if (!r.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.defaultExt));
        SpeakCatalogueLanguage(dialog);
        // Accepted alone is not enough, since first() on an empty list is not allowed.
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
        SpeakCatalogueLanguage(dialog);
        if (ExecAboveOwner(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    }

    std::optional<TColorRef> ChooseColour(TWindow* owner,
                                          const TColourDialogRequest& r) override {
        // Qt keeps the custom colours in static slots shared by all colour dialogs, so they are
        // filled beforehand and stay set even after a cancel. Three colours fill slots 0 to 2 and
        // leave the rest as they were; colours beyond customCount() are dropped.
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
        // setOptions replaces the whole set, so the fixed-pitch filter is joined with the
        // non-native option first.
        dialog.setOptions(options);
        if (ExecAboveOwner(dialog) != QDialog::Accepted) return std::nullopt;
        const QFont q = dialog.selectedFont();
        // Starting from the preset keeps the fields the dialog does not choose, such as the
        // colour; name, height and style are overwritten below.
        TFont font = r.font;
        font.name = FromQString(q.family());
        // Point sizes outside the allowed range are held at its ends.
        const int points = q.pointSize() > 0 ? q.pointSize()
                                             : int(std::lround(q.pixelSize() * 72.0 / 96.0));
        // A font sized in pixels reports no positive point size and is converted at 96 dots per
        // inch: 16 pixels give 16 * 72 / 96 = 12 points. With minSize 14 that becomes 14.
        // std::clamp requires minSize not to exceed maxSize.
        font.height = FontHeightForSize(std::clamp(points, r.minSize, r.maxSize));
        font.style = std::uint8_t((q.bold() ? kFontBold : 0) | (q.italic() ? kFontItalic : 0) |
                                  (q.underline() ? kFontUnderline : 0) |
                                  (q.strikeOut() ? kFontStrikeOut : 0));
        return font;
    }
};

// Returns a reference to the pointer itself, so that InstallFileDialogs can assign through it and
// FileDialogs reads the same variable.
IFileDialogs*& Installed() {
    static IFileDialogs* installed = nullptr;
    return installed;
}

}  // namespace

// The choice is made anew on each call, so a reference kept from before an InstallFileDialogs call
// still names the earlier dialogs.
IFileDialogs& FileDialogs() {
    static TQtFileDialogs platform;
    return Installed() ? *Installed() : platform;
}

// Only the pointer is stored: the object must outlive its use here, or be replaced with nullptr
// before it is destroyed.
void InstallFileDialogs(IFileDialogs* dialogs) {
    Installed() = dialogs;
}

}  // namespace valdoran
