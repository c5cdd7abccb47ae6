#pragma once
// The statement language's master/slave procedures 112..125 (SlConnect,
// SlDisconnect, SlStatus, SLStartOstrelPrg, SLProjectStart, SLProjectEnd,
// SLProjectAbbruch, SlGetData, SlSetValue, SlStoreData, SlGetMessage,
// SlStoreMessage, Zeigmessdatei, Getmesswert) on the master's side.
//
// A procedure that talks to the slave never holds the run: its exchange
// runs on the line's worker (RunSlaveExchange) and its results arrive in
// the caller's variables when it has ended, between two cycles; until then
// they hold kComPending (255), as the other line routines' results do. A
// call while the line is busy answers ok 0 at once.
//
// The program installs SlaveSysProcHook as the dispatcher's
// MasterSlaveProcHook (InstallSlaveProcs) with the services below.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_operations.h"
#include "engine/tables/sys_param_block.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

class ProjectModel;
class SysRoutineDispatcher;

// A message of the slave (received by the idle processing): "number:n;text"
// or "number:text"; the waiting flag stays until a procedure takes it.
struct TSlaveMessageBuffer {
    bool waiting = false;
    std::string message;
    std::string text;  // the text kept for SlStoreMessage
};
TSlaveMessageBuffer& SlaveMessageBuffer();
// The sender before the first ":" (none when it is missing or first), the
// text-variable number between ":" and ";" (0 when there is none), the text.
void SplitSlaveMessage(std::string_view message, std::string& sender, int& textVar, std::string& text);

struct TSlaveProcServices {
    ProjectModel* model = nullptr;
    // A line of the run protocol with the time in front.
    std::function<void(const std::string&)> protocolLine;
    // The master's and the slave's connection records as the project holds them.
    std::function<TComParamRec()> masterRecord;
    std::function<TComParamRec()> slaveRecord;
    // The monitor values 0..n stored as a record of the slave measurement file.
    std::function<bool(const TSlaveMonitorValues& values, int count)> storeMonitorRecord;
    // Shows a storage process's measurement file (kind 0 table, 1 graph)
    // in a graph window; false (its message shown) when it has nothing to
    // show or no window is free.
    std::function<bool(int storageProcess, int kind)> showMeasurementFile;
    // Record `record` (0-based; the last when out of range) of a storage
    // process's file: false when it cannot be read; column 0 the time.
    std::function<bool(int storageProcess, int record, int column, Extended& value)> readMeasurementValue;
};
TSlaveProcServices& SlaveProcServices();

void SlaveSysProcHook(int index, TSysParamBlock& block, bool& handled);
// The hook into the dispatcher; services as given.
void InstallSlaveProcs(SysRoutineDispatcher& dispatcher, const TSlaveProcServices& services);

}  // namespace valdoran
