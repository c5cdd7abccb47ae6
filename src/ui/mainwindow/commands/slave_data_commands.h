#pragma once
// The slave project's data on the master: its measurement files updated
// with the new records (286 one, 715 all), their record counts (714), a
// slave file deleted (719); the com variables read into the master's
// variables (779, the monitor poll, the routine SlGetData) with the state
// recording; the monitor values stored as a record of the "_slave" file
// (782, SlStoreData); the project monitor of the slave (281) polled by
// timer 105, and the state view (836). Every exchange runs on the line's
// worker; results are taken on the loop.

#include <functional>
#include <string>

#include "comm/slave/slave_operations.h"
#include "engine/program/program_startup.h"
#include "project/records/small_records.h"
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class TACW;

// The storage process of the monitor values: the defaults of a new storage
// process, named base + "_slave", the monitor variables as its columns.
void InitSlaveSpeicherprozess(const ProjectModel& m, const std::string& base, TSpeicherprozRec& rec);
// The com variables from the slave into the project's com variables; done
// gets ok on the loop.
void ReadAndApplyComvars(ValdoranProgram& program, std::function<void(bool ok)> done);
// ReadAndApplyComvars and, when state recording is due, RecordComvarState.
void GetSlaveData(ValdoranProgram& program, std::function<void(bool ok)> done);
void RecordComvarState(ValdoranProgram& program);
// The state record of the automatic data read, when state recording is due.
void AutoRecordComvars(ValdoranProgram& program, std::function<void(bool ok)> done);
void StoreSlaveMonitorData(ValdoranProgram& program, std::function<void(bool ok)> done);
// Monitor values 1..received as one record (time first) of the slave
// measurement file, created when missing; false when it cannot be written.
bool AppendSlaveMonitorRecord(ValdoranProgram& program, const TSlaveMonitorValues& values, int received);
// The update of one storage process's master file (286, 715).
void UpdateSlaveMessdatei(ValdoranProgram& program, TACW& window, int n, std::function<void()> done);
// The full read-out (702).
void ReadOutSlaveMessdatei(ValdoranProgram& program, TACW& window, bool overwrite, int n);

// The monitor run of the slave: the view prepared for values from the slave.
bool PrepareMonitorRun(ValdoranProgram& program, TACW& window);
void MonitorByLink(ValdoranProgram& program, TACW& window);
void MonitorBySms(ValdoranProgram& program, TACW& window);
void ShowSlaveState(ValdoranProgram& program, TACW& window);

void RegisterSlaveDataCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
