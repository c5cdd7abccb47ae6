#pragma once
// Commands that no menu option carries, reached by Ctrl keys in the window
// that has the keys: Ctrl+R lists the project's outside files, Ctrl+Shift+R
// packs them, Ctrl+T checks the project and opens the test view (single
// step, single cycle, debug), Ctrl+Shift+T starts the tutor, Ctrl+K
// chooses the IO card the card views act on, Ctrl+P runs the port test and
// Ctrl+Shift+P asks for its address range, Ctrl+Shift+E
// exports the system elements as text files.
#include <cstdint>
#include <vector>

#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

struct TKeyCommand {
    std::uint16_t key;   // upper-case letter
    bool shift;          // Ctrl+Shift rather than Ctrl
    TCommandCode code;   // run by the child-window dispatcher
};

const std::vector<TKeyCommand>& KeyCommands();
// Chains the keys in front of the main-window hooks' shortCut; keys that are
// none of these go on to the handler installed before. Nothing runs while a
// project runs or a dialog is open.
void InstallKeyCommands();

}  // namespace valdoran
