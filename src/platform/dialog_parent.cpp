#include "platform/dialog_parent.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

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

}  // namespace

QWidget* DialogParentOf(QWidget* ownerWidget, bool modal) {
    QWidget* own = ownerWidget ? ownerWidget->window() : nullptr;
    if (modal) {
        QWidget* active = QApplication::activeModalWidget();
        if (active && active->isVisible() && (!own || !WithinModal(own, active))) return active;
    }
    if (own) return own;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return MainWindowWidget();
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

int ExecAboveOwner(QDialog& dialog) {
    const TFocusReturn focus(dialog.parentWidget());
    if (!dialog.isModal()) dialog.setWindowModality(Qt::ApplicationModal);
    // Raised and activated once the modal loop runs (the window is mapped
    // by then), so that it never stays under the window it belongs to.
    QPointer<QDialog> alive(&dialog);
    QTimer::singleShot(0, &dialog, [alive] {
        if (alive && alive->isVisible()) BringToFront(*alive);
    });
    return dialog.exec();
}

}  // namespace valdoran
