#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/window_commands.h"
#include "ui/mainwindow/commands/graph_window_commands.h"

#include <algorithm>

#include "foundation/drawing/printing.h"
#include "ui/framework/generic/print_choice.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

bool HelpWindowWithEveryMenu = false;
std::function<void()> PrepareSystemInfoOutputs;
std::function<void()> AfterSpeechInfo;

namespace {

constexpr std::uint16_t kMenuAutoplayList = 200;
constexpr std::uint16_t kMenuStandardLayout = 178;
constexpr std::uint16_t kMenuRoInfo = 236;

// The info views of the main window, shown in the extra list window when it
// is free for them: command, view type, caption and, for the long ones, 200
// lines from line 0.
struct TInfoView {
    int code;
    std::uint16_t viewType;
    const char* caption;
    bool lines;
    bool notDuringRun = false;
};

constexpr TCommandCode kCmdSystemInfoView = 427, kCmdSpeechInfoView = 459;

constexpr TInfoView kInfoViews[] = {
    {155, 52, "Takt-Info", false},
    {156, 53, "Ablauf-Info", true},
    {756, kViewHeapInfo, "Heapinfo", true},
    {255, 19, "Info", true, true},   // project information
    {427, 72, "Info", false, true},  // system information
    {459, 533, "Info", false, true}, // speech information
};

// True when no project runs; else the note and false.
bool NotDuringRun() {
    if (!ProjectRunning()) return true;
    ShowMessageText("Während der Projekt-Ausführung nicht möglich"_cp);
    return false;
}
constexpr std::uint16_t kMenuInfoView = 171;

void ShowInfoView(TACW& window, TCommandCode code) {
    for (const TInfoView& v : kInfoViews) {
        if (v.code != code) continue;
        if (v.notDuringRun && !NotDuringRun()) return;
        if (code == kCmdSystemInfoView && PrepareSystemInfoOutputs) PrepareSystemInfoOutputs();
        if (!CheckZusatzfensterFree(v.viewType)) return;
        SelectZusatzfenster();
        EnterView(window, NextViewWindow, v.viewType, kMenuInfoView, v.caption);
        if (code == kCmdSpeechInfoView && AfterSpeechInfo) AfterSpeechInfo();
        if (v.lines && NextViewWindow) {
            TACW& extra = *NextViewWindow;
            SetLineRange(extra, 0, 200, 0);
            extra.verticalRange.position = extra.verticalRange.requested = 0;
            extra.currentLine = 1;
            ShowScrollBars(extra);
        }
        return;
    }
}

struct TChildOfCommand {
    int code;
    int child;
};

constexpr TChildOfCommand kChildOfCommand[] = {
    {59, cwProzessvariable}, {60, cwVariable},         {61, cwIOVariable},  {62, cwProzeduren},
    {63, cwFunktionen},      {64, cwAnweisungen},      {65, cwBedingungen}, {kCmdSystemElemente, cwSystemelemente},
    {182, cwTextvariable},   {230, cwAnweisungen},      {403, cwProzessvariable},
};

// The list view of each element window: view type and menu.
struct TElementWindowView {
    int child;
    std::uint16_t view;
    std::uint16_t menu;
};
constexpr TElementWindowView kElementWindowViews[] = {
    {cwAnweisungen, 5, 144}, {cwBedingungen, 6, 143}, {cwVariable, 13, 175},
    {cwIOVariable, 14, 149}, {cwProzeduren, 16, 142}, {cwFunktionen, 17, 141},
    {cwTextvariable, 15, 178}, {cwProzessvariable, 62, 158},
};

void ShowChildOf(TACW& /*window*/, TCommandCode code) {
    const int kind = ChildWindowOfCommand(code);
    TACW* child = WindowTable[std::size_t(kind)];
    if (!child) return;
    const auto& showList = MainWindowHooks().showElementWindow;
    if (showList && showList(*child)) return;
    // An element window that shows no view yet gets its list view, any
    // other window the standard layout.
    if (child->menuNumber == 0) {
        SetView(*child, kViewStandardLayout, kMenuStandardLayout);
        for (const TElementWindowView& v : kElementWindowViews)
            if (v.child == kind) SetView(*child, v.view, v.menu);
    }
    ShowChildWindow(*child);
    RepaintWindow(*child);
}

// "&Textvariable": the text-variable window, with the tutor's command lock
// released as entering a view releases it.
void ShowTextVarWindow(TACW& window, TCommandCode code) {
    Tutor().expectedCode = 0;
    ShowChildOf(window, code);
}

void ShowGraphWindow(TACW& window, TCommandCode code) {
    ShowGrafikWindowByNumber(window, code);
}

void MoveCurrentLine(TACW& window, int step) {
    const int line = int(window.currentLine) + step;
    window.currentLine = std::uint16_t(std::max(1, line));
    RepaintWindow(window);
}

// "&Zusätze" in the Autoplay list asks for the continuous run; in the flow
// chart it locks the current action; elsewhere it is the lock of an
// element, which the visualisation editing brings.
void ZusaetzeOrSperren(TACW& window, TCommandCode code) {
    if (window.viewType == kViewAblaufplan && MainWindowHooks().lockFlowAction) {
        MainWindowHooks().lockFlowAction(window);
        return;
    }
    if (window.viewType != kViewAutoplayList) {
        ShowWindowMessage(window, NotAvailableText(code, "Sperren"));
        return;
    }
    Autoplay().list.dauerlauf = AskJaNein(window, "Dauerlauf?") ? 1 : 0;
    RepaintWindow(window);
}

}  // namespace

int ChildWindowOfCommand(int code) {
    for (const TChildOfCommand& c : kChildOfCommand)
        if (c.code == code) return c.child;
    return 0;
}

// "&Druckerwahl..": the printer set-up; a confirmed choice (a printer, or
// a PDF file to print into) is the printer the print jobs use.
void ChoosePrinter(TACW& window, TCommandCode) {
    if (AskPrinterSetup(window.Ref()))
        PrinterDC = 1;
    else
        GetPrinterDC(window.Ref(), PrinterDC);
}

void RegisterWindowCommands(TCommandRegistry& r) {
    using D = TDispatcher;
    r.Register(D::Main, kCmdDruckerwahl, ChoosePrinter);
    r.Register(D::Main, kCmdBeenden, [](TACW& window, TCommandCode) { window.Close(); });
    for (const TChildOfCommand& c : kChildOfCommand)
        r.Register(D::Child, TCommandCode(c.code), c.child == cwTextvariable && c.code == 182
                                                        ? ShowTextVarWindow
                                                        : ShowChildOf);
    r.Register(D::Child, kCmdLeaveView, [](TACW& window, TCommandCode) { LeaveView(window); });
    r.Register(D::Child, kCmdMinimiseOrHide,
               [](TACW& window, TCommandCode) { MinimiseOrHide(window); });
    r.RegisterRange(D::Child, kGraphWindowRange.first, kGraphWindowRange.last, ShowGraphWindow);
    r.Register(D::Child, kCmdZusaetze, ZusaetzeOrSperren);
    r.Register(D::Child, 739, [](TACW& window, TCommandCode code) {
        HelpWindowWithEveryMenu = !HelpWindowWithEveryMenu;
        SetMainMenuChecked(window.mainMenu.get(), code, HelpWindowWithEveryMenu);
    });
    for (const TInfoView& v : kInfoViews) r.Register(D::Main, TCommandCode(v.code), ShowInfoView);
    r.Register(D::Child, 758, [](TACW& window, TCommandCode) { ToggleListLayout(window); });
    r.Register(D::Child, kCmdSaveWindowBitmap,
               [](TACW& window, TCommandCode) { SaveWindowBitmap(window); });
    r.Register(D::Child, 744, [](TACW&, TCommandCode) {
        Tutor().active = true;
        if (Tutor().showTutor) Tutor().showTutor();
    });

    r.Register(D::Main, kCmdAutoplayEdit, [](TACW& window, TCommandCode) {
        EnterView(window, nullptr, kViewAutoplayList, kMenuAutoplayList, "Autoplayparameter");
    });
    r.Register(D::Main, kCmdAutoplayStart,
               [](TACW& window, TCommandCode) { StartAutoplayList(window); });
    r.Register(D::Main, 991, [](TACW& window, TCommandCode) {
        EnterView(window, nullptr, kViewRoInfo, kMenuRoInfo, "roinfo");
        window.currentLine = 1;
    });
    r.Register(D::Main, 992, [](TACW& window, TCommandCode) { MoveCurrentLine(window, +1); });
    r.Register(D::Main, 993, [](TACW& window, TCommandCode) { MoveCurrentLine(window, -1); });
}

}  // namespace valdoran
