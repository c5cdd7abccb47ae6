/*
 * Turns Qt events into calls of a window's handlers and does the window's placing, painting, menu
 * and closing on two nested widgets. The outer frame widget reports close requests, activation and
 * the desktop's decoration; the client widget inside it passes on painting, mouse and keys. Both
 * refer back to the TWindow that owns the frame, and handlers run through Guarded. Bounds set
 * before the frame margins are known are kept and set again when they arrive. Invalidate, resizing
 * and painting share two flags that decide whether the background is filled.
 */
#include "platform/window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <exception>

#include "foundation/text/text_hooks.h"
#include "platform/cursor_shapes.h"
#include "platform/dialog_parent.h"
#include "platform/menus.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"
#include "platform/status_bar.h"

namespace valdoran {

namespace {

// Not owned, and null until SetWindowHost is called, so users here test it before calling through
// it.
IWindowHost* windowHost = nullptr;

TShiftState ShiftOfMouse(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = ShiftOfQtModifiers(int(modifiers));
    if (buttons & Qt::LeftButton) shift |= kLeftButton;
    if (buttons & Qt::RightButton) shift |= kRightButton;
    if (buttons & Qt::MiddleButton) shift |= kMiddleButton;
    return shift;
}

// For other buttons it returns false and leaves out unset; Mouse then drops the event.
bool ButtonOf(Qt::MouseButton button, TMouseButton& out) {
    switch (button) {
        case Qt::LeftButton:
            out = TMouseButton::Left;
            return true;
        case Qt::RightButton:
            out = TMouseButton::Right;
            return true;
        case Qt::MiddleButton:
            out = TMouseButton::Middle;
            return true;
        default:
            return false;
    }
}

// Qt gives a keypad key and its twin on the main keyboard the same key code, so the keypad
// modifier has to go into the translation. Where the result has key 0, no key handler is called.
TKeyEvent KeyEventOf(const QKeyEvent& event) {
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    return TKeyEvent{VirtualKeyOfQtKey(event.key(), keypad),
                     ShiftOfQtModifiers(int(event.modifiers()))};
}

// Handlers run inside Qt's event delivery, which an exception must not
// cross: it ends here as a diagnostic line.
template <typename Call>
void Guarded(const char* where, Call&& call) {
    // Handlers return their results through captured variables, so after an exception the caller
    // goes on with what the variable held: an onCloseQuery that throws leaves may true, an
    // onShortCut that throws leaves handled false.
    try {
        call();
    } catch (const std::exception& e) {
        WriteDiagnosticLine(std::string(where) + ": " + e.what());
    } catch (...) {
        WriteDiagnosticLine(std::string(where) + ": ?");
    }
}

}  // namespace

// The top-level widget: close, activation and the frame around the client.
class TFrameWidget : public QWidget {
  public:
    explicit TFrameWidget(TWindow& window) : window_(window) {}

  protected:
    // Accepting makes Qt hide the widget; ignoring leaves it as CloseRequested left it, for
    // instance minimised.
    void closeEvent(QCloseEvent* event) override {
        if (window_.CloseRequested())
            event->accept();
        else
            event->ignore();
    }
    bool event(QEvent* event) override {
        // Qt handles the event first, so that FrameDecorated sees the state after it.
        // FrameDecorated returns at once unless bounds are pending, so calling it for several
        // event types does no harm.
        const bool done = QWidget::event(event);
        const QEvent::Type t = event->type();
        if (t == QEvent::Move || t == QEvent::Show || t == QEvent::Expose || t == QEvent::WindowActivate)
            window_.FrameDecorated();
        return done;
    }
    void changeEvent(QEvent* event) override {
        // The event tells only that the activation changed; isActiveWindow tells in which
        // direction.
        if (event->type() == QEvent::ActivationChange) {
            if (isActiveWindow()) NoteWorkedWindow(this);
            const auto& handler = isActiveWindow() ? window_.onActivate : window_.onDeactivate;
            if (handler) Guarded("Activate", handler);
        }
        QWidget::changeEvent(event);
    }

  private:
    TWindow& window_;
};

// The client area: painted by the owner, with its mouse and keys.
class TClientWidget : public QWidget {
  public:
    TClientWidget(TWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
        // Qt then does not clear the area before a paint event. PaintClient fills it itself, or
        // leaves the old pixels after Invalidate(false).
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt reports moves only while a button is held.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    bool event(QEvent* event) override {
        // Qt sends ShortcutOverride before it matches the key against menu shortcuts. Accepting it
        // stops the match, and the same key then arrives as an ordinary press.
        if (event->type() == QEvent::ShortcutOverride && window_.onShortCut) {
            const TKeyEvent key = KeyEventOf(*static_cast<QKeyEvent*>(event));
            bool handled = false;
            if (key.key != 0) Guarded("ShortCut", [&] { handled = window_.onShortCut(key); });
            if (handled) {
                event->accept();
                // That ordinary press must not reach onKeyDown or onKeyPress as well, so
                // keyPressEvent drops it.
                swallowKey_ = true;
                return true;
            }
        }
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        window_.PaintClient(painter, event->rect());
    }
    void resizeEvent(QResizeEvent* event) override {
        // Content of the old size is of no use, so the next paint fills the background. With
        // eraseRequested_ set, an Invalidate(false) before that paint cannot turn the fill off.
        window_.keepContent_ = false;
        window_.eraseRequested_ = true;
        QWidget::resizeEvent(event);
        if (window_.onResize) Guarded("Resize", window_.onResize);
    }
    void mousePressEvent(QMouseEvent* event) override { Mouse(event, window_.onMouseDown); }
    void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event, window_.onMouseUp); }
    // Qt delivers the second press of a double click here instead of as a press, so a double click
    // gives one onMouseDown, one onDoubleClick and two onMouseUp.
    void mouseDoubleClickEvent(QMouseEvent* event) override { Mouse(event, window_.onDoubleClick); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!window_.onMouseMove) return;
        const QPoint p = event->position().toPoint();
        const TShiftState shift = ShiftOfMouse(event->modifiers(), event->buttons());
        Guarded("MouseMove", [&] { window_.onMouseMove(shift, p.x(), p.y()); });
    }
    void wheelEvent(QWheelEvent* event) override {
        if (!window_.onMouseWheel) return;
        const QPoint p = event->position().toPoint();
        const TShiftState shift = ShiftOfMouse(event->modifiers(), event->buttons());
        const int delta = event->angleDelta().y();
        Guarded("MouseWheel", [&] { window_.onMouseWheel(delta, shift, p.x(), p.y()); });
    }
    // The base class is not called, so the event stays accepted and does not travel on to the
    // frame widget.
    void keyPressEvent(QKeyEvent* event) override {
        if (swallowKey_) {
            swallowKey_ = false;
            return;
        }
        TKeyEvent key = KeyEventOf(*event);
        if (window_.onKeyDown && key.key != 0) Guarded("KeyDown", [&] { window_.onKeyDown(key); });
        // The event is translated again because the handler may have changed key. Zero now but not
        // before means the handler took the key, and no character follows; a key that had no
        // virtual key from the start may still give its character.
        if (key.key == 0 && KeyEventOf(*event).key != 0) return;  // handled
        const std::string text = FromQString(event->text());
        // Keys without text, such as the arrows, and texts longer than one byte give no
        // onKeyPress.
        if (window_.onKeyPress && text.size() == 1) {
            char c = text[0];
            Guarded("KeyPress", [&] { window_.onKeyPress(c); });
        }
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        // Ends the swallowing even if the announced press never came here, so that the next key is
        // not lost.
        swallowKey_ = false;
        TKeyEvent key = KeyEventOf(*event);
        if (window_.onKeyUp && key.key != 0) Guarded("KeyUp", [&] { window_.onKeyUp(key); });
    }

  private:
    template <typename Handler>
    void Mouse(QMouseEvent* event, const Handler& handler) {
        TMouseButton button;
        // ButtonOf sets button only when it returns true, so nothing may read it before this test.
        if (!handler || !ButtonOf(event->button(), button)) return;
        const QPoint p = event->position().toPoint();
        // Qt's buttons() holds the state after the event: a left press includes kLeftButton, the
        // release of the only held button does not.
        TShiftState shift = ShiftOfMouse(event->modifiers(), event->buttons());
        if (event->type() == QEvent::MouseButtonDblClick) shift |= kDoubleClick;
        Guarded("Mouse", [&] { handler(button, shift, p.x(), p.y()); });
    }

    TWindow& window_;
    // Set when onShortCut took a key; cleared by the next key press or release, whichever comes
    // first.
    bool swallowKey_ = false;
};

void SetWindowHost(IWindowHost* host) {
    windowHost = host;
}

IWindowHost* WindowHost() {
    return windowHost;
}

// The frame widget only stores the reference here, so it can be given the window while that is
// still under construction.
TWindow::TWindow(TWindow* owner) : owner_(owner), frame_(std::make_unique<TFrameWidget>(*this)) {
    auto* layout = new QVBoxLayout(frame_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(frame_.get());
    // Keeps the menu bar inside the window on platforms that would otherwise move it to a global
    // bar.
    menuBar_->setNativeMenuBar(false);
    menuBar_->hide();
    layout->setMenuBar(menuBar_);
    client_ = new TClientWidget(*this, frame_.get());
    // With stretch 1 the client takes all height that the menu bar and status bar leave.
    layout->addWidget(client_, 1);
    // Closing the last window must not end the application by itself; that is left to the host's
    // MainWindowClosed.
    frame_->setAttribute(Qt::WA_QuitOnClose, false);
    if (owner_) {
        // windowHandle() is null until the native window exists, and winId() creates it. The owner
        // becomes only the transient parent, not the Qt parent, so destroying the owner's frame
        // does not delete this one.
        frame_->winId();
        owner_->frame_->winId();
        frame_->windowHandle()->setTransientParent(owner_->frame_->windowHandle());
    }
}

TWindow::~TWindow() {
    // The menu outlives its link to the window, so its back pointer is cleared. The host is told
    // while the frame still exists, and the status bar object goes before the frame, which deletes
    // its child widgets.
    if (menu_) menu_->window_ = nullptr;
    if (IWindowHost* host = WindowHost()) host->WindowGone(this);
    statusBar_.reset();
    frame_.reset();
}

void TWindow::SetCaption(std::string_view caption) {
    frame_->setWindowTitle(ToQString(caption));
}

std::string TWindow::Caption() const {
    return FromQString(frame_->windowTitle());
}

namespace {

// The frame margins of the last window the desktop decorated.
QMargins KnownFrameMargins;

}  // namespace

QMargins DesktopFrameMargins() {
    return KnownFrameMargins;
}

QMargins TWindow::FrameMargins() const {
    // The window's own margins whenever the platform knows them (a hidden
    // window that was decorated once keeps them, and Qt's frame geometry
    // counts them); else those of the last decorated window.
    const QWindow* handle = frame_->windowHandle();
    if (handle) {
        const QMargins m = handle->frameMargins();
        // Null margins mean either no decorations or a frame not known yet; the two cannot be told
        // apart, so the remembered margins serve for both.
        if (!m.isNull()) {
            KnownFrameMargins = m;
            return m;
        }
    }
    return KnownFrameMargins;
}

// Takes the frame's bounds and gives Qt the client part. With margins of 4 left, right and bottom
// and 30 at the top, SetBounds(100, 50, 400, 300) sets the geometry 104, 80, 392, 266. Sizes
// smaller than the margins become 0.
void TWindow::SetBounds(int left, int top, int width, int height) {
    const QMargins m = FrameMargins();
    requested_ = TRect{left, top, left + width, top + height};
    const QWindow* handle = frame_->windowHandle();
    // Settled before setGeometry, whose Move event may call FrameDecorated. On a desktop that
    // reports no margins it stays true, and FrameDecorated keeps returning without effect.
    boundsPending_ = !(handle && frame_->isVisible() && !handle->frameMargins().isNull());
    // The client part is placed, inside the frame's margins: a position
    // that includes the frame is the desktop's to interpret, and a window
    // shown for the first time, whose frame nobody knows yet, would come up
    // with its client part where its frame was meant to be (a child window
    // over its main window's menu bar).
    frame_->setGeometry(left + m.left(), top + m.top(), std::max(width - m.left() - m.right(), 0),
                        std::max(height - m.top() - m.bottom(), 0));
}

TRect TWindow::Bounds() const {
    const QRect r = frame_->frameGeometry();
    // Right and bottom lie one past the last pixel, unlike QRect::right(): left 100 and width 400
    // give 500, not 499.
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int TWindow::Width() const {
    return frame_->frameGeometry().width();
}

int TWindow::Height() const {
    return frame_->frameGeometry().height();
}

void TWindow::FrameDecorated() {
    if (!boundsPending_) return;
    const QWindow* handle = frame_->windowHandle();
    if (!handle || handle->frameMargins().isNull()) return;
    // The desktop has put its frame around the window now: the size asked
    // for is the frame's.
    boundsPending_ = false;
    // SetBounds works the pending flag out anew, so a window that is still hidden keeps its
    // request for a later event.
    SetBounds(requested_.left, requested_.top, requested_.right - requested_.left,
              requested_.bottom - requested_.top);
}

void TWindow::LayOut() const {
    // A window not shown yet has its parts placed only on request.
    if (QLayout* layout = frame_->layout()) layout->activate();
}

TPoint TWindow::ClientSize() const {
    LayOut();
    return TPoint{client_->width(), client_->height()};
}

bool TWindow::HasVisibleControls() const {
    // isVisible() also needs visible parents, so a hidden window has no visible controls. Controls
    // nested in other controls are not looked at.
    for (const QWidget* w : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && !qobject_cast<const QScrollBar*>(w)) return true;
    return false;
}

TPoint TWindow::ClientToScreen(int x, int y) const {
    const QPoint p = client_->mapToGlobal(QPoint(x, y));
    return TPoint{p.x(), p.y()};
}

void TWindow::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    // Set on the frame, so the client and other child widgets without a cursor of their own
    // inherit it.
    frame_->setCursor(QCursor(CursorShapeOf(cursor)));
}

void TWindow::SetColor(TColorRef color) {
    // Keeps the low 24 bits: 0x01123456 becomes 0x123456.
    color_ = color & 0xFFFFFF;
    client_->update();
}

void TWindow::SetIcon(const TBitmap& icon) {
    frame_->setWindowIcon(QIcon(QPixmap::fromImage(icon.Image())));
}

void TWindow::SetStayOnTop(bool onTop) {
    // Without this test an unchanged flag would still hide the window and show it again.
    if (StayOnTop() == onTop) return;
    const bool shown = frame_->isVisible();
    frame_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) frame_->show();  // changing the flags hides a window
}

bool TWindow::StayOnTop() const {
    return frame_->windowFlags() & Qt::WindowStaysOnTopHint;
}

void TWindow::SetKeptAboveOwner(bool kept) {
    QWindow* handle = frame_->windowHandle();
    // An owned window has its handle from the constructor on. Only the stacking changes here;
    // owner_ stays.
    if (!owner_ || !handle) return;
    handle->setTransientParent(kept ? owner_->frame_->windowHandle() : nullptr);
}

bool TWindow::KeptAboveOwner() const {
    const QWindow* handle = frame_->windowHandle();
    return handle && handle->transientParent() != nullptr;
}

void TWindow::SetHint(std::string_view hint) {
    client_->setToolTip(ToQString(hint));
}

std::string TWindow::Hint() const {
    return FromQString(client_->toolTip());
}

void TWindow::Show() {
    frame_->show();
}

void TWindow::Hide() {
    frame_->hide();
}

bool TWindow::Visible() const {
    return frame_->isVisible();
}

void TWindow::Minimise() {
    frame_->showMinimized();
}

void TWindow::Restore() {
    frame_->showNormal();
}

bool TWindow::Minimised() const {
    return frame_->isMinimized();
}

void TWindow::Activate() {
    frame_->raise();
    frame_->activateWindow();
    // The client widget handles the keys, so the focus goes there and not to the frame.
    client_->setFocus();
}

bool TWindow::Active() const {
    return frame_->isActiveWindow();
}

// Runs through closeEvent, so CloseRequested and its handlers have finished when this returns.
void TWindow::Close() {
    frame_->close();
}

TCloseAction TWindow::DefaultCloseAction() const {
    const IWindowHost* host = WindowHost();
    return host && host->IsMainWindow(this) ? TCloseAction::Free : TCloseAction::Hide;
}

// Called from closeEvent to decide whether Qt may hide the frame. The action starts as the
// default, and onClose may change it through its reference.
bool TWindow::CloseRequested() {
    bool may = true;
    if (onCloseQuery) Guarded("CloseQuery", [&] { may = onCloseQuery(); });
    if (!may) return false;
    TCloseAction action = DefaultCloseAction();
    if (onClose) Guarded("Close", [&] { onClose(action); });
    switch (action) {
        case TCloseAction::None:
            return false;
        case TCloseAction::Minimise:
            frame_->showMinimized();
            // Accepting the close would hide the window that has just been minimised.
            return false;
        case TCloseAction::Hide:
            return true;  // a closed widget is a hidden one
        case TCloseAction::Free:
            // onClose may choose Free for any window, so the main window test is repeated. For
            // others Free only hides; no object is deleted here.
            if (IWindowHost* host = WindowHost(); host && host->IsMainWindow(this))
                host->MainWindowClosed();
            return true;
    }
    return true;
}

void TWindow::Invalidate(bool erase) {
    if (!frame_->isVisible()) return;
    // The content stays only when no request since the last paint erases.
    if (erase) {
        // An erasing request wins until the next paint, in either order: a later Invalidate(false)
        // finds eraseRequested_ set and leaves keepContent_ false. This matters because Qt merges
        // several update() calls into one paint.
        keepContent_ = false;
        eraseRequested_ = true;
    } else if (!eraseRequested_) {
        keepContent_ = true;
    }
    client_->update();
}

void TWindow::Repaint() {
    if (frame_->isVisible()) client_->repaint();
}

void TWindow::PaintClient(QPainter& painter, const QRect& area) {
    if (!keepContent_) painter.fillRect(area, ToQColor(color_));
    // Both flags are reset before onPaint runs, so an Invalidate from inside the handler counts
    // for the next paint.
    keepContent_ = false;
    eraseRequested_ = false;
    if (!onPaint) return;
    QtCanvas canvas(painter, FromQRect(area));
    Guarded("Paint", [&] { onPaint(canvas); });
}

TBitmap TWindow::PaintToBitmap() {
    LayOut();
    keepContent_ = false;
    const QSize size = client_->size();
    // At least 1 by 1, since QPainter cannot paint on an empty image. The fill below also covers
    // that pixel when the client area has no size.
    QImage image(std::max(size.width(), 1), std::max(size.height(), 1), QImage::Format_RGB32);
    image.fill(ToQColor(color_));
    {
        // The inner block ends the painter before the image is handed on.
        QPainter painter(&image);
        PaintClient(painter, QRect(QPoint(0, 0), size));
    }
    return TBitmap(image);
}

void TWindow::SetMenu(TMainMenu* menu) {
    // Setting the same menu again does not pick up top-level items added since.
    if (menu_ == menu) return;
    menuBar_->clear();
    if (menu_) menu_->window_ = nullptr;
    // A menu is shown in one window at a time. If it is in window A and B takes it, A's
    // SetMenu(nullptr) empties and hides A's bar and clears the menu's window_; so B must set
    // window_ after this call.
    if (menu && menu->window_) menu->window_->SetMenu(nullptr);
    menu_ = menu;
    if (!menu_) {
        menuBar_->hide();
        return;
    }
    menu_->window_ = this;
    TMenuItem& items = menu_->Items();
    for (int i = 0; i < items.Count(); ++i) menuBar_->addAction(items.Item(i).Action());
    menuBar_->show();
}

TStatusBar& TWindow::CreateStatusBar(std::span<const int> widths) {
    // The cast holds because the constructor gives the frame a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(frame_->layout());
    if (statusBar_) {
        layout->removeWidget(statusBar_->Widget());
        // The old bar's widget is deleted here and its object by the assignment below, so a
        // reference from an earlier call is no longer valid.
        delete statusBar_->Widget();
    }
    statusBar_ = std::make_unique<TStatusBar>(frame_.get(), widths);
    layout->addWidget(statusBar_->Widget());
    return *statusBar_;
}

void RepaintForm(TWindowRef window) {
    // FromRef casts without a check, so the reference must come from a TWindow.
    if (HandleAssigned(window)) TWindow::FromRef(window)->Repaint();
}

void InvalidateWindow(TWindowRef window) {
    if (HandleAssigned(window)) TWindow::FromRef(window)->Invalidate();
}

}  // namespace valdoran
