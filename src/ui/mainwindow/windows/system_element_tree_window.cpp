/*
 * Shows the system elements as a tree in one shared window and turns clicks and menu codes into
 * definitions and uses, shown through the window that last opened the tree. The mouse handlers
 * store the selected node as kind and number, and the menu commands act on that stored pair. A
 * second pair, class and number, holds the element chosen by a list row and is kept apart from the
 * first. The same elements thus go by several numberings: kinds 0, 1, 2 and 9 in the tree, 1, 2
 * and 3 in list rows, and classes 74, 75, 71 and 9.
 */
#include "ui/mainwindow/windows/system_element_tree_window.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <memory>

#include "engine/program/program_startup.h"
#include "lists/usage/system_element_tree.h"
#include "platform/qt_convert.h"
#include "project/names/element_names.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/menu_builder.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/element_definition.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {

namespace {

constexpr int kSysTreeTag = 516;
constexpr int kImageBase = 0;
constexpr int kUsedImage = kImageBase + 2;

struct TSysTreeWindow {
    QPointer<tzusatzform> form;
    TTreeViewPtr tree;
    TWindowPtr<TACW> window;
    // 255 matches no kind handled below, so definition, usage and copy commands do nothing until a
    // node has been stored.
    int kind = 255;  // the stored element
    int number = 0;
};

TSysTreeWindow& SysTree() {
    static TSysTreeWindow t;
    return t;
}

void AddNodes(tvxtreeview* tree, TTreeControl::Node parent, const std::vector<TSysTreeNode>& nodes) {
    for (const TSysTreeNode& node : nodes) {
        // Elements marked as used get image 2, the others image 0.
        const int image = node.used ? kUsedImage : kImageBase;
        TTreeControl::Node made = AddTreeChild(tree, parent, node.text, SysTreeNodeData(node), image, image);
        AddNodes(tree, made, node.children);
    }
}

QWidget* OwnerOf(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

// The node's element becomes the stored one.
void StoreSelected() {
    TSysTreeWindow& t = SysTree();
    if (!t.tree) return;
    // The kind is in the high word and the number in the low one: 65541 is 1 * 65536 + 5, kind 1
    // and number 5.
    const std::uint32_t data = t.tree->control.Data(t.tree->control.Selected());
    t.kind = int(data >> 16);
    t.number = int(data & 0xFFFF);
}

}  // namespace

// Translates the tree's kind into the view number the definition call expects. Kind 2 goes to the
// description call instead, which takes number and view in the opposite order. Other kinds are
// ignored.
void OpenSystemTreeElement(ValdoranProgram& program, TACW& window, int kind, int number) {
    switch (kind) {
        case 0: return ShowElementDefinition(program, window, 10, number);
        case 1: return ShowElementDefinition(program, window, 11, number);
        case 2: return ShowElementDescription(program, window, number, 12, false);
        case 9: return ShowElementDefinition(program, window, 9, number);
        default: return;
    }
}

void ShowSystemTreeElementUsage(ValdoranProgram& program, TACW& window, int kind, int number) {
    // The same four kinds as in OpenSystemTreeElement; 0 marks a kind without uses to show.
    const int view = kind == 0 ? 10 : kind == 1 ? 11 : kind == 2 ? 12 : kind == 9 ? 9 : 0;
    if (view != 0) ShowUsageForView(program, window, view, number);
}

// Rebuilds the whole tree and leaves it collapsed. The stored element is not reset here, so menu
// commands can still act on it after a refill.
void FillSystemElementTree(ValdoranProgram& program, bool showAll) {
    TSysTreeWindow& t = SysTree();
    if (!t.tree) return;
    ClearTreeView(t.tree.get());
    AddNodes(t.tree.get(), nullptr, BuildSystemElementTree(program.Model(), showAll));
    t.tree->control.ExpandAll(false);
}

// Needs both a tree and a target window, so ShowSystemElementTree must have run before.
void SystemTreeMenuCommand(ValdoranProgram& program, int code) {
    TSysTreeWindow& t = SysTree();
    if (!t.tree || t.window == nullptr) return;
    switch (code) {
        case 70: t.tree->control.ExpandAll(true); break;
        case 71: t.tree->control.ExpandAll(false); break;
        case 236: OpenSystemTreeElement(program, *t.window, t.kind, t.number); break;
        case 417: ShowSystemTreeElementUsage(program, *t.window, t.kind, t.number); break;
        case 584: {
            std::string text;
            if (t.kind == 0) text = MakeSysProcedureHeader(t.number, true);
            else if (t.kind == 1) text = MakeSysFunctionHeader(t.number, true);
            else if (t.kind == 2) text = GetSysVarTitle(program.Model(), t.number);
            // Kinds other than 0, 1 and 2 leave the text empty, and the clipboard then keeps what
            // it holds.
            if (!text.empty())
                if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(ToQString(text));
            break;
        }
        case 1010:
            // Refills only on a real change, since a refill would collapse the branches the user
            // has opened. Code 1020 does the same for the other setting.
            if (!SysTreeShowAll()) {
                SysTreeShowAll() = true;
                FillSystemElementTree(program, true);
            }
            break;
        case 1020:
            if (SysTreeShowAll()) {
                SysTreeShowAll() = false;
                FillSystemElementTree(program, false);
            }
            break;
        default: break;
    }
}

// The position and size arguments count only when kind is 2 and the form is created by this call;
// other kinds get 320 by 480. An existing form is reused as it is, whatever kind is passed.
void ShowSystemElementTree(ValdoranProgram& program, TACW& window, int kind, int left, int top,
                           int width, int height) {
    TSysTreeWindow& t = SysTree();
    // Set on every call, also for a reused form: the handlers read the window from the record at
    // the time of the click and so act on the latest caller.
    t.window = &window;
    if (!t.form) {
        // A tree left from a deleted form must go first, or the check below would not build one
        // for the new form.
        t.tree.reset();
        if (kind == 2)
            CreateZusatzform(OwnerOf(window), zkSysTreeCaller, "Systemelementbaum", t.form, kSysTreeTag,
                             width, height, top, left);
        else
            CreateZusatzform(OwnerOf(window), zkSysTree, "Systemelementbaum", t.form, kSysTreeTag, 320,
                             480, 5, 5);
    }
    tzusatzform* f = t.form;
    if (!t.tree) {
        t.tree = std::make_unique<tvxtreeview>(f, 0, 0, f->width(), f->height());
        auto* layout = new QVBoxLayout(f);
        layout->setContentsMargins(0, 0, 0, 0);
        ValdoranProgram* p = &program;
        // The window's menu (97 or 98) came with the window; its tree
        // commands act on this tree and its stored element.
        if (f->menuBar) layout->setMenuBar(f->menuBar);
        // The form gets a plain pointer; the record keeps the ownership of the tree.
        f->tree = &t.tree->control;
        f->treeCommand = [p](int code) { SystemTreeMenuCommand(*p, code); };
        layout->addWidget(t.tree->control.Widget());
        tvxtreeview* raw = t.tree.get();
        raw->control.onClick = [] { StoreSelected(); };
        // Stores the selection first, so that the uses shown belong to the node just clicked. The
        // program is captured as a pointer and must outlive the window.
        raw->control.onDoubleClick = [p] {
            StoreSelected();
            TSysTreeWindow& s = SysTree();
            if (s.window) ShowSystemTreeElementUsage(*p, *s.window, s.kind, s.number);
        };
        // A right click opens the definition at once and reports the popup as handled.
        raw->control.onPopup = [p](bool& handled) {
            StoreSelected();
            TSysTreeWindow& s = SysTree();
            if (s.window) OpenSystemTreeElement(*p, *s.window, s.kind, s.number);
            handled = true;
        };
    }
    // Each opening starts with all elements, even if the list was narrowed before.
    SysTreeShowAll() = true;
    FillSystemElementTree(program, true);
    f->showNormal();
    f->raise();
}

void FreeSystemElementTree() {
    TSysTreeWindow& t = SysTree();
    t.tree.reset();
    // The form goes after its tree; a form already deleted by Qt is null here, which delete
    // accepts.
    delete t.form.data();
    t.window = nullptr;
}

tvxtreeview* SystemElementTreeView() {
    return SysTree().tree.get();
}

// Returned by reference, as callers also write through it. The initial 0 names no class, so
// ShowSystemElementDefinition does nothing with it.
int& CurrentSysElementClass() {
    static int cls = 0;
    return cls;
}

int& CurrentSysElementNumber() {
    static int number = 0;
    return number;
}

void SelectSystemElement(ValdoranProgram& program, TACW& window, int data) {
    // A list row holds kind * 1000 + number: 2015 is kind 2 and number 15, which gives class 75. A
    // kind other than 1, 2 or 3 becomes class 9.
    const int kind = data / 1000;
    const int cls = kind == 1 ? 74 : kind == 2 ? 75 : kind == 3 ? 71 : 9;
    const int number = data % 1000;
    CurrentSysElementClass() = cls;
    CurrentSysElementNumber() = number;
    // The full value is kept as the current line, so that command 367 can split it again later.
    window.currentLine = std::uint16_t(data);
    ShowElementUsage(program, window, cls, number);
}

void ShowSystemElementDefinition(ValdoranProgram& program, TACW& window, int cls, int number) {
    // The way back from class to view number; an unknown class gives 0 and shows nothing.
    const int view = cls == 9 ? 9 : cls == 71 ? 12 : cls == 74 ? 10 : cls == 75 ? 11 : 0;
    if (view != 0) ShowElementDefinition(program, window, view, number);
}

void RegisterSystemElementTreeCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    constexpr TCommandCode kCmdSysDefinition = 367;
    registry.Register(TDispatcher::Child, kCmdSysDefinition, [p = &program](TACW& w, TCommandCode) {
        // The window's row names the element; else the one chosen last.
        const int data = w.currentLine;
        // Row 3007 makes class 71 and number 7 the current element; a value below 1000 carries no
        // kind and leaves the last choice in force.
        if (w.viewType == kViewSysVars && data >= 1000) {
            const int kind = data / 1000;
            CurrentSysElementClass() = kind == 1 ? 74 : kind == 2 ? 75 : kind == 3 ? 71 : 9;
            CurrentSysElementNumber() = data % 1000;
        }
        ShowSystemElementDefinition(*p, w, CurrentSysElementClass(), CurrentSysElementNumber());
    });
    constexpr TCommandCode kCmdElementbaum = 523;
    ValdoranProgram* p = &program;
    // The handler already registered for 523 is looked up and copied before the new one is
    // registered, because the new one passes the views it does not serve on to it. A handler meant
    // for those views must therefore be registered earlier.
    const TCommandHandler* found = registry.Find(TDispatcher::Child, kCmdElementbaum);
    TCommandHandler before = found ? *found : TCommandHandler{};
    registry.Register(TDispatcher::Child, kCmdElementbaum, [p, before](TACW& w, TCommandCode c) {
        // Kind 1 selects the form with the fixed size.
        if (w.viewType == kViewSysVars) return ShowSystemElementTree(*p, w, 1);
        if (before) return before(w, c);
        ShowWindowMessage(w, "Der Elementbaum dieser Ansicht ist noch nicht verfügbar"_cp);
    });
}

}  // namespace valdoran
