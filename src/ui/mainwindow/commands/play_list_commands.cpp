/*
 * One play list, its player and its file name live in function-local statics, so both views and
 * the commands work on the same data. The editing commands address entries by the window's current
 * line and repaint after a change. Playing is a chain: PlayListView starts the run,
 * PlayListNextEntry plays one entry, and that entry's end callback calls PlayListNextEntry again
 * until the list is used up.
 */
#include "ui/mainwindow/commands/play_list_commands.h"

#include <memory>

#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "lists/text/list_text.h"
#include "project/model/message_shortcuts.h"
#include "services/media/media_player.h"
#include "services/media/play_list.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdPlayMenu = 960;
constexpr TCommandCode kCmdChange = 962;
constexpr TCommandCode kCmdPlay = 963;
constexpr TCommandCode kCmdInsert = 964;
constexpr TCommandCode kCmdDelete = 965;
constexpr TCommandCode kCmdLoad = 966;
constexpr TCommandCode kCmdSave = 967;
constexpr std::uint16_t kViewPlayMenu = 110;
constexpr std::uint16_t kViewPlayList = 111;
constexpr std::uint16_t kMenuPlayMenu = 226;
constexpr std::uint16_t kMenuPlayList = 227;

TPlayList& List() {
    static const auto list = std::make_unique<TPlayList>();
    return *list;
}
TMediaPlayerRef& ListPlayer() {
    static TMediaPlayerRef player;
    return player;
}
std::string& ListFile() {
    static std::string file;
    return file;
}

// The entry of the window's current line (the first row is the header).
int Entry(const TACW& w) {
    return static_cast<int>(w.currentLine);
}

// Row 0 is the header, so the current line matches the row index directly while the text row is
// one higher: with currentLine 2, rows[2] is highlighted and written at text row 3. The colour is
// reset after the loop so that later drawing is not highlighted.
void Draw(const TViewTarget& t, bool appendRow) {
    const auto rows = DrawPlayList(List(), MediaPlayerState().playList, appendRow);
    const ElementDataScope data;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        UseElementLineColor(static_cast<int>(i) == t.currentLine);
        WriteTextAtRaw(1, static_cast<int>(i) + 1, rows[i]);
    }
    UseElementLineColor(false);
}

// The next entry once the one played has ended.
void PlayListNextEntry(TACW& w) {
    TPlayListRun& run = MediaPlayerState().playList;
    if (!run.active) return;
    // Entries count from 1 and current is the last one started. With current 0 and count 3, three
    // calls play entries 1, 2 and 3, and the fourth clears active.
    if (run.current >= List().count) {
        run.active = false;
        RepaintWindow(w);
        return;
    }
    ++run.current;
    run.ended = false;
    // The end callback runs after this function has returned, so it captures the window's address
    // by value. The window must still exist then if the run is active.
    TACW* win = &w;
    PlayMediaEntry(0, ListPlayer(), List().Entry(run.current), [win](TMediaPlayer&, int) {
        MediaPlayerState().playList.ended = true;
        PlayListNextEntry(*win);
    });
    RepaintWindow(w);
}

void PlayMenuView(TACW& w) {
    EnterView(w, nullptr, kViewPlayMenu, kMenuPlayMenu, "Play-Menu");
}

void PlayListView(TACW& w) {
    EnterView(w, nullptr, kViewPlayList, kMenuPlayList, "Play list");
    // The run has to be started first, because PlayListNextEntry returns at once when it is not
    // active.
    StartPlayList(MediaPlayerState().playList, 0);
    PlayListNextEntry(w);
}

}  // namespace

void RegisterPlayListCommands(TCommandRegistry& r, ValdoranProgram&) {
    RegisterViewPainter(kViewPlayMenu, [](const TViewTarget& t, const TRect&) { Draw(t, true); });
    RegisterViewPainter(kViewPlayList, [](const TViewTarget& t, const TRect&) { Draw(t, false); });
    r.Register(TDispatcher::Child, kCmdPlayMenu, [](TACW& w, TCommandCode) { PlayMenuView(w); });
    r.Register(TDispatcher::Child, kCmdInsert, [](TACW& w, TCommandCode) {
        if (InsertPlayListEntry(List(), Entry(w))) RepaintWindow(w);
    });
    r.Register(TDispatcher::Child, kCmdDelete, [](TACW& w, TCommandCode) {
        if (DeletePlayListEntry(List(), Entry(w))) RepaintWindow(w);
    });
    r.Register(TDispatcher::Child, kCmdChange, [](TACW& w, TCommandCode) {
        // The list calls back for the path, and the result of the file dialog decides whether the
        // entry changes.
        const bool changed = ChangePlayListEntry(List(), Entry(w), [&w](std::string& path) {
            return AskFileName(w.Ref(), "Audio-File", "Change entry", ".wav;.mid;.midi", path, true, true,
                               false);
        });
        if (changed) RepaintWindow(w);
    });
    r.Register(TDispatcher::Child, kCmdLoad, [](TACW& w, TCommandCode) {
        // The dialog edits a copy; the remembered name changes only after a successful load, so a
        // cancel or an unreadable list keeps the old one.
        std::string file = ListFile();
        if (!AskFileName(w.Ref(), "PlayList", "Load PlayList", ".pll", file, true, true, false)) return;
        if (!LoadPlayList(List(), file)) {
            ShowMeldung("Keine Play-Liste:" + file);
            return;
        }
        ListFile() = file;
        RepaintWindow(w);
    });
    r.Register(TDispatcher::Child, kCmdSave, [](TACW& w, TCommandCode) {
        std::string file = ListFile();
        if (!AskFileName(w.Ref(), "PlayList", "Save PlayList", ".pll", file, false, false, true)) return;
        if (!SavePlayList(List(), file)) {
            ShowMeldung("Datei konnte nicht geschrieben werden:" + file);
            return;
        }
        ListFile() = file;
    });
    r.Register(TDispatcher::Child, kCmdPlay, [](TACW& w, TCommandCode) {
        // An empty list is refused before the view is entered.
        if (List().count == 0) {
            ShowMeldung("Play-Liste leer");
            return;
        }
        PlayListView(w);
    });
}

}  // namespace valdoran
