/*
 * Ties Qt's event loop to the program's own services. Init, shared by both constructors, publishes
 * the object as instance and window host, installs an event filter on Qt's application and fills
 * the foundation's hooks; the destructor takes them out again. Events then pass through Filter,
 * which feeds mouse moves to the hints and key combinations to onShortCut, while Idle runs when
 * the event dispatcher is about to wait. A hint travels from HoverOver through a single-shot timer
 * to ShowPendingHint. Terminate leaves its flag and exit code for Run, so it also counts when it
 * comes before the loop.
 */
#include "platform/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include "foundation/drawing/canvas.h"
#include "foundation/messages/clipboard.h"
#include "foundation/messages/media.h"
#include "foundation/messages/message_pump.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/drawing/window_image.h"
#include "platform/qt_convert.h"

namespace valdoran {

namespace {

// Set by Init and cleared by the destructor only if it still points to the object being destroyed.
TApplication* instance = nullptr;

// The widget's own hint or the nearest one of the widgets around it, up to
// its window; nullptr for none.
QWidget* HintWidgetOf(QWidget* widget) {
    // The window itself is still examined; after it the walk ends, so a dialog does not show the
    // hint of the window that owns it.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (!w->toolTip().isEmpty()) return w;
    return nullptr;
}

}  // namespace

// Hands Qt's event filter calls on to Filter. Installed on the application object, it sees an
// event before the target does, and a true result keeps the event from the target.
class TApplication::EventFilter : public QObject {
  public:
    explicit EventFilter(TApplication& app) : app_(app) {}
    bool eventFilter(QObject* target, QEvent* event) override { return app_.Filter(target, event); }

  private:
    TApplication& app_;
};

TApplication::TApplication(int& argc, char** argv) {
    // Qt allows one application object per process, so ownApp_ stays empty when somebody else made
    // it, and the destructor then leaves that one alive.
    if (!QApplication::instance()) ownApp_ = std::make_unique<QApplication>(argc, argv);
    Init();
}

TApplication::TApplication() {
    Init();
}

void TApplication::Init() {
    instance = this;
    SetWindowHost(this);
    // Closing the last window must not end the loop by itself; MainWindowClosed does that through
    // Terminate.
    QApplication::setQuitOnLastWindowClosed(false);
    filter_ = std::make_unique<EventFilter>(*this);
    QCoreApplication::instance()->installEventFilter(filter_.get());
    hintTimer_.setSingleShot(true);
    QObject::connect(&hintTimer_, &QTimer::timeout, [this] { ShowPendingHint(); });
    // The dispatcher signals aboutToBlock before it waits for events, which is the moment nothing
    // is left to do. The connection has no context object that would end it along with this one,
    // so its handle is kept for the destructor to disconnect.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        idleConnection_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                           [this] { Idle(); });

    InstallMessageBoxes(&boxes_);
    InstallClipboard(&clipboard_);
    ProcessPendingMessagesHook = [] { QCoreApplication::processEvents(); };
    // The events already posted, then one pass over the window system's,
    // without waiting for more.
    HandleMessageHook = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    SystemBeepHook = [] { QApplication::beep(); };
    NewBitmapHook = [](int width, int height) { return std::make_unique<TBitmap>(width, height); };
    HelpSystemHook = [this](std::uintptr_t, const std::string& file, std::uint32_t command,
                            const std::string& keyword) {
        helpViewer_.Call(file, command, keyword);
    };
    // Made here and not as a plain member because Qt's application has to exist first. The printer
    // hooks below reach it through this object, so they must be cleared before it goes.
    printer_ = std::make_unique<TQtPrinter>();
    PrinterHook = [this]() -> TPrinter* { return printer_.get(); };
    PrintDlgHook = [](PRINTDLGA& request) { return AnswerPrintDlg(request); };
    PrintDialogHook = [this](TWindowRef owner, TPrintDlgSettingsRec* settings) {
        // An owner reference that leads to no window gives a dialog without a parent.
        TWindow* window = TWindow::FromRef(owner);
        return RunQtPrintDialog(window ? window->Widget() : nullptr, printer_->Printer(),
                                settings);
    };
    PrinterSetupHook = [this](TWindowRef owner) {
        TWindow* window = TWindow::FromRef(owner);
        return RunQtPrinterSetupDialog(window ? window->Widget() : nullptr, printer_->Printer());
    };
    WindowImageHook = [](TWindowRef ref, int pixelFormat) -> std::optional<std::string> {
        TWindow* window = TWindow::FromRef(ref);
        if (!window) return std::nullopt;
        return window->PaintToBitmap().BmpFileBytes(pixelFormat);
    };
}

void TApplication::UseGermanLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

TApplication::~TApplication() {
    InstallMessageBoxes(nullptr);
    InstallClipboard(nullptr);
    ProcessPendingMessagesHook = nullptr;
    HandleMessageHook = nullptr;
    SystemBeepHook = nullptr;
    NewBitmapHook = nullptr;
    WindowImageHook = nullptr;
    HelpSystemHook = nullptr;
    PrinterHook = nullptr;
    PrintDlgHook = nullptr;
    PrintDialogHook = nullptr;
    PrinterSetupHook = nullptr;
    // Cut before the members go, since the connected lambda calls Idle on this object.
    QObject::disconnect(idleConnection_);
    HideHint();
    // An application made by somebody else may already be gone by now, hence the check.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(filter_.get());
    filter_.reset();
    if (instance == this) instance = nullptr;
    if (WindowHost() == this) SetWindowHost(nullptr);
    printer_.reset();
    // Qt's application goes after the filter and the printer, which were made while it existed.
    ownApp_.reset();
}

TApplication* TApplication::Instance() {
    return instance;
}

void TApplication::SetTitle(std::string_view title) {
    QApplication::setApplicationDisplayName(ToQString(title));
}

std::string TApplication::Title() const {
    return FromQString(QApplication::applicationDisplayName());
}

void TApplication::SetIcon(const TBitmap& icon) {
    QApplication::setWindowIcon(icon.Empty() ? QIcon() : QIcon(QPixmap::fromImage(icon.Image())));
}

void TApplication::WindowGone(TWindow* window) {
    // Forgets the pointer so that IsMainWindow cannot match a window that no longer exists.
    if (mainWindow_ == window) mainWindow_ = nullptr;
}

int TApplication::Run() {
    // A Terminate during start-up only set the flag; entering exec now would wait for an exit that
    // has already been asked for.
    if (terminated_) return exitCode_;
    running_ = true;
    const int code = QApplication::exec();
    running_ = false;
    // The code given to Terminate takes precedence; exec's own value counts only when the loop
    // ended some other way.
    return terminated_ ? exitCode_ : code;
}

void TApplication::Terminate(int exitCode) {
    terminated_ = true;
    exitCode_ = exitCode;
    // Outside the loop only the flag: Qt's exit would also end every modal
    // loop of the thread (every box) until the next loop starts.
    if (running_) QCoreApplication::exit(exitCode);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::Idle() {
    // inIdle_ keeps a handler that runs a nested event loop, such as a message box, from being
    // entered a second time.
    if (inIdle_ || terminated_ || !onIdle) return;
    inIdle_ = true;
    bool done = true;
    try {
        // The handler is called through a copy, so it may replace or clear onIdle while it runs.
        // An exception is dropped here and counts as done, which prevents a failing handler from
        // being repeated at once and keeps the exception out of Qt's event loop.
        if (const auto handler = onIdle) handler(done);
    } catch (...) {
        done = true;
    }
    inIdle_ = false;
    // Not done: wake the loop again at once.
    if (!done && !terminated_) QTimer::singleShot(0, filter_.get(), [] {});
}

// --- hints ---------------------------------------------------------------

void TApplication::SetShowHints(bool show) {
    showHints_ = show;
    if (!show) HideHint();
}

void TApplication::SetHint(std::string_view hint) {
    // An unchanged hint returns early, so onHint hears changes only.
    if (hint_ == hint) return;
    hint_ = std::string(hint);
    if (const auto handler = onHint) handler(hint_);
}

void TApplication::HideHint() {
    hintTimer_.stop();
    if (QToolTip::isVisible()) QToolTip::hideText();
}

void TApplication::HoverOver(QWidget* widget) {
    QWidget* hintWidget = HintWidgetOf(widget);
    // Moving between parts that share one hint widget neither restarts the pause nor hides a
    // visible tip.
    if (hintWidget == hintWidget_) return;
    HideHint();
    // A QPointer, so a widget destroyed during the pause reads as null in ShowPendingHint.
    hintWidget_ = hintWidget;
    SetHint(hintWidget ? FromQString(hintWidget->toolTip()) : std::string());
    // onHint has already been told above; hints switched off suppress only the tool tip. A
    // negative pause counts as 0.
    if (hintWidget && showHints_) hintTimer_.start(std::max(hintPause_, 0));
}

void TApplication::ShowPendingHint() {
    hintTimer_.stop();
    if (!hintWidget_ || !showHints_) return;
    const QString text = hintWidget_->toolTip();
    if (text.isEmpty()) return;
    QPoint where = QCursor::pos();
    // When the pointer is not over the widget, for instance because ShowPendingHint was called
    // directly, the tip appears at the widget's centre.
    if (!hintWidget_->rect().contains(hintWidget_->mapFromGlobal(where)))
        where = hintWidget_->mapToGlobal(hintWidget_->rect().center());
    // At least 1 ms, because Qt reads -1 as a display time worked out from the length of the text.
    QToolTip::showText(where, text, hintWidget_, QRect(), std::max(hintHidePause_, 1));
}

// --- events of every object ----------------------------------------------

bool TApplication::Filter(QObject* target, QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            return true;  // our own pause and hide pause, not Qt's
        case QEvent::MouseMove:
            if (target->isWidgetType()) HoverOver(static_cast<QWidget*>(target));
            break;
        case QEvent::Leave:
            // Out of the control, not into one of its own parts.
            if (target == hintWidget_ &&
                !hintWidget_->rect().contains(hintWidget_->mapFromGlobal(QCursor::pos())))
                HoverOver(nullptr);
            break;
        case QEvent::MouseButtonPress:
        // HideHint also stops a running pause. hintWidget_ stays set, so the tip does not return
        // until the mouse has been over something with a different hint widget or none.
        case QEvent::Wheel:
            HideHint();
            break;
        // Qt sends this event ahead of its own shortcut handling, which lets onShortCut see the
        // key before menus do.
        case QEvent::ShortcutOverride: {
            if (!onShortCut) break;
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            const TKeyEvent key{
                VirtualKeyOfQtKey(keyEvent->key(), keyEvent->modifiers() & Qt::KeypadModifier),
                ShiftOfQtModifiers(int(keyEvent->modifiers()))};
            // Keys without a virtual key code, and Shift, Ctrl or Alt pressed alone, are not
            // combinations.
            if (key.key == 0 || key.key == VK_SHIFT || key.key == VK_CONTROL || key.key == VK_MENU)
                break;
            bool handled = false;
            try {
                // As with onIdle, a copy is called, and an exception counts as not handled.
                if (const auto handler = onShortCut) handled = handler(key);
            } catch (...) {
                handled = false;
            }
            if (handled) {
                // Accepting tells Qt not to treat the key as a shortcut, so it arrives as an
                // ordinary KeyPress instead. swallowKeyPress_ makes the KeyPress case drop that
                // one as well.
                event->accept();
                swallowKeyPress_ = true;
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
            HideHint();
            if (swallowKeyPress_) {
                swallowKeyPress_ = false;
                return true;
            }
            break;
        case QEvent::KeyRelease:
            // Clears a mark whose KeyPress did not come, so that it cannot swallow a later key.
            swallowKeyPress_ = false;
            break;
        default:
            break;
    }
    return false;
}

TDesktopFacts TApplication::DesktopFacts() const {
    TDesktopFacts facts;
    const TPoint screen = ScreenSize();
    facts.screenWidth = screen.x;
    facts.screenHeight = screen.y;
    // Dialog base units: the average character width and the height of the
    // program's default font.
    const QFontMetrics metrics(QApplication::font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds it: an advance of 364 gives 14, then 15 / 2 = 7.
    facts.dialogBaseUnitX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    facts.dialogBaseUnitY = metrics.height();
    if (const QStyle* style = QApplication::style()) {
        const int extent = style->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int slider = style->pixelMetric(QStyle::PM_ScrollBarSliderMin);
        facts.vScrollWidth = facts.hScrollHeight = extent;
        facts.vScrollThumb = facts.hScrollThumb = slider;
    }
    return facts;
}

TRect TApplication::ScreenArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a fixed 1024 by 768 area stands in, the same size as in ScreenSize.
    if (!screen) return TRect{0, 0, 1024, 768};
    const QRect area = screen->availableGeometry();
    // Right and bottom are exclusive, being left plus width and top plus height; QRect's own
    // right() would be one less.
    return TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

TPoint TApplication::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return TPoint{1024, 768};
    const QRect area = screen->availableGeometry();
    return TPoint{area.width(), area.height()};
}

}  // namespace valdoran
