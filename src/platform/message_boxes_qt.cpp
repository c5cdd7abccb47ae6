/*
 * Builds and runs modal QMessageBox dialogs and turns the pressed button into a numeric id. Both
 * builders create the box through NewBox and fill it through AddButton, which stores the id on the
 * button itself. RunBox shows the box and reads that id back, so a button added in another way
 * would answer 0. MessageDialog reduces the id to yes or no, while SystemBox hands it on
 * unchanged.
 */
#include "platform/message_boxes_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include "foundation/text/cp1252.h"
#include "platform/dialog_parent.h"
#include "platform/qt_convert.h"

namespace valdoran {

namespace {

// The box owns the new button, so the returned pointer is good only while the box lives; callers
// use it to name the default and the escape button.
QPushButton* AddButton(QMessageBox& box, const char* utf8Caption, QMessageBox::ButtonRole role,
                       int id) {
    QPushButton* button = box.addButton(QString::fromUtf8(utf8Caption), role);
    button->setProperty("buttonId", id);
    return button;
}

std::unique_ptr<QMessageBox> NewBox(const QString& caption, const std::string& text,
                                    QMessageBox::Icon icon) {
    // Above the active modal dialog, else the active or the main window.
    auto box = std::make_unique<QMessageBox>(DialogParentOf(nullptr));
    // Qt would otherwise guess the format from the content, and a message holding something like
    // "<b>" could lose those characters.
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(caption);
    box->setText(ToQStringLines(text));
    box->setIcon(icon);
    return box;
}

}  // namespace

std::unique_ptr<QMessageBox> TQtMessageBoxes::MakeMessageDialog(TMessageDlgKind kind,
                                                                const std::string& text) {
    // Stays null until a case fills it, and it is dereferenced right after the switch, so a new
    // kind needs its own case here.
    std::unique_ptr<QMessageBox> box;
    switch (kind) {
        case TMessageDlgKind::Information:
            box = NewBox(QString::fromUtf8("Information"), text, QMessageBox::Information);
            break;
        case TMessageDlgKind::Error:
            box = NewBox(QString::fromUtf8("Fehler"), text, QMessageBox::Critical);
            break;
        case TMessageDlgKind::Warning:
            box = NewBox(QString::fromUtf8("Warnung"), text, QMessageBox::Warning);
            break;
        case TMessageDlgKind::Confirmation:
            box = NewBox(QString::fromUtf8("Bestätigung"), text, QMessageBox::Question);
            break;
    }
    // Only a confirmation offers a choice: Enter answers Yes and Escape No. The other kinds have
    // one button that serves both keys, so Escape gives IDOK there too.
    if (kind == TMessageDlgKind::Confirmation) {
        box->setDefaultButton(AddButton(*box, "&Ja", QMessageBox::YesRole, IDYES));
        box->setEscapeButton(AddButton(*box, "&Nein", QMessageBox::NoRole, IDNO));
    } else {
        QPushButton* ok = AddButton(*box, "OK", QMessageBox::AcceptRole, IDOK);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    return box;
}

std::unique_ptr<QMessageBox> TQtMessageBoxes::MakeSystemBox(const std::string& caption,
                                                            const std::string& text,
                                                            std::uint32_t flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The icon sits in bits 4 to 7 and the button set in bits 0 to 3. Flags of 0x0041 give 0x40
    // here, the information icon, and 0x01 below, OK with Cancel.
    switch (flags & 0xF0) {
        case MB_ICONHAND:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONEXCLAMATION:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONASTERISK:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    auto box = NewBox(ToQString(caption), text, icon);
    switch (flags & 0x0F) {
        case MB_YESNO: {
            box->setDefaultButton(AddButton(*box, "&Ja", QMessageBox::YesRole, IDYES));
            // The box has no close button; Escape answers No.
            box->setEscapeButton(AddButton(*box, "&Nein", QMessageBox::NoRole, IDNO));
            break;
        }
        // Escape answers Cancel here, not No, so the caller can tell a refusal from a withdrawn
        // question.
        case MB_YESNOCANCEL: {
            box->setDefaultButton(AddButton(*box, "&Ja", QMessageBox::YesRole, IDYES));
            AddButton(*box, "&Nein", QMessageBox::NoRole, IDNO);
            box->setEscapeButton(AddButton(*box, "Abbrechen", QMessageBox::RejectRole, IDCANCEL));
            break;
        }
        case MB_OKCANCEL: {
            box->setDefaultButton(AddButton(*box, "OK", QMessageBox::AcceptRole, IDOK));
            box->setEscapeButton(AddButton(*box, "Abbrechen", QMessageBox::RejectRole, IDCANCEL));
            break;
        }
        // A button set without a case of its own gets a single OK, so the box can be answered
        // whatever the flags say.
        default: {
            QPushButton* ok = AddButton(*box, "OK", QMessageBox::AcceptRole, IDOK);
            box->setDefaultButton(ok);
            box->setEscapeButton(ok);
            break;
        }
    }
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

int TQtMessageBoxes::RunBox(QMessageBox& box) {
    // Needed although MakeSystemBox sets it too, because MakeMessageDialog leaves the modality to
    // this call.
    box.setWindowModality(Qt::ApplicationModal);
    ExecAboveOwner(box);
    const QAbstractButton* pressed = box.clickedButton();
    return pressed ? pressed->property("buttonId").toInt() : 0;
}

// True for OK or Yes. A box with only an OK button therefore gives true on Escape as well, and a
// confirmation gives false for No.
bool TQtMessageBoxes::MessageDialog(TMessageDlgKind kind, const std::string& text) {
    const auto box = MakeMessageDialog(kind, text);
    const int id = RunBox(*box);
    return id == IDOK || id == IDYES;
}

int TQtMessageBoxes::SystemBox(const std::string& caption, const std::string& text,
                               std::uint32_t flags) {
    const auto box = MakeSystemBox(caption, text, flags);
    return RunBox(*box);
}

}  // namespace valdoran
