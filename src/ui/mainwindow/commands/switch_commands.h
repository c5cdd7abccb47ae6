#pragma once
// The small commands the dispatchers carry out themselves: they set a
// program-wide switch that another part reads, or take over a value.
//
//   506  "Ansicht gemäß Kameraeinstellung": the pending camera setting taken
//        over and the 3D view repainted (nothing while none is pending)
//   713  "&Abbrechen": the running long action is asked to abort
//   734  "&Sortierart": the statement list between name and number order
//   811  "&Play Vorwärts", 812 "&Play Rückwärts": the replay direction
//   874  "Auto-Def.-Box ein/aus": the automatic definition box on or off,
//        shown by the entry's check mark
//   920  "Slave-Datenpfad": the slave's data path (path and name without
//        extension) entered into the project settings
//   928  "3d-proto": the communication log is saved
//   671..680  a card of the IO card menu: it becomes the chosen card, the
//        window's caption ends in its title, the lists are refreshed

namespace valdoran {

// The IO card chosen in the IO card menu (1..10; 0 none yet).
extern int SelectedIOKarte;

class TCommandRegistry;
class ValdoranProgram;

void RegisterSwitchCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
