#pragma once
// The application object: the message loop, the program's title and main
// window, hints, and the idle and shortcut handlers.
//
// Creating it installs the window layer's services into the foundation's
// hooks: message boxes, the clipboard, handling pending messages, the system
// beep, bitmaps, window images, the help viewer and the printer; destroying
// it puts the headless ones back.
//
// Hints: a window or control with a hint shows it as a tool tip when the
// mouse has rested over it for HintPause milliseconds (5000), for
// HintHidePause milliseconds (4000). onHint gets the hint at once whenever
// it changes: the mouse moved onto another control, or a menu entry was
// highlighted (the empty hint when the mouse leaves or the menu closes).
//
// Idle: onIdle runs whenever the message loop has nothing left to do; with
// done set to false it runs again at once (after any new messages),
// otherwise the loop waits for the next message.
//
// Shortcuts: onShortCut sees every key combination before the windows and
// their menus; true means handled, and nothing else gets the key.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/drawing/environment.h"
#include "foundation/drawing/geometry.h"
#include "platform/bitmap.h"
#include "platform/clipboard_qt.h"
#include "platform/help_viewer.h"
#include "platform/qt_printer.h"
#include "platform/keys.h"
#include "platform/message_boxes_qt.h"
#include "platform/window.h"

class QApplication;
class QWidget;

namespace valdoran {

class TApplication : public IWindowHost {
  public:
    // Creates Qt's application unless there is one already (a test program
    // makes its own); argc and argv must outlive the object.
    TApplication(int& argc, char** argv);
    // With an existing Qt application.
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The one application object; nullptr while there is none.
    static TApplication* Instance();

    void SetTitle(std::string_view title);
    std::string Title() const;
    void SetIcon(const TBitmap& icon);

    // The window whose closing ends the message loop.
    void SetMainWindow(TWindow* window) { mainWindow_ = window; }
    TWindow* MainWindow() const { return mainWindow_; }
    // The window host of every window while the application lives.
    bool IsMainWindow(const TWindow* window) const override {
        return window && window == mainWindow_;
    }
    void MainWindowClosed() override { Terminate(); }
    void WindowGone(TWindow* window) override;

    // The message loop; returns the exit code when it ends (at once when
    // Terminate came before).
    int Run();
    // Ends the message loop (and any modal loop inside it).
    void Terminate(int exitCode = 0);
    bool Terminated() const { return terminated_; }
    // Handles the messages waiting now, then returns.
    void ProcessMessages();

    // --- hints ---
    void SetShowHints(bool show);
    bool ShowHints() const { return showHints_; }
    void SetHintPause(int milliseconds) { hintPause_ = milliseconds; }
    int HintPause() const { return hintPause_; }
    void SetHintHidePause(int milliseconds) { hintHidePause_ = milliseconds; }
    int HintHidePause() const { return hintHidePause_; }
    // The current hint (Windows-1252); setting another calls onHint.
    void SetHint(std::string_view hint) override;
    const std::string& Hint() const { return hint_; }
    // True while the pause before a tool tip runs.
    bool HintPending() const { return hintTimer_.isActive(); }
    // What the end of the pause does: the pending hint as a tool tip.
    void ShowPendingHint();

    std::function<void(const std::string& hint)> onHint;
    std::function<void(bool& done)> onIdle;
    std::function<bool(const TKeyEvent& key)> onShortCut;

    // Width (x) and height (y) of the screen's area for windows.
    TPoint ScreenSize() const;
    // That area on the screen (without panels and docks the desktop keeps).
    TRect ScreenArea() const;
    // The screen size, the dialog base units of the default font and the
    // scroll-bar metrics of the style, as the start-up takes them.
    TDesktopFacts DesktopFacts() const;

    TQtMessageBoxes& Boxes() { return boxes_; }
    TQtClipboard& ClipboardService() { return clipboard_; }
    THelpViewer& HelpViewer() { return helpViewer_; }
    TQtPrinter& PrinterService() { return *printer_; }

    // Qt's locale-dependent routines work German (the start-up's first step).
    static void UseGermanLocale();

  private:
    class EventFilter;
    void Init();
    void Idle();
    bool Filter(QObject* target, QEvent* event);
    void HoverOver(QWidget* widget);
    void HideHint();

    std::unique_ptr<QApplication> ownApp_;
    std::unique_ptr<EventFilter> filter_;
    TWindow* mainWindow_ = nullptr;
    bool terminated_ = false;
    bool running_ = false;
    int exitCode_ = 0;
    bool inIdle_ = false;
    QMetaObject::Connection idleConnection_;

    bool showHints_ = true;
    int hintPause_ = 5000;
    int hintHidePause_ = 4000;
    std::string hint_;
    QPointer<QWidget> hintWidget_;
    QTimer hintTimer_;
    bool swallowKeyPress_ = false;

    TQtMessageBoxes boxes_;
    TQtClipboard clipboard_;
    THelpViewer helpViewer_;
    std::unique_ptr<TQtPrinter> printer_;  // made once Qt's application exists
};

}  // namespace valdoran
