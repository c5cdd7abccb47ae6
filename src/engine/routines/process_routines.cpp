// Process control routines: start, end, activate and deactivate processes,
// read their state and step, set their step, leave the action block, wait,
// and switch the debug mode; which optional services are on, and recording a
// state data set.
//
// Process and step numbers are the arguments rounded to 0..65535; a process
// number is valid from 1 to the run's process count.

#include <cstdint>
#include <string>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "engine/routines/target_routine_support.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/delay_loop.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "project/model/message_shortcuts.h"
#include "project/run/process_run.h"

namespace valdoran {

namespace {

// Table indices (fixed forever: compiled code stores them).
enum ProzessFunction : int {
    fnIstAktiv = 1,
    fnSchrittnr = 2,
    fnUeberwachaktiv = 40,
    fnGetSysParam = 46,
};

// Procedures are numbered apart from functions: 40 is fnUeberwachaktiv above and
// prSetProzesschritt here, so a number means something only together with RegisterFunction or
// RegisterProcedure.
enum ProzessProcedure : int {
    prWarten = 6,
    prExit = 9,
    prProzessStart = 10,
    prProzessEnde = 11,
    prAktivieren = 12,
    prDeAktivieren = 13,
    prSetProzesschritt = 40,
    prSpeiZustDat = 127,
    prSetDebugMode = 142,
};

constexpr int kMaxDebugMode = 3;

// Guards every use of n as an index into the run states and process definitions below. The count
// is read through the context's reference at each call, so it follows the current run; the
// kMaxProzesse bound holds even if that count were larger.
bool IsRunProzess(const RoutineContext& c, int n) {
    return n >= 1 && n <= c.RunningProzessCount && n <= kMaxProzesse;
}

void RegisterProzessState(SysRoutineDispatcher& d, RoutineContext& c) {
    d.RegisterFunction(fnIstAktiv, GuardedFunction([&c](TSysParamBlock& block, bool& ok) {
                           const int n = WordArg(block, 1);
                           ok = IsRunProzess(c, n);
                           // RunState is reached only when the check passed; otherwise the call
                           // fails and gives 0, so a 0 with ok true means an existing but inactive
                           // process.
                           return ok ? Extended(c.model.RunState(n).active ? 1 : 0) : 0;
                       }));
    d.RegisterFunction(fnSchrittnr, GuardedFunction([&c](TSysParamBlock& block, bool& ok) {
                           const int n = WordArg(block, 1);
                           ok = IsRunProzess(c, n);
                           return ok ? Extended(c.model.RunState(n).schritt) : 0;
                       }));
    // Nothing sets the monitoring of the slave control.
    d.RegisterFunction(fnUeberwachaktiv,
                       GuardedFunction([](TSysParamBlock&, bool&) { return Extended(0); }));
}

void RegisterProzessSteering(SysRoutineDispatcher& d, RoutineContext& c) {
    ProjectModel& m = c.model;
    d.RegisterProcedure(
        prProzessStart, GuardedProcedure([&c, &m](TSysParamBlock& block, bool& ok) {
            const int n = WordArg(block, 1);
            // The calling process is looked up at each call, not at registration, because one
            // implementation serves all processes.
            const int self = m.prozesse.CurrentNr();
            // Tested before the process 1 rule, so process 3 starting itself gets the self-start
            // line, not the other one. Past both tests the caller is process 1 and n differs from
            // 1.
            if (n == self) {
                SetStatusLine("Prozess " + LongToStr(n) + " kann sich nicht selbst starten");
                ok = false;
            } else if (self != 1) {
                SetStatusLine("Start eines Prozesses nur in Prozess 1 aber nicht in "_cp +
                              LongToStr(self) + " nicht zulässig"_cp);
                ok = false;
            } else if (IsRunProzess(c, n)) {
                TProzessRunRec& run = m.RunState(n);
                // Only the two flags are set here; the step is left alone. An n outside the run
                // reaches neither flag and leaves ok as it came in.
                run.restartRequest = 1;
                run.active = 1;
            }
        }));
    // The process carries on from its last step and ends after it.
    d.RegisterProcedure(prProzessEnde, GuardedProcedure([&c, &m](TSysParamBlock& block, bool&) {
                            // With 7 used steps the step becomes 7. The active flag is not
                            // touched, and unlike the start and step routines this one also
                            // accepts the calling process itself.
                            const int n = WordArg(block, 1);
                            if (IsRunProzess(c, n))
                                m.RunState(n).schritt =
                                    static_cast<std::uint16_t>(m.prozesse[n].UsedSteps());
                        }));
    // Builds both implementations from one body. The value is captured by copy because the
    // parameter is gone once this call returns, while c and m refer to objects that live on.
    const auto setActive = [&c, &m](std::uint8_t active) {
        return GuardedProcedure([&c, &m, active](TSysParamBlock& block, bool&) {
            const int n = WordArg(block, 1);
            if (IsRunProzess(c, n)) m.RunState(n).active = active;
        });
    };
    d.RegisterProcedure(prAktivieren, setActive(1));
    d.RegisterProcedure(prDeAktivieren, setActive(0));
    d.RegisterProcedure(prSetProzesschritt,
                        GuardedProcedure([&c, &m](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            const int s = WordArg(block, 2);
                            // The order matters: IsRunProzess must pass before prozesse[n] is
                            // indexed. For a process with 5 used steps, 1 to 5 are accepted, while
                            // 0 and 6 fail the call and leave the step unchanged.
                            ok = n != m.prozesse.CurrentNr() && IsRunProzess(c, n) && s >= 1 &&
                                 s <= m.prozesse[n].UsedSteps();
                            if (ok) m.RunState(n).schritt = static_cast<std::uint16_t>(s);
                        }));
    d.RegisterProcedure(prExit, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            // Only the low byte of the argument is kept: 2 stores 2, 257 stores 1.
                            CurrentRunState(m).exitRequest =
                                static_cast<std::uint8_t>(WordArg(block, 1) & 0xFF);
                        }));
}

void RegisterRunSettings(SysRoutineDispatcher& d, RoutineContext& c) {
    // The whole program waits meanwhile.
    d.RegisterProcedure(prWarten, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            // The argument counts microseconds, so 1500 waits 1.5 ms; zero or a
                            // negative value returns at once without failing the call.
                            const std::int32_t us = RealToLong(ArgValue(block, 1));
                            if (us > 0) DelayMicroseconds(us);
                        }));
    d.RegisterProcedure(prSetDebugMode, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            const int mode = WordArg(block, 1);
                            // Checked before the narrowing to a byte, which would otherwise turn
                            // 256 into the valid mode 0.
                            ok = mode <= kMaxDebugMode;
                            if (ok && c.setDebugMode)
                                c.setDebugMode(static_cast<std::uint8_t>(mode));
                        }));
    d.RegisterFunction(fnGetSysParam, GuardedFunction([&c](TSysParamBlock& block, bool&) {
                           const int art = RealToByte(ArgValue(block, 1));
                           // An unknown service number gives 0 just like a service that is off,
                           // and ok stays as it was. Both returns spell out Extended because the
                           // lambda's return type is deduced and must agree.
                           if (art < 1 || art > 4 || !c.sysParam) return Extended(0);
                           return Extended(c.sysParam(art));
                       }));
    d.RegisterProcedure(prSpeiZustDat, GuardedProcedure([&c](TSysParamBlock&, bool&) {
                            if (c.recordState) c.recordState();
                        }));
}

}  // namespace

void RegisterProzessRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterProzessState(dispatcher, context);
    RegisterProzessSteering(dispatcher, context);
    RegisterRunSettings(dispatcher, context);
}

}  // namespace valdoran
