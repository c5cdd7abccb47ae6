#pragma once
// The view stack of a window: a window shows one view at a time (view type,
// menu number, help id, caption path, line ranges). Entering a view in the
// same window saves the current one (at most 10) and extends the caption
// path by "\" + the caption; leaving it runs the clean-up of its view type
// and brings the saved one back. The window's menu is built from the menu
// number of its view through the installed menu catalogue.
//
// Hooks (ViewHooks(); each empty hook acts as noted):
//   hide3DTitle        hides the 3D title; nothing
//   messageListTitle   the title of the message list (view 45); nothing
//   viewHelpId         the help id of a view type; the view type itself
//   ioKarteCount       number of IO cards (with the tutor active the IO
//                      card view is left only with one); 0
//   mayLeave           a further part's consent to leave a view; yes
//   replayActive       whether a recorded run is being replayed; no

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace valdoran {

class TACW;

inline constexpr int kMaxSavedViews = 10;

// The number of a pull-down definition of the menu catalogue (0..236): the
// menu a view makes the window's main menu and popup menu.
using TMenuNumber = std::uint16_t;

struct TViewHooks {
    std::function<void()> hide3DTitle;
    std::function<void(std::string_view title)> messageListTitle;
    std::function<std::int16_t(std::uint16_t viewType)> viewHelpId;
    std::function<int()> ioKarteCount;
    std::function<bool(TACW& window)> mayLeave;
    std::function<bool()> replayActive;
};

TViewHooks& ViewHooks();
void ResetViewHooks();

// The caption of the last view entered.
extern std::string LastViewCaption;
// Caption numbering: each view appends its view type to the caption path
// (off from the start).
extern bool CaptionNumbering;

// The tutor's steps that leaving a view marks done.
inline constexpr int kTutorStepIOKarten = 1;
inline constexpr int kTutorStepMonitor = 7;
inline constexpr int kTutorStepVisu = 8;
inline constexpr int kTutorStepBedienfeld = 9;

// Shows a view. With a target other than the calling window the target's
// view is replaced (nothing saved) and the target is shown; else the
// caller's view is saved first. A full stack: "Menparamfehler".
void EnterView(TACW& caller, TACW* target, std::uint16_t viewType, TMenuNumber menuNumber,
               std::string_view caption);
// EnterView in the window itself, then the line range firstLine .. the
// larger of lineCount and firstLine + 1, current line 1.
void EnterListView(TACW& window, std::uint16_t viewType, std::string_view caption, int lineCount,
                   int firstLine, TMenuNumber menuNumber);
// Leaves the current view: refused with "Kann nicht beeendet werden" when
// the view may not be left; at depth 0 the view type is cleared (a child
// is hidden); else the saved view comes back.
void LeaveView(TACW& window);

// View type, help id and menu number, the menu rebuilt; the stack untouched.
void SetView(TACW& window, std::uint16_t viewType, TMenuNumber menuNumber);
// A window's standard layout: SetView, current line 1, the vertical line
// range firstLine .. the larger of lineCount and firstLine (page from the
// window) at position firstLine, and, with a horizontal count, the
// horizontal range horizontalFirst .. horizontalCount at horizontalFirst
// with its bar shown (hidden without one). The vertical bar keeps its state.
void InitWindowView(TACW& window, std::uint16_t viewType, TMenuNumber menuNumber, int lineCount,
                    int firstLine, int horizontalCount = 0, int horizontalFirst = 0);
// SetView, the caption path as window text, both bars hidden, the popup
// from the same menu number, repaint.
void ShowView(TACW& window, std::uint16_t viewType, TMenuNumber menuNumber);

// Builds the window's main menu from the menu catalogue for the number and
// sets it; with the help-id display on, the entry of command 739 is checked.
// Traces "changemenu1 " and "changemenu2 " with the number.
void changemenu(TACW& window, TMenuNumber menuNumber);
// The window's main menu from a menu number (the old one freed first).
void SetWindowMenu(TACW& window, TMenuNumber menuNumber);
// The same menu number again.
void RebuildMenu(TACW& window);

// The vertical line range first..last with the page (the window's lines
// per page when 0 or negative); the vertical bar is shown.
void SetLineRange(TACW& window, int first, int last, int page);
// The same for the horizontal range and bar (the standard column page
// when 0 or negative).
inline constexpr int kStandardColumnPage = 10;
void SetColumnRange(TACW& window, int first, int last, int page);

// The extra list window (child 10) as the target of the info views.
// SelectZusatzfenster makes it the target of the next view (NextViewWindow)
// and marks its list as wanted.
extern bool ZusatzfensterListWanted;
void SelectZusatzfenster();
// True when child 10 shows no view (or is hidden); when it shows another
// view the error "Zuerst Zusatzfenster schließen", when it shows this view
// it is brought to the front; false in both cases.
bool CheckZusatzfensterFree(std::uint16_t viewType);

// Whether the window shows a live visualisation: the run view in run
// display mode 5, the control-panel display (83), or a replayed run.
inline constexpr std::uint16_t kViewBedienfeldDisplay = 83;
bool ShowsLiveVisu(const TACW& window);

// The program-wide switch between the two layouts of one list: on, the
// window gets menu 199 (the second layout), off menu 130.
extern bool SecondListLayout;
void ToggleListLayout(TACW& window);

}  // namespace valdoran
