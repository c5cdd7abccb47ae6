/*
 * Shows the elements of a data set as a list in a window and as two floating trees, and runs the
 * element commands on them. The state of a window lives in one map keyed by its address: the list
 * view, the edit state with the shown numbers and the current element, and a stack of the lists
 * below. Clicks write the current element there; a command reads it back, edits the set with hooks
 * for its dialogs, and a reported change leads to AfterChange, which rebuilds list, visible trees
 * and window. The definition whose components are listed is in VisuEditGlobals, not kept per
 * window. View cleanups restore the list below or drop the entry.
 */
#include "ui/mainwindow/commands/visu_element_commands.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <memory>

#include "dialogs/visu/element_dialog.h"
#include "dialogs/visu/kind_chooser.h"
#include "engine/program/program_startup.h"
#include "engine/routines/target_services.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/record_text.h"
#include "lists/visu/visu_element_rows.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_datasets.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/generic/standard_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/visu_display_commands.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/visu_object_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/text_window.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "visu/editing/visu_element_commands.h"

namespace valdoran {
namespace {

// The column widths in VisuElementWidths are multiplied by this to give pixels: a width of 10
// becomes 70.
constexpr int kColumnPixels = 7;
constexpr int kVisuKindVideoClip = 44;
// Byte offset of the clip's file name in the element record, read as a short string of at most 80
// characters.
constexpr std::size_t kVisuClipFileAt = 73;
constexpr int kElementTreeTag = 523;

// An entry can exist with a null list: looking up the current element or the edit state creates
// one before a list view is made. Check list before using it.
struct TVisuListWindow {
    TListViewPtr list;
    TVisuEditState state;
    // The list modes and edited definitions of the list views below the
    // shown one (definitions 48, components 49 entered over a list).
    std::vector<std::pair<int, int>> below;
};

// Indexing this map with a window creates an entry, while find does not, and the code relies on
// that difference. References into an entry survive the insertion of other windows but end when
// the view cleanup erases it.
std::map<const TACW*, TVisuListWindow>& VisuLists() {
    static std::map<const TACW*, TVisuListWindow> lists;
    return lists;
}

// form is a QPointer and turns null by itself when Qt destroys the form; tree does not, so
// ShowTreeWindow resets it before it makes a new form. window is the one that showed the tree last
// and receives its clicks.
struct TElementTreeWindow {
    QPointer<tzusatzform> form;
    TTreeViewPtr tree;
    TWindowPtr<TACW> window;
};
// The function-local static keeps one address for the whole run, which the click handlers rely on
// when they capture a pointer to it.
TElementTreeWindow& ElementTree() {
    static TElementTreeWindow t;
    return t;
}
TElementTreeWindow& ObjectTree() {
    static TElementTreeWindow t;
    return t;
}

QWidget* OwnerOf(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

// Any value other than 2 counts as group 1, so the system objects (0) also map to 1. Code that
// must tell 0 apart has to use ListGroupOf.
int GroupOf(const TACW& window) { return window.visuGroup == 2 ? 2 : 1; }
// The group a list or tree shows: also 0, the system objects.
int ListGroupOf(const TACW& window) { return window.visuGroup == 0 ? 0 : GroupOf(window); }

// The set the window's group shows: the first one is made current when
// none is.
VisuDatensatzSlot* CurrentSet(ValdoranProgram& p, int group) {
    // Reading the set can change the program: with no current set and a valid set 1, set 1 becomes
    // current. The result can still be null, so callers test it.
    VisuDatasets& sets = p.VisuSets();
    if (sets.CurrentNr(group) == 0 && sets.IsVisuDatensatzValid(group, 1)) sets.SelectDatensatz(group, 1);
    return sets.Current(group);
}

// The hooks capture the group as it is now, so they are built anew for each command instead of
// being kept with the window.
TVisuEditHooks HooksFor(ValdoranProgram& p, TACW& window) {
    TVisuEditHooks h;
    ValdoranProgram* program = &p;
    const int group = GroupOf(window);
    TWindowRef owner = window.Ref();
    // Both results are cleared before the chooser opens. The group needs a current set here,
    // because it is dereferenced without a test.
    h.chooseKind = [program, group, owner](int& kind, int& definition) {
        VisuDatasets& sets = program->VisuSets();
        definition = 0;
        kind = 0;
        return ShowVisuKindChooser(owner, definition, kind, false, *sets.Current(group),
                                   VisuEditGlobals().editedDefinition, sets.ElementCount(group));
    };
    h.chooseDefinitionKind = [owner](int& kind) { return AskVisuObjektDefKind(owner, kind); };
    h.editElement = [program, group, owner](int n) {
        SetVisuDialogProjectFolder(CurrentProjectFolder());
        return EditVisuObjectDialog(owner, program->Model(), program->VisuSets(), group, n, false);
    };
    h.confirm = [](const std::string& text) { return AskFrage(text); };
    h.createControl = [program](int g, int n) { CreateVisuControlFor(program->VisuSets(), g, n); };
    // Item 0 holds the title, items 1 to 3 the labels and items 4 to 6 the inputs, so label k and
    // its input lie three apart. The inputs are limited to 1 up to the element count.
    h.askRange = [owner, program, group](int& from, int& to, int& target) {
        const int count = program->VisuSets().ElementCount(group);
        TDlgItemArray items;
        InitDlgItemTable(items);
        const char* labels[] = {"von", "bis", "nach"};
        int* values[] = {&from, &to, &target};
        for (int k = 0; k < 3; ++k) {
            TDlgItemRec& label = items[static_cast<std::size_t>(1 + k)];
            label.caption = labels[k];
            label.cols = 10;
            TDlgItemRec& input = items[static_cast<std::size_t>(4 + k)];
            input.kind = dkSpinEdit;
            input.minvalue = TReal6::From(1);
            input.maxvalue = TReal6::From(count);
            // stepvalue carries the start value into the dialog and the entered value out again.
            // The results are written back after acceptance, so a cancelled dialog leaves from, to
            // and target as they were.
            input.stepvalue = TReal6::From(*values[k]);
        }
        items[0].caption = "Bereich Verschieben";
        if (!ShowStandardDlg(owner, 210, false, 3, items)) return false;
        for (int k = 0; k < 3; ++k)
            *values[k] = static_cast<int>(items[static_cast<std::size_t>(4 + k)].stepvalue.ToExtended());
        return true;
    };
    return h;
}

// The common end of a change. The list is refilled first because that also recomputes the shown
// element numbers; the repaint comes last so that it draws from the renewed data.
void AfterChange(ValdoranProgram& p, TACW& window) {
    FillVisuElementList(p, window);
    // A picture reads the element pictures anew: the set or a file name
    // may have changed.
    if (IsVisuDisplayView(window.viewType)) FreeVisuDisplayBitmaps(p, GroupOf(window));
    // The visibility test matters: showing a tree also raises its form, so without the test a tree
    // the user had hidden would come back at the next change.
    if (ElementTree().form && ElementTree().form->isVisible()) ShowElementbaum(p, window);
    if (ObjectTree().form && ObjectTree().form->isVisible()) ShowObjektbaum(p, window);
    RepaintWindow(window, true);
}

// Looks up without creating, so null means that the window has no entry yet or that its cleanup
// has run.
TVisuListWindow* ListOf(TACW& window) {
    auto found = VisuLists().find(&window);
    return found == VisuLists().end() ? nullptr : &found->second;
}

// The element of the list's chosen row.
int ChosenElement(TACW& window) {
    // Copies the chosen row into the state and returns the result. If the list reports 0, the
    // earlier element stays: with 7 stored and no row chosen the answer is 7. Without an entry it
    // is 0.
    TVisuListWindow* l = ListOf(window);
    if (!l) return 0;
    if (l->list) {
        std::uint16_t low = 0, high = 0;
        GetListViewData(l->list.get(), low, high);
        if (low != 0) l->state.current = low;
    }
    return l->state.current;
}

// The tree is cleared before the set is looked up, so a missing set leaves an empty tree and not
// the nodes of the previous one. Each node carries its element number as data, which the click
// handlers and SelectTreeNodeByData use.
void FillTree(ValdoranProgram& p, TElementTreeWindow& t, int group, bool objects) {
    if (!t.tree) return;
    ClearTreeView(t.tree.get());
    const TVisuGroupSet g = VisuGroupSet(p, group);
    if (!g.set) return;
    const auto nodes = objects ? FillVisuObjectTree(p.Model(), *g.set, g.count) : FillVisuElementTree(p.Model(), *g.set, g.count);
    // A std::function and not a plain lambda, because it calls itself for the children of a node.
    std::function<void(TTreeControl::Node, const std::vector<TVisuTreeNode>&)> add =
        [&](TTreeControl::Node parent, const std::vector<TVisuTreeNode>& list) {
            for (const TVisuTreeNode& n : list) {
                TTreeControl::Node made = AddTreeChild(t.tree.get(), parent, n.text, static_cast<std::uint32_t>(n.number));
                add(made, n.children);
            }
        };
    add(nullptr, nodes);
    t.tree->control.ExpandAll(false);
}

void ShowTreeWindow(ValdoranProgram& p, TACW& window, TElementTreeWindow& t, const char* caption, bool objects,
                    int left) {
    // Set on every showing, before the form is looked at. The handlers are installed once and read
    // this field at click time, so a tree opened from another window then acts on that window.
    t.window = &window;
    if (!t.form) {
        t.tree.reset();
        CreateZusatzform(OwnerOf(window), zkTree, caption, t.form, kElementTreeTag, 360, 480, 40, left);
    }
    tzusatzform* f = t.form;
    if (!t.tree) {
        t.tree = std::make_unique<tvxtreeview>(f, 0, 0, f->width(), f->height());
        auto* layout = new QVBoxLayout(f);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(t.tree->control.Widget());
        // The raw pointer is captured by handlers stored in the tree's own control, so they do not
        // outlive what they point to through it.
        tvxtreeview* raw = t.tree.get();
        ValdoranProgram* program = &p;
        TElementTreeWindow* tw = &t;
        // A node with data 0 stands for no element and is ignored. The click changes the stored
        // current element but does not move the row selection of the list.
        raw->control.onClick = [raw, tw] {
            const int n = static_cast<int>(raw->control.Data(raw->control.Selected()));
            if (tw->window && n != 0) VisuCurrentElement(*tw->window) = n;
        };
        raw->control.onDoubleClick = [raw, program, tw] {
            const int n = static_cast<int>(raw->control.Data(raw->control.Selected()));
            if (!tw->window || n == 0) return;
            ShowVisuElementProperties(*program, *tw->window, 1, 1, n);
        };
    }
    // The contents are refilled on every call, also for an existing form, which is why AfterChange
    // can use the same path to bring an open tree up to date.
    FillTree(p, t, ListGroupOf(window), objects);
    f->showNormal();
    f->raise();
}

}  // namespace

// Null has two causes: no entry for the window, or an entry whose list view has not been made.
tvxlistview* VisuElementListOf(const TACW& window) {
    auto found = VisuLists().find(&window);
    return found == VisuLists().end() ? nullptr : found->second.list.get();
}

// Points into the window's state: a refill changes the contents behind the pointer, and the view
// cleanup makes it invalid. Do not hold it across either.
const std::vector<int>* VisuObjectListOf(const TACW& window) {
    auto found = VisuLists().find(&window);
    return found == VisuLists().end() ? nullptr : &found->second.state.shown;
}

// Creates the entry when the window has none, even though the window is const. The new entry has
// no list view.
int& VisuCurrentElement(const TACW& window) {
    return VisuLists()[&window].state.current;
}

TVisuEditState& VisuEditStateOf(ValdoranProgram& p, TACW& window) {
    // Only a shown list names the element: the picture keeps its own.
    const bool listed = VisuLists().count(&window) != 0 && IsObjectListView(window.viewType);
    // This indexing creates a missing entry, so the test for an existing list has to stand before
    // it; afterwards the count would always be 1.
    TVisuListWindow& l = VisuLists()[&window];
    if (listed) ChosenElement(window);
    l.state.group = ListGroupOf(window);
    l.state.displayView = IsVisuDisplayView(window.viewType);
    // In view 31 the shown numbers stay as the last fill left them. In other views they are
    // computed here on each call, so a picture gets a current list without a refill.
    if (window.viewType != kViewVisuElementList) {
        const TVisuGroupSet g = VisuGroupSet(p, l.state.group);
        l.state.shown = g.set ? MakeVisuObjectList(*g.set, g.count, l.state.listMode, VisuEditGlobals().editedDefinition)
                              : std::vector<int>{};
    }
    return l.state;
}

void RefreshVisuElementWindow(ValdoranProgram& p, TACW& window) {
    const bool list = window.viewType == kViewVisuElementList;
    if (list || IsVisuDisplayView(window.viewType)) {
        VisuDatasets& sets = p.VisuSets();
        const int group = GroupOf(window);
        VisuDatensatzSlot* set = CurrentSet(p, group);
        // The element span starts on these zero bytes, so they must live as long as the span. They
        // remain its content unless components are listed and the edited definition lies between 1
        // and the element count.
        VisibobjektBytes none{};
        const TVisuListWindow& l = VisuLists()[&window];
        ConstVisuRecordSpan element(none);
        const int parent = VisuEditGlobals().editedDefinition;
        if (set && l.state.listMode == 1 && parent >= 1 && parent <= sets.ElementCount(group))
            element = VisuRecord(*set, static_cast<std::size_t>(parent));
        const std::string caption =
            VisuListCaption(group, l.state.listMode, sets.CurrentNr(group), sets.GetVisuDatensatzCount(group), element);
        // The list's own part of the caption path names the set anew; in a
        // picture so does its "Bild <set> <definition>" behind it.
        const auto named = [&caption](const std::string& path) {
            // Replaces what follows the last backslash: "A\Old" becomes "A\" plus the new caption.
            // A path without a backslash is built from CaptionBase, a space and the caption.
            const std::size_t last = path.rfind('\\');
            return (last == std::string::npos ? CaptionBase() + " " : path.substr(0, last + 1)) + caption;
        };
        std::string path = window.captionPath.str();
        const std::size_t last = path.rfind('\\');
        const std::string picture = "\\Bild ";
        if (list) {
            path = named(path);
        } else if (last != std::string::npos && path.compare(last, picture.size(), picture) == 0) {
            // For "A\Old\Bild 2 5" the search starts at the 2 and finds the space behind it, so
            // rest is " 5". With set 3 current the result is "A\", the new caption and "\Bild 3
            // 5": the definition number is kept and only the set number changes.
            const std::size_t end = path.find(' ', last + picture.size());
            const std::string rest = end == std::string::npos ? std::string() : path.substr(end);
            path = named(path.substr(0, last)) + picture + std::to_string(sets.CurrentNr(group)) + rest;
        }
        window.captionPath = path;
        window.SetCaption(window.captionPath.view());
        if (list) RebuildMenu(window);
    }
    AfterChange(p, window);
}

// Also runs for a window without a set: the shown numbers are then empty, the row loop is not
// entered and the null set is not dereferenced. Group and shown numbers are stored before the list
// view is built from them.
void FillVisuElementList(ValdoranProgram& p, TACW& window) {
    TVisuListWindow& l = VisuLists()[&window];
    const int group = ListGroupOf(window);
    l.state.group = group;
    const TVisuGroupSet g = VisuGroupSet(p, group);
    VisuDatensatzSlot* set = g.set;
    const int count = g.count;
    l.state.shown = set ? MakeVisuObjectList(*set, count, l.state.listMode, VisuEditGlobals().editedDefinition)
                        : std::vector<int>{};
    TListViewColumns columns;
    for (const auto& t : VisuElementColumns(l.state.listMode == 2, false)) columns.titles.push_back(t);
    for (int w : VisuElementWidths) columns.widths.push_back(w * kColumnPixels);
    CreateListView(window, 0, false, nullptr, columns, {}, {}, {}, l.list);
    tvxlistview* list = l.list.get();
    ValdoranProgram* program = &p;
    TACW* w = &window;
    // Stores the row's element number and moves the element tree along, so that both show the same
    // element. The callbacks are assigned again on every fill.
    list->click = [w](std::uint16_t low, std::uint16_t) {
        VisuCurrentElement(*w) = low;
        SelectVisuTreeElement(low);
    };
    list->doubleClick = [program, w](std::uint16_t low, std::uint16_t) {
        // The system objects are changed in a project's set, not here.
        if (low != 0 && ListGroupOf(*w) != 0) ShowVisuElementProperties(*program, *w, 1, 1, low);
    };
    // A click beside the rows reports 0 and is dropped, so the current element is kept.
    list->popup = [program, w](std::uint16_t low, std::uint16_t) {
        if (low == 0) return;
        VisuCurrentElement(*w) = low;
        ShowVisuListElement(*program, *w, low);
    };
    // select counts from 0 and the call below gets select + 1. With elements 3, 7 and 9 shown and
    // 7 current, select is 1 and row 2 is chosen. If the current element is not shown, select
    // stays 0 and the first row is taken.
    int row = 0, select = 0;
    for (int n : l.state.shown) {
        AddListViewRow(list, static_cast<std::uint32_t>(n), VisuElementRow(p.Model(), l.state.listMode == 2, false, count, *set, n));
        if (n == l.state.current) select = row;
        ++row;
    }
    if (!l.state.shown.empty()) SelectListViewRow(list, select + 1);
    // A picture keeps the client area: its list waits hidden until the
    // picture is left.
    if (IsVisuDisplayView(window.viewType) && list->control.Widget()) list->control.Widget()->hide();
}

// The steps depend on their order: the old mode and definition are put on the stack before they
// are overwritten, and the state is complete before the list is filled from it.
void ShowVisuElementList(ValdoranProgram& p, TACW& window, int group, int mode, int parent, int view, int menu,
                         const std::string& listCaption) {
    window.visuGroup = static_cast<std::uint8_t>(group);
    const TVisuGroupSet g = VisuGroupSet(p, group);
    VisuDatensatzSlot* set = g.set;
    if (!set) {
        ShowMeldung(group == 1 ? "Keine Visualisierung vorhanden" : "Kein Bedienfeld vorhanden");
        return;
    }
    // A change from one list view to another pushes the old mode and definition; from the
    // definitions (mode 2) to components this is the pair 2, 0. Coming from a view that is no
    // object list empties the stack, and staying in the same view leaves it alone.
    TVisuListWindow& l = VisuLists()[&window];
    if (window.viewType != view && IsObjectListView(window.viewType))
        l.below.emplace_back(l.state.listMode, VisuEditGlobals().editedDefinition);
    else if (window.viewType != view)
        l.below.clear();
    // The editor starts on the set as it is: undo can always go back to it.
    // The system objects are written at every change and have no undo.
    if (group != 0 && p.Undo().OwnerGroup() != group) p.VisuSets().SaveVisuStartState(group);
    // Mode 0 starts afresh and forgets the current element as well. Modes 1 and 2 keep the rest of
    // the state, including the current element.
    if (mode == 0) l.state = TVisuEditState{};
    l.state.group = group;
    l.state.listMode = mode;
    // Must be set before the fill, which uses it to pick the components. Outside mode 1 it is 0,
    // so no definition counts as edited.
    VisuEditGlobals().editedDefinition = mode == 1 ? parent : 0;
    VisibobjektBytes none{};
    ConstVisuRecordSpan element(none);
    if (parent >= 1 && parent <= g.count) element = VisuRecord(*set, static_cast<std::size_t>(parent));
    const std::string caption = !listCaption.empty() ? listCaption
                                : VisuListCaption(group, mode, p.VisuSets().CurrentNr(group),
                                                  p.VisuSets().GetVisuDatensatzCount(group), element);
    // The view is entered only when it differs from the present one. A repeated call for the same
    // view just refills the list and leaves the caption path as it is.
    if (window.viewType != view) EnterView(window, nullptr, static_cast<TViewKind>(view), static_cast<TMenuNumber>(menu), caption);
    FillVisuElementList(p, window);
}

void ShowVisuObjectList(ValdoranProgram& p, TACW& window, int group) {
    ShowVisuElementList(p, window, group, 0, 0);
}

// Works from the stored current element and does not ask the list for its chosen row, so the
// caller must have taken that row over before.
void ShowVisuComponentList(ValdoranProgram& p, TACW& window) {
    TVisuListWindow* l = ListOf(window);
    VisuDatensatzSlot* set = p.VisuSets().Current(GroupOf(window));
    int definition = 0;
    if (!l || !set || !FindObjektdefinition(*set, p.VisuSets().ElementCount(GroupOf(window)), l->state.current, definition)) {
        ShowMeldung("Keine Objektdefinition gewählt"_cp);
        return;
    }
    // Remembers the element from which the components were entered, which for a reference is not
    // the definition itself.
    VisuEditGlobals().entryElement = l->state.current;
    ShowVisuElementList(p, window, GroupOf(window), 1, definition);
}

void ShowObjektdefinitionList(ValdoranProgram& p, TACW& window) {
    ShowVisuElementList(p, window, GroupOf(window), 2, 0);
}

// Moves the element tree only; the object tree keeps its selection. Number 0 or a tree that was
// never made is ignored.
void SelectVisuTreeElement(int n) {
    TElementTreeWindow& t = ElementTree();
    if (n != 0 && t.tree) SelectTreeNodeByData(t.tree.get(), n, true);
}

void ShowElementbaum(ValdoranProgram& p, TACW& window) {
    ShowTreeWindow(p, window, ElementTree(), "Elementbaum", false, 700);
}

void ShowObjektbaum(ValdoranProgram& p, TACW& window) {
    ShowTreeWindow(p, window, ObjectTree(), "Objektbaum", true, 300);
}
void ShowObjektdefinitionTree(ValdoranProgram& p, TACW& window) { ShowObjektbaum(p, window); }

// Hiding keeps form and tree, so the next showing reuses them and only refills the nodes.
void HideObjektbaum() {
    if (ObjectTree().form) ObjectTree().form->hide();
}
tvxtreeview* ObjektbaumTree() { return ObjectTree().tree.get(); }

void ShowVisuObjectDescription(ValdoranProgram& p, TACW& window, int n) {
    ShowVisuObjectDescription(p, ListGroupOf(window), 0, n);
}

// Finds set and count in one of three ways, then checks n against that count. For group 0 the set
// number is ignored.
void ShowVisuObjectDescription(ValdoranProgram& p, int group, int setNr, int n) {
    if (group < 0 || group > 2) return;
    const VisuDatensatzSlot* set = nullptr;
    int count = 0;
    if (group == 0) {
        const TVisuGroupSet g = VisuGroupSet(p, 0);
        set = g.set;
        count = g.count;
    } else if (VisuDatasets& sets = p.VisuSets(); setNr == 0 || setNr == sets.CurrentNr(group)) {
        // With set 0 this can make the first set current, as CurrentSet does.
        set = CurrentSet(p, group);
        count = sets.ElementCount(group);
    } else if (sets.IsVisuDatensatzValid(group, setNr)) {
        // Another set is read straight from the model without becoming current. Set numbers start
        // at 1 and the arrays at 0, so set 3 is found at index 2. The stored count is capped at
        // kMaxVisuElemente to keep n within the record range.
        const VisuGroup& g = group == 1 ? p.Model().visu : p.Model().bedfeld;
        set = &(*g.sets)[static_cast<std::size_t>(setNr - 1)];
        count = std::min<int>(g.counts[static_cast<std::size_t>(setNr - 1)], kMaxVisuElemente);
    }
    if (!set || n < 1 || n > count) return;
    std::string title;
    const std::string text = MakeVisuDescription(p.Model(), *set, count, n, title);
    if (text.empty()) return;
    if (TAW* main = MainWindow())
        ShowTextWindow(*main, "Eigenschaften von " + title + "(Element" + std::to_string(n) + ")", text);
}

void ShowVisuListElement(ValdoranProgram& p, TACW& window, int n) {
    const auto* shown = VisuObjectListOf(window);
    if (shown && std::find(shown->begin(), shown->end(), n) != shown->end()) ShowVisuObjectDescription(p, window, n);
}

void ShowVisuElementVariableUsage(ValdoranProgram& p, TACW& window, int n) {
    const auto* shown = VisuObjectListOf(window);
    VisuDatensatzSlot* set = p.VisuSets().Current(GroupOf(window));
    // An element the window does not list is refused before its record is read.
    if (!set || !shown || std::find(shown->begin(), shown->end(), n) == shown->end()) return;
    auto e = VisuRecord(*set, static_cast<std::size_t>(n));
    for (int k = 1; k <= 15; ++k) {
        // There are 15 link entries of 18 bytes: the first starts at 454, the second at 472 and
        // the last at 706. An entry whose bytes 12 and 13 are both 0 is skipped; the first other
        // one is used and ends the search.
        const std::size_t at = 454 + 18 * static_cast<std::size_t>(k - 1);
        if ((e[at + 12] | e[at + 13]) == 0) continue;
        // Two bytes, low one first, read as signed: FF FF gives -1. The number on the next line
        // stays unsigned, so 34 12 gives 4660 and FF FF gives 65535.
        const int cls = static_cast<std::int16_t>(e[at + 14] | (e[at + 15] << 8));
        const int number = e[at + 16] | (e[at + 17] << 8);
        ShowElementUsage(p, window, cls, number);
        return;
    }
}

void ShowVisuElementProperties(ValdoranProgram& p, TACW& window, int x, int y, int n) {
    (void)x;
    (void)y;
    SetVisuDialogProjectFolder(CurrentProjectFolder());
    // Set before the dialog opens, so the element stays the current one even when the dialog is
    // cancelled.
    VisuCurrentElement(window) = n;
    if (EditVisuObjectDialog(window.Ref(), p.Model(), p.VisuSets(), GroupOf(window), n, true)) AfterChange(p, window);
}

void HideElementbaum() {
    if (ElementTree().form) ElementTree().form->hide();
}

tvxtreeview* ElementbaumTree() { return ElementTree().tree.get(); }

void EditVisuObject(ValdoranProgram& p, TACW& window, int index, bool& ok) {
    SetVisuDialogProjectFolder(CurrentProjectFolder());
    VisuDatensatzSlot* set = p.VisuSets().Current(GroupOf(window));
    // Byte 0 of the record is the kind. It is read before the dialog because an accepted change
    // may replace it, and the display refresh needs the old kind. An index out of range, or no
    // set, gives 0.
    const int oldKind = set && index >= 1 && index <= static_cast<int>(kMaxVisuElemente) ? VisuRecord(*set, static_cast<std::size_t>(index))[0] : 0;
    ok = EditVisuObjectDialog(window.Ref(), p.Model(), p.VisuSets(), GroupOf(window), index, true);
    if (ok && IsVisuDisplayView(window.viewType)) RefreshVisuObjectAfterEdit(p.VisuSets(), GroupOf(window), index, oldKind);
    if (ok) AfterChange(p, window);
    else RepaintWindow(window, true);
    // The kind is read again from the edited record, so an element just changed into a clip is
    // offered for testing too. The question comes after the refresh, when the window already shows
    // the change.
    if (ok && set && VisuRecord(*set, static_cast<std::size_t>(index))[0] == kVisuKindVideoClip &&
        AskJaNein(window, "Jetzt Testen"))
        TestVisuClip(p, window, ConstVisuRecordSpan(VisuRecord(*set, static_cast<std::size_t>(index))));
}

// Returns true when playback started, and the list then stays hidden. Service and file name are
// checked before the list is touched, so those two failures leave the window unchanged.
bool TestVisuClip(ValdoranProgram& p, TACW& window, ConstVisuRecordSpan element) {
    IMediaPlayer* media = p.Context().targets.media;
    if (!media) {
        ShowWindowMessage(window, "Medienwiedergabe nicht vorhanden");
        return false;
    }
    const std::string file = ShortStrAt(element, kVisuClipFileAt, 80);
    if (file.empty()) {
        ShowWindowMessage(window, "AVI-Datei nicht vorhanden");
        return false;
    }
    QWidget* list = nullptr;
    if (TVisuListWindow* l = ListOf(window); l && l->list) list = l->list->control.Widget();
    if (list) list->hide();
    const std::string folder = CurrentProjectFolder();
    // Folder and name are joined with nothing between them, so the folder has to bring its own
    // separator. Without a project folder the name is used as it stands.
    const bool playing = media->PlayMediaFileNotify(folder.empty() ? file : folder + file, 0, 0, {});
    // A clip that does not play leaves the list as it was.
    if (!playing && list) list->show();
    return playing;
}

void ChangeVisuObjectCmd(ValdoranProgram& p, TACW& window, bool keepCopy) {
    TVisuListWindow* l = ListOf(window);
    VisuDatensatzSlot* set = p.VisuSets().Current(GroupOf(window));
    if (!l || !set || !l->state.Shows(l->state.current)) {
        ShowMeldung("Kein VObjekt gewählt"_cp);
        return;
    }
    const int n = l->state.current;
    // A copy by value, since the dialog edits the record in place. The comparison after the dialog
    // needs the old bytes to find the changed entries.
    VisibobjektBytes before{};
    auto rec = VisuRecord(*set, static_cast<std::size_t>(n));
    std::copy(rec.begin(), rec.end(), before.begin());
    bool ok = false;
    EditVisuObject(p, window, n, ok);
    if (!ok || !keepCopy) return;
    const int count = p.VisuSets().ElementCount(GroupOf(window));
    // The first call, with false, comes before the question, and a result of 0 ends the command
    // without asking. The second, with true, follows a yes, and its changes need another
    // AfterChange because EditVisuObject refreshed before they were made.
    if (CopyChangedEntriesToKind(*set, count, n, ConstVisuRecordSpan(before), false) == 0) return;
    if (AskFrage("Alle Elemente des Gleichen Typs ebenfalls ändern"_cp)) {
        CopyChangedEntriesToKind(*set, count, n, ConstVisuRecordSpan(before), true);
        AfterChange(p, window);
    }
}

void RegisterVisuElementCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    SetVisuDialogCast(program.Session().cast.get());
    r.Register(TDispatcher::Child, 217, [p](TACW& w, TCommandCode) { ShowVisuObjectList(*p, w, 1); });
    r.Register(TDispatcher::Child, 290, [p](TACW& w, TCommandCode) { ShowVisuObjectList(*p, w, 2); });
    // The element commands act in the element list; elsewhere the handler
    // registered before keeps the code.
    auto inList = [p, &r](TCommandCode code, std::function<bool(TACW&, TVisuListWindow&)> run) {
        // The earlier handler is copied before Register replaces it. Registration order therefore
        // matters: a handler that is to serve the other views must be registered before this one.
        // The registry reference is used only while registering and is not captured by the stored
        // handler.
        const TCommandHandler* found = r.Find(TDispatcher::Child, code);
        TCommandHandler before = found ? *found : TCommandHandler{};
        r.Register(TDispatcher::Child, code, [p, before, run, code](TACW& w, TCommandCode c) {
            TVisuListWindow* l = ListOf(w);
            if (!IsObjectListView(w.viewType) || !l) {
                if (before) return before(w, c);
                ShowWindowMessage(w, "Nur in der Elementliste einer Visualisierung");
                return;
            }
            // Takes over the chosen row first, because the commands below pass l.state.current on.
            ChosenElement(w);
            // The system objects: delete and the components; the element
            // commands of a project's set do not change them.
            if (l->state.group == 0 && code != 226) {
                // For group 0, delete has its own path here, 226 passes on to its normal handler,
                // and the other codes are refused. After a deletion element 1 becomes current, as
                // the old number may no longer exist.
                if (code != 298) return ShowNotPossible();
                if (DeleteSystemObject(*p, l->state.current)) {
                    l->state.current = 1;
                    AfterChange(*p, w);
                }
                return;
            }
            // A handler returns true when the set changed and the views still have to be rebuilt.
            // False leads to a plain repaint.
            if (run(w, *l)) AfterChange(*p, w);
            else RepaintWindow(w, true);
        });
    };
    inList(219, [p](TACW& w, TVisuListWindow& l) { return NewVisuObject(p->VisuSets(), l.state, HooksFor(*p, w)); });
    inList(222, [p](TACW& w, TVisuListWindow& l) {
        return CopyVisuObject(p->VisuSets(), l.state, HooksFor(*p, w), true, l.state.current);
    });
    // Returns false although the element may have changed: EditVisuObject has already called
    // AfterChange, and true would rebuild everything a second time.
    inList(218, [p](TACW& w, TVisuListWindow&) {
        ChangeVisuObjectCmd(*p, w, false);
        return false;
    });
    inList(915, [p](TACW& w, TVisuListWindow&) {
        ChangeVisuObjectCmd(*p, w, true);
        return false;
    });
    inList(298, [p](TACW& w, TVisuListWindow& l) {
        return DeleteVisuElement(p->VisuSets(), l.state, HooksFor(*p, w), l.state.current);
    });
    inList(151, [p](TACW&, TVisuListWindow& l) { return MoveVisuObjectForward(p->VisuSets(), l.state, l.state.current); });
    inList(152, [p](TACW&, TVisuListWindow& l) { return MoveVisuObjectBack(p->VisuSets(), l.state, l.state.current); });
    inList(369, [p](TACW& w, TVisuListWindow& l) { return MoveVisuObjectRange(p->VisuSets(), l.state, HooksFor(*p, w)); });
    // Returns false because showing the components is not a change of the set.
    inList(226, [p](TACW& w, TVisuListWindow&) {
        ShowKomponenten(*p, w);
        return false;
    });
    inList(320, [](TACW&, TVisuListWindow& l) {
        RememberVisuObject(l.state);
        return false;
    });
    // "Kopieren" and "Einfügen" in the lists and in the pictures of a
    // visualisation; elsewhere the handler registered before keeps the code.
    auto inVisu = [p, &r](TCommandCode code, std::function<bool(TACW&, TVisuEditState&)> run) {
        const TCommandHandler* found = r.Find(TDispatcher::Child, code);
        TCommandHandler before = found ? *found : TCommandHandler{};
        r.Register(TDispatcher::Child, code, [p, before, run](TACW& w, TCommandCode c) {
            if (!IsVisuView(w.viewType)) {
                if (before) return before(w, c);
                ShowWindowMessage(w, "Nur in einer Visualisierung");
                return;
            }
            // Needed before the command runs: in a picture it computes the shown numbers, in a
            // list it takes over the chosen row.
            TVisuEditState& state = VisuEditStateOf(*p, w);
            if (state.group == 0) return ShowNotPossible();
            const bool changed = run(w, state);
            // In a picture a change leads to a repaint only; the full rebuild with list and trees
            // is for the list views.
            if (changed && IsObjectListView(w.viewType)) AfterChange(*p, w);
            else RepaintWindow(w, true);
        });
    };
    inVisu(534, [p](TACW&, TVisuEditState& s) {
        // The current element must be among the shown ones, so a number left over from another
        // list or set is not copied.
        if (!s.Shows(s.current)) {
            ShowMeldung("Kein VObjekt gewählt"_cp);
            return false;
        }
        CopyVisuObjectToBuffer(p->VisuSets(), s, s.current);
        return false;
    });
    inVisu(115, [p](TACW& w, TVisuEditState& s) { return InsertVisuObjectFromBuffer(p->VisuSets(), s, HooksFor(*p, w)); });
    {
        // Wrapped separately, since showing the tree needs neither a chosen element nor a refresh
        // of the window afterwards.
        const TCommandHandler* found = r.Find(TDispatcher::Child, 523);
        TCommandHandler before = found ? *found : TCommandHandler{};
        r.Register(TDispatcher::Child, 523, [p, before](TACW& w, TCommandCode c) {
            if (w.viewType == kViewVisuElementList || IsVisuDisplayView(w.viewType)) return ShowElementbaum(*p, w);
            if (before) return before(w, c);
            ShowWindowMessage(w, "Der Elementbaum dieser Ansicht ist noch nicht verfügbar"_cp);
        });
    }
    for (const TViewKind view : {TViewKind(kViewVisuElementList), TViewKind(48), TViewKind(49), TViewKind(50)})
        RegisterViewCleanup(view, [p, view](TACW& window, std::uint16_t) {
            // The object tree showed the system objects: not the set below.
            if (view == 50) HideObjektbaum();
            auto found = VisuLists().find(&window);
            if (found == VisuLists().end()) return;
            TVisuListWindow& l = found->second;
            // Back in the list below: its mode and definition, refilled.
            if (IsObjectListView(window.viewType) && !l.below.empty()) {
                // The pair is copied out before pop_back destroys it. After leaving the components
                // entered from the definitions it is 2, 0, so the definitions are listed again.
                // The entry is kept, hence the return before it is erased.
                const auto [mode, definition] = l.below.back();
                l.below.pop_back();
                l.state.listMode = mode;
                VisuEditGlobals().editedDefinition = definition;
                FillVisuElementList(*p, window);
                return;
            }
            // Reached when no list lies below. The list view is freed while its entry still
            // exists; after the erase, references to this window's state are no longer valid.
            FreeListView(l.list);
            VisuLists().erase(found);
        });
}

}  // namespace valdoran
