/*
 * Runs a registry search from two input prompts and shows the result as a tree in a reusable
 * window. StartRegistrySearch scans first, then writes the counts to the diagnostic log and passes
 * the walk result to ShowRegistryExplorer, which rebuilds the tree. One static window record is
 * shared by the display, the text export and the cancel flag that the scan's callback reads.
 */
#include "ui/mainwindow/commands/registry_commands.h"

#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "services/settings/settings_store.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/search_list_commands.h"
#include "ui/mainwindow/painter/line_list_views.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

struct TExplorerWindow {
    // Becomes null if the dialog is destroyed; tree is a plain pointer to a child of that dialog,
    // so test dialog before using tree.
    QPointer<QDialog> dialog;
    QTreeWidget* tree = nullptr;
    bool cancelled = false;
};
TExplorerWindow& Explorer() {
    static TExplorerWindow w;
    return w;
}

QString Q(const std::string& cp1252) { return QString::fromStdString(Utf8(cp1252)); }

}  // namespace

void ShowRegistryExplorer(const TRegExploreResult& result) {
    TExplorerWindow& w = Explorer();
    if (!w.dialog) {
        w.dialog = new QDialog(nullptr);
        // Closing only hides the dialog, so the next search reuses it and its tree.
        w.dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        w.dialog->setWindowTitle(Q(ApplyTranslateHook("Registry-Suche")));
        auto* layout = new QVBoxLayout(w.dialog);
        auto* menu = new QMenuBar(w.dialog);
        QAction* cancel = menu->addAction(Q(ApplyTranslateHook("Abbrechen")));
        QObject::connect(cancel, &QAction::triggered, [] { Explorer().cancelled = true; });
        layout->setMenuBar(menu);
        w.tree = new QTreeWidget(w.dialog);
        w.tree->setHeaderHidden(true);
        w.tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(w.tree);
        const QSize screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->size() : QSize(1024, 768);
        // Leaves a margin but keeps at least 300 x 200; a 1024 x 768 screen gives 824 x 678.
        w.dialog->setGeometry(10, 10, std::max(300, screen.width() - 200), std::max(200, screen.height() - 80 - 10));
    }
    w.tree->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (const TRegExploreNode& n : result.nodes) {
        const int depth = std::max(0, n.depth);
        // parents holds the path to the previous node; cutting it to the new depth leaves the
        // ancestors. Depths 0, 1, 2, 1 cut it from three entries to one, so the last node hangs
        // under the first. A depth that skips levels attaches to the deepest node available.
        parents.resize(std::size_t(std::min<int>(depth, int(parents.size()))));
        QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(w.tree) : new QTreeWidgetItem(parents.back());
        item->setText(0, Q(n.text));
        parents.push_back(item);
    }
    w.tree->expandToDepth(2);
    w.dialog->show();
    w.dialog->raise();
}

std::string RegistryExplorerText() {
    std::string out;
    TExplorerWindow& w = Explorer();
    if (!w.dialog || !w.tree) return out;
    // A std::function captured by reference lets the lambda call itself; each level indents by two
    // spaces.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        out += std::string(std::size_t(depth) * 2, ' ') + Cp1252(item->text(0).toStdString()) + "\n";
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < w.tree->topLevelItemCount(); ++i) walk(w.tree->topLevelItem(i), 0);
    return out;
}

void StartRegistrySearch(ValdoranProgram&, TACW& window) {
    std::uint8_t root = 1;
    if (!AskByteValue(window.Ref(), "Startkey", "Startkey(alle=5)", root, 0, 5)) return;
    std::string errorPath;
    if (!AskTextInput(window.Ref(), "Errorpfad", "Errorpfad", 0, 250, errorPath)) return;
    // Reset before the scan, or an earlier cancel would make the callback report true from its
    // first call.
    Explorer().cancelled = false;
    const TRegScanResult r = ScanRegistry(root, errorPath, [] { return Explorer().cancelled; });
    WriteDiagnosticLine("Suche beendet Keys:" + std::to_string(r.walk.keysVisited) + " Err:" +
                        std::to_string(r.walk.errorNodes));
    ShowComLog(window);
    ShowRegistryExplorer(r.walk);
    ShowWindowMessage(window, "Anz=" + std::to_string(r.walk.keysVisited) + " Errpfade:" +
                                  std::to_string(r.walk.pathsFound));
}

void RegisterRegistryCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handler keeps this address, so program must outlive the registered command.
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, 766, [p](TACW& window, TCommandCode) { StartRegistrySearch(*p, window); });
}

}  // namespace valdoran
