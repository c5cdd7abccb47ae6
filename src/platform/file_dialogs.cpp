#include "platform/file_dialogs.h"

#include <QFileDialog>

#include "platform/window.h"

namespace valdoran {

namespace {

class TQtFileDialogs : public IFileDialogs {
  public:
    std::optional<std::string> Choose(TWindow* owner, const TFileDialogRequest& r) override {
        QWidget* parent = owner ? owner->Widget() : nullptr;
        const QString caption = QString::fromStdString(r.caption);
        const QString start = QString::fromStdString(r.startName);
        const QString filter = QString::fromStdString(r.filter);
        QFileDialog dialog(parent, caption, start, filter);
        dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(r.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (!r.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.defaultExt));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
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
