/*
 * Presents the result of a where-used search and reacts to the entries the user opens.
 * ShowElementUsage runs the search, which leaves its hits in shared state; the fill functions then
 * build nodes from that state, so the search has to come first. The nodes go into the window's
 * tree panel if it has one, otherwise into one floating form kept for the whole program. Each node
 * carries a data word that the tree's callbacks turn back into class and number for
 * OpenUsageEntry. ShowUsedVariablesTree uses its own count of element uses instead of a search.
 */
#include "ui/mainwindow/input/usage_tree.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTreeWidget>
#include <memory>

#include "editing/elements/element_commands.h"
#include "editing/usage/element_use.h"
#include "engine/language/tokens.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/cursors.h"
#include "foundation/text/text_hooks.h"
#include "project/code/sys_routine_view.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/generic/text_dialog.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/element_definition.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"

#include <QMenuBar>
#include "ui/mainwindow/windows/list_window_panels.h"

namespace valdoran {

namespace {

constexpr int kUsageFormTag = 514;
constexpr int kProcessVariableCount = 150;
constexpr int kProcessVariableOffset = 42;

// The form pointer turns null by itself when Qt destroys the form, but the tree object stays until
// it is reset. ShowInUsageForm and FreeUsageForm therefore have to handle the two together.
struct TUsageForm {
    QPointer<tzusatzform> form;
    TTreeViewPtr tree;
};

TUsageForm& UsageForm() {
    static TUsageForm form;
    return form;
}

// Works depth first: an entry is added before its children because they need its handle as parent.
// A null parent, as Fill passes it, puts the nodes at the top level.
void AddNodes(tvxtreeview* tree, TTreeControl::Node parent, const std::vector<TUsageNode>& nodes) {
    for (const TUsageNode& node : nodes) {
        TTreeControl::Node made = AddTreeChild(tree, parent, node.text, node.data);
        AddNodes(tree, made, node.children);
    }
}

void Fill(tvxtreeview* tree, const std::vector<TUsageNode>& nodes) {
    if (tree == nullptr) return;
    ClearTreeView(tree);
    AddNodes(tree, nullptr, nodes);
}

void FillByMode(ProjectModel& m, tvxtreeview* tree) {
    if (UsageFlatListMode()) FillUsageFlatList(m, tree);
    else FillUsageTree(m, tree);
}

// The node's data word through the tree's callbacks.
void Connect(tvxtreeview& tree, ValdoranProgram& program, TACW& window) {
    ValdoranProgram* p = &program;
    TACW* w = &window;
    tvxtreeview* raw = &tree;
    // The selection is read when the event fires, not when the callback is connected, so one
    // lambda serves all entries. It keeps plain pointers to tree, program and window, which must
    // live as long as the callbacks can fire.
    auto open = [raw, p, w](TUsageOpen how) {
        const TUsageRefRec ref = UsageNodeRef(raw->control.Data(raw->control.Selected()));
        OpenUsageEntry(*p, *w, ref.elementClass, ref.number, how);
    };
    tree.control.onClick = [open] { open(TUsageOpen::Click); };
    tree.control.onDoubleClick = [open] { open(TUsageOpen::DoubleClick); };
    tree.control.onPopup = [open](bool& handled) {
        open(TUsageOpen::RightClick);
        handled = true;
    };
}

QWidget* OwnerOf(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

void ShowInUsageForm(ValdoranProgram& program, TACW& window, const std::string& element) {
    TUsageForm& u = UsageForm();
    if (!u.form) {
        // A tree left over from a destroyed form must go, otherwise the check further down would
        // find it and the new form would stay without one.
        u.tree.reset();
        CreateZusatzform(OwnerOf(window), zkTree, "", u.form, kUsageFormTag, 360, 400, 60, 260);
    }
    tzusatzform* f = u.form;
    // Changing the flags of a Qt window hides it, so showNormal has to come after this.
    f->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    f->setWindowTitle(QString::fromStdString(
        ApplyTranslateHook("Benutzung") + " " + element));
    if (!u.tree) {
        u.tree = std::make_unique<tvxtreeview>(f, 0, 0, f->width(), f->height());
        auto* layout = new QVBoxLayout(f);
        layout->setContentsMargins(0, 0, 0, 0);
        if (f->menuBar) layout->setMenuBar(f->menuBar);  // menu 96
        // Points into the object owned by u.tree and is valid only as long as that object lives.
        f->tree = &u.tree->control;
        layout->addWidget(u.tree->control.Widget());
    }
    // Done at each call, not only for a new tree: the form is shared, and its callbacks must refer
    // to the window that asked last. The assignment replaces the earlier callbacks.
    Connect(*u.tree, program, window);
    FillByMode(program.Model(), u.tree.get());
    u.tree->control.ExpandAll(false);
    f->showNormal();
    f->raise();
}

// A list's element as its class and number; class 0 for none.
std::pair<int, int> UsageOfView(ProjectModel& m, int view, int n) {
    // Element numbers count from 1, so 0 and negative numbers are rejected along with those above
    // the count.
    auto in = [n](int count) { return n >= 1 && n <= count; };
    const TSysRoutineView& sys = SysRoutineView();
    switch (view) {
        case 9: return in(kLastToken) ? std::pair{kUsageClassKeyword, n} : std::pair{0, 0};
        case 10:
            return in(sys.Count(TSysRoutineTable::Procedures)) ? std::pair{int(ocSysProc), n}
                                                               : std::pair{0, 0};
        case 11:
            return in(sys.Count(TSysRoutineTable::Functions)) ? std::pair{int(ocSysFunc), n}
                                                              : std::pair{0, 0};
        case 12: return IsSysVarNrValid(m, n) ? std::pair{int(ocSysVar), n} : std::pair{0, 0};
        case 13: return IsVarNrValid(m, n) ? std::pair{int(ocUserVar), n} : std::pair{0, 0};
        case 14: return IsIOVarNrValid(m, n) ? std::pair{int(ocIOVar), n} : std::pair{0, 0};
        case 15: return in(int(m.textvars.Count())) ? std::pair{int(ocTextVar), n} : std::pair{0, 0};
        // The stored count is cut to the table's capacity, so a larger count can't let a number
        // through that lies beyond the table.
        case 16: return in(std::min<int>(m.uprocs->count, kProcFuncCapacity)) ? std::pair{int(ocUserProc), n}
                                                                              : std::pair{0, 0};
        case 17: return in(std::min<int>(m.ufuncs->count, kProcFuncCapacity)) ? std::pair{int(ocUserFunc), n}
                                                                              : std::pair{0, 0};
        case 62:
            // The process variables are a block of the system variables: entry 1 becomes system
            // variable 43, entry 150 becomes 192.
            return in(kProcessVariableCount) ? std::pair{int(ocSysVar), n + kProcessVariableOffset}
                                             : std::pair{0, 0};
        default: return {0, 0};
    }
}

}  // namespace

bool& UsageFlatListMode() {
    static bool flat = false;
    return flat;
}

void FillUsageTree(ProjectModel& m, tvxtreeview* tree) {
    Fill(tree, BuildUsageTree(m));
}

void FillUsageFlatList(ProjectModel& m, tvxtreeview* tree) {
    Fill(tree, BuildUsageFlatList(m));
}

tvxtreeview* UsageFormTree() {
    return UsageForm().tree.get();
}

void FreeUsageForm() {
    TUsageForm& u = UsageForm();
    // The tree goes first, while the form holding its widget still exists. Deleting the form
    // clears the QPointer, so a second call does nothing and the next display builds both anew.
    u.tree.reset();
    delete u.form.data();
}

void ShowElementUsage(ValdoranProgram& program, TACW& window, int cls, int number) {
    ProjectModel& m = program.Model();
    // Has to be zeroed before the search, or the total of the previous search would be carried
    // over.
    NestedSearchTotal() = 0;
    window.SetCursor(crHourGlass);
    const std::string element = SearchElementUsers(m, cls, number);
    window.SetCursor(crDefault);
    if (tvxtreeview* panel = UsageTreePanel(window)) {
        // The panel is refilled even without hits, so entries of an earlier search don't remain;
        // the message for an unused element appears only where there is no panel.
        FillByMode(m, panel);
        panel->control.ExpandAll(true);
        if (QWidget* widget = panel->control.Widget()) widget->show();
        return;
    }
    if (UsageRefList().hitCount == 0) {
        ShowWindowMessage(window, element + " wird nicht benutzt");
        return;
    }
    ShowInUsageForm(program, window, element);
}

bool ShowUsageForView(ValdoranProgram& program, TACW& window, int view, int number) {
    ProjectModel& m = program.Model();
    if (view == 5) {
        ShowStatementUsage(m, number);
        return true;
    }
    if (view == 6) {
        ShowConditionUsage(m, number);
        return true;
    }
    const auto [cls, n] = UsageOfView(m, view, number);
    // The result tells whether the view type has a where-used display, not whether anything was
    // shown: a number out of range still gives true. A view added to UsageOfView must be added
    // here too, or it yields false.
    switch (view) {
        case 9: case 10: case 11: case 12: case 13: case 14:
        case 15: case 16: case 17: case 62:
            if (cls != 0) ShowElementUsage(program, window, cls, n);
            return true;
        default: return false;
    }
}

namespace {

void ShowUsageInfo(const TUsageInfoText& info) {
    if (info.caption.empty()) return;
    ShowInfoText(nullptr, 60, info.lines + 5, info.caption, 1000, info.text);
}

}  // namespace

void ShowStatementUsage(ProjectModel& m, int n) {
    ShowUsageInfo(StatementUsageText(m, n));
}

void ShowConditionUsage(ProjectModel& m, int n) {
    ShowUsageInfo(ConditionUsageText(m, n));
}

void OpenUsageEntry(ValdoranProgram& program, TACW& window, std::uint16_t cls,
                    std::uint16_t number, TUsageOpen how) {
    const int view = UsageViewOfClass(cls);
    if (view == 0) {
        if (how == TUsageOpen::RightClick) ShowWindowMessage(window, "Keine Information vorhanden");
        return;
    }
    // Classes from 91 on carry a set number: 93 gives set 3 of group 2, 104 gives set 4 of group
    // 1. The test for 101 has to come first because those classes also pass the test for 91.
    const int set = cls >= 101 ? cls - 100 : cls >= 91 ? cls - 90 : 0;
    const int group = cls >= 101 ? 1 : cls >= 91 ? 2 : 0;
    if (how == TUsageOpen::DoubleClick) {
        ElementCommands commands(program.Model(), program.VisuSets());
        // Views 51 and 65 do nothing on a double click. The window is repainted only when
        // ChangeElement returns true.
        if (view != 51 && view != 65 && commands.ChangeElement(view, number)) RepaintWindow(window);
        return;
    }
    ShowElementDefinition(program, window, view, number, set, group);
}

void ShowUsedVariablesTree(ValdoranProgram& program, TACW& window, bool flag) {
    ProjectModel& m = program.Model();
    TElementUseState& state = ElementUse();
    ElementUseAnalysis use(m, state);
    // Counts into the shared ElementUse state, which the three loops below read, so it must run
    // before them.
    use.CountElementUse(0, 0, flag);
    std::vector<int> sys, vars, io;
    // The scan ends at a fixed limit even if the model holds more: of 450 system variables the
    // first 400 are looked at.
    for (int n = 1; n <= std::min<int>(int(m.sysvars.Count()), 400); ++n)
        if (state.sysvars[std::size_t(n)].Total() > 0) sys.push_back(n);
    for (int n = 1; n <= std::min<int>(int(m.variablen.Count()), 400); ++n)
        if (state.variablen[std::size_t(n)].Total() > 0) vars.push_back(n);
    for (int n = 1; n <= std::min<int>(int(m.iovars.Count()), 200); ++n)
        if (state.iovars[std::size_t(n)].Total() > 0) io.push_back(n);
    tvxtreeview* tree = UsageTreePanel(window);
    if (tree == nullptr) tree = &CreateUsageTreePanel(program, window);
    ClearTreeView(tree);
    TTreeControl::Node root = AddTreeChild(tree, nullptr, " Benutzte Variable", 0);
    auto group = [&](const std::vector<int>& list, const char* word, auto title) {
        // A kind without used variables gets no heading. Otherwise the heading starts with the
        // count, as in "3 Variable:", and each entry's data word is its variable number.
        if (list.empty()) return;
        TTreeControl::Node node =
            AddTreeChild(tree, root, std::to_string(list.size()) + word, 0);
        for (int n : list) AddTreeChild(tree, node, title(n), std::uint32_t(n));
    };
    group(sys, " SYS-Variable:", [&m](int n) { return GetSysVarTitle(m, n); });
    group(vars, " Variable:", [&m](int n) { return GetVariableKindText(m, n); });
    group(io, " IO-Variable:", [&m](int n) { return GetIOVariableInfo(m, n); });
    tree->control.ExpandAll(false);
    if (QWidget* widget = tree->control.Widget()) widget->show();
}

}  // namespace valdoran
