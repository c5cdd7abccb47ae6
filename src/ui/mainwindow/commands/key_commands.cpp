#include "ui/mainwindow/commands/key_commands.h"

#include "engine/program/program_startup.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

const std::vector<TKeyCommand>& KeyCommands() {
    static const std::vector<TKeyCommand> table = {
        {'R', false, 844},  // the outside files of the project
        {'R', true, 845},   // packed into the container
        {'T', false, 455},  // check, then the test view
        {'T', true, 744},   // the tutor
        {'K', false, 759},  // another IO card for the card views
        {'P', false, 550},  // the port test
        {'P', true, 551},   // the port test's address range
        {'E', true, 589},   // the eight text files of the system elements
    };
    return table;
}

void InstallKeyCommands() {
    TMainWindowHooks& hooks = MainWindowHooks();
    hooks.shortCut = [before = hooks.shortCut](const TKeyEvent& key) {
        if ((key.shift & kCtrl) != 0 && (key.shift & kAlt) == 0) {
            const bool shift = (key.shift & kShift) != 0;
            for (const TKeyCommand& c : KeyCommands()) {
                if (c.key != key.key || c.shift != shift) continue;
                TACW* w = KeyboardWindow();
                if (w == nullptr || ProjectRunning() || DialogState.dialogActive) break;
                ExecChildWindowCommand(*w, c.code);
                return true;
            }
        }
        return before && before(key);
    };
}

}  // namespace valdoran
