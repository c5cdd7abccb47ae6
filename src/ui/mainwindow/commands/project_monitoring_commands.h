#pragma once
// The project monitoring of the slave link: the master waits for calls
// and messages of the watched projects on a modem that answers (830, 833),
// loads the project a message belongs to and runs its control process
// (process slot 15, 796, 797); the slave's messages reach the buffer of
// the statement language on the way. A message loads another project only
// when it carries that project's link password or the user agrees: the
// sender's number alone can be faked.
//
// Also the follow-up of the statement dialog in the idle pass.

#include <array>
#include <functional>
#include <string>

#include "comm/log/com_error.h"
#include "dialogs/settings/watched_projects_dialog.h"
#include "engine/program/program_startup.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/slave_commands.h"
#include "ui/mainwindow/run/background_tick.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {

class TACW;

// Reads a station's slave out (the slave link's automatic read);
// `done` follows on the loop with whether its connection opened.
using TStationReadout =
    std::function<void(ValdoranProgram& program, TACW& window, std::function<void(bool opened)> done)>;

struct TProjectMonitoring {
    bool monitoring = false;   // the monitoring flag
    bool controlProcess = false;
    int tickCount = 0;
    int handling = 0;          // a message is being handled
    bool readoutRunning = false;  // a station's read-out has the line
    TStationReadout readout = AutomaticSlaveRead;
};
TProjectMonitoring& ProjectMonitoring();

// The read-out schedules of the watched stations, from their ".asr"
// records when the monitoring starts (flag, period in seconds, next time).
std::array<TScheduleEntry, kWatchedProjects>& StationEntries();
void LoadStationEntries(const TWatchedProjectsRec& rec);
// The automatic read-out of the loaded project's slave: switched on and
// off through the "Autoauslesen" window; `running` while a read-out has
// the line.
struct TAutoReadout {
    bool on = false;
    bool running = false;
};
TAutoReadout& AutoReadout();
// A slave connection is set up when the project's slave connection record
// (".SCM") is stored.
bool SlaveConnectionSetUp(ValdoranProgram& program);
// The popup's 861: the switch on, only while a slave connection is set up
// (else a message says why and nothing changes).
bool SwitchAutoReadoutOn(ValdoranProgram& program);
// What the "Autoauslesen" window shows: the project's read-out settings,
// the switch and the current time.
AutoReadoutState CurrentAutoReadoutState(ValdoranProgram& program);
// The background tick's share: with the switch on, no station monitoring,
// the connection idle and the project's read-out active, the project's
// read-out entry is tested; when it is due, its next time moves on, the
// project settings are marked changed and the slave is read out.
void AutoReadoutStep(ValdoranProgram& program, TACW& main);
// The run timer's tick while the monitoring or the control process is on
// and no project runs: a waiting message of the slave received; while
// monitoring, the step counted, "Überwachung aktiv " + count in the
// connection log and status panel 3, a waiting message handled, and, with
// the connection idle, the first watched station whose read-out is due:
// its project loaded, the project's read-out entry moved on and written
// to its ".asr" file, the slave read out. False while the control process
// runs (its round follows) or nothing is on.
bool MonitoringStep(ValdoranProgram& program);

// "Autoauslesen aktiv bei a/n überwachten Projekten" and, when some ".asr"
// cannot be read, "Ausleseinfo fehlt bei m/n überwachten Projekten".
std::string ShowReadoutInfo(const TWatchedProjectsRec& rec);
// The last active watched project whose slave connection (".SCM") has the
// sender's number as its own number; 0 when none.
void FindWatchedProjektBySender(const std::string& message, const TWatchedProjectsRec& rec, int& index);
// Opens watched project `index` unless it is the current one; the
// protocol lines go to the run protocol. loaded: the project is the current one.
void LoadWatchedProjekt(ValdoranProgram& program, TACW& window, int index, bool& loaded);
// The message of a watched project: found, confirmed, loaded, the control
// process started; else dropped with its protocol lines.
void HandleMonitoredMessage(ValdoranProgram& program, TACW& window, const std::string& message);

// Line part: the modem set to answer calls (its auto-answer register), or
// the slave port opened and the modem initialised for it.
void PrepareModemAnswer(int testLevel, TComError& err);
void StartMonitoringView(ValdoranProgram& program, TACW& window);
void StartCtlProzessWithModem(ValdoranProgram& program, TACW& window);
void StartCtlProzess(ValdoranProgram& program, TACW& window);
void EndCtlProzess(ValdoranProgram& program, TACW& window);

// The statement dialog's close state for the statements window: 1
// confirmed with a changed statement, 2 closed without a change. The
// statement dialog of this program is modal and applies its statement
// itself, so the state stays 0 unless a dialog that does not block its
// owner sets it.
struct TAnweisungDialogResult {
    int closeState = 0;
    int openDialogMark = 0;
};
TAnweisungDialogResult& AnweisungDialogResult();
void ApplyAnweisungDialogResult(ProjectModel& m);

void RegisterProjectMonitoringCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
