#pragma once
// The child windows of the main window, and the main window's own base:
// each shows one view at a time (view type, menu number, caption path,
// current line), has its own main menu and status bar, and draws its
// content in its paint handler.
//
// Window states: 0 shown, 1 minimised, 2 hidden. Children start hidden.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/short_string.h"
#include "platform/menus.h"
#include "platform/window.h"
#include "ui/framework/windows/scroll_bar_control.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {

inline constexpr std::uint8_t kWindowShown = 0;
inline constexpr std::uint8_t kWindowMinimised = 1;
inline constexpr std::uint8_t kWindowHidden = 2;

inline constexpr int kViewStackSize = 11;
inline constexpr int kMaxVisuObjects = 101;

// A window's vertical or horizontal line range.
struct TLineRange {
    std::int16_t position = 1;
    std::int16_t requested = 1;
    std::int16_t minimum = 1;
    std::int16_t maximum = 100;
    std::int16_t pageSize = 10;
    std::int16_t smallStep = 1;
};

// One saved view of a window's view stack.
struct TSavedView {
    TShortStr<80> captionPath;
    std::uint16_t viewType = 0;
    std::int16_t helpId = 0;
    std::uint16_t menuNumber = 0;
    std::uint8_t verticalBarShown = 0;
    std::uint8_t horizontalBarShown = 0;
    TLineRange horizontalRange;
    TLineRange verticalRange;
    std::uint16_t currentLine = 1;
    std::uint16_t objectListMode = 0;
    std::array<std::int16_t, 3> visuEditorState{};
    std::uint8_t listViewShown = 0;
    std::uint8_t visuGroup = 1;
};

// Status-bar panels of the windows (widths in pixels).
inline constexpr std::array<int, 6> kStatusPanelWidths = {140, 140, 80, 250, 350, 400};

class TACW : public TWindow {
  public:
    // A window without resources: white, for index > 0 not kept above its
    // owner (the main window can be raised over it), with an empty view stack, view type 0, menu 0, shown state 0, both
    // line ranges 1..100.
    TACW(TWindow* owner, int index);
    ~TACW() override;

    // The status bar (statusBarOption) and the hidden element-tree window
    // (elementTreeOption).
    virtual void setupwindow();
    // The window's command dispatcher (commands/dispatchers.h); the main
    // window handles its own codes.
    virtual void ExecMenuCommand(int code);
    // A click on a menu entry of this window: the code goes to the
    // dispatcher when a command may run now (commands/menu_clicks.h).
    virtual void menuitemproc(TMenuItem& item);
    // The click handler of every entry of the window's main menu: the
    // click goes to menuitemproc.
    virtual void MenuItemClick(TMenuItem& item);
    // True while the program closes and for the main window; otherwise the
    // window is hidden (state 2) and the answer is false.
    virtual bool CanCloseChild();

    // The window's main menu from its menu number, through the catalogue.
    void BuildWindowMenu();

    // The mouse messages of the client area (pointer in client pixels, the
    // buttons held: 1 left, 2 right, 16 middle). Every window, the main
    // window and each child, hands them to the input hooks of the main
    // window (mouseDown, mouseUp, mouseMove, doubleClick of main_hooks.h)
    // with the button that changed: 1 left, 2 right, 4 middle.
    void WMLButtonDown(int x, int y, int keys);
    void WMLButtonUp(int x, int y, int keys);
    void WMMouseMove(int x, int y, int keys);
    void WMRButtonDown(int x, int y, int keys);
    void WMRButtonUp(int x, int y, int keys);
    void WMMButtonDown(int x, int y, int keys);
    void WMLButtonDblClk(int x, int y, int keys);

    // --- fields
    int childIndex = 0;
    std::uint16_t viewStackDepth = 0;
    std::unique_ptr<std::array<TSavedView, kViewStackSize>> viewStack;
    std::uint16_t visuObjectCount = 0;
    std::array<std::uint16_t, kMaxVisuObjects> visuObjects{};
    std::uint8_t popupFlag = 0;
    std::uint8_t runDisplayMode = 0;
    std::uint8_t displayRebuild = 1;
    std::uint8_t resized = 0;
    std::uint8_t windowState = kWindowShown;
    std::uint8_t visuGroup = 1;
    std::array<std::uint8_t, 4> flowChartMarks{};
    std::uint8_t flowChartMode = 0;
    std::uint8_t elementTreeOption = 0;
    std::uint8_t statusBarOption = 0;
    std::uint16_t objectListMode = 0;
    std::uint16_t viewType = 0;
    std::int16_t helpId = 0;
    std::uint16_t currentLine = 1;
    std::int16_t linesPerPage = 10;
    std::uint16_t menuNumber = 0;
    TShortStr<80> captionPath;
    std::array<std::uint8_t, 3> displayBuilt{};
    std::uint8_t repaintPending = 0;
    std::uint8_t verticalBarShown = 0;
    std::uint8_t horizontalBarShown = 0;
    TLineRange verticalRange;
    TLineRange horizontalRange;
    // The window's menu kind (the visualisation displays start with 2).
    std::uint8_t menuKind = 0;
    std::uint8_t statusBarHidden = 0;
    // The text cells of the last paint (pixels): a clicked row is counted
    // with the font the window was drawn in. 0: not painted yet.
    std::uint16_t paintedLineHeight = 0;
    std::int16_t paintedOriginY = 0;

    // The window's scroll bars, made hidden by setupwindow; shown as the
    // view asks (verticalBarShown, horizontalBarShown) by ShowScrollBars.
    std::unique_ptr<TScrollBarControl> verticalBar;
    std::unique_ptr<TScrollBarControl> horizontalBar;
    std::unique_ptr<TWindow> elementTreeWindow;  // "Elementbaum_"
    std::unique_ptr<TMainMenu> mainMenu;
    std::unique_ptr<TPopupMenu> popupMenu;  // built from the menu number with the view
    std::array<std::int16_t, 3> visuEditorState{};  // kept with a visualisation view
    std::uint8_t listViewShown = 0;

  protected:
    void WireMouseMessages();
    void OnActivated();
    void OnCloseRequest(TCloseAction& action);
};

// Shows the bars the view asks for with their line ranges, hides the others.
void ShowScrollBars(TACW& window);

// --- the window table (0 the main window, 1..18 the children) -------------

extern std::array<TACW*, kChildWindowCount + 1> WindowTable;
// The window last activated, and the one a next view goes to.
extern TACW* CurrentWindow;
extern TACW* NextViewWindow;
// Set by the main window's close query when the program may end.
extern bool ProgramClosing;
// Repaint requests of the main window (the second run counter).
extern std::uint32_t MainRepaintCount;

// --- showing, hiding, repainting -------------------------------------------

// The screen's area for windows (without the desktop's panels).
TRect ScreenWorkArea();
// Where child windows go: the main window's client area on the screen, so
// that its menu bar and status bar stay in sight, within the work area; the
// work area while the main window is not shown.
TRect ChildWindowArea();
// The bounds moved and cut so that they lie within the area.
TRect FitIntoArea(TRect bounds, const TRect& area);

void ShowChildWindow(TACW& window);
void MinimiseChildWindow(TACW& window);
void HideChildWindow(TACW& window);
void HideChildWindowState(TACW& window);
void MinimiseOrHide(TACW& window);
// Nothing while hidden; else the repaint-pending flag and a paint request.
void RepaintWindow(TACW& window, bool erase = true);
// True while the main window's view is drawn by OpenGL (no erasing then).
extern bool OpenGLViewActive;

// Families over children 1..9 or all 18.
void HideChildWindows();                // 1..9
void MinimiseChildWindows();            // 1..9
// 1..9 in the minimised state and out of sight, as after the start: shown
// by their commands in their normal state.
void StowChildWindows();                // 1..9
void MinimiseNotHiddenChildWindows();   // 1..9 with state below 2
void HideHiddenStateChildWindows();     // 1..9 with state 2
void HideAllHiddenStateChildWindows();  // 1..18 with state 2
void RepaintShownChildWindows();        // 1..9 with state 0

// --- messages and the status bar -------------------------------------------

void ShowWindowMessage(TACW& window, std::string_view text);
void ShowWindowError(TACW& window, std::string_view text);
bool AskJaNein(TACW& window, std::string_view text);
// A panel of the program's status bar, written only when its text changed.
void SetStatusPanel(int panel, std::string_view text);
void ShowStatusMessage(std::string_view text);    // panel 3
void CopyTextToClipboard(std::string_view text);  // and panel 2
void ShowFileMissing(std::string_view path);
bool CheckPrinter();
// The application's hint handler: a changed hint into panel 3.
void ShowHintText(const std::string& hint);
// Forgets the panel and hint texts (a new status bar, or a test).
void ResetStatusTexts();

// --- captions ---------------------------------------------------------------

// Program name (or the user program's), " [" + project + "]", and " Slave"
// or " Master". Without a project name the project folder's last name
// stands in the brackets; without either the program name stands alone.
std::string CaptionBase();
// Caption base + " " + translated "Hauptmenue".
std::string MainMenuCaption();
void SetChildCaptions(std::uint8_t programKind);

// --- the graph windows ------------------------------------------------------

extern std::array<TWindow*, kGraphWindowCount + 1> GraphWindows;  // 1..4
struct TGraphMenuEntry {
    std::string text;
    int code = 0;
};
// One entry per shown graph window: "(n)" and its caption (at most 40
// characters), code first + n.
std::vector<TGraphMenuEntry> ListGrafikWindowsForMenu(int firstCode);

// Asks for a file name and saves the window's picture as a bitmap; the bare
// name "VALDORAN" is refused.
void SaveWindowBitmap(TACW& window);

}  // namespace valdoran
