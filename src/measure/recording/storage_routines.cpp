#include "measure/recording/storage_routines.h"

#include <cstring>
#include <memory>

#include "engine/routines/routine_args.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/time/ticks.h"
#include "measure/recording/storage_file_fields.h"
#include "measure/recording/store_report.h"
#include "project/names/element_kinds.h"
#include "project/run/process_run.h"
#include "project/recording/storage_process_run.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

enum : int {
    prSpeichStart = 16,
    prSpeichStop = 17,
    prSpeichern = 19,
    prWriteSpBuff = 46,
    prSpeichHistOn = 92,
    prAktuLastDs = 140,
    prSpeichOpen = 148,
    prSpeichClose = 149,
    fnSpDatDsZahl = 44,
};

constexpr std::size_t kAlignAt = 262;   // byte: sample times on whole intervals
constexpr std::size_t kDeskewAt = 226;  // int16: de-skew offset in cycles

int Nr(const TSysParamBlock& block, int k) {
    return RealToWordLimited(ArgValue(block, k));
}

struct Routines {
    ProjectModel& m;
    SpeicherprozessDateien& files;

    bool Valid(int n) const { return IsSpeicherprozessNrValid(m, n); }

    bool IsOpen(int n) {
        return SpeicherprozessRun(files.Rec(n)).FileState() == kSpeichFileOpen &&
               files.File(n).IsOpen();
    }
    bool Open(int n) {
        if (IsOpen(n)) return true;
        TSpeicherprozRec& rec = files.Rec(n);
        const bool overwrite = SpeicherprozessRun(rec).FileState() == kSpeichFileClosedOverwrite &&
                               SpeicherprozessFileFields(rec).Overwrite();
        return files.OpenSpeicherprozessFile(overwrite, n);
    }
    void SetPvar(int n, Extended pvar) {
        const int p = RealToWordLimited(pvar);
        SpeicherprozessRun(files.Rec(n))
            .SetPvarProzess(static_cast<std::uint8_t>(p >= 1 && p <= m.param.prozessZahl ? p : 1));
    }
    // The cycle counter that spreads the first samples: C − (N mod C) − O.
    void StartCycleCounter(int n) {
        TSpeicherprozRec& rec = files.Rec(n);
        SpeicherprozessRun run(rec);
        std::int16_t offset = 0;
        std::memcpy(&offset, reinterpret_cast<const std::uint8_t*>(&rec) + kDeskewAt,
                    sizeof offset);
        const std::int32_t c = std::max(run.CyclesPerSample(), 1);
        run.SetCycleCounter(c - ProjectCycleCounter() % c - offset);
    }
    void StartSampleTime(int n) {
        TSpeicherprozRec& rec = files.Rec(n);
        std::int32_t t = RealToLong(m.sysvars[kSysVarDateTime].wert.ToExtended());
        if (reinterpret_cast<const std::uint8_t*>(&rec)[kAlignAt] != 0) {
            std::int32_t s = RealToLong(rec.intervall.ToExtended() / 1000);
            if (s < 1) s = 1;
            t += s - t % s;
        }
        SpeicherprozessRun(rec).SetNextSampleTime(t);
    }
    // The current row as sampling fills it, with the time of this cycle.
    void FillCurrentRow(int n) {
        TSpeicherprozRec& rec = files.Rec(n);
        SpeicherprozessRun run(rec);
        const TReal6 time =
            run.ByCycles() ? TReal6::From(TickDiff(files.Stat().taktStartTicks, run.StartTicks()))
                           : m.sysvars[kSysVarDateTime].wert;
        files.FillSpeicherprozessRow(n, time);
    }
    void HistoryOn(int n, bool& ok) {
        SpeicherprozessRun run(files.Rec(n));
        if (run.Kind() == kSpeichHistory) return;
        run.SetKind(kSpeichHistory);
        StartCycleCounter(n);
        if (!IsOpen(n) && !files.OpenSpeicherprozessFile(false, n)) ok = false;
    }
};

}  // namespace

void RegisterStorageRoutines(SysRoutineDispatcher& d, ProjectModel& m,
                             SpeicherprozessDateien& files) {
    auto r = std::make_shared<Routines>(Routines{m, files});
    d.RegisterProcedure(prSpeichStart, GuardedProcedure([r, &d](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (!ok) return;
                            r->SetPvar(n, ArgValue(block, 2));
                            r->StartSampleTime(n);
                            SpeicherprozessRun run(r->files.Rec(n));
                            if (run.Kind() == kSpeichStoring && r->IsOpen(n)) return;
                            run.SetKind(kSpeichStoring);
                            r->StartCycleCounter(n);
                            if (!r->Open(n)) {
                                d.ProtocolParamError(false, prSpeichStart, std::to_string(n));
                                ok = false;
                            }
                        }));
    d.RegisterProcedure(prSpeichStop, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (!ok) return;
                            SpeicherprozessRun run(r->files.Rec(n));
                            if (run.Kind() == kSpeichIdle) return;
                            r->files.CloseSpeicherprozessFile(kSpeichFileClosedAppend, n);
                            run.SetKind(kSpeichIdle);
                        }));
    d.RegisterProcedure(prSpeichHistOn, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (ok) r->HistoryOn(n, ok);
                        }));
    d.RegisterProcedure(prSpeichern, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = true;
                            if (!r->Valid(n)) return;
                            SpeicherprozessRun run(r->files.Rec(n));
                            SpeicherprozessFileFields fields(r->files.Rec(n));
                            bool opened = true;
                            if (run.Kind() == kSpeichIdle) r->HistoryOn(n, opened);
                            if (run.Kind() == kSpeichIdle) return;
                            r->FillCurrentRow(n);
                            const int history = RealToByte(ArgValue(block, 2));
                            if (history > 0 && run.Kind() == kSpeichHistory)
                                r->files.StoreHistory(history, n);
                            bool stored = false;
                            ReportStoreResult(r->files, r->m, n,
                                              r->files.StoreSpeicherprozessDatensatz(
                                                  n, r->files.CurrentRow(n), stored));
                            fields.SetHistoryCount(0);
                        }));
    d.RegisterProcedure(
        prAktuLastDs, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
            const int n = Nr(block, 1);
            ok = r->Valid(n) && SpeicherprozessRun(r->files.Rec(n)).Kind() != kSpeichIdle;
            if (!ok) return;
            r->FillCurrentRow(n);
            bool stored = false;
            ReportStoreResult(
                r->files, r->m, n,
                r->files.OverwriteLastSpeicherprozessDatensatz(n, r->files.CurrentRow(n), stored));
            SpeicherprozessFileFields(r->files.Rec(n)).SetHistoryCount(0);
        }));
    d.RegisterProcedure(prSpeichOpen, GuardedProcedure([r, &d](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (!ok) return;
                            r->SetPvar(n, ArgValue(block, 2));
                            if (r->IsOpen(n)) return;
                            if (r->Open(n)) {
                                SpeicherprozessRun(r->files.Rec(n)).SetKind(kSpeichManual);
                            } else {
                                d.ProtocolParamError(false, prSpeichOpen, std::to_string(n));
                                ok = false;
                            }
                        }));
    d.RegisterProcedure(prSpeichClose, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (!ok || !r->IsOpen(n)) return;
                            r->files.CloseSpeicherprozessFile(kSpeichFileClosedOverwrite, n);
                            SpeicherprozessRun(r->files.Rec(n)).SetKind(kSpeichIdle);
                        }));
    d.RegisterProcedure(prWriteSpBuff, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (ok && r->IsOpen(n))
                                r->files.CloseSpeicherprozessFile(kSpeichFileClosedAppend, n);
                        }));
    d.RegisterFunction(fnSpDatDsZahl,
                       GuardedFunction([r](TSysParamBlock& block, bool& ok) -> Extended {
                           const int n = Nr(block, 1);
                           ok = r->Valid(n);
                           return ok ? r->files.GetSpeicherprozessDatensatzCount(n) : 0;
                       }));
}

}  // namespace valdoran
