#pragma once
// Driving dialogs in tests: a dialog built offscreen from its item records
// is reached through a driver (set items by id, press a button by id, read
// back texts and records), and a scripted runner answers every dialog the
// code under test shows with the next script (without one, the dialog's
// headless answer: cancel, or for a box the message service's script).

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt_convert.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran::testing_support {

class TDialogDriver {
  public:
    explicit TDialogDriver(Tvxdialog& d) : dialog(d) {}

    QWidget* Control(int id) const { return dialog.FindControl(id); }
    bool Has(int id) const { return Control(id) != nullptr; }

    // Types the text (Windows-1252) into an edit, memo or combo box.
    void SetText(int id, std::string_view text) const {
        QWidget* w = Control(id);
        const QString t = ToQString(text);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(t);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            memo->setPlainText(t);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setEditText(t);
        }
    }
    void SetChecked(int id, bool checked) const {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) b->setChecked(checked);
    }
    void Select(int id, int index) const {
        QWidget* w = Control(id);
        if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setCurrentIndex(index);
        if (auto* list = qobject_cast<QListWidget*>(w)) list->setCurrentRow(index);
    }
    // Clicks the button; the modal result afterwards (0: the dialog stays).
    int Press(int id) const {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) b->click();
        return dialog.ModalResult();
    }
    int CloseBox() const {
        dialog.CloseByFrame();
        return dialog.ModalResult();
    }
    std::string Text(int id) const { return WindowStr(Control(id)); }
    // The entries of a combo box or list box (Windows-1252).
    std::vector<std::string> Entries(int id) const {
        std::vector<std::string> out;
        QWidget* w = Control(id);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int k = 0; k < combo->count(); ++k) out.push_back(FromQString(combo->itemText(k)));
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int k = 0; k < list->count(); ++k) out.push_back(FromQString(list->item(k)->text()));
        return out;
    }
    std::string Caption() const { return FromQString(dialog.Form()->windowTitle()); }
    const TDlgItemRec* Record(int id) const { return dialog.RecordOf(id); }

    Tvxdialog& dialog;
};

// One dialog as the scripted runner saw it.
struct TRunDialog {
    std::string caption;
    std::string text;  // a box's text
    int result = 0;
};

class TScriptedDialogs : public IDialogRunner {
  public:
    using TScript = std::function<void(TDialogDriver&)>;

    TScriptedDialogs() { InstallDialogRunner(this); }
    ~TScriptedDialogs() override { InstallDialogRunner(nullptr); }
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    // The script of the next dialog.
    void Then(TScript script) { scripts.push_back(std::move(script)); }
    // The next dialog ends by the button.
    void ThenPress(int id) {
        Then([id](TDialogDriver& d) { d.Press(id); });
    }

    int RunModal(Tvxdialog& d) override {
        TRunDialog seen{FromQString(d.Form()->windowTitle()), {}, 0};
        if (auto* box = dynamic_cast<Tboxdlg*>(&d)) seen.text = box->boxtext();
        if (scripts.empty()) {
            seen.result = d.HeadlessResult();
        } else {
            TScript script = std::move(scripts.front());
            scripts.pop_front();
            TDialogDriver driver(d);
            script(driver);
            if (d.ModalResult() == 0) d.CloseByFrame();  // the user gives up
            seen.result = d.ModalResult();
        }
        shown.push_back(seen);
        return seen.result;
    }
    void ShowModeless(Tvxdialog& d) override {
        TRunDialog seen{FromQString(d.Form()->windowTitle()), {}, 0};
        if (auto* box = dynamic_cast<Tboxdlg*>(&d)) seen.text = box->boxtext();
        shown.push_back(seen);
    }

    std::deque<TScript> scripts;
    std::vector<TRunDialog> shown;
};

}  // namespace valdoran::testing_support
