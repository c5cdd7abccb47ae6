/*
 * Puts the small menu commands into the registry, with handlers that set a program-wide variable
 * or change a value of the project model. RegisterSwitchCommands runs once per registry set-up;
 * the handlers run later, when a command is dispatched, and reach the model through a captured
 * program pointer. Where something on the screen depends on the new value, the handler also marks
 * a list as changed, repaints the window, or updates the menu or the caption.
 */
#include "ui/mainwindow/commands/switch_commands.h"

#include <string>

#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "lists/windows/element_list_kinds.h"
#include "project/model/change_flags.h"
#include "project/program/program_state.h"
#include "project/records/record_helpers.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

int SelectedIOKarte = 0;

namespace {

constexpr TCommandCode kCmdKameraAnsicht = 506;
constexpr TCommandCode kCmdAktionAbbrechen = 713;
constexpr TCommandCode kCmdSortierart = 734;
constexpr TCommandCode kCmdPlayVorwaerts = 811;
constexpr TCommandCode kCmdPlayRueckwaerts = 812;
constexpr TCommandCode kCmdAutoDefBox = 874;
constexpr TCommandCode kCmdSlaveDatenpfad = 920;
constexpr TCommandCode kCmdComLogSpeichern = 928;

void TakePendingCamera(TACW& window) {
    // The hook may be unset, so it is tested before the call. Its result tells whether a setting
    // was taken over, and only then is a repaint needed.
    const auto& take = DispatchHooks().takePendingCamera;
    if (take && take()) RepaintWindow(window);
}

void ToggleStatementOrder(ValdoranProgram& p) {
    StatementListSorted = !StatementListSorted;
    // Flipping the switch does not touch the list itself; the mark reports it as out of date.
    p.Model().listChanged[lkAnweisungen] = 1;
}

void ToggleAutoDefinitionBox(TACW& window, TCommandCode code) {
    AutoDefinitionBox = !AutoDefinitionBox;
    // The check mark is set from the new value, not toggled by itself, so the two cannot drift
    // apart.
    SetMainMenuChecked(window.mainMenu.get(), code, AutoDefinitionBox);
}

void EditSlaveDataPath(ValdoranProgram& p, TACW& window) {
    TProjektParamRec& settings = p.Model().param;
    std::string path = settings.slaveProjektPfad.str();
    // The input length is limited to the capacity of the settings field, so the entered path fits
    // when it is stored.
    if (!AskTextInput(window.Ref(), "Slave-Datenpfad", "Datenpfad wählen"_cp, 0,
                      int(decltype(settings.slaveProjektPfad)::capacity), path))
        return;
    // Confirming an unchanged path leaves here, before the project is marked as changed.
    if (path == settings.slaveProjektPfad.str()) return;
    settings.slaveProjektPfad = path;
    p.Model().projektParamChanged = true;
    p.Model().changeFlags[cfProjekt] = kChangedByEditor;
}

// The window's caption keeps what stands before its last "_" and ends in
// the card's title ("_" + name + "($" + address + ")").
void SelectIOKarte(ValdoranProgram& p, TACW& window, TCommandCode code) {
    const int n = RangeIndex(kIOKarteRange, code);
    if (n == SelectedIOKarte) return;
    SelectedIOKarte = n;
    std::string caption = window.Caption();
    // With the caption "IO_A($300)" and the title "_B($310)" the cut leaves "IO" and the result is
    // "IO_B($310)". Without the cut the titles of successive cards would pile up.
    if (const auto cut = caption.rfind('_'); cut != std::string::npos) caption.resize(cut);
    window.SetCaption(caption + GetIOKarteTitle(p.Model(), n));
    p.Model().listChanged[lkIOVariablen] = 1;
}

}  // namespace

void RegisterSwitchCommands(TCommandRegistry& r, ValdoranProgram& program) {
    using D = TDispatcher;
    // The handlers outlive this call and keep the pointer by value; the program must exist as long
    // as the registry can call them.
    ValdoranProgram* p = &program;
    r.Register(D::Child, kCmdKameraAnsicht,
               [](TACW& window, TCommandCode) { TakePendingCamera(window); });
    r.Register(D::Child, kCmdAktionAbbrechen,
               [](TACW&, TCommandCode) { ActionAbortRequested = true; });
    r.Register(D::Child, kCmdSortierart, [p](TACW&, TCommandCode) { ToggleStatementOrder(*p); });
    r.Register(D::Main, kCmdPlayVorwaerts, [](TACW&, TCommandCode) { ReplayDirection = 1; });
    r.Register(D::Main, kCmdPlayRueckwaerts, [](TACW&, TCommandCode) { ReplayDirection = -1; });
    r.Register(D::Child, kCmdAutoDefBox, ToggleAutoDefinitionBox);
    r.Register(D::Main, kCmdSlaveDatenpfad,
               [p](TACW& window, TCommandCode) { EditSlaveDataPath(*p, window); });
    r.Register(D::Child, kCmdComLogSpeichern, [](TACW&, TCommandCode) { SaveComLogSwitch = true; });
    // One handler serves the whole range; the code it is called with tells which card was chosen.
    r.RegisterRange(D::Child, kIOKarteRange.first, kIOKarteRange.last,
                    [p](TACW& window, TCommandCode code) { SelectIOKarte(*p, window, code); });
}

}  // namespace valdoran
