#pragma once
// A window of the program: a top-level window with an optional menu bar and
// status bar around its client area, which the window's owner paints
// itself and whose mouse and keys it interprets.
//
// A window with an owner is one of the owner's child windows: a window of
// its own on the desktop that stays above the owner and goes with it.
// Coordinates of the client area are pixels from its top left corner;
// Bounds are the window's frame position on the screen and its size.
//
// Closing (close button or Close): onCloseQuery may refuse; then onClose
// gets the action to take, Hide by default and Free for the application's
// main window (which ends the message loop), and may change it.

#include <QPointer>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/cursors.h"
#include "foundation/messages/ui_hooks.h"
#include "platform/bitmap.h"
#include "platform/keys.h"

class QMenuBar;

namespace valdoran {

class TMainMenu;
class TStatusBar;
class TWindow;

enum class TCloseAction : std::uint8_t { None, Hide, Minimise, Free };

// What a window needs of the application that holds it. The application
// object installs itself (SetWindowHost); without a host no window is the
// main window and closing one ends nothing.
class IWindowHost {
  public:
    virtual ~IWindowHost() = default;
    virtual bool IsMainWindow(const TWindow* window) const = 0;
    // The main window was closed for good: the message loop ends.
    virtual void MainWindowClosed() = 0;
    virtual void WindowGone(TWindow* window) = 0;
    // The hint of the menu item or control under the mouse.
    virtual void SetHint(std::string_view hint) = 0;
};
void SetWindowHost(IWindowHost* host);
IWindowHost* WindowHost();

class TWindow : public ICursorControl {
  public:
    explicit TWindow(TWindow* owner = nullptr);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindowRef Ref() { return this; }
    // The window of a reference; nullptr for none.
    static TWindow* FromRef(TWindowRef ref) { return static_cast<TWindow*>(ref); }
    TWindow* Owner() const { return owner_; }

    // --- look and place ---
    void SetCaption(std::string_view caption);
    std::string Caption() const;
    // The frame, title bar and borders included, as the desktop draws it:
    // the client part is smaller by the frame's margins (those of this
    // window once it was shown, before that those of the last window shown;
    // none on a desktop without decorations).
    void SetBounds(int left, int top, int width, int height);
    TRect Bounds() const;  // left, top, right, bottom of the frame on the screen
    int Width() const;
    int Height() const;
    // Size of the client area (x width, y height).
    TPoint ClientSize() const;
    // Whether a control (list, tree, edit field ...) is shown in the client
    // area; scroll bars do not count.
    bool HasVisibleControls() const;
    // A point of the client area on the screen.
    TPoint ClientToScreen(int x, int y) const;
    void SetColor(TColorRef color);  // the client area's background
    TColorRef Color() const { return color_; }
    // The icon of the window's frame.
    void SetIcon(const TBitmap& icon);
    void SetStayOnTop(bool onTop);
    bool StayOnTop() const;
    // Whether an owned window stays above its owner, as the desktop keeps
    // an owned window (so it starts). Off, a click on the owner raises the
    // owner over it, and the window is one more of the program's windows.
    void SetKeptAboveOwner(bool kept);
    bool KeptAboveOwner() const;
    // The hint shown over the client area.
    void SetHint(std::string_view hint);
    std::string Hint() const;

    // The mouse cursor over the window (a cursor index of cursors.h).
    TCursor Cursor() const override { return cursor_; }
    void SetCursor(TCursor cursor) override;

    // --- showing ---
    void Show();
    void Hide();
    bool Visible() const;
    void Minimise();
    void Restore();  // from minimised to its earlier size
    bool Minimised() const;
    // Raised, activated and given the keyboard focus.
    void Activate();
    bool Active() const;
    // As the close button: the close question, then the close action.
    void Close();

    // --- painting ---
    // Asks for a paint event from the message loop; nothing while hidden.
    // Without erase the client area keeps its content under the painting.
    void Invalidate(bool erase = true);
    // Paints at once.
    void Repaint();
    // The client area painted into a bitmap.
    TBitmap PaintToBitmap();

    // --- menu and status bar ---
    // Shows the menu (built whole before) in the menu bar; nullptr removes
    // it. The window does not own the menu.
    void SetMenu(TMainMenu* menu);
    TMainMenu* Menu() const { return menu_; }
    // Gives the window a status bar with panels of these widths (a second
    // call replaces the bar).
    TStatusBar& CreateStatusBar(std::span<const int> widths);
    TStatusBar* StatusBar() { return statusBar_.get(); }

    // --- events ---
    std::function<void(ICanvas&)> onPaint;
    std::function<void()> onResize;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    std::function<bool()> onCloseQuery;  // false refuses the close
    std::function<void(TCloseAction&)> onClose;
    std::function<void(TMouseButton, TShiftState, int x, int y)> onMouseDown;
    std::function<void(TMouseButton, TShiftState, int x, int y)> onMouseUp;
    std::function<void(TMouseButton, TShiftState, int x, int y)> onDoubleClick;
    std::function<void(TShiftState, int x, int y)> onMouseMove;
    std::function<void(int delta, TShiftState, int x, int y)> onMouseWheel;  // 120 a notch
    // Key down and up; setting key to 0 marks it handled.
    std::function<void(TKeyEvent&)> onKeyDown;
    std::function<void(TKeyEvent&)> onKeyUp;
    // A typed character (Windows-1252); setting it to 0 marks it handled.
    std::function<void(char&)> onKeyPress;
    // Before the menus see a key combination; true: handled, nothing else gets it.
    std::function<bool(const TKeyEvent&)> onShortCut;

    // For the dialog and control layer above.
    QWidget* Widget() { return frame_.get(); }
    QWidget* ClientWidget() { return client_; }

  private:
    friend class TFrameWidget;
    friend class TClientWidget;
    TCloseAction DefaultCloseAction() const;
    void LayOut() const;
    QMargins FrameMargins() const;
    // The desktop's frame has come: bounds set before it are set again.
    void FrameDecorated();
    bool CloseRequested();  // true: the window may go
    void PaintClient(QPainter& painter, const QRect& area);

    TWindow* owner_ = nullptr;
    std::unique_ptr<QWidget> frame_;
    QMenuBar* menuBar_ = nullptr;  // children of frame_
    QWidget* client_ = nullptr;
    std::unique_ptr<TStatusBar> statusBar_;
    TMainMenu* menu_ = nullptr;
    TColorRef color_ = kColorRefWhite;
    TCursor cursor_ = crDefault;
    TRect requested_{};           // the frame bounds last asked for
    bool boundsPending_ = false;  // asked before the desktop's frame was known
    bool keepContent_ = false;     // the next paint does not erase
    bool eraseRequested_ = false;  // since the last paint
};

// A pointer to a window kept beyond the call that got it (a view's window,
// the window a run or a drag belongs to): it reads as none once the window
// is destroyed, so that a timer or a later command never reaches a freed
// window.
template <class W>
class TWindowPtr {
  public:
    TWindowPtr() = default;
    TWindowPtr(W* window) : window_(window) {  // NOLINT: as a plain pointer is set
        if (window) frame_ = window->Widget();
    }
    W* get() const { return frame_ ? window_ : nullptr; }
    operator W*() const { return get(); }  // NOLINT: read as a plain pointer
    W* operator->() const { return get(); }
    W& operator*() const { return *get(); }

  private:
    W* window_ = nullptr;
    QPointer<QWidget> frame_;  // the window's frame goes with the window
};

// True when the handle or reference is not none.
template <class T>
constexpr bool HandleAssigned(const T* handle) {
    return handle != nullptr;
}

// The margins the desktop's frame puts around a window's client part, as
// last seen on a decorated window of the program; none before the first
// (and on a desktop without decorations).
QMargins DesktopFrameMargins();

// Repaints the window at once, or marks it for repainting; a reference of
// none does nothing.
void RepaintForm(TWindowRef window);
void InvalidateWindow(TWindowRef window);

}  // namespace valdoran
