/*
 * A menu click passes the playback, set-up and Autoplay checks in that order before its tag is
 * executed.
 */
#include "ui/mainwindow/commands/menu_clicks.h"

#include "platform/menus.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/program/start_state.h"

namespace valdoran {

TMenuClickState& MenuClicks() {
    static TMenuClickState state;
    return state;
}

void MenuItemProc(TACW& window, TMenuItem& item) {
    TMenuClickState& clicks = MenuClicks();
    if (clicks.mediaPlaying) {
        // Without a stop callback, or while it returns false, the click is dropped and
        // mediaPlaying stays set.
        if (!(clicks.mediaPlayerStopped && clicks.mediaPlayerStopped())) return;
        clicks.mediaPlaying = false;
    }
    if (ProgramStart.setupRunning) return;
    if (Autoplay().continueStep && !Autoplay().traceMode) StopAutoplay();
    window.ExecMenuCommand(item.tag);
}

}  // namespace valdoran
