/*
 * Connects the slave link controller to Qt through one static UI object that turns the
 * controller's requests into boxes, timers and repaints. The one controller is built on that
 * object. SlaveLinkControl with a window stores the window before handing the controller out, so
 * later boxes and repaints go to the window named last. The progress dialog is kept apart in its
 * own static pointer, made anew for each exchange and destroyed when hidden.
 */
#include "ui/mainwindow/commands/slave_link_ui.h"

#include <QProgressDialog>
#include <QTimer>

#include <memory>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "ui/mainwindow/commands/slave_transfer_commands.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

class TWindowSlaveLinkUi final : public ISlaveLinkUi {
  public:
    // Not owned. While it is null, boxes get an empty owner reference and Changed does nothing.
    TACW* window = nullptr;

    void After(int ms, std::function<void()> next) override { QTimer::singleShot(ms, std::move(next)); }
    // The answer runs before Ask returns, so the caller must be ready for its callback inside the
    // call.
    void Ask(const std::string& question, std::function<void(bool)> answer) override {
        answer(AskYesNoOwner(Owner(), question));
    }
    void ShowProgress(const std::string& title, std::function<void()> cancel) override {
        ShowSlaveProgress(title, std::move(cancel));
    }
    void HideProgress() override { HideSlaveProgress(); }
    void ShowError(const std::string& text) override { valdoran::ShowError(Owner(), text); }
    void ShowInfo(const std::string& text) override { InfoMessageBox(text); }
    void ShowNote(const std::string& caption, const std::string& text) override {
        ShowNoteBoxCaption(Owner(), caption, text);
    }
    void ShowMessage(const std::string& text) override { ShowMessageText(text); }
    void Changed() override {
        if (!window) return;
        RepaintWindow(*window, true);
        KeepTransferViewPainted(*window);
    }

  private:
    TWindowRef Owner() const { return window ? window->Ref() : TWindowRef{}; }
};

TWindowSlaveLinkUi& WindowUi() {
    static TWindowSlaveLinkUi ui;
    return ui;
}

std::unique_ptr<QProgressDialog>& ProgressDialog() {
    static std::unique_ptr<QProgressDialog> dialog;
    return dialog;
}

}  // namespace

TSlaveLinkController& SlaveLinkControl() {
    // WindowUi() is finished before the controller, so at program end it is destroyed after it and
    // the controller's reference stays valid.
    static TSlaveLinkController controller(WindowUi());
    return controller;
}

TSlaveLinkController& SlaveLinkControl(TACW& window) {
    WindowUi().window = &window;
    return SlaveLinkControl();
}

void ShowSlaveProgress(const std::string& title, std::function<void()> cancel) {
    auto& dialog = ProgressDialog();
    // Assigning here destroys a dialog left from an earlier exchange, so at most one exists.
    dialog = std::make_unique<QProgressDialog>();
    dialog->setWindowTitle(QString::fromStdString(Utf8(title)));
    dialog->setLabelText(QString::fromStdString(Utf8(title + " ...")));
    dialog->setCancelButtonText(QStringLiteral("Abbrechen"));
    // A range of 0 to 0 makes Qt show a busy bar, as no total is passed in.
    dialog->setRange(0, 0);
    dialog->setMinimumDuration(500);
    dialog->setWindowModality(Qt::NonModal);
    QObject::connect(dialog.get(), &QProgressDialog::canceled, [cancel] {
        if (cancel) cancel();
        SetMainStatusText(0, 0, "Abbruch angefordert");
    });
}

void HideSlaveProgress() {
    auto& dialog = ProgressDialog();
    // Without a dialog this does nothing, so hiding twice is allowed.
    if (dialog) dialog->hide();
    dialog.reset();
}

}  // namespace valdoran
