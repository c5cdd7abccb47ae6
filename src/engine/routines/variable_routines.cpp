// Variable access routines: process variables of any process, user and IO
// variables by number, the process whose process variables the displays
// use, the unit of a process variable, the IO error rate of an IO variable,
// and saving the current values as start values.
//
// Numbers are the arguments rounded to 0..65535. Where a number is out of
// range nothing happens and the call does not fail (a function gives 0),
// except where a routine says otherwise.

#include <cstdint>
#include <string>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "engine/routines/target_routine_support.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/short_string.h"
#include "project/model/change_marks.h"
#include "project/names/element_names.h"
#include "project/run/process_run.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"
#include "project/files/variable_save.h"

namespace valdoran {

namespace {

// Table indices (fixed forever: compiled code stores them).
enum VariableFunction : int {
    fnGetProzVar = 11,
    fnIOErrProzent = 14,
    fnGetPvarProz = 38,
    fnGetProzVar0 = 47,
    fnGetIOVarWert = 48,
    fnGetAVarWert = 49,
};

enum VariableProcedure : int {
    prSetProzVar = 25,
    prPvarCopy = 58,
    prPvarComp = 66,
    prVarSichern = 75,
    prSetPvarProz = 93,
    prSetPVarDS = 152,
    prSetProzVar0 = 156,
    prSetIOVarWert = 157,
    prSetAVarWert = 158,
    prSetPVarUnit = 199,
};

constexpr std::size_t kUnitLength = 10;

bool IsProzessNr(int p) {
    return p >= 1 && p <= kMaxProzesse;
}

bool IsPVarNr(int n) {
    return n >= 1 && n <= kProzessVariablen;
}

// Process variable n of process p, the read counted; 0 for numbers out of
// range.
Extended ReadPVar(ProjectModel& m, int p, int n) {
    if (!IsProzessNr(p) || !IsPVarNr(n)) return 0;
    TProzessRunRec& run = m.RunState(p);
    run.CountPVarRead(n);
    return run.PVar(n).ToExtended();
}

// The write counted; a different value stored and marked changed.
void WritePVar(ProjectModel& m, int p, int n, const TReal6& value) {
    if (!IsProzessNr(p) || !IsPVarNr(n)) return;
    TProzessRunRec& run = m.RunState(p);
    run.CountPVarWrite(n);
    if (run.PVar(n) == value) return;
    run.PVar(n) = value;
    run.PVarChanged(n) = 1;
}

// The arguments of PvarCopy and PvarComp: vonnr, bisnr, vonproz, zuproz.
struct PVarRange {
    int first = 0;
    int last = 0;
    int from = 0;
    int to = 0;
};

// False for an empty or invalid range or an invalid process number.
bool ReadPVarRange(const TSysParamBlock& block, PVarRange& r) {
    r = {WordArg(block, 1), WordArg(block, 2), WordArg(block, 3), WordArg(block, 4)};
    return r.first >= 1 && r.first <= r.last && r.last <= kProzessVariablen &&
           IsProzessNr(r.from) && IsProzessNr(r.to);
}

void RegisterProcessVariables(SysRoutineDispatcher& d, RoutineContext& c) {
    ProjectModel& m = c.model;
    d.RegisterFunction(fnGetProzVar, GuardedFunction([&m](TSysParamBlock& block, bool&) {
                           return ReadPVar(m, WordArg(block, 1), WordArg(block, 2));
                       }));
    d.RegisterFunction(fnGetProzVar0, GuardedFunction([&m](TSysParamBlock& block, bool&) {
                           return ReadPVar(m, m.varAccessProzess, WordArg(block, 1));
                       }));
    d.RegisterProcedure(prSetProzVar, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            WritePVar(m, WordArg(block, 1), WordArg(block, 2), block.values[2]);
                        }));
    d.RegisterProcedure(prSetProzVar0, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            WritePVar(m, m.varAccessProzess, WordArg(block, 1), block.values[1]);
                        }));

    // PvarCopy(vonnr, bisnr, vonproz, zuproz): the same process twice copies
    // nothing.
    d.RegisterProcedure(prPvarCopy, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            PVarRange r;
                            ok = ReadPVarRange(block, r);
                            if (!ok || r.from == r.to) return;
                            TProzessRunRec& from = m.RunState(r.from);
                            TProzessRunRec& to = m.RunState(r.to);
                            for (int n = r.first; n <= r.last; ++n) {
                                to.CountPVarWrite(n);
                                from.CountPVarRead(n);
                                if (to.PVar(n) == from.PVar(n)) continue;
                                to.PVar(n) = from.PVar(n);
                                to.PVarChanged(n) = 1;
                            }
                        }));

    // PvarComp(vonnr, bisnr, vonproz, zuproz, Abweich var): Abweich receives
    // the number of differing variables, 0 for a failed call or the same
    // process twice. No counter changes.
    d.RegisterProcedure(prPvarComp, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            PVarRange r;
                            ok = ReadPVarRange(block, r);
                            int differing = 0;
                            if (ok && r.from != r.to) {
                                const TProzessRunRec& from = m.RunState(r.from);
                                const TProzessRunRec& to = m.RunState(r.to);
                                for (int n = r.first; n <= r.last; ++n)
                                    differing += !(to.PVar(n) == from.PVar(n));
                            }
                            SetArgValue(block, 5, differing);
                        }));

    // SetPVarDS(DsNr): the process variables of process DsNr for the
    // following unqualified accesses, until the interpreter selects the
    // next process.
    std::uint16_t& running = c.RunningProzessCount;
    d.RegisterProcedure(prSetPVarDS, GuardedProcedure([&m, &running](TSysParamBlock& block, bool&) {
                            const int p = WordArg(block, 1);
                            if (p >= 1 && p <= running) m.varAccessProzess = p;
                        }));

    // The display setting: taken up by the displays after the current pass.
    d.RegisterProcedure(prSetPvarProz, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            const int p = WordArg(block, 1);
                            if (p >= 1 && p <= m.param.prozessZahl)
                                m.param.pvarProzess = static_cast<std::uint8_t>(p);
                        }));
    d.RegisterFunction(fnGetPvarProz, GuardedFunction([&m](TSysParamBlock&, bool&) {
                           return static_cast<Extended>(m.param.pvarProzess);
                       }));

    // SetPVarUnit(PVar ref, Textvar): the unit of a process variable (system
    // variables 43..192) becomes the first 10 characters of the text
    // variable's display text. Any other argument fails.
    d.RegisterProcedure(prSetPVarUnit, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            ProjectModel& model = c.model;
                            const int textVar = WordArg(block, 2);
                            const int n = ArgNumber(block, 1);
                            ok = CheckTextVarNr(model, textVar) &&
                                 IsPVarOperand(ArgClass(block, 1), n) && IsSysVarNrValid(model, n);
                            if (!ok) return;
                            const std::string text = TextVarDisplayText(c, textVar);
                            model.sysvars[static_cast<std::size_t>(n)].einheit =
                                ClipText(text, kUnitLength);
                        }));
}

void RegisterVariablesByNumber(SysRoutineDispatcher& d, RoutineContext& c) {
    ProjectModel& m = c.model;
    // The reads count in the variable's run read counter.
    const auto byNumber = [&m](bool (*read)(ProjectModel&, int, TReal6&)) {
        return GuardedFunction([&m, read](TSysParamBlock& block, bool&) {
            TReal6 value;
            return read(m, WordArg(block, 1), value) ? value.ToExtended() : 0;
        });
    };
    d.RegisterFunction(fnGetAVarWert, byNumber(GetVarValue));
    d.RegisterFunction(fnGetIOVarWert, byNumber(GetIOVarValue));

    // A constant user variable refuses the write and fails the call.
    d.RegisterProcedure(prSetAVarWert, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            if (IsVarNrValid(m, n))
                                ok = SetVariableValue(m, kClassVar, n, block.values[1]);
                        }));
    d.RegisterProcedure(prSetIOVarWert, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            if (IsIOVarNrValid(m, n))
                                ok = SetVariableValue(m, kClassIOVar, n, block.values[1]);
                        }));

    // IOErrProzent(Variable ref): failed IO accesses in percent of all IO
    // accesses of an IO variable; 0 before its first access. Anything but an
    // IO variable fails.
    d.RegisterFunction(fnIOErrProzent,
                       GuardedFunction([&m](TSysParamBlock& block, bool& ok) -> Extended {
                           const int n = ArgNumber(block, 1);
                           ok = ArgClass(block, 1) == kClassIOVar && IsIOVarNrValid(m, n);
                           if (!ok) return 0;
                           const IOVAR& var = m.iovars[static_cast<std::size_t>(n)];
                           const std::int32_t accesses = var.runCounter1;
                           const std::int32_t failed = var.runCounter2;
                           if (accesses <= 0) return 0;
                           return static_cast<Extended>(failed) * 100 / accesses;
                       }));

    // VarSichern(): the current values become the start values, and the
    // variable files whose parts are marked changed are written. A file
    // that cannot be written is reported in an error box; the call does not
    // fail.
    d.RegisterProcedure(prVarSichern, GuardedProcedure([&c](TSysParamBlock&, bool&) {
                            ProjectModel& model = c.model;
                            TProjektChangeFlags& flags = model.changeFlags;
                            TakeVariableStartValues(model);
                            if (flags[cfVariablen] || flags[cfVarStartwerte])
                                SaveVariablesFile(model, c.fileNames.Name(pfVariablen), 1);
                            if (flags[cfIOVars] || flags[cfIOStartwerte])
                                SaveIoVariablesFile(model, c.fileNames, 1);
                        }));
}

}  // namespace

void RegisterVariableRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterProcessVariables(dispatcher, context);
    RegisterVariablesByNumber(dispatcher, context);
}

}  // namespace valdoran
