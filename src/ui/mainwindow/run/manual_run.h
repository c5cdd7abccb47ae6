#pragma once
// Runs by hand: one step at a time (452 "Einzelschrittmodus", view 517),
// one step at a time with the debug view (869 "Debugmodus", view 519) or
// "Taktzahl" cycles at a time (453 "Einzeltaktmodus", view 518). A mode
// starts only when the project check passes, as the timer-driven run does;
// it starts the run state without the run timer, and each "next" (451)
// advances the run; the flow-chart window (child 11) follows the current
// step. 120 "&Taktzahl" sets the cycles per "next" (1..100).
//
// Leaving a mode's view ends the mode: its process list goes, the storage
// processes' files are closed and the IO cards are closed.

#include <cstdint>

#include "platform/window.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/views/view_types.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

inline constexpr TViewKind kViewSingleStep = 517;
inline constexpr TViewKind kViewSingleCycle = 518;
inline constexpr TViewKind kViewDebug = 519;
inline constexpr std::uint16_t kMenuManualStep = 172;
inline constexpr std::uint16_t kMenuManualCycle = 173;

// The manual run kind: 0 none, 1 single cycle, 2 single step, 3 debug.
inline constexpr std::uint8_t kManualRunNone = 0;
inline constexpr std::uint8_t kManualRunCycle = 1;
inline constexpr std::uint8_t kManualRunStep = 2;
inline constexpr std::uint8_t kManualRunDebug = 3;

struct TManualRunState {
    std::uint8_t kind = kManualRunNone;
    std::uint16_t stepFlag = 0;     // 1: "next" runs one step; 0: it runs cycles
    std::uint16_t stepCounter = 0;  // the "next" commands since the mode started
    TWindowPtr<TACW> window;        // the window showing the mode's view
    TListViewPtr processList;       // the mode's process list
};

TManualRunState& ManualRun();

// The run state of the project started (no timer) and the window repainted.
void StartManualRun(ValdoranProgram& p, TACW& window);
void StartSingleStepMode(ValdoranProgram& p, TACW& window);   // 452
void StartDebugMode(ValdoranProgram& p, TACW& window);        // 869
void StartSingleCycleMode(ValdoranProgram& p, TACW& window);  // 453
// 451: one step, or the next "Taktzahl" cycles; "bereits Beendet" once
// the run has ended.
void NextManualStep(ValdoranProgram& p, TACW& window);
// Only while the flow-chart window is shown: the current process's current
// step marked (mark 6) and scrolled to 3 rows below the top.
void ShowCurrentStepInFlowChart(ValdoranProgram& p);
// 120: "Taktzahl:" 1..100; a changed value marks the project settings.
void EditTaktzahl(ValdoranProgram& p, TACW& window);
// "Debugmodus..": the trace level of the run that goes on, "ohne",
// "Schritt", "Anweisung" or "Codezeile" (0..3), set as the routine
// SetDebugMode sets it: what the run protocol shows, and in the two
// statement levels "next" runs one statement. The next run starts at "ohne".
inline constexpr std::uint16_t kCmdDebugLevel = 1074;
void ChooseDebugLevel(ValdoranProgram& p, TACW& window);

// The list of the processes of a manual mode's view, filling the window:
// number, name, current step and state; in single-cycle mode (stepFlag 0)
// also the cycle counter. Built again by each call.
void BuildProcessListControl(ValdoranProgram& p, TACW& window, TViewKind viewType,
                             std::uint16_t stepFlag, TListViewPtr& list);

void RegisterManualRunCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
