#pragma once
// Browsing the recorded states of a run (the project's ".ZST" file): the
// browser view (877) with the visualisation and the control panel showing
// the values of one state, the steps forward (815) and back (816), the
// status line (813) and the time-lapse factor of the replay (814).

#include <cstdint>
#include <string>

#include "foundation/numbers/real6.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

struct TStateBrowse {
    std::int32_t index = 0;   // the state shown, 0 the first
    std::int32_t count = 0;   // states in the file
    Extended time = 0;        // of the state shown
    Extended startTime = 0;   // of the first state
    Extended endTime = 0;     // of the last state
    bool controlPanelTakesPart = false;
};
TStateBrowse& StateBrowse();

bool HasStateFile(ValdoranProgram& program);
// The elements the control panel lists (group 2).
int GetControlPanelObjectCount(ValdoranProgram& program);
void StartStateBrowser(ValdoranProgram& program, TACW& window);
// One state on or back; "Nicht möglich" at the end.
bool NextState(ValdoranProgram& program, TACW& window);
bool PreviousState(ValdoranProgram& program, TACW& window);
// One scene step of the group with the values now in the variables, and
// the group's display redrawn.
void ApplyStateToVisu(ValdoranProgram& program);
void ApplyStateToControlPanel(ValdoranProgram& program);
// The shown elements of the group's window redrawn from their variables.
void RedrawVisuObjects(ValdoranProgram& program, int group);
std::string StateStatusText(ValdoranProgram& program);
void ShowStateStatus(ValdoranProgram& program);
void AskTimeLapse(TACW& window);

void RegisterStateBrowseCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
