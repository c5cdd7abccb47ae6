#include "ui/mainwindow/commands/storage_process_list.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>

#include "engine/program/program_startup.h"
#include "lists/storage/storage_lists.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/painter/info_views.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TViewKind kViewSpeicherprozesse = 18;
constexpr TCommandCode kCmdAendern = 112;

// Hides the list while its window paints another view.
class TListViewGuard : public QObject {
  public:
    TListViewGuard(TACW& window, QWidget* list) : window_(window), list_(list) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && list_) list_->setVisible(window_.viewType == kViewSpeicherprozesse);
        return false;
    }

  private:
    TACW& window_;
    QPointer<QWidget> list_;
};

struct TWindowList {
    std::unique_ptr<TElementListWindow> list;
    std::unique_ptr<TListViewGuard> guard;
    int kind = kSpeicherprozessListEdit;
};

std::map<const TACW*, TWindowList>& Lists() {
    static std::map<const TACW*, TWindowList> lists;
    return lists;
}

void Guard(TACW& window, TWindowList& entry) {
    entry.guard.reset();
    QWidget* client = window.ClientWidget();
    tvxlistview* view = entry.list ? entry.list->List() : nullptr;
    if (!client || !view) return;
    entry.guard = std::make_unique<TListViewGuard>(window, view->control.Widget());
    client->installEventFilter(entry.guard.get());
}

void Free(const TACW& window) {
    auto found = Lists().find(&window);
    if (found == Lists().end()) return;
    // The guard goes before the list it watches.
    found->second.guard.reset();
    Lists().erase(found);
}

// The window's list, where its control still lives. A window destroyed
// while it showed the list (its program ended, or it was closed) takes the
// list's control with it, and a later window may be made at its address:
// such an entry is left over and goes.
TWindowList* LiveEntry(const TACW& window) {
    auto found = Lists().find(&window);
    if (found == Lists().end()) return nullptr;
    const tvxlistview* view = found->second.list ? found->second.list->List() : nullptr;
    if (view && view->control.Widget()) return &found->second;
    Free(window);
    return nullptr;
}

void Fill(ValdoranProgram& p, TACW& window, int kind) {
    TWindowList& entry = Lists()[&window];
    entry.guard.reset();  // it watches the list about to go
    entry.kind = kind;
    CreateSpeicherprozessList(p.Model(), kind, window.currentLine, window, entry.list);
    Guard(window, entry);
}

// The rows anew when storage processes came or went (a new control,
// made after the paint), else the cells written anew in place.
void Follow(ValdoranProgram& p, TACW& window) {
    TWindowList* entry = LiveEntry(window);
    if (!entry) return;
    TElementListWindow& list = *entry->list;
    const tvxlistview* view = list.List();
    const int count = int(p.Model().speicherprozesse.Count());
    if (view && view->control.RowCount() == count) {
        list.RewriteRows();
        return;
    }
    ValdoranProgram* program = &p;
    TACW* w = &window;
    QTimer::singleShot(0, window.ClientWidget(), [program, w] {
        auto again = Lists().find(w);
        if (again == Lists().end() || w->viewType != kViewSpeicherprozesse) return;
        Fill(*program, *w, again->second.kind);
    });
}

}  // namespace

TElementListKind SpeicherprozessListKind(ProjectModel& m, int kind) {
    ProjectModel* model = &m;
    TElementListKind k = NumberedListKind(
        kViewSpeicherprozesse,
        [kind](TListColumnsRec& columns) { StorageProcessColumns(kind >= kSpeicherprozessListEdit, columns); },
        [model] { return int(model->speicherprozesse.Count()); },
        [model, kind](int n, TListRowRec& row) {
            TSpeicherprozRec rec = model->speicherprozesse[std::size_t(n)];
            return StorageProcessRow(*model, kind, n, rec, row) - 1;
        });
    // The record count and the times follow the recording.
    if (kind >= kSpeicherprozessListFiles) k.liveCells = {5, 6, 7};
    return k;
}

TElementListWindow& CreateSpeicherprozessList(ProjectModel& m, int kind, int selected, TACW& window,
                                              std::unique_ptr<TElementListWindow>& list) {
    list.reset();
    list = std::make_unique<TElementListWindow>(window, m, SpeicherprozessListKind(m, kind));
    TACW* w = &window;
    list->selected = [w](int n) { w->currentLine = std::uint16_t(n); };
    if (kind >= kSpeicherprozessListEdit)
        list->editElement = [w](int n) {
            w->currentLine = std::uint16_t(n);
            ExecMainWindowCommand(*w, kCmdAendern);
        };
    window.currentLine = std::uint16_t(selected);
    list->Fill();
    return *list;
}

TElementListWindow* SpeicherprozessWindowList(const TACW& window) {
    TWindowList* entry = LiveEntry(window);
    return entry ? entry->list.get() : nullptr;
}

void ShowSpeicherprozessList(ValdoranProgram& p, TACW& window) {
    Fill(p, window, kSpeicherprozessListEdit);
}

void RegisterSpeicherprozessList(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // The information on the chosen storage process is the view's own
    // drawing; the list control lies over it.
    RegisterViewPainter(kViewSpeicherprozesse, [p](const TViewTarget& target, const TRect&) {
        DrawSpeicherprozessInfo(p->Model(), target.currentLine);
        if (auto* window = dynamic_cast<TACW*>(target.window)) Follow(*p, *window);
    });
    RegisterViewCleanup(kViewSpeicherprozesse, [](TACW& window, std::uint16_t) { Free(window); });
}

}  // namespace valdoran
