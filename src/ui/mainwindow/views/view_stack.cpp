/*
 * Moves a window from one view to the next and back. EnterView either replaces the view of another
 * window or pushes the caller's state and extends its caption path; ShowView then sets type, help
 * id and menu, hides the bars and repaints. LeaveView asks MayLeave, pops the saved state, runs
 * the clean-up for the view just left and rebuilds menu and caption from the restored fields.
 * Depth and saved views belong to the window, while the hooks, the caption switches and the tutor
 * state are shared by the whole program.
 */
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/views/view_stack.h"

#include "ui/mainwindow/views/count_captions.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/text/short_string.h"
#include "foundation/text/text_hooks.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/messages/trace.h"
#include "ui/framework/window_switches.h"
#include "ui/mainwindow/commands/window_commands.h"
#include "platform/status_bar.h"
#include "project/program/program_state.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/suspend_counter.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

std::string LastViewCaption;
bool CaptionNumbering = false;
bool SecondListLayout = false;
bool ZusatzfensterListWanted = false;

namespace {


std::string Translated(std::string_view caption) {
    return TranslationActive ? ApplyTranslateHook(caption) : std::string(caption);
}

// The depth is raised before the slot is written, so saved views occupy slots 1 to kMaxSavedViews
// and slot 0 stays unused. A window without a stack saves nothing, and LeaveView then treats it as
// being at depth 0.
void Push(TACW& w) {
    if (w.viewStackDepth >= kMaxSavedViews || !w.viewStack) return;
    ++w.viewStackDepth;
    TSavedView& v = (*w.viewStack)[w.viewStackDepth];
    v.captionPath = w.captionPath;
    v.viewType = w.viewType;
    v.helpId = w.helpId;
    v.menuNumber = w.menuNumber;
    v.verticalBarShown = w.verticalBarShown;
    v.horizontalBarShown = w.horizontalBarShown;
    v.horizontalRange = w.horizontalRange;
    v.verticalRange = w.verticalRange;
    v.currentLine = w.currentLine;
    v.objectListMode = w.objectListMode;
    v.visuEditorState = w.visuEditorState;
    v.listViewShown = w.listViewShown;
    v.visuGroup = w.visuGroup;
}

// Needs a depth of at least 1 and an existing stack, which LeaveView checks beforehand. The fields
// must match those in Push: one saved but not restored here would keep the value of the view being
// left.
void Pop(TACW& w) {
    const TSavedView& v = (*w.viewStack)[w.viewStackDepth];
    --w.viewStackDepth;
    w.captionPath = v.captionPath;
    w.viewType = v.viewType;
    w.helpId = v.helpId;
    w.menuNumber = v.menuNumber;
    w.verticalBarShown = v.verticalBarShown;
    w.horizontalBarShown = v.horizontalBarShown;
    w.horizontalRange = v.horizontalRange;
    w.verticalRange = v.verticalRange;
    w.currentLine = v.currentLine;
    w.objectListMode = v.objectListMode;
    w.visuEditorState = v.visuEditorState;
    w.listViewShown = v.listViewShown;
    w.visuGroup = v.visuGroup;
}

// Reports the full stack itself, so a caller only has to return.
bool StackFull(TACW& w) {
    if (w.viewStackDepth < kMaxSavedViews) return false;
    ShowMessageText("Menparamfehler");
    return true;
}

std::int16_t HelpIdOf(std::uint16_t viewType) {
    const auto& hook = ViewHooks().viewHelpId;
    return hook ? hook(viewType) : std::int16_t(viewType);
}

// The step number is used directly as the index into stepsDone, and the tutor is redrawn only if
// its hook is set.
void MarkTutorStep(int step) {
    Tutor().stepsDone[std::size_t(step)] = 1;
    if (Tutor().showTutor) Tutor().showTutor();
}

// Whether the view may be left now (the checks of its view type); the
// views a tutor step is made in mark that step done.
bool MayLeave(TACW& w) {
    // Tutor steps are marked before the mayLeave hook is asked, so a step stays marked even if
    // that hook then refuses.
    const bool tutor = Tutor().active;
    switch (w.viewType) {
        case kViewRun:
            if (ProjectRunning()) return false;
            break;
        case 9:
            if (tutor) MarkTutorStep(kTutorStepMonitor);
            break;
        case kViewIOKarten:
            // The tutor's step asks for a card; without the tutor the list
            // of cards can always be left, with or without one.
            if (tutor) {
                const auto& count = ViewHooks().ioKarteCount;
                // A missing count hook is treated like zero cards, so the tutor keeps the user in
                // this view.
                if (!(count && count() > 0)) return false;
                MarkTutorStep(kTutorStepIOKarten);
            }
            break;
        case 31:
            if (tutor) MarkTutorStep(w.visuGroup == 2 ? kTutorStepBedienfeld : kTutorStepVisu);
            break;
        default:
            break;
    }
    const auto& further = ViewHooks().mayLeave;
    return !further || further(w);
}

void ClearStatusPanels(TACW& w) {
    TStatusBar* bar = w.StatusBar();
    if (!bar) return;
    for (int n = 0; n < bar->PanelCount(); ++n) bar->SetPanelText(n, "");
}

// The step of the view that comes back: the process list ends whatever
// long work raised the counters; the lists that show a list view show it.
// The caption of a window after "Zurück": the main window back in its main
// menu names it as it does at the start; every other view shows its path.
std::string ReturnCaption(const TACW& w) {
    // Pop has already lowered the depth, so 0 here means that the window is back in its first
    // view.
    const bool mainMenu = w.menuNumber == kMenuMain || w.menuNumber == kMenuMainUserProgram;
    if (&w == MainWindow() && w.viewStackDepth == 0 && mainMenu) return MainMenuCaption();
    return w.captionPath.str();
}

// Has to follow CleanUpView, which may clear listViewShown for the view just left, and come before
// the repaint, so that the list views are drawn with the flag set.
void AfterReturn(TACW& w) {
    switch (w.viewType) {
        case kViewProzesse:
            BusyCounter = 0;
            SuspendCounter = 0;
            break;
        case 15:
        case 38:
            w.listViewShown = 1;
            break;
        default:
            break;
    }
}

}  // namespace

TViewHooks& ViewHooks() {
    static TViewHooks hooks;
    return hooks;
}

void ResetViewHooks() {
    ViewHooks() = TViewHooks{};
}

// Does not store the number in the window; SetWindowMenu does that. Without an installed catalogue
// only the two traces are written and the present menu stays.
void changemenu(TACW& window, TMenuNumber menuNumber) {
    TraceIf(WindowTraceSwitch, "changemenu1 " + std::to_string(menuNumber));
    const TMenuCatalogue& catalogue = MainWindowHooks().menuCatalogue;
    if (catalogue) {
        // The click handler holds the window by reference, so the menu must not outlive the
        // window.
        auto menu = BuildMainMenu(menuNumber, catalogue,
                                  [&window](TMenuItem& item) { window.MenuItemClick(item); });
        // The window is pointed at the new menu before the assignment to mainMenu releases the old
        // one, so it does not refer to a freed menu in between.
        window.SetMenu(menu.get());
        window.mainMenu = std::move(menu);
        // The switch options show their switch's state in every new menu.
        if (HelpWindowWithEveryMenu) SetMainMenuChecked(window.mainMenu.get(), 739, true);
        if (AutoDefinitionBox) SetMainMenuChecked(window.mainMenu.get(), 874, true);
        NoteMenuCounts(window);  // the counts its captions were built with
    }
    TraceIf(WindowTraceSwitch, "changemenu2 " + std::to_string(menuNumber));
}

void SetWindowMenu(TACW& window, TMenuNumber menuNumber) {
    // Detached first, so that the window holds no pointer to the menu freed on the next line.
    window.SetMenu(nullptr);
    window.mainMenu.reset();
    window.menuNumber = menuNumber;
    changemenu(window, menuNumber);
}

// Position and requested are left alone. With page 0 and 25 lines per page the page size becomes
// 25.
void SetLineRange(TACW& window, int first, int last, int page) {
    TLineRange& r = window.verticalRange;
    r.minimum = std::int16_t(first);
    r.maximum = std::int16_t(last);
    r.pageSize = std::int16_t(page > 0 ? page : window.linesPerPage);
    window.verticalBarShown = 1;
    ShowScrollBars(window);
}

void SetColumnRange(TACW& window, int first, int last, int page) {
    TLineRange& r = window.horizontalRange;
    r.minimum = std::int16_t(first);
    r.maximum = std::int16_t(last);
    r.pageSize = std::int16_t(page > 0 ? page : kStandardColumnPage);
    window.horizontalBarShown = 1;
    ShowScrollBars(window);
}

void SelectZusatzfenster() {
    NextViewWindow = WindowTable[cwExtraList];
    ZusatzfensterListWanted = true;
}

bool CheckZusatzfensterFree(std::uint16_t viewType) {
    TACW* extra = WindowTable[cwExtraList];
    // A window that does not exist also counts as free, so a caller that gets true may still find
    // no child 10.
    if (!extra || extra->viewType == 0 || extra->windowState == kWindowHidden) return true;
    if (extra->viewType == viewType) {
        ShowChildWindow(*extra);
        extra->Activate();
    } else {
        ShowFehlerMeldung("Zuerst Zusatzfenster schließen"_cp);
    }
    return false;
}

bool ShowsLiveVisu(const TACW& window) {
    if (window.viewType == kViewRun && window.runDisplayMode == 5) return true;
    if (window.viewType == kViewBedienfeldDisplay) return true;
    const auto& replay = ViewHooks().replayActive;
    // The replay answer does not depend on the window: during a replay this is true for whichever
    // window is asked about.
    return replay && replay();
}

void RebuildMenu(TACW& window) {
    SetWindowMenu(window, window.menuNumber);
}

void ToggleListLayout(TACW& window) {
    SecondListLayout = !SecondListLayout;
    SetWindowMenu(window, SecondListLayout ? 199 : 130);
    RepaintWindow(window);
}

// The type and help id are set before the menu is built, so menu code that looks at the window
// finds the new view.
void SetView(TACW& window, std::uint16_t viewType, TMenuNumber menuNumber) {
    window.viewType = viewType;
    window.helpId = HelpIdOf(viewType);
    SetWindowMenu(window, menuNumber);
}

void InitWindowView(TACW& window, std::uint16_t viewType, TMenuNumber menuNumber, int lineCount,
                    int firstLine, int horizontalCount, int horizontalFirst) {
    SetView(window, viewType, menuNumber);
    window.currentLine = 1;
    TLineRange& v = window.verticalRange;
    v.minimum = std::int16_t(firstLine);
    // An empty list still gets a valid range: lineCount 0 with firstLine 1 gives 1..1.
    v.maximum = std::int16_t(std::max(lineCount, firstLine));
    // While the window has no line count yet, the earlier page size is kept rather than replaced
    // by 0.
    v.pageSize = std::int16_t(window.linesPerPage > 0 ? window.linesPerPage : v.pageSize);
    v.position = v.requested = std::int16_t(firstLine);
    if (horizontalCount > 0) {
        TLineRange& h = window.horizontalRange;
        h.minimum = std::int16_t(horizontalFirst);
        h.maximum = std::int16_t(std::max(horizontalCount, horizontalFirst));
        h.pageSize = std::int16_t(kStandardColumnPage);
        h.position = h.requested = std::int16_t(horizontalFirst);
        window.horizontalBarShown = 1;
    } else {
        window.horizontalBarShown = 0;
    }
    ShowScrollBars(window);
}

// Both bars are switched off here, so a view that scrolls must set its range and show its bar
// after this call, as EnterListView does.
void ShowView(TACW& window, std::uint16_t viewType, TMenuNumber menuNumber) {
    window.listViewShown = 0;
    SetView(window, viewType, menuNumber);
    window.SetCaption(window.captionPath.view());
    window.verticalBarShown = 0;
    window.horizontalBarShown = 0;
    ShowScrollBars(window);
    // The popup is assigned after SetView, which rebuilds only the main menu.
    window.popupMenu = BuildPopupFromCatalogue(MainWindowHooks().menuCatalogue, menuNumber, true,
                                               [&window](TMenuItem& item) {
                                                   window.menuitemproc(item);
                                               });
    window.popupFlag = 1;
    RepaintWindow(window);
}

// A null target and the caller itself as target both mean the same window. The 3D title, the
// message list title, the tutor code and LastViewCaption are already changed when a full stack
// ends the call.
void EnterView(TACW& caller, TACW* target, std::uint16_t viewType, TMenuNumber menuNumber,
               std::string_view caption) {
    BusyScope busy;
    if (const auto& hide = ViewHooks().hide3DTitle) hide();
    if (viewType == kViewFehlerliste)
        if (const auto& title = ViewHooks().messageListTitle) title(ClipText(caption, 80));
    Tutor().expectedCode = 0;
    LastViewCaption = std::string(caption);

    if (target && target != &caller) {
        if (StackFull(*target)) return;
        target->captionPath = CaptionBase() + " " + Translated(caption);
        ShowView(*target, viewType, menuNumber);
        ShowChildWindow(*target);
    } else {
        if (StackFull(caller)) return;
        // The push comes before the path and view are changed, because it has to save the old
        // ones. From the path "A" the caption "B" gives "A\B", and leaving brings "A" back.
        Push(caller);
        caller.captionPath = caller.captionPath.str() + "\\" + Translated(caption);
        ShowView(caller, viewType, menuNumber);
    }
    // The number is added after ShowView has set the caption, so the caption is set a second time.
    // It stays in the path and is carried into deeper views: "A 5" followed by "B" of type 7 reads
    // "A 5\B 7".
    if (CaptionNumbering) {
        TACW& shown = target ? *target : caller;
        shown.captionPath = shown.captionPath.str() + " " + std::to_string(viewType);
        shown.SetCaption(shown.captionPath.view());
    }
}

void EnterListView(TACW& window, std::uint16_t viewType, std::string_view caption, int lineCount,
                   int firstLine, TMenuNumber menuNumber) {
    EnterView(window, nullptr, viewType, menuNumber, caption);
    TLineRange& r = window.verticalRange;
    r.minimum = std::int16_t(firstLine);
    r.maximum = std::int16_t(std::max(lineCount, firstLine + 1));
    r.position = r.requested = std::int16_t(firstLine);
    window.verticalBarShown = 1;
    ShowScrollBars(window);
    window.currentLine = 1;
}

void LeaveView(TACW& window) {
    // These resets come before the check, so the run switches and the popup are also cleared when
    // leaving is refused.
    ResetViewRunSwitches(window.menuNumber);
    window.popupMenu.reset();
    window.popupFlag = 0;
    if (!MayLeave(window)) {
        BeepOrInfo(0, "Kann nicht beeendet werden");
        return;
    }
    ClearStatusPanels(window);
    // Read before Pop overwrites them; the clean-up needs the type and menu of the view being
    // left, not of the one coming back.
    const std::uint16_t oldView = window.viewType;
    const std::uint16_t oldMenu = window.menuNumber;
    // With nothing saved the window ends without a view. The clean-up still gets the old type as
    // an argument, although the field is already 0. Only a child is hidden; window 0 stays
    // visible.
    if (window.viewStackDepth == 0 || !window.viewStack) {
        window.viewType = 0;
        CleanUpView(window, oldView, oldMenu);
        if (window.childIndex != 0) HideChildWindowState(window);
    } else {
        Pop(window);
        ShowScrollBars(window);
        CleanUpView(window, oldView, oldMenu);
        AfterReturn(window);
        // Menu, caption and repaint use the restored fields and so have to come after Pop.
        RebuildMenu(window);
        window.SetCaption(ReturnCaption(window));
        RepaintWindow(window);
    }
    // Puts back the tutor's code, which EnterView had set to 0.
    Tutor().expectedCode = Tutor().tutorCode;
}

}  // namespace valdoran
