#include "ui/mainwindow/windows/standard_list_windows.h"

#include <memory>
#include <vector>

#include "engine/program/program_startup.h"
#include "lists/install_element_lists.h"
#include "lists/windows/element_list_kinds.h"
#include "platform/timers.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/program/element_dialog_services.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

struct TStandardList {
    int child;
    TViewKind view;
    std::uint16_t menu;
    TListKind listKind;
    std::unique_ptr<TElementListWindow> TElementListWindows::*slot;
    TElementListWindow& (*create)(ValdoranProgram&, TWindow&);
};

const TStandardList kStandardLists[] = {
    {cwVariable, kViewVariablen, 175, lkVariablen, &TElementListWindows::variables,
     CreateVariableListWindow},
    {cwIOVariable, kViewIOVariablen, 171, lkIOVariablen, &TElementListWindows::ioVariables,
     CreateIOVariableListWindow},
    {cwProzessvariable, kViewProzessVariablen, 158, lkProzessVariablen,
     &TElementListWindows::processVariables, CreateProcessVariableListWindow},
    {cwAnweisungen, kViewAnweisungen, 144, lkAnweisungen, &TElementListWindows::statements,
     CreateStatementListWindow},
    {cwBedingungen, kViewBedingungen, 143, lkBedingungen, &TElementListWindows::conditions,
     CreateConditionListWindow},
    {cwTextvariable, kViewTextVariablen, 178, lkTextVariablen, &TElementListWindows::textVariables,
     CreateTextVariableListWindow},
    {cwProzeduren, kViewProzeduren, 142, lkUprocs, &TElementListWindows::procedures,
     CreateProcedureListWindow},
    {cwFunktionen, kViewFunktionen, 141, lkUfuncs, &TElementListWindows::functions,
     CreateFunctionListWindow},
    {cwSystemelemente, kViewSysVars, 160, lkSysVariablen, &TElementListWindows::systemElements,
     CreateSystemElementListWindow},
};

// The element list commands act on the window's current line: a double
// click changes the element of its row through "Ändern..".
constexpr TCommandCode kCmdAendern = 112;

// The class of the definition a right click on an element shows: user
// procedures and functions, and the system routines of the system elements
// window (element kind x 1000 + number); 0 for none.
int DefinitionClass(TViewKind view, int element) {
    switch (view) {
        case kViewProzeduren: return 78;
        case kViewFunktionen: return 79;
        case kViewSysVars:
            return element / 1000 == kSystemElementProcedure  ? 74
                   : element / 1000 == kSystemElementFunction ? 75
                                                              : 0;
        default: return 0;
    }
}

void ConnectActions(ValdoranProgram& program, TElementListWindow& list, TACW& window,
                    TViewKind view) {
    const bool changeable = view != kViewSysVars;
    ValdoranProgram* p = &program;
    TACW* w = &window;
    // A right click shows where the element is used; a kind without
    // where-used information shows its definition.
    list.showUses = [p, w, view](int n) {
        w->currentLine = std::uint16_t(n);
        if (ShowElementUsageByView(*p, *w, n, view)) return;
        if (const int cls = DefinitionClass(view, n))
            ShowRoutineDefinition(p->Model(), cls, view == kViewSysVars ? n % 1000 : n);
    };
    list.selected = [w](int n) { w->currentLine = std::uint16_t(n); };
    if (changeable)
        list.editElement = [w](int n) {
            w->currentLine = std::uint16_t(n);
            ExecChildWindowCommand(*w, kCmdAendern);
        };
    else
        list.editElement = list.selected;
}

std::unique_ptr<TTimer>& RefreshTimer() {
    static std::unique_ptr<TTimer> timer;
    return timer;
}

void StartRefreshTimer(ValdoranProgram& program) {
    auto& timer = RefreshTimer();
    if (timer) return;
    timer = std::make_unique<TTimer>();
    ValdoranProgram* p = &program;
    timer->onTimer = [p](TTimer&) { RefreshListWindows(*p); };
    timer->SetInterval(kListRefreshInterval);
    timer->SetEnabled(true);
}

TElementListWindow* ListOfChild(int child) {
    for (const TStandardList& s : kStandardLists)
        if (s.child == child) return (ElementListWindows().*s.slot).get();
    return nullptr;
}

}  // namespace

bool ShowElementListWindow(ValdoranProgram& program, TACW& window) {
    for (const TStandardList& s : kStandardLists) {
        if (window.childIndex != s.child) continue;
        if (window.viewType != s.view) {
            SetView(window, s.view, s.menu);
            window.verticalBarShown = 0;
            window.horizontalBarShown = 0;
        }
        auto& slot = ElementListWindows().*s.slot;
        if (!slot) {
            TElementListWindow& list = s.create(program, window);
            ConnectActions(program, list, window, s.view);
            program.Model().listChanged[s.listKind] = 0;
        }
        ShowChildWindow(window);
        RepaintWindow(window);
        StartRefreshTimer(program);
        return true;
    }
    return false;
}

void HideElementWindowsForRun() {
    std::vector<TACW*> watched;
    for (int child : {cwVariable, cwIOVariable}) {
        TACW* w = WindowTable[std::size_t(child)];
        if (w && w->Visible() && ListOfChild(child)) watched.push_back(w);
    }
    HideChildWindows();
    for (TACW* w : watched) ShowChildWindow(*w);
}

void RefreshListWindows(ValdoranProgram& program) {
    for (const TStandardList& s : kStandardLists) {
        TElementListWindow* list = (ElementListWindows().*s.slot).get();
        if (!list) continue;
        std::uint8_t& changed = program.Model().listChanged[s.listKind];
        if (changed != 0) {
            changed = 0;
            list->Fill();
        } else {
            list->RefreshValues();
        }
    }
}

void CloseListWindows() {
    RefreshTimer().reset();
    ClearElementListWindows();
}

}  // namespace valdoran
