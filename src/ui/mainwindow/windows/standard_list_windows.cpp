#include "ui/mainwindow/windows/standard_list_windows.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/elements/element_commands.h"
#include "engine/program/program_startup.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "lists/variables/variable_lists.h"
#include "project/code/source_text.h"
#include "lists/install_element_lists.h"
#include "lists/windows/element_list_kinds.h"
#include "platform/timers.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/program/element_dialog_services.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/list_window_panels.h"
#include "ui/mainwindow/windows/system_element_tree_window.h"

namespace valdoran {

namespace {

struct TStandardList {
    int child;
    TViewKind view;
    std::uint16_t menu;
    TListKind listKind;
    std::unique_ptr<TElementListWindow> TElementListWindows::*slot;
    // Empty for the text variables: BuildTextVarListView builds theirs.
    TElementListWindow& (*create)(ValdoranProgram&, TWindow&);
};

const TStandardList kStandardLists[] = {
    {cwVariable, kViewVariablen, 175, lkVariablen, &TElementListWindows::variables,
     CreateVariableListWindow},
    {cwIOVariable, kViewIOVariablen, 130, lkIOVariablen, &TElementListWindows::ioVariables,
     CreateIOVariableListWindow},
    {cwProzessvariable, kViewProzessVariablen, 158, lkProzessVariablen,
     &TElementListWindows::processVariables, CreateProcessVariableListWindow},
    {cwAnweisungen, kViewAnweisungen, 144, lkAnweisungen, &TElementListWindows::statements,
     CreateStatementListWindow},
    {cwBedingungen, kViewBedingungen, 143, lkBedingungen, &TElementListWindows::conditions,
     CreateConditionListWindow},
    {cwTextvariable, kViewTextVariablen, 178, lkTextVariablen, &TElementListWindows::textVariables,
     nullptr},
    {cwProzeduren, kViewProzeduren, 142, lkUprocs, &TElementListWindows::procedures,
     CreateProcedureListWindow},
    {cwFunktionen, kViewFunktionen, 141, lkUfuncs, &TElementListWindows::functions,
     CreateFunctionListWindow},
    {cwSystemelemente, kViewSysVars, 160, lkSysVariablen, &TElementListWindows::systemElements,
     CreateSystemElementListWindow},
};

// The element list commands act on the window's current line: a double
// click changes the element of its row through "Ändern..", a right click
// shows a definition through "Definition".
constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdDefinition = 236;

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

// The operand class and number whose uses the window's tree panel shows for
// element n of the list; class 0 for none.
std::pair<int, int> UsageOfRow(TViewKind view, int n) {
    switch (view) {
        case kViewAnweisungen: return {80, n};
        case kViewBedingungen: return {81, n};
        case kViewVariablen: return {72, n};
        case kViewIOVariablen: return n < kEmptyChannelBase ? std::pair{73, n} : std::pair{0, 0};
        case kViewTextVariablen: return {63, n};
        case kViewProzeduren: return {78, n};
        case kViewFunktionen: return {79, n};
        case kViewProzessVariablen: return {71, n + kFirstProzessVariable};
        default: return {0, 0};
    }
}

// The text the window's memo shows for element n: a variable's
// description, a procedure's source.
std::string MemoTextOfRow(const ProjectModel& m, TViewKind view, int n) {
    if (view == kViewVariablen && n >= 1 && n <= int(m.variablen.Count()))
        return ApplyTranslateHook("Beschreibung:") + " " +
               m.variablen[std::size_t(n)].beschreibung.str();
    if (view == kViewProzeduren && n >= 1 && n <= int(m.uprocs->count))
        return RoutineText(m.uprocs->Find(n)->text);
    return {};
}

bool IsIdentifierText(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The in-place rename of a variable in the first column: a valid new name
// is stored and, when the user agrees, replaced in all code; an invalid
// one brings the old name back.
void RenameVariable(ValdoranProgram& program, int n, std::string& text) {
    ProjectModel& m = program.Model();
    if (n < 1 || n > int(m.variablen.Count())) return;
    AVAR& var = m.variablen[std::size_t(n)];
    const std::string old = var.name.str();
    std::string trimmed = text;
    TrimStr(trimmed);
    const std::string name = ClipText(trimmed, 20);
    if (name == old) {
        text = old;
        return;
    }
    if (!IsIdentifierText(name)) {
        text = old;
        return;
    }
    var.name = name;
    text = name;
    m.changeFlags[cfVariablen] = kChangedByEditor;
    m.listChanged[lkVariablen] = 1;
    ElementCommands(m, program.VisuSets()).AskReplaceName(old, name);
}

void ConnectActions(ValdoranProgram& program, TElementListWindow& list, TACW& window,
                    TViewKind view) {
    const bool changeable = view != kViewSysVars;
    ValdoranProgram* p = &program;
    TACW* w = &window;
    // A right click on a statement, procedure or function shows its
    // definition, on a condition its uses in the tree panel, on a system
    // element both its uses and its definition, on any other element where
    // it is used; a kind without where-used information shows its
    // definition.
    list.showUses = [p, w, view](int n) {
        w->currentLine = std::uint16_t(n);
        if (view == kViewSysVars && n >= 1000) {
            SelectSystemElement(*p, *w, n);
            ShowSystemElementDefinition(*p, *w, CurrentSysElementClass(), CurrentSysElementNumber());
            return;
        }
        if (view == kViewProzeduren || view == kViewFunktionen) {
            ShowRoutineDefinition(p->Model(), DefinitionClass(view, n), n);
            return;
        }
        if (view == kViewAnweisungen) {
            ExecChildWindowCommand(*w, kCmdDefinition);
            return;
        }
        if (view == kViewBedingungen && ShowUsageInPanel(*p, *w, 81, n)) return;
        if (ShowElementUsageByView(*p, *w, n, view)) return;
        if (const int cls = DefinitionClass(view, n))
            ShowRoutineDefinition(p->Model(), cls, view == kViewSysVars ? n % 1000 : n);
    };
    // A click selects; the element's uses go to the tree panel and its text
    // to the memo where the window has them.
    list.selected = [p, w, view](int n) {
        w->currentLine = std::uint16_t(n);
        if (view == kViewSysVars && n >= 1000) return SelectSystemElement(*p, *w, n);
        const auto [cls, number] = UsageOfRow(view, n);
        if (cls != 0) ShowUsageInPanel(*p, *w, cls, number);
        if (HasMemoPanel(*w)) ShowInMemoPanel(*w, MemoTextOfRow(p->Model(), view, n));
    };
    if (changeable)
        list.editElement = [w](int n) {
            w->currentLine = std::uint16_t(n);
            ExecChildWindowCommand(*w, kCmdAendern);
        };
    else
        list.editElement = list.selected;
    if (view == kViewVariablen)
        list.renameElement = [p](int n, std::string& text) { RenameVariable(*p, n, text); };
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

bool PrepareElementListWindow(ValdoranProgram& program, TACW& window) {
    for (const TStandardList& s : kStandardLists) {
        if (window.childIndex != s.child) continue;
        if (window.viewType != s.view) {
            // The list control scrolls itself: no bars of the window's own.
            window.verticalBarShown = 0;
            InitWindowView(window, s.view, s.menu, 0, 1);
        }
        auto& slot = ElementListWindows().*s.slot;
        if (!slot && !s.create) {
            BuildTextVarListView(program, window);
        } else if (!slot) {
            TElementListWindow& list = s.create(program, window);
            ConnectActions(program, list, window, s.view);
            program.Model().listChanged[s.listKind] = 0;
        }
        return true;
    }
    return false;
}

void BuildTextVarListView(ValdoranProgram& program, TACW& window) {
    constexpr int kTextVarListFont = 3;
    TElementListWindow& list = BuildTextVarListControl(program, window, kTextVarListFont);
    ConnectActions(program, list, window, kViewTextVariablen);
    program.Model().listChanged[lkTextVariablen] = 0;
}

bool ShowElementListWindow(ValdoranProgram& program, TACW& window) {
    for (const TStandardList& s : kStandardLists) {
        if (window.childIndex != s.child) continue;
        // A list made at start-up is filled anew with the project of now.
        const bool made = (ElementListWindows().*s.slot) != nullptr;
        PrepareElementListWindow(program, window);
        if (made) {
            (ElementListWindows().*s.slot)->Fill();
            program.Model().listChanged[s.listKind] = 0;
        }
        ShowChildWindow(window);
        RepaintWindow(window);
        StartRefreshTimer(program);
        return true;
    }
    return false;
}

bool ShowSystemElementList(ValdoranProgram& program, TACW& window) {
    if (window.childIndex != cwSystemelemente || !ShowElementListWindow(program, window))
        return false;
    window.currentLine = 1;
    if (TElementListWindow* list = ElementListWindows().systemElements.get())
        SetListViewIndex(list->List(), 1);
    return true;
}

bool ShowElementWindow(ValdoranProgram& program, TACW& window) {
    if (window.childIndex == cwSystemelemente) return ShowSystemElementList(program, window);
    return ShowElementListWindow(program, window);
}

void HideElementWindowsForRun() {
    std::vector<TACW*> watched;
    for (int child : {cwVariable, cwIOVariable}) {
        TACW* w = WindowTable[std::size_t(child)];
        // A minimised window was put away by the user: it goes with the others.
        if (w && w->Visible() && !w->Minimised() && ListOfChild(child)) watched.push_back(w);
    }
    HideChildWindows();
    for (TACW* w : watched) ShowChildWindow(*w);
}

namespace {

// The request of a standard list: the system element list answers to any of
// the three system element requests.
std::uint8_t RequestOf(const TListChangedFlags& flags, const TStandardList& s) {
    if (s.listKind != lkSysVariablen) return flags[s.listKind];
    return std::max({flags[lkSysVariablen], flags[lkSysProcs], flags[lkSysFuncs]});
}

void ClearRequest(TListChangedFlags& flags, const TStandardList& s) {
    flags[s.listKind] = 0;
    if (s.listKind == lkSysVariablen) flags[lkSysProcs] = flags[lkSysFuncs] = 0;
}

}  // namespace

int RefreshStandardLists(ValdoranProgram& program) {
    TListChangedFlags& flags = program.Model().listChanged;
    int served = 0;
    for (const TStandardList& s : kStandardLists) {
        TElementListWindow* list = (ElementListWindows().*s.slot).get();
        const std::uint8_t request = RequestOf(flags, s);
        if (!list || request == 0) continue;
        ClearRequest(flags, s);
        TACW* window = WindowTable[std::size_t(s.child)];
        // 2: the window's menu follows the changed list.
        if (request == kListRefillAndMenu && window) RebuildMenu(*window);
        list->Fill();
        ++served;
    }
    return served;
}

void RefreshListWindows(ValdoranProgram& program) {
    TListChangedFlags& flags = program.Model().listChanged;
    for (const TStandardList& s : kStandardLists) {
        TElementListWindow* list = (ElementListWindows().*s.slot).get();
        if (list && RequestOf(flags, s) == 0) list->RefreshValues();
    }
    RefreshStandardLists(program);
}

void CloseListWindows() {
    RefreshTimer().reset();
    ClearElementListWindows();
    ClearListWindowPanels();
}

}  // namespace valdoran
