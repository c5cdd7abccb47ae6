/*
 * Shows the files a project refers to outside itself as a list view in a window, and runs the
 * commands that copy or pack them. A map from window to list view is the shared state: showing the
 * list fills it, while the refresh after copying, the lookup for callers and the view's cleanup
 * read it. An entry stands for a window whose resource view is open, so the cleanup has to erase
 * the entry as well as free the control. Registration clears the map and binds the commands and
 * that cleanup.
 */
#include "ui/mainwindow/commands/resource_commands.h"

#include <map>

#include "engine/program/program_startup.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"
#include "ui/mainwindow/commands/command_codes.h"
#include "ui/framework/generic/text_dialog.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdShowResourceInfo = 844;
constexpr std::uint16_t kViewResourceInfo = 516;
constexpr std::uint16_t kMenuResourceInfo = 211;
constexpr int kColumnPixels = 7;  // a character of the list font

// The list of each window showing the view.
std::map<const TACW*, TListViewPtr>& ResourceLists() {
    // The key is just the window's address, so an entry must be gone before another window can
    // come to lie at the same address.
    static std::map<const TACW*, TListViewPtr> lists;
    return lists;
}

// The project's resource list as the window's list control; false (and
// nothing shown) when the project has no resources.
bool ShowResourceList(ValdoranProgram& p, TACW& window) {
    // The empty check comes before the map is touched, so a project without resources adds no
    // entry and a list already shown stays as it is. Otherwise operator[] makes the entry on first
    // use and hands over the slot itself, so the new view lands in the map.
    const TProjektSession& s = p.Session();
    const TOutsideFileList list = ListProjektOutsideFiles(s);
    if (list.paths.empty()) return false;
    ShowOutsideFileList(window, s, list, ResourceLists()[&window]);
    return true;
}

void ShowResourceInfo(ValdoranProgram& p, TACW& window) {
    // Tested before EnterView, so that the window keeps its present view when there is nothing to
    // list.
    if (ListProjektOutsideFiles(p.Session()).paths.empty()) {
        ShowMeldung("Keine Resourcen");
        return;
    }
    EnterView(window, nullptr, kViewResourceInfo, kMenuResourceInfo, "Resourceinfo");
    ShowResourceList(p, window);
}

void CollectResourceFiles(ValdoranProgram& p, TACW& window) {
    if (!AskJaNein(window, "Resourcen ins Projektverzeichnis kopieren?")) return;
    // The log doubles as the result: an empty one is taken to mean that nothing was changed. The
    // refresh at the end runs in either case, but just for this window; lists open in other
    // windows keep their rows.
    const std::string log = CollectProjektFiles(p.Session(), 0);
    if (log.empty()) {
        ShowMeldung("keine Änderungen durchgeführt"_cp);
    } else {
        TTextDlgParams params;
        params.width = 80;
        params.caption = "Änderungen"_cp;
        params.maxLength = int(log.size());
        ShowTextWithFont(window.Ref(), params, log);
    }
    // The list of the view follows the references.
    if (ResourceLists().count(&window) != 0) ShowResourceList(p, window);
}

void WriteResourceFile(ValdoranProgram& p, TACW& window) {
    const TProjektSession& s = p.Session();
    // The base name serves as the target for the writer and, with ".RSX" added, as the name in the
    // message.
    const int packed = WriteResourceListFile(s, s.base);
    ShowWindowMessage(window, std::to_string(packed) + " Dateien gepackt in " + s.base + ".RSX");
}

}  // namespace

std::vector<std::vector<std::string>> OutsideFileRows(const TProjektSession& s,
                                                       const TOutsideFileList& list) {
    std::vector<std::vector<std::string>> rows;
    // Paths and usages are parallel: usages must hold at least as many elements as paths, since
    // the index is checked against paths alone.
    for (std::size_t i = 0; i < list.paths.size(); ++i) {
        const std::string& stored = list.paths[i];
        // A path counts as relative when it is neither rooted nor carries a drive colon. The
        // existence test uses the full path in both cases, so it does not depend on the current
        // folder for a relative one.
        const bool relative = !IsRootedPath(stored) && !HasDriveColon(stored);
        const std::string full = OutsideFilePath(s, stored);
        rows.push_back({ClipText(list.usages[i], 80), relative ? "ja" : "nein",
                        FileExists(full) ? "ja" : "nein",
                        relative ? full + " (" + stored + ")" : stored});
    }
    return rows;
}

void ShowOutsideFileList(TWindow& owner, const TProjektSession& s, const TOutsideFileList& list,
                         TListViewPtr& view) {
    TListViewColumns columns;
    columns.titles = {"Verwendung", "Pfad relativ", "Datei existiert", "Dateipfad"};
    // Widths in pixels from the character width: 40 characters make 280, 10 make 70.
    columns.widths = {40 * kColumnPixels, 10 * kColumnPixels, 10 * kColumnPixels,
                      40 * kColumnPixels};
    CreateListView(owner, 0, false, nullptr, columns, {}, {}, {}, view);
    // Row numbers start at 1, because the counter is raised before it is passed.
    std::uint32_t row = 0;
    for (const auto& texts : OutsideFileRows(s, list)) AddListViewRow(view.get(), ++row, texts);
}

tvxlistview* ResourceInfoList(const TACW& window) {
    // Looks up with find, not operator[]: a mere question would otherwise add an empty entry, and
    // CollectResourceFiles would then take the view for open.
    const auto found = ResourceLists().find(&window);
    return found == ResourceLists().end() ? nullptr : found->second.get();
}

void RegisterResourceCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // Lists kept for the windows of an earlier program are gone with them.
    ResourceLists().clear();
    // Turns a plain function into a handler. The handler keeps a pointer to the program, which
    // must therefore outlive the registry's use of it.
    const auto on = [p](void (*command)(ValdoranProgram&, TACW&)) {
        return [p, command](TACW& window, TCommandCode) { command(*p, window); };
    };
    r.Register(TDispatcher::Child, kCmdShowResourceInfo, on(ShowResourceInfo));
    r.Register(TDispatcher::Child, kCmdCollectResourceFiles, on(CollectResourceFiles));
    r.Register(TDispatcher::Child, kCmdWriteResourceFile, on(WriteResourceFile));
    RegisterViewCleanup(kViewResourceInfo, [](TACW& window, std::uint16_t) {
        auto found = ResourceLists().find(&window);
        // A window that entered the view without getting a list has no entry and needs no cleanup.
        if (found == ResourceLists().end()) return;
        FreeListView(found->second);
        ResourceLists().erase(found);
    });
}

}  // namespace valdoran
