/*
 * Implements the windows kept in one table, the main window at index 0 and its children at 1 to
 * 18, with the helpers that show, stow, repaint and title them. Each window's constructor wires
 * its callbacks: mouse input goes on to the main window's hooks, and activation makes the window
 * and its status bar the current ones. setupwindow must run later, once the option fields are set,
 * because it creates the bars they ask for. Group operations walk the table and skip empty
 * entries. The field windowState records a child's intended state, which can differ from what is
 * on the screen.
 */
#include "ui/mainwindow/windows/child_window.h"

#include "ui/mainwindow/commands/command_state.h"

#include <algorithm>

#include "foundation/drawing/window_image.h"
#include "foundation/files/paths.h"
#include "foundation/messages/clipboard.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "foundation/drawing/text_screen.h"
#include "platform/application.h"
#include "platform/status_bar.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/window_switches.h"
#include "ui/framework/windows/scroll_bar_helpers.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/menu_clicks.h"
#include "ui/mainwindow/program/dialog_hooks_install.h"
#include "ui/mainwindow/views/count_captions.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/visucontrols/run_visu_controls.h"
#include "project/program/program_state.h"
#include "foundation/files/path_map.h"

namespace valdoran {

// An entry may be null, and a window clears its own entry when it is destroyed, so test an entry
// before using it.
std::array<TACW*, kChildWindowCount + 1> WindowTable{};
TACW* CurrentWindow = nullptr;
TACW* NextViewWindow = nullptr;
bool ProgramClosing = false;
std::uint32_t MainRepaintCount = 0;
bool OpenGLViewActive = false;
// The index is the number shown to the user; ListGrafikWindowsForMenu starts at 1 and leaves entry
// 0 out.
std::array<TWindow*, kGraphWindowCount + 1> GraphWindows{};

namespace {

// Without an application object a screen of 1024 by 768 is assumed, so that callers still get a
// usable size.
TPoint ScreenPixels() {
    if (TApplication* app = TApplication::Instance()) return app->ScreenSize();
    return {1024, 768};
}

std::string IndexText(int index) {
    return std::to_string(index);
}

}  // namespace

// --- TACW -------------------------------------------------------------------

TACW::TACW(TWindow* owner, int index) : TWindow(owner), childIndex(index) {
    TraceIf(ConstructionTraceSwitch, "Childcreatenew start" + IndexText(index));
    SetColor(kColorRefWhite);
    // A child is one more window of the program, above no other: a click on
    // the main window (the run and its protocol) raises it over the
    // children, and a window shown later comes up over them.
    if (index > 0) SetKeptAboveOwner(false);
    TraceIf(ConstructionTraceSwitch, "Childcreatenew ende");
    viewStack = std::make_unique<std::array<TSavedView, kViewStackSize>>();
    // Controls are placed for the new size before the repaint is requested, so the paint that
    // follows finds them in position.
    onResize = [this] {
        resized = 1;
        PlaceVisuWindowControls(*this);
        RepaintWindow(*this);
    };
    onActivate = [this] { OnActivated(); };
    WireMouseMessages();
    // Only children get this close handler; for index 0 the constructor leaves onClose unset.
    if (index > 0) onClose = [this](TCloseAction& action) { OnCloseRequest(action); };
    TraceIf(ConstructionTraceSwitch, "Childcreatenew procende" + IndexText(index));
}

TACW::~TACW() {
    TraceIf(WindowTraceSwitch, "cdest  1 " + IndexText(childIndex));
    TraceIf(WindowTraceSwitch, "childdestroy" + IndexText(childIndex));
    // The globals that may still point to this window are cleared first, so that later status,
    // cursor or view code does not follow a dangling pointer.
    if (CurrentWindow == this) CurrentWindow = nullptr;
    if (OutputControl() == this) SetOutputControl(nullptr);
    if (NextViewWindow == this) NextViewWindow = nullptr;
    if (StatusBar() && CurrentStatusBar == StatusBar()) CurrentStatusBar = nullptr;
    // The entry is cleared only if it still holds this window: another window already entered
    // under the same index keeps its place. The range test guards the array, as childIndex is a
    // public field.
    if (childIndex >= 0 && childIndex <= kChildWindowCount &&
        WindowTable[std::size_t(childIndex)] == this)
        WindowTable[std::size_t(childIndex)] = nullptr;
    // Detaches the menu while it still exists: the member mainMenu is freed only after this body
    // has ended.
    SetMenu(nullptr);
    elementTreeWindow.reset();
    viewStack.reset();
}

void TACW::setupwindow() {
    // Both option fields are read only here, so they must be set before the call; a later change
    // creates nothing.
    if (statusBarOption) CreateStatusBar(kStatusPanelWidths);
    // The window set up last is the output window of the cursor helpers.
    SetOutputControl(this);
    // Both bars hidden, ranged by the window's line ranges; a moved bar
    // applies its position and repaints.
    TScrollBarEx& vertical =
        CreateVScrollBar(*this, 0, verticalRange.minimum, verticalRange.maximum,
                         verticalRange.smallStep, verticalRange.pageSize, verticalBar);
    TScrollBarEx& horizontal =
        CreateHScrollBar(*this, 0, horizontalRange.minimum, horizontalRange.maximum,
                         horizontalRange.smallStep, horizontalRange.pageSize, horizontalBar);
    // The handlers capture the window itself, which owns the bars and so outlives them. A report
    // of the unchanged position ends at once and costs no repaint.
    vertical.onScrollCode = [this](int, int position) {
        if (position == verticalRange.position) return;
        // Positions are kept in 16 bits, so the line ranges must stay below 32768.
        verticalRange.position = std::int16_t(position);
        // View type 4 also shows the position in panel 0, counted from one: position 41 reads "
        // Z42".
        if (viewType == 4 && StatusBar())
            StatusBar()->SetPanelText(0, " Z" + std::to_string(position + 1));
        RepaintWindow(*this);
    };
    horizontal.onScrollCode = [this](int, int position) {
        if (position == horizontalRange.position) return;
        horizontalRange.position = std::int16_t(position);
        RepaintWindow(*this);
    };
    if (elementTreeOption) {
        elementTreeWindow = std::make_unique<TWindow>(this);
        elementTreeWindow->SetCaption("Elementbaum_");
        elementTreeWindow->SetBounds(50, 200, 440, 450);
        elementTreeWindow->Hide();
    }
}

namespace {

constexpr int kKeyLeft = 1;
constexpr int kKeyRight = 2;
constexpr int kKeyMiddle = 16;

// Packs the held buttons into one bit mask, the form the WM methods take: left and middle together
// give 1 + 16 = 17.
int KeysOf(TShiftState shift) {
    return (shift & kLeftButton ? kKeyLeft : 0) | (shift & kRightButton ? kKeyRight : 0) |
           (shift & kMiddleButton ? kKeyMiddle : 0);
}

// The hook buttons: 1 left, 2 right, 4 middle.
int HookButtonsOf(int keys) {
    // Only the middle button changes its value: a mask of 17 (left and middle) becomes 5.
    return (keys & kKeyLeft ? 1 : 0) | (keys & kKeyRight ? 2 : 0) | (keys & kKeyMiddle ? 4 : 0);
}

using TMouseHook = std::function<void(TACW&, int, int, int)> TMainWindowHooks::*;

// The pointer to member picks one hook of the main window. It is looked up anew at each event, so
// a hook installed after the window was built still takes effect; an empty one is passed over.
void CallHook(TMouseHook hook, TACW& window, int x, int y, int buttons) {
    const auto& h = MainWindowHooks().*hook;
    if (h) h(window, x, y, buttons);
}

}  // namespace

void TACW::WireMouseMessages() {
    onMouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        const int keys = KeysOf(shift);
        if (button == TMouseButton::Left) WMLButtonDown(x, y, keys);
        else if (button == TMouseButton::Right) WMRButtonDown(x, y, keys);
        else WMMButtonDown(x, y, keys);
    };
    onMouseUp = [this](TMouseButton button, TShiftState shift, int x, int y) {
        const int keys = KeysOf(shift);
        if (button == TMouseButton::Left) WMLButtonUp(x, y, keys);
        else if (button == TMouseButton::Right) WMRButtonUp(x, y, keys);
    };
    onMouseMove = [this](TShiftState shift, int x, int y) { WMMouseMove(x, y, KeysOf(shift)); };
    onDoubleClick = [this](TMouseButton button, TShiftState shift, int x, int y) {
        // Double clicks of other buttons are dropped here and reach no hook.
        if (button == TMouseButton::Left) WMLButtonDblClk(x, y, KeysOf(shift));
    };
}

void TACW::WMLButtonDown(int x, int y, int) { CallHook(&TMainWindowHooks::mouseDown, *this, x, y, 1); }
void TACW::WMLButtonUp(int x, int y, int) { CallHook(&TMainWindowHooks::mouseUp, *this, x, y, 1); }
// A move has no button that changed, so the hook gets the buttons held instead: 0 for none, 3 for
// left and right together.
void TACW::WMMouseMove(int x, int y, int keys) {
    CallHook(&TMainWindowHooks::mouseMove, *this, x, y, HookButtonsOf(keys));
}
void TACW::WMRButtonDown(int x, int y, int) { CallHook(&TMainWindowHooks::mouseDown, *this, x, y, 2); }
void TACW::WMRButtonUp(int x, int y, int) { CallHook(&TMainWindowHooks::mouseUp, *this, x, y, 2); }
void TACW::WMMButtonDown(int x, int y, int) { CallHook(&TMainWindowHooks::mouseDown, *this, x, y, 4); }
void TACW::WMLButtonDblClk(int x, int y, int) {
    CallHook(&TMainWindowHooks::doubleClick, *this, x, y, 1);
}

void TACW::ExecMenuCommand(int code) {
    ExecChildWindowCommand(*this, TCommandCode(code));
}

void TACW::menuitemproc(TMenuItem& item) {
    MenuItemProc(*this, item);
}

// Goes through the virtual menuitemproc, so a derived window that overrides it also receives the
// clicks of the main menu.
void TACW::MenuItemClick(TMenuItem& item) {
    menuitemproc(item);
}

bool TACW::CanCloseChild() {
    if (ProgramClosing || childIndex == 0) return true;
    // The window object survives and keeps its table entry; only its state and visibility change,
    // so ShowChildWindow can bring it back.
    Hide();
    windowState = kWindowHidden;
    return false;
}

void TACW::BuildWindowMenu() {
    changemenu(*this, menuNumber);
}

void TACW::OnActivated() {
    CurrentWindow = this;
    // A window without a status bar leaves the previous bar current, so messages still have a
    // place to go.
    if (StatusBar()) CurrentStatusBar = StatusBar();
    const TTutorState& tutor = Tutor();
    // The tutor's check runs only for view type 1, with the tutor active, a step requested and a
    // check function installed.
    if (viewType == 1 && tutor.active && tutor.stepRequest != 0 && tutor.checkStep)
        tutor.checkStep(*this);
}

void TACW::OnCloseRequest(TCloseAction& action) {
    // The Bedienfeld window refuses to close and keeps its state; the request has no effect on it.
    if (childIndex == cwBedienfeld) {
        action = TCloseAction::None;
        return;
    }
    action = TCloseAction::Hide;
    windowState = kWindowHidden;
    // This window also gives up its view, so its old content is not taken for current once it is
    // hidden.
    if (childIndex == cwExtraList) viewType = 0;
    if (elementTreeWindow) elementTreeWindow->Hide();
}

namespace {

// A null bar is accepted, as the bars exist only after setupwindow. The range is set before the
// bar becomes visible, so it does not appear with old limits; a bar being hidden keeps the range
// it had.
void ShowScrollBar(TScrollBarControl* bar, bool shown, const TLineRange& range) {
    if (!bar) return;
    if (shown)
        SetScrollBarRange(range.minimum, range.maximum, range.pageSize, range.smallStep,
                          range.position, bar);
    bar->SetVisible(shown);
}

}  // namespace

void ShowScrollBars(TACW& window) {
    ShowScrollBar(window.verticalBar.get(), window.verticalBarShown != 0, window.verticalRange);
    ShowScrollBar(window.horizontalBar.get(), window.horizontalBarShown != 0,
                  window.horizontalRange);
}

// --- showing and hiding -----------------------------------------------------

TRect ScreenWorkArea() {
    if (TApplication* app = TApplication::Instance()) return app->ScreenArea();
    const TPoint screen = ScreenPixels();
    return TRect{0, 0, screen.x, screen.y};
}

TRect ChildWindowArea() {
    const TRect work = ScreenWorkArea();
    TACW* main = WindowTable[0];
    if (!main || !main->Visible() || main->Minimised()) return work;
    // The client origin is turned into screen coordinates because the work area and the children's
    // bounds are measured on the screen.
    const TPoint origin = main->ClientToScreen(0, 0);
    const TPoint size = main->ClientSize();
    // The intersection can come out negative when the main window lies off the screen; the size
    // test below catches that case too.
    TRect area{std::max(origin.x, work.left), std::max(origin.y, work.top),
               std::min(origin.x + size.x, work.right), std::min(origin.y + size.y, work.bottom)};
    // A main window too small to hold a child leaves it the work area.
    if (area.right - area.left < 200 || area.bottom - area.top < 150) return work;
    return area;
}

// The size is cut first, so the upper limit of each clamp cannot fall below the lower one. With an
// area of 0, 0, 1024, 768, bounds of 900, 700, 1300, 1000 keep their size of 400 by 300 and move
// to 624, 468.
TRect FitIntoArea(TRect b, const TRect& area) {
    const int width = std::min(b.right - b.left, area.right - area.left);
    const int height = std::min(b.bottom - b.top, area.bottom - area.top);
    const int left = std::clamp(b.left, area.left, area.right - width);
    const int top = std::clamp(b.top, area.top, area.bottom - height);
    return TRect{left, top, left + width, top + height};
}

void ShowChildWindow(TACW& window) {
    if (window.childIndex == 0) return;
    window.Show();
    // Restoring comes before the bounds are read, so the checks below work on the normal window
    // and not on the iconified one.
    if (window.Minimised()) window.Restore();
    const TRect area = ChildWindowArea();
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    TRect bounds = window.Bounds();
    int width = window.Width();
    int height = window.Height();
    // Too far right or too far down moves the window in both directions: in an area 1000 wide
    // starting at 0, a left edge of 600 exceeds 500 and both edges restart 50 pixels inside.
    if (bounds.left - area.left > areaWidth / 2 || bounds.top - area.top > areaHeight / 2) {
        bounds.left = area.left + 50;
        bounds.top = area.top + 50;
    }
    // One side under 80 pixels is enough to replace both by half the area.
    if (width < 80 || height < 80) {
        width = areaWidth / 2;
        height = areaHeight / 2;
    }
    bounds = FitIntoArea(TRect{bounds.left, bounds.top, bounds.left + width, bounds.top + height}, area);
    window.SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    window.Activate();
    window.windowState = kWindowShown;
}

void MinimiseChildWindow(TACW& window) {
    if (window.childIndex == 0) return;
    window.windowState = kWindowMinimised;
    window.Show();
    window.Minimise();
    // The element tree is a window of its own and is hidden separately.
    if (window.elementTreeWindow) window.elementTreeWindow->Hide();
}

// Leaves windowState alone, so the intended state outlasts the hiding; StowChildWindows and
// MinimiseOrHide build on this. Use HideChildWindowState where the state must change too.
void HideChildWindow(TACW& window) {
    if (window.childIndex == 0) return;
    window.Hide();
    if (window.elementTreeWindow) window.elementTreeWindow->Hide();
}

void HideChildWindowState(TACW& window) {
    HideChildWindow(window);
    if (window.childIndex != 0) window.windowState = kWindowHidden;
}

void MinimiseOrHide(TACW& window) {
    // View type 105 is hidden instead of iconified and keeps the state it had.
    if (window.viewType == 105)
        HideChildWindow(window);
    else
        MinimiseChildWindow(window);
}

void RepaintWindow(TACW& window, bool erase) {
    // A request for a hidden window is dropped, not stored: neither the pending flag nor the main
    // window's counter changes.
    if (!window.Visible()) return;
    window.repaintPending = 1;
    const bool main = window.childIndex == 0;
    if (main) ++MainRepaintCount;
    window.Invalidate(erase && !(main && OpenGLViewActive));
}

namespace {

template <class F>
void ForChildren(int first, int last, F f) {
    // The index is not checked, so last must not exceed kChildWindowCount.
    for (int n = first; n <= last; ++n)
        if (TACW* w = WindowTable[std::size_t(n)]) f(*w);
}

}  // namespace

void HideChildWindows() {
    ForChildren(1, 9, [](TACW& w) { HideChildWindow(w); });
}

void MinimiseChildWindows() {
    ForChildren(1, 9, [](TACW& w) { MinimiseChildWindow(w); });
}

void StowChildWindows() {
    // Only the state says minimised: a window iconified on the desktop and
    // hidden at once keeps the window manager's hidden mark, so that it
    // would come back iconic when it is shown.
    ForChildren(1, 9, [](TACW& w) {
        w.windowState = kWindowMinimised;
        HideChildWindow(w);
    });
}

void MinimiseNotHiddenChildWindows() {
    ForChildren(1, 9, [](TACW& w) {
        // States 0 and 1 both pass, so a child already marked minimised is minimised again.
        if (w.windowState < kWindowHidden) MinimiseChildWindow(w);
    });
}

void HideHiddenStateChildWindows() {
    ForChildren(1, 9, [](TACW& w) {
        if (w.windowState == kWindowHidden) HideChildWindow(w);
    });
}

void HideAllHiddenStateChildWindows() {
    ForChildren(1, kChildWindowCount, [](TACW& w) {
        // Brings the screen into line with the recorded state; no state is changed.
        if (w.windowState == kWindowHidden) HideChildWindow(w);
    });
}

void RepaintShownChildWindows() {
    ForChildren(1, 9, [](TACW& w) {
        if (w.windowState == kWindowShown) RepaintWindow(w);
    });
}

// --- messages and the status bar ---------------------------------------------

void ShowWindowMessage(TACW& /*window*/, std::string_view text) {
    ShowMessageText(text);
}

void ShowWindowError(TACW& window, std::string_view text) {
    ShowErrorBox(window.Ref(), text);
}

bool AskJaNein(TACW& window, std::string_view text) {
    return AskYesNoBox(window.Ref(), 0, 0, text);
}

namespace {

// Remembers what was last written to each panel and to which bar, so that unchanged texts cause no
// drawing.
struct TStatusTexts {
    IStatusBar* bar = nullptr;
    std::array<std::string, kStatusPanelWidths.size()> panels;
    std::string hint;
};

TStatusTexts& StatusTexts() {
    static TStatusTexts texts;
    return texts;
}

}  // namespace

void ResetStatusTexts() {
    StatusTexts() = TStatusTexts{};
}

void SetStatusPanel(int panel, std::string_view text) {
    TStatusTexts& texts = StatusTexts();
    IStatusBar* bar = CurrentStatusBar;
    if (!bar || panel < 0 || panel >= int(texts.panels.size())) return;
    // The remembered texts belong to one bar. When another becomes current they are forgotten,
    // otherwise a text equal to the old bar's would never reach the new one. The hint is kept
    // because it belongs to the application, not to a bar.
    if (bar != texts.bar) {
        const std::string hint = texts.hint;
        texts = TStatusTexts{};
        texts.bar = bar;
        texts.hint = hint;
    }
    // Clipping comes before the comparison, so two texts that differ only after the 80th character
    // count as the same.
    const std::string clipped = ClipText(text, 80);
    std::string& last = texts.panels[std::size_t(panel)];
    if (last == clipped) return;
    last = clipped;
    bar->SetPanelText(panel, clipped);
}

void ShowStatusMessage(std::string_view text) {
    SetStatusPanel(3, text);
}

void CopyTextToClipboard(std::string_view text) {
    CopyStrToClipboard(nullptr, text);
    SetStatusPanel(2, text);
}

void ShowFileMissing(std::string_view path) {
    ShowMessageText("Datei nicht vorhanden:" + ShownPath(path));
}

bool CheckPrinter() {
    const auto& chosen = MainWindowHooks().printerChosen;
    // With no hook installed the answer is the same as with no printer chosen: the error is shown
    // and the result is false.
    if (chosen && chosen()) return true;
    ShowError(nullptr, "Kein Drucker gewählt!"_cp);
    return false;
}

void ShowHintText(const std::string& hint) {
    TStatusTexts& texts = StatusTexts();
    if (hint == texts.hint) return;
    ShowHintInDialog(hint);
    TACW* main = WindowTable[0];
    // Returns before the hint is remembered, so the same hint is handled again once the main
    // window has a status bar.
    if (!main || !main->StatusBar()) return;
    texts.hint = hint;
    // Hints made from a caption still carry its access-key marks.
    if (!hint.empty()) ShowStatusMessage(WithoutAccessKeyMarks(hint));
}

// --- captions -------------------------------------------------------------------

std::string CaptionBase() {
    std::string project = CurrentProjectName();
    TrimStr(project);
    // The folder loses a trailing backslash first, so that "C:\Projekte\Halle\" yields "Halle" as
    // the name in the brackets.
    if (project.empty()) project = GetFileName(StripTrailingChar(CurrentProjectFolder(), '\\'));
    // No project and no folder: the program's name alone, without brackets.
    const std::string program = kProgramTitle;
    std::string caption = project.empty() ? program : program + " [" + project + "]";
    const std::uint8_t kind = ProgramKind();
    if (kind == kProgramSlave) caption += " Slave";
    if (kind == kProgramMaster) caption += " Master";
    return caption;
}

std::string MainMenuCaption() {
    const std::string word = TranslationActive ? ApplyTranslateHook("Hauptmenue") : "Hauptmenue";
    return CaptionBase() + " " + word;
}

void SetChildCaptions(std::uint8_t programKind) {
    for (int n = 1; n <= kChildWindowCount; ++n)
        if (TACW* w = WindowTable[std::size_t(n)]) {
            // The title is read back from captionPath, so the window shows exactly the text that
            // is stored.
            w->captionPath = MakeChildCaption(n, programKind);
            w->SetCaption(w->captionPath.view());
        }
}

std::vector<TGraphMenuEntry> ListGrafikWindowsForMenu(int firstCode) {
    std::vector<TGraphMenuEntry> list;
    for (int n = 1; n <= kGraphWindowCount; ++n) {
        TWindow* w = GraphWindows[std::size_t(n)];
        if (!w || !w->Visible()) continue;
        // The code follows the window's number, not its place in the list: with only windows 1 and
        // 3 shown and a first code of 500, the entries carry 501 and 503.
        list.push_back({ClipText("(" + std::to_string(n) + ")" + w->Caption(), 40), firstCode + n});
    }
    return list;
}

void SaveWindowBitmap(TACW& window) {
    const auto& ask = MainWindowHooks().askSaveFileName;
    if (!ask) return;
    const std::string name =
        ask("Bitmapdatei", window.Caption() + ".BMP", "Fenster als Bitmap speichern unter");
    // An empty name means that no file was chosen, and nothing is saved.
    if (name.empty()) return;
    // Upper-casing makes the test independent of case, so "valdoran" is refused as well.
    if (UpperCaseStr(GetFileNameBare(name)) == "VALDORAN") {
        ShowError(window.Ref(), "Unzulässiger Dateiname"_cp);
        return;
    }
    bool ok = false;
    SaveFormImage(window.Ref(), name, ok);
}

}  // namespace valdoran
