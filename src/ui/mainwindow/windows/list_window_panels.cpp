/*
 * Adds side panels to the element list windows: a tree showing where an element is used, and for
 * some windows a read-only memo. The panels are kept in one map by window address, which the
 * functions here all go through. InitStandardListWindows creates them once the windows are in
 * WindowTable; the show and read functions do nothing or return an empty result for a window
 * without a panel.
 */
#include "ui/mainwindow/windows/list_window_panels.h"

#include <QBoxLayout>
#include <QCursor>
#include <QPlainTextEdit>
#include <QPointer>
#include <map>
#include <memory>

#include "editing/elements/element_commands.h"
#include "editing/usage/element_use.h"
#include "engine/language/tokens.h"
#include "engine/program/program_startup.h"
#include "foundation/text/text_hooks.h"
#include "platform/qt_convert.h"
#include "ui/framework/controls/control_creators.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/input/element_usage.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/program/element_dialog_services.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/standard_list_windows.h"

namespace valdoran {

namespace {

constexpr int kTreePanelWidth = 180;
constexpr int kMemoPanelSize = 80;
constexpr int kUsageTreeMenu = 99;
constexpr int kPopupShift = 100;

struct TPanels {
    TTreeViewPtr tree;
    std::unique_ptr<TPopupMenu> treePopup;
    // Does not own the memo; it turns null by itself when Qt deletes the widget, so each use tests
    // it first.
    QPointer<QPlainTextEdit> memo;
};

// References to an entry stay valid while others are added, as a std::map does not move its
// elements.
std::map<const TACW*, TPanels>& Panels() {
    static std::map<const TACW*, TPanels> panels;
    return panels;
}

QBoxLayout& ClientBoxLayout(TACW& window) {
    QWidget* client = window.ClientWidget();
    // An existing box layout is reused, because a Qt widget takes only one layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(client->layout())) return *layout;
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return *layout;
}

}  // namespace

tvxtreeview& CreateUsageTreePanel(ValdoranProgram& program, TACW& window) {
    TPanels& panels = Panels()[&window];
    // A second call returns the existing tree, so it may be repeated without harm.
    if (panels.tree) return *panels.tree;
    ValdoranProgram* p = &program;
    TACW* w = &window;
    // The callbacks keep plain pointers to the program and the window, so both must outlive the
    // tree.
    auto definition = [p, w](std::uint16_t cls, std::uint16_t number) {
        OpenUsageEntry(*p, *w, cls, number, TUsageOpen::Click);
    };
    auto change = [p, w](std::uint16_t cls, std::uint16_t number) {
        OpenUsageEntry(*p, *w, cls, number, TUsageOpen::DoubleClick);
    };
    auto popup = [w](std::uint16_t, std::uint16_t, bool& handled) {
        TPanels& own = Panels()[w];
        // The menu is built at the first right click and then kept. If none can be built, handled
        // stays as it was.
        if (!own.treePopup)
            own.treePopup = BuildPopupFromCatalogue(
                MainWindowHooks().menuCatalogue, kUsageTreeMenu, true,
                [w](TMenuItem& item) { w->menuitemproc(item); });
        if (!own.treePopup) return;
        const QPoint at = QCursor::pos();
        own.treePopup->Popup(at.x(), at.y());
        handled = true;
    };
    tvxtreeview& tree = CreateTreeViewLeft(window, false, false, nullptr, {}, {}, definition,
                                           change, popup, kTreePanelWidth, panels.tree);
    return tree;
}

tvxtreeview* UsageTreePanel(const TACW& window) {
    const auto it = Panels().find(&window);
    return it == Panels().end() ? nullptr : it->second.tree.get();
}

// False tells the caller that the window has no tree and the usage must be shown some other way.
bool ShowUsageInPanel(ValdoranProgram& program, TACW& window, int operandClass, int number) {
    if (UsageTreePanel(window) == nullptr) return false;
    ShowElementUsage(program, window, operandClass, number);
    return true;
}

void CreateMemoPanel(TACW& window, bool atRight) {
    TPanels& panels = Panels()[&window];
    if (panels.memo) return;
    QBoxLayout& layout = ClientBoxLayout(window);
    TMemoOptions options;
    options.readOnly = true;
    options.wordWrap = true;
    QWidget* client = window.ClientWidget();
    if (atRight) {
        CreateMemoEx(client, caRight, 0, 0, kMemoPanelSize * 2, client->height(), options,
                     panels.memo);
        // The margin equals the memo's width, 2 * 80 = 160 pixels, so the layout leaves that strip
        // free and the list does not lie under the memo.
        layout.setContentsMargins(0, 0, kMemoPanelSize * 2, 0);
    } else {
        CreateMemoEx(client, caBottom, 0, 0, client->width(), kMemoPanelSize, options,
                     panels.memo);
        layout.setContentsMargins(0, 0, 0, kMemoPanelSize);
    }
}

bool HasMemoPanel(const TACW& window) {
    const auto it = Panels().find(&window);
    return it != Panels().end() && it->second.memo;
}

void ShowInMemoPanel(TACW& window, const std::string& text) {
    const auto it = Panels().find(&window);
    if (it == Panels().end() || !it->second.memo) return;
    it->second.memo->setPlainText(ToQString(text));
}

std::string MemoPanelText(const TACW& window) {
    const auto it = Panels().find(&window);
    if (it == Panels().end() || !it->second.memo) return {};
    return FromQString(it->second.memo->toPlainText());
}

bool ShowWindowPopup(TACW& window, int x, int y) {
    // While a dialog is open no menu appears, yet the click counts as handled.
    if (DialogState.dialogActive) return true;
    if (!window.popupMenu) return false;
    // The menu opens 100 pixels to the right of the click.
    const TPoint at = window.ClientToScreen(x + kPopupShift, y);
    window.popupMenu->Popup(at.x, at.y);
    return true;
}

void InitStandardListWindows(ValdoranProgram& program, bool withPanels) {
    for (const int child : {cwIOVariable, cwProzessvariable, cwTextvariable, cwVariable,
                            cwAnweisungen, cwBedingungen, cwSystemelemente, cwProzeduren,
                            cwFunktionen}) {
        TACW* window = WindowTable[std::size_t(child)];
        // A window that does not exist is passed over, and the others are still set up.
        if (window == nullptr) continue;
        PrepareElementListWindow(program, *window);
        if (!withPanels) continue;
        CreateUsageTreePanel(program, *window);
        // The memo lies below the list for cwVariable and to its right for cwProzeduren; the other
        // windows get only the tree.
        if (child == cwVariable) CreateMemoPanel(*window, false);
        if (child == cwProzeduren) CreateMemoPanel(*window, true);
    }
}

void ClearListWindowPanels() {
    // Drops the trees' entries and popup menus. Memos are only forgotten, not deleted, as the map
    // does not own them.
    Panels().clear();
}

}  // namespace valdoran
