#pragma once
// Dispatch of system routine calls by table index, and the routine error
// lines of the run protocol.
//
// The behaviour of each built-in routine is an implementation registered
// under its index (RegisterFunction, RegisterProcedure) by the file that
// writes it. Everything else about a call is decided here, in one place:
//
// Functions (CallSysFunction): index 0 fails; 1..52 run their
// implementation; above the built-in count up to the function count the
// add-in entry of the record is called; anything beyond fails.
//
// Procedures (CallSysProcedure):
//   112..125  carried out wholly by the master-slave service through
//             MasterSlaveProcHook; without the hook the call fails
//   0, 1, 2, 38, 39, 56, 57, 86, 154, 155
//             nothing (the interpreter carries these out itself)
//   89, 90, 91, 195
//             nothing (empty slots)
//   181..185  nothing (they act only in the exported DOS program)
//   other built-in indices run their implementation; add-in indices call
//   the record's entry; beyond the procedure count the call fails.
//
// A built-in routine whose implementation is not registered yet fails and
// writes the routine error line "<Name>: noch nicht verfügbar".
//
// Hooks declared here (members of the dispatcher; empty ones act as noted):
//   MasterSlaveProcHook  the master-slave service's handler; empty: the
//                        procedures 112..125 fail
//   protocol.dateTime    the current date and time text; empty: the clock's
//   protocol.location    the interpreter's location text; empty: ""
//   protocol.writeLine   the run protocol writer; empty: lines go nowhere

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tables/sys_param_block.h"
#include "engine/tables/sys_routine_catalog.h"
#include "engine/tables/sys_routine_tables.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

// The procedures the interpreter carries out itself and that never reach the
// dispatcher: its IO access (IsIOProcedure: Holen, Ausgeben, IOIN, IOOUT,
// Messreihe, HolenIO, AusgebenIO) and ExecProzess, ExecProzesschritt.
bool IsIOProcedure(int index);
bool IsInterpreterProcedure(int index);

// A built-in routine: reads its arguments from the block, writes the results
// of var arguments into its value slots, clears ok when it fails (ok is true
// on entry). A function returns its value.
using SysFunctionImpl = std::function<Extended(TSysParamBlock& block, bool& ok)>;
using SysProcedureImpl = std::function<void(TSysParamBlock& block, bool& ok)>;

using TMasterSlaveProcHook = std::function<void(int index, TSysParamBlock& block, bool& ok)>;

struct SysRoutineProtocolHooks {
    std::function<std::string()> dateTime;
    std::function<std::string()> location;
    std::function<void(std::string_view line)> writeLine;
};

// The first and last procedure of the master-slave service.
inline constexpr int kFirstMasterSlaveProc = 112;
inline constexpr int kLastMasterSlaveProc = 125;

class SysRoutineDispatcher {
  public:
    explicit SysRoutineDispatcher(SysRoutineTables& tables) : tables_(tables) {}

    // Installs the implementation of built-in function 1..52 or procedure
    // 1..201 (replacing an earlier one); false for any other index.
    bool RegisterFunction(int index, SysFunctionImpl impl);
    bool RegisterProcedure(int index, SysProcedureImpl impl);
    bool HasFunction(int index) const;
    bool HasProcedure(int index) const;

    Extended CallSysFunction(int index, TSysParamBlock& block, bool& ok);
    void CallSysProcedure(int index, TSysParamBlock& block, bool& ok);

    // True for the procedure indices that the dispatcher answers with ok and
    // no action (see above).
    static bool IsNoActionProcedure(int index);

    // Routine error lines, D the date and time, L the location, N the
    // routine's table name ("??" outside the table), T the text:
    //   ProtocolRoutineError: D + " " + L + " " + N + ":" + T
    //   ProtocolParamError:   D + " " + L + " PFehler:" + N + "(" + T + ")"
    // each cut to 255 characters. Both set the reported flag, with which the
    // interpreter skips its own parameter error line for the call once.
    void ProtocolRoutineError(bool isFunction, int index, std::string_view text);
    void ProtocolParamError(bool isFunction, int index, std::string_view text);
    // The reported flag; taking it clears it.
    bool RoutineErrorReported() const { return errorReported_; }
    bool TakeRoutineErrorReported();

    TMasterSlaveProcHook MasterSlaveProcHook;
    SysRoutineProtocolHooks protocol;

  private:
    std::string RoutineName(bool isFunction, int index) const;
    std::string LinePrefix() const;
    void WriteLine(std::string line);
    void ReportNotAvailable(bool isFunction, int index, bool& ok);

    SysRoutineTables& tables_;
    std::array<SysFunctionImpl, kBuiltinSysFunctionCount + 1> functions_;
    std::array<SysProcedureImpl, kBuiltinSysProcedureCount + 1> procedures_;
    bool errorReported_ = false;
};

}  // namespace valdoran
