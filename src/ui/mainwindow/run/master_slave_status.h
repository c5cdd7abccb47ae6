#pragma once
// The file-based master-slave mode in the window program: the program kind
// (standalone, master, slave) with the commands that set it (211, 212),
// the status bar's view of the other side (panels 0 and 1), the master's
// start check and end-of-run request, the slave's share of the background
// tick and of the run cycle, and the slave-info commands (717, 723).
//
// The records, their files, counters and the connection token are
// project/link/status_files.h.

#include <cstdint>
#include <string>

#include "project/link/status_files.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class TProjectRun;
class ValdoranProgram;

// --- program kind
std::uint8_t ProgramKindByte();
// The master's sub-mode: 212 sets it to 1; while it is 2 the slave-info
// commands do nothing.
extern std::uint8_t MasterSubMode;
// The kind, the run mode the project reads (SlaveLink()), the status file
// names of the open project and, for a slave, a fresh connection token;
// the captions of the windows follow.
void SetProgramKind(ValdoranProgram& program, std::uint8_t kind);

// --- display
// Panel 1: "Slave aktiv", "Slave geladen" or "Slave nicht geladen", only
// when loaded or active changed since the last display.
void UpdateSlaveStatusDisplay();
// Panel 1: "Master aktiv" or empty, only when a byte changed; while a run
// is active and the master's active byte changed, the run overview window
// is shown (active) or the main window's run view repainted.
void UpdateMasterStatusDisplay();
// The slave's file read with message boxes held back, then the display.
void ShowSlaveFileStatus();
// "Slave geladen: " + yes/no and, when loaded, "  Slave aktiv: " + yes/no,
// as an information with message boxes held back.
void ShowSlaveStatusMessage(const TStatusRec& rec);
// Forgets what panel 1 showed (a new mode, a test).
void ResetStatusDisplay();

// The counters of the run overview's master/slave lines; mode 0 outside
// master and slave mode.
struct TMasterSlaveLines;
class ProjectModel;
TMasterSlaveLines CurrentMasterSlaveLines(const ProjectModel& model);

// --- the master's end of run
// kind 1 end the slave project, 2 end it and close the slave program, 0 no
// request; normalEnd goes to byte 9.
void SendMasterEndRequest(std::uint8_t kind, bool normalEnd);
// The choice "Aktion für den Slave eingeben"; kind 0 when cancelled.
void AskSlaveEndAction(TACW& window, bool normalEnd, std::uint8_t& kind);
// Called by the end of every run.
void EndOfRunStatus(ValdoranProgram& program, TACW& window, bool normalEnd);

// --- the run
// The master's start check: true when the project may start now.
bool MasterStartCheck(ValdoranProgram& program, TACW& window);
// The run start's share: "Wartet auf Slaverückmeldung" while the follow-up
// check of 717 runs; the kind follows the project (a project that runs with
// a slave makes this program its master, one without ends master or slave
// mode); the master's start check. True: the start goes on.
bool MasterSlaveStartStep(ValdoranProgram& program, TACW& window);
// The slave marks its project active at the start of its run.
void SlaveRunStarted();
// One status exchange of a running cycle (exchange counter 0): the slave
// touches its file, reads the master's and acts on an accepted end request;
// the master reads the slave's file. False: the master's slave is not
// active, the run must abort ("Slave nicht aktiv!").
bool MasterSlaveCycleStep(ValdoranProgram& program, TProjectRun& run);
inline constexpr const char* kSlaveNotActive = "Slave nicht aktiv!";

// The status polling of the background tick.
void MasterSlaveBackgroundStep(ValdoranProgram& program, TProjectRun& run, TACW& window);

// --- slave info (717, 723)
void CheckSlaveInfoFile(ValdoranProgram& program, TACW& window);
void TestSlaveDataPath(ValdoranProgram& program, TACW& window);
// Ticks left of the follow-up check of 717 (0: none).
extern std::uint8_t SlaveInfoCountdown;

void RegisterMasterSlaveCommands(TCommandRegistry& registry, ValdoranProgram& program,
                                 TProjectRun& run);

}  // namespace valdoran
