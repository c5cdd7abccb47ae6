/*
 * Takes a project back to an earlier backup, turns the run counters into text, and handles the
 * protocol file and the scene information. Saving and undoing meet in the session's backup ring:
 * BackupAfterSave adds to it, and UndoProjekt picks its target from the ring's count and last
 * position. The scene information comes from outside through SceneInfoHooks(), which has to be
 * filled before ShowSceneInfo can show anything. The commands share one signature, so a single
 * adapter registers them.
 */
#include "ui/mainwindow/commands/undo_statistics_commands.h"

#include <numeric>

#include "engine/compiler/compiler_tables.h"
#include "engine/program/program_startup.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "platform/application.h"
#include "project/files/file_names.h"
#include "project/model/change_flags.h"
#include "project/session/backup_ring.h"
#include "project/variables/read_statistics.h"
#include "project/session/project_io.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr int kStatisticsWidth = 80;
constexpr std::uint16_t kViewSceneInfo = 114;
constexpr std::uint16_t kMenuSceneInfo = 171;

std::string Cut80(std::string line) {
    if (line.size() > std::size_t(kStatisticsWidth)) line.resize(std::size_t(kStatisticsWidth));
    return line;
}

// The top-level window around the client area, or nullptr while the window has no client widget.
QWidget* OwnerWidget(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

}  // namespace

// One shared instance whose functions are empty until someone sets them, which is why
// ShowSceneInfo tests them before the call.
TSceneInfoHooks& SceneInfoHooks() {
    static TSceneInfoHooks hooks;
    return hooks;
}

void UndoProjekt(ValdoranProgram& p, TACW& window) {
    TProjektSession& s = p.Session();
    TBackupRing& ring = BackupRingOf(s);
    if (!ring.existsSinceLoad) {
        ShowWindowMessage(window, Cp1252("Nicht möglich"));
        return;
    }
    if (ring.count > 1) {
        // The newest backup holds what the last save wrote, so the undo takes the one before it.
        // The ring wraps: with ten places, last 4 leads to 3 and last 0 leads to 9.
        const int n = ring.last == 0 ? kBackupRingSize - 1 : ring.last - 1;
        if (!RestoreProjektBackup(s, n)) {
            // A missing folder is named here; read and write faults were.
            if (!DirExists(BackupFolder(s, n))) ShowFileMissing(BackupFolder(s, n));
            return;
        }
    } else {
        // A copy, because s.base belongs to the session that is being loaded anew.
        const std::string base = s.base;
        OpenProjekt(s, true, base);
        // The data behind the lists has been read again, so they are marked for refilling.
        MarkAllListsChanged(s.model.listChanged);
    }
    // Another undo is refused until this flag is set again. The failed restore above returns
    // earlier and leaves it set, so that undo can be repeated.
    ring.existsSinceLoad = false;
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
    RepaintWindow(window);
}

// A failed backup only shows in the status line; the save before it stands.
void BackupAfterSave(ValdoranProgram& p) {
    if (!MakeProjektBackup(p.Session()))
        ShowStatusMessage("Sicherung des Projekts nicht möglich"_cp);
}

// The two totals appear even when they are zero, while a class gets a line only for a counter that
// isn't.
std::vector<std::string> AccessStatisticsLines(const TReadStatistics& reads,
                                               const TWriteStatistics& writes) {
    std::vector<std::string> lines;
    const auto add = [&lines](std::string line) { lines.push_back(Cut80(std::move(line))); };
    add("Statistik:");
    add("GET:" + std::to_string(reads.reads) + " Err:" + std::to_string(reads.failed));
    add("SET:" + std::to_string(writes.writes) + " Err:" + std::to_string(writes.failed));
    // The statistics count the classes below kCountedOperandClasses one by
    // one; higher ones are in the totals only.
    for (std::size_t kind = 1; kind < kCountedOperandClasses; ++kind) {
        // Reads and writes are tested apart, so a class that was only read has no SET line. Class
        // 3 with five reads, one of them failed, gives "Art3 GET:5 Err:1".
        if (reads.classReads[kind] != 0)
            add("Art" + std::to_string(kind) + " GET:" + std::to_string(reads.classReads[kind]) +
                " Err:" + std::to_string(reads.classFailed[kind]));
        if (writes.classWrites[kind] != 0)
            add("Art" + std::to_string(kind) + " SET:" + std::to_string(writes.classWrites[kind]) +
                " Err:" + std::to_string(writes.classFailed[kind]));
    }
    const TCompilerTables& tables = CompilerTables();
    const std::size_t count = tables.AddInVarCount();
    add("DLL-Vars: " + std::to_string(count));
    // Entries count from 1. A null entry is left out but keeps its number, so the list can have
    // gaps and fewer lines than the count above it says.
    for (std::size_t n = 1; n <= count; ++n) {
        const TAddInVarEntry* v = tables.AddInVar(n);
        if (v == nullptr) continue;
        add(std::to_string(n) + " LIB:" + std::to_string(v->library) + " " + v->name.str() +
            " IDX:" + std::to_string(v->varNumber));
    }
    return lines;
}

void ShowAccessStatistics(ValdoranProgram& p, TACW& window) {
    std::string text;
    for (const std::string& line : AccessStatisticsLines(p.Model().readStats, p.Model().writeStats))
        text += line + "\r\n";
    TBoxRequest r;
    r.caption = "Statistik";
    r.text = text;
    r.width = kStatisticsWidth;
    r.maxLength = int(text.size()) + 1;
    // The arrays have three places; with a count of 1 the last two stay blank.
    r.buttons.count = 1;
    r.buttons.captions = {"Beenden", "", ""};
    r.buttons.ids = {kIdOk, 0, 0};
    ShowTextBox(window.Ref(), r);
}

void ShowProtokollFile(ValdoranProgram& p, TACW& window) {
    const std::string file = p.FileNames().Name(pfProtokoll);
    if (!FileExists(file)) {
        ShowFileMissing(file);
        return;
    }
    ShowTextViewer(OwnerWidget(window), "Protokoll", zkTextViewer, false,
                   ExtraWindows().textViewer, file, false);
}

void DeleteProtokollFile(ValdoranProgram& p, TACW& window) {
    // The question belongs to the main window if there is one, otherwise to the window the command
    // came from.
    TACW& main = MainWindow() ? static_cast<TACW&>(*MainWindow()) : window;
    if (!AskJaNein(main, Cp1252(" Protokolldatei wirklich löschen?"))) return;
    const std::string file = p.FileNames().Name(pfProtokoll);
    // A file that is already gone counts as deleted and brings no message.
    if (FileExists(file)) EraseFile(file);
}

// Three outcomes: without a lines hook a message, with a hook that returns no lines nothing at
// all, otherwise the list view followed by the export question.
void ShowSceneInfo(ValdoranProgram& p, TACW& window) {
    const TSceneInfoHooks& hooks = SceneInfoHooks();
    if (!hooks.lines) {
        ShowWindowMessage(window, Cp1252("Auftrittinfo ist noch nicht verfügbar"));
        return;
    }
    // The lines are fetched here only to see whether there are any; they aren't handed to
    // EnterListView.
    if (hooks.lines().empty()) return;
    TACW& main = MainWindow() ? static_cast<TACW&>(*MainWindow()) : window;
    EnterListView(main, kViewSceneInfo, "Auftrittinfo", 50, 0, kMenuSceneInfo);
    if (!AskYesNo("Auftrittinfo exportieren?")) return;
    // The export has a fixed name in the folder of the project's base name.
    const std::string file = SplitFileDir(p.Session().base).dir + "\\szenemat.txt";
    if (hooks.exportTo) hooks.exportTo(file);
}

// The text is copied into a string of its own, so a queued text doesn't depend on the caller's
// buffer.
void SpeakAndPump(ValdoranProgram& p, std::string_view text, std::uint8_t voice,
                  std::uint16_t pitch, std::uint16_t speed) {
    if (ISpeechOutput* speech = p.Context().targets.speech)
        speech->SpeakOrQueue(voice, pitch, speed, std::string(text));
    // Messages are handled even without a speech output. Other handlers can run in here, so a
    // caller can't count on program state being unchanged afterwards.
    if (TApplication* app = TApplication::Instance()) app->ProcessMessages();
}

std::int32_t SumWords(int count, std::span<const std::uint16_t> values) {
    // The count is held within 0..values.size(): -1 sums nothing, and 5 with three values sums
    // three.
    const std::size_t n = std::min(values.size(), std::size_t(std::max(count, 0)));
    // The 32-bit start value sets the type of the sum, so 65535 + 1 gives 65536 instead of
    // wrapping to 0.
    return std::accumulate(values.begin(), values.begin() + std::ptrdiff_t(n), std::int32_t(0));
}

void RegisterUndoStatisticsCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // Turns a plain command function into a handler: the program's address is captured, the
    // command code dropped. The program has to outlive the registry.
    const auto on = [p](void (*command)(ValdoranProgram&, TACW&)) {
        return [p, command](TACW& window, TCommandCode) { command(*p, window); };
    };
    r.Register(TDispatcher::Child, 525, on(UndoProjekt));
    r.Register(TDispatcher::Child, 981, on(ShowAccessStatistics));
    r.Register(TDispatcher::Main, 533, on(ShowProtokollFile));
    r.Register(TDispatcher::Main, 538, on(DeleteProtokollFile));
    r.Register(TDispatcher::Main, 999, on(ShowSceneInfo));
}

}  // namespace valdoran
