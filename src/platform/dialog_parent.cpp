#include "platform/dialog_parent.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

#include "platform/application.h"
#include "platform/window.h"

namespace valdoran {

namespace {

// True when the window lies inside or above the modal dialog (a dialog the
// modal one opened), so that the modal dialog does not block it.
bool WithinModal(QWidget* window, QWidget* modal) {
    for (QWidget* w = window ? window->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal) return true;
    return false;
}

QWidget* MainWindowWidget() {
    TApplication* app = TApplication::Instance();
    return app && app->MainWindow() ? app->MainWindow()->Widget() : nullptr;
}

QPointer<QWidget>& LastWorkedWindow() {
    static QPointer<QWidget> window;
    return window;
}

bool StaysOnTop(const QWidget* window) {
    return window && (window->windowFlags() & Qt::WindowStaysOnTopHint);
}

// True when the window is kept above the other one by the window manager:
// it is transient for it (directly or through its own owners).
bool TransientFor(const QWidget* window, const QWidget* other) {
    const QWindow* w = window ? window->windowHandle() : nullptr;
    const QWindow* target = other ? other->windowHandle() : nullptr;
    if (!target) return false;
    for (w = w ? w->transientParent() : nullptr; w; w = w->transientParent())
        if (w == target) return true;
    return false;
}

}  // namespace

void NoteWorkedWindow(QWidget* window) {
    if (window && window->isWindow() && window->windowType() != Qt::Popup &&
        window->windowType() != Qt::ToolTip)
        LastWorkedWindow() = window;
}

QWidget* WorkedWindow() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && active->windowType() != Qt::Popup) return active;
    QWidget* last = LastWorkedWindow().data();
    if (last && last->isVisible() && !last->isMinimized()) return last;
    return nullptr;
}

QWidget* DialogParentOf(QWidget* ownerWidget, bool modal) {
    QWidget* own = ownerWidget ? ownerWidget->window() : nullptr;
    if (modal) {
        QWidget* active = QApplication::activeModalWidget();
        if (active && active->isVisible() && (!own || !WithinModal(own, active))) return active;
    }
    QWidget* worked = WorkedWindow();
    if (!own) return worked ? worked : MainWindowWidget();
    // A modal dialog of a window that lies under the on-top window the user
    // works in (the main window under its child windows) goes above the
    // window worked in: the window manager keeps a dialog with its parent,
    // which would leave it under the on-top window, the program blocked.
    if (modal && worked && worked != own && StaysOnTop(worked) && !StaysOnTop(own) &&
        TransientFor(worked, own))
        return worked;
    return own;
}

QWidget* DialogParent(TWindow* owner, bool modal) {
    return DialogParentOf(owner ? owner->Widget() : nullptr, modal);
}

TFocusReturn::TFocusReturn(QWidget* fallback)
    : focus_(QApplication::focusWidget()),
      window_(fallback ? fallback->window() : QApplication::activeWindow()) {}

TFocusReturn::~TFocusReturn() {
    QWidget* window = focus_ && focus_->isVisible() ? focus_->window() : window_.data();
    if (!window || !window->isVisible()) return;
    if (focus_ && focus_->window() != window) focus_ = nullptr;
    window->raise();
    window->activateWindow();
    if (focus_ && focus_->isEnabled()) focus_->setFocus(Qt::OtherFocusReason);
}

void BringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
}

namespace {

// Raises and activates the dialog when the window manager has mapped it
// (its first exposure): a raise sent before the map may be lost.
class TRaiseWhenMapped : public QObject {
  public:
    explicit TRaiseWhenMapped(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        dialog.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Expose && dialog_.isVisible()) {
            dialog_.removeEventFilter(this);
            QPointer<QDialog> alive(&dialog_);
            QTimer::singleShot(0, this, [alive] {
                if (alive && alive->isVisible()) BringToFront(*alive);
            });
        }
        return false;
    }

  private:
    QDialog& dialog_;
};

}  // namespace

int ExecAboveOwner(QDialog& dialog) {
    const TFocusReturn focus(dialog.parentWidget());
    if (!dialog.isModal()) dialog.setWindowModality(Qt::ApplicationModal);
    // A dialog of an on-top window stays on top as well: else the window
    // manager may put it into the lower layer, under its own parent.
    QWidget* parent = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (StaysOnTop(parent) && !StaysOnTop(&dialog) && !dialog.isVisible())
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Raised and activated once the modal loop runs and again once the
    // window is mapped, so that it never stays under the window it belongs to.
    QPointer<QDialog> alive(&dialog);
    auto* raiser = new TRaiseWhenMapped(dialog);
    QTimer::singleShot(0, &dialog, [alive] {
        if (alive && alive->isVisible()) BringToFront(*alive);
    });
    const int result = dialog.exec();
    if (alive) delete raiser;
    return result;
}

}  // namespace valdoran
