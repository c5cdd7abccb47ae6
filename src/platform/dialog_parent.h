#pragma once
// Where a dialog, box or chooser opens: above the window it belongs to,
// modal to it, with the keyboard focus, which goes back where it was when
// the dialog closes.
//
// The parent is chosen in one place: the owner's window; but while a modal
// dialog is open that the owner's window lies under (the owner is the main
// window, a box is raised from the dialog's checks), the modal dialog; a
// dialog without owner goes above the active modal dialog, else the active
// window, else the main window. A modal dialog of a window that lies under
// the on-top window the user works in (the main window under a child
// window) goes above the window worked in.

#include <QPointer>
#include <QWidget>

class QDialog;

namespace valdoran {

class TWindow;

// modal: the dialog is shown modally (a modeless one never takes a modal
// dialog as its parent: it would go with it).
QWidget* DialogParent(TWindow* owner, bool modal = true);
QWidget* DialogParentOf(QWidget* ownerWidget, bool modal = true);

// The top-level window the user works in: the active one, else the one
// last active (none is active while the window manager moves the focus).
QWidget* WorkedWindow();
// Called by the windows when they become active.
void NoteWorkedWindow(QWidget* window);

// Remembers the widget that has the keyboard focus and gives it back (its
// window raised and activated) when it goes out of scope; without one, the
// fallback window (a dialog's parent) is activated.
class TFocusReturn {
  public:
    explicit TFocusReturn(QWidget* fallback = nullptr);
    ~TFocusReturn();
    TFocusReturn(const TFocusReturn&) = delete;
    TFocusReturn& operator=(const TFocusReturn&) = delete;

  private:
    QPointer<QWidget> focus_;
    QPointer<QWidget> window_;
};

// Shows the dialog modally above its parent, raised and active, and gives
// the focus back afterwards; the dialog's result.
int ExecAboveOwner(QDialog& dialog);
// Raises and activates a shown dialog's window.
void BringToFront(QWidget& window);

}  // namespace valdoran
