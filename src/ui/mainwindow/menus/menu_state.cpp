/*
 * Answers the catalogue's questions from one shared set of callbacks, and gives a fixed default
 * wherever a callback is empty.
 */
#include "ui/mainwindow/menus/menu_state.h"

#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {

// Built on the first call, so other static initialisers may already use it.
TMenuState& MenuState() {
    static TMenuState state;
    return state;
}

void ResetMenuState() {
    // Empties every callback at once; references to the state stay valid.
    MenuState() = TMenuState{};
}

// mlNone counts as 0 without asking the callback.
int MenuListCount(TMenuList list) {
    const auto& count = MenuState().count;
    return count && list != mlNone ? count(list) : 0;
}

std::uint8_t MenuProgramKind() {
    const auto& kind = MenuState().programKind;
    return kind ? kind() : std::uint8_t(0);
}

bool EditingMenuSwitch(TMenuSwitch sw) {
    switch (sw) {
        case msProcessCommands:
        case msSystemEditing:
        case msStorageMenu:
        case msCodeTools:
        case msControlPanelMenu:
        case msProjectTranslation:
        case msUserProgramSimulation:
        case msTitleTests:
            return true;
        default:
            return false;
    }
}

// msMaster and msSlave are off here; MenuSwitchOn settles them before it gets this far.
bool DefaultMenuSwitch(TMenuSwitch sw) {
    return sw == msAlways || sw == msNewProjectAllowed || EditingMenuSwitch(sw);
}

bool MenuSwitchOn(TMenuSwitch sw) {
    switch (sw) {
        case msAlways:
            return true;
        case msMaster:
            return MenuProgramKind() == kProgramMaster;
        case msSlave:
            return MenuProgramKind() == kProgramSlave;
        default:
            break;
    }
    // The callback cannot override the cases above: a switchOn that returns false still leaves
    // msAlways on.
    const auto& on = MenuState().switchOn;
    return on ? on(sw) : DefaultMenuSwitch(sw);
}

}  // namespace valdoran
