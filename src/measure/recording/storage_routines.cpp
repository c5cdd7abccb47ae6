/*
 * Registers the procedures and functions through which statements set up, start, stop and read
 * storage processes. A handler turns its arguments into numbers, checks them, then changes the
 * process record through small views onto it and leaves file work to SpeicherprozessDateien. The
 * handlers share one Routines object, which holds references to the model and the files and the
 * steps several of them need, such as opening a file or filling the current row. The run kind in
 * the record says whether a process is idle, storing, in history mode or manually opened; the file
 * state beside it decides whether the next opening appends or may start the file anew.
 */
#include "measure/recording/storage_routines.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/routines/routine_file_names.h"
#include "engine/routines/routine_args.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/time/ticks.h"
#include "foundation/text/captions.h"
#include "measure/recording/file_plot.h"
#include "measure/recording/storage_file_fields.h"
#include "project/model/message_shortcuts.h"
#include "measure/recording/store_report.h"
#include "project/model/change_flags.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_reads.h"
#include "project/run/process_run.h"
#include "project/recording/storage_process_run.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

// Numbers under which the dispatcher finds the routines. Those beginning with pr are registered as
// procedures, those with fn as functions that return a value.
enum : int {
    prSetSpeichVar = 14,
    prSetSpeichVarZahl = 15,
    prSpeichAbstand = 18,
    prSpeichDateiname = 45,
    prSetSpeichArt = 47,
    prSpeichDateiAnmerk = 53,
    prGetSpeichDateiname = 141,
    prSpDatenLaden = 177,
    prZeigSpDat2D = 198,
    fnSpeicherart = 21,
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

// Both constants are byte offsets into TSpeicherprozRec, read straight from the record's memory,
// so they must follow any change to its layout.
constexpr std::size_t kAlignAt = 262;   // byte: sample times on whole intervals
constexpr std::size_t kDeskewAt = 226;  // int16: de-skew offset in cycles

// The number is only converted here, not checked against the table; handlers pass it to Valid
// before they touch a record or file.
int Nr(const TSysParamBlock& block, int k) {
    return RealToWordLimited(ArgValue(block, k));
}

// Holds references only, so the model and the storage files must outlive the registered handlers.
struct Routines {
    ProjectModel& m;
    SpeicherprozessDateien& files;

    // Has to come before files.Rec(n) and files.File(n): the first indexes the table with n
    // itself, the second with n - 1, and neither tests whether the process exists.
    bool Valid(int n) const { return IsSpeicherprozessNrValid(m, n); }
    bool TextVarValid(const TSysParamBlock& block, int k) const {
        return IsTextVarNrValid(m, RealToWordLimited(ArgValue(block, k)));
    }
    int TextVar(const TSysParamBlock& block, int k) const {
        return RealToWordLimited(ArgValue(block, k));
    }
    // With Dauerhaft > 0 the change is saved with the project.
    void MarkIfLasting(const TSysParamBlock& block, int k) {
        // The change itself takes effect in the running project either way; the argument only
        // decides whether the storage process flag is raised. A value of 0 or less leaves a flag
        // raised earlier as it is.
        if (RealToLong(ArgValue(block, k)) > 0) m.changeFlags[cfSpeicherproz] = kChangedByEditor;
    }

    // The state in the record and the file object must agree. A record marked open whose file
    // object is not open counts as closed, so Open will try to open it again.
    bool IsOpen(int n) {
        return SpeicherprozessRun(files.Rec(n)).FileState() == kSpeichFileOpen &&
               files.File(n).IsOpen();
    }
    // A name that leaves the project folder is refused with its line in
    // the run protocol.
    bool NameConfined(int n) {
        if (IsSpeicherprozessNameConfined(files.Rec(n))) return true;
        ReportStoreResult(files, m, n, srNameRefused);
        return false;
    }
    // Succeeds at once for an open file, so callers may use it without asking first.
    bool Open(int n) {
        if (IsOpen(n)) return true;
        if (!NameConfined(n)) return false;
        TSpeicherprozRec& rec = files.Rec(n);
        // The file is started anew only when it was closed with the overwrite state and the
        // record's overwrite option is set; otherwise rows are appended. So with the option set,
        // prSpeichClose followed by prSpeichOpen starts a new file, while prSpeichStop followed by
        // prSpeichStart continues the old one.
        const bool overwrite = SpeicherprozessRun(rec).FileState() == kSpeichFileClosedOverwrite &&
                               SpeicherprozessFileFields(rec).Overwrite();
        return files.OpenSpeicherprozessFile(overwrite, n);
    }
    void SetPvar(int n, Extended pvar) {
        // A process number outside 1..prozessZahl falls back to process 1 instead of failing: with
        // 4 processes, both 0 and 5 give 1.
        const int p = RealToWordLimited(pvar);
        SpeicherprozessRun(files.Rec(n))
            .SetPvarProzess(static_cast<std::uint8_t>(p >= 1 && p <= m.param.prozessZahl ? p : 1));
    }
    // The cycle counter that spreads the first samples: C − (N mod C) − O.
    void StartCycleCounter(int n) {
        TSpeicherprozRec& rec = files.Rec(n);
        SpeicherprozessRun run(rec);
        std::int16_t offset = 0;
        // Copied bytewise because the offset is reached by its position in the record, not through
        // a typed member; this needs no alignment of that address.
        std::memcpy(&offset, reinterpret_cast<const std::uint8_t*>(&rec) + kDeskewAt,
                    sizeof offset);
        // At least 1, since the next line divides by it.
        const std::int32_t c = std::max(run.CyclesPerSample(), 1);
        // With C = 10, N = 23 and O = 0 the counter becomes 10 - 3 = 7; with O = 2 it becomes 5.
        // When N is a multiple of C, a full C remains before the offset is taken off.
        run.SetCycleCounter(c - ProjectCycleCounter() % c - offset);
    }
    void StartSampleTime(int n) {
        TSpeicherprozRec& rec = files.Rec(n);
        std::int32_t t = RealToLong(m.sysvars[kSysVarDateTime].wert.ToExtended());
        // Without alignment the first sample is due at the current time. With it, the time moves
        // to the next multiple of the interval: t = 1007 and 5000 ms give s = 5 and 1007 + 5 - 2 =
        // 1010. A time already on a multiple, such as 1010, moves a whole interval on to 1015.
        if (reinterpret_cast<const std::uint8_t*>(&rec)[kAlignAt] != 0) {
            std::int32_t s = RealToLong(rec.intervall.ToExtended() / 1000);
            // Intervals below one second would give 0 here and a division by zero in the
            // remainder.
            if (s < 1) s = 1;
            t += s - t % s;
        }
        SpeicherprozessRun(rec).SetNextSampleTime(t);
    }
    // The current row as sampling fills it, with the time of this cycle.
    void FillCurrentRow(int n) {
        TSpeicherprozRec& rec = files.Rec(n);
        SpeicherprozessRun run(rec);
        // A process that samples by cycles gets the ticks elapsed from its own start to the start
        // of this cycle; the other kind gets the date and time system variable. The filled row is
        // then found in files.CurrentRow(n).
        const TReal6 time =
            run.ByCycles() ? TReal6::From(TickDiff(files.Stat().TaktStartTicks, run.StartTicks()))
                           : m.sysvars[kSysVarDateTime].wert;
        files.FillSpeicherprozessRow(n, time);
    }
    // Puts a process into history mode and opens its file if needed. It only ever sets ok to
    // false, so the caller must give it a starting value; a process already in history mode is
    // left untouched, its cycle counter included.
    void HistoryOn(int n, bool& ok) {
        SpeicherprozessRun run(files.Rec(n));
        if (run.Kind() == kSpeichHistory) return;
        run.SetKind(kSpeichHistory);
        StartCycleCounter(n);
        // The kind is already set at this point, so a refused name or failed opening leaves the
        // process in history mode with ok false.
        if (!IsOpen(n) && (!NameConfined(n) || !files.OpenSpeicherprozessFile(false, n)))
            ok = false;
    }
};


// The routines that change a storage process's definition and file name,
// write the remark of its file and read rows back into the variables.
void RegisterStorageSettingRoutines(SysRoutineDispatcher& d, const std::shared_ptr<Routines>& r) {
    d.RegisterProcedure(
        prSetSpeichVar, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
            const int n = Nr(block, 1);
            const int k = RealToWordLimited(ArgValue(block, 2));
            // Columns are counted from 1, so k = 1 is spalten[0]. An open file blocks the change,
            // because its rows are being written with the present columns.
            ok = r->Valid(n) && k >= 1 && k <= kSpeicherprozSpalten && !r->IsOpen(n);
            if (!ok) return;
            TSpeicherprozRec& rec = r->files.Rec(n);
            TOperandRef entry = rec.spalten[k - 1];
            // The third argument names a variable: its class and number are taken, not its value.
            const auto cls = static_cast<std::uint16_t>(ArgClass(block, 3));
            const auto number = static_cast<std::uint16_t>(ArgNumber(block, 3));
            // Naming the source already entered keeps the entry with its prozess and asks for no
            // new file. A different source resets prozess to 0 and requests a new file.
            if (entry.operandClass != cls || entry.number != number) {
                entry.operandClass = cls;
                entry.number = number;
                entry.prozess = 0;
                rec.spalten[k - 1] = entry;
                SpeicherprozessFileFields(rec).SetNewFileRequest(true);
            }
            r->MarkIfLasting(block, 4);
        }));
    d.RegisterProcedure(prSetSpeichVarZahl,
                        GuardedProcedure([r, &d](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            // Limited to the 16-bit range of the record's field; a value such as
                            // 70000 becomes 32767 and is then refused by the range check below.
                            const int count = std::clamp<std::int32_t>(RealToLong(ArgValue(block, 2)), -32768, 32767);
                            ok = false;
                            // A count of 0 is accepted here, although storing a row does nothing
                            // for a process without columns.
                            if (!r->Valid(n) || count < 0 || count > kSpeicherprozSpalten) return;
                            if (r->IsOpen(n)) {
                                d.ProtocolParamError(false, prSetSpeichVarZahl,
                                                     "Speicherprozess aktiv!! Spnr=" +
                                                         std::to_string(n));
                                return;
                            }
                            ok = true;
                            TSpeicherprozRec& rec = r->files.Rec(n);
                            // An unchanged count is a success that neither raises the change flag
                            // nor requests a new file.
                            if (count == rec.spaltenzahl) return;
                            r->MarkIfLasting(block, 3);
                            rec.spaltenzahl = static_cast<std::int16_t>(count);
                            SpeicherprozessFileFields(rec).SetNewFileRequest(true);
                        }));
    d.RegisterProcedure(prSetSpeichArt, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            const int art = RealToLong(ArgValue(block, 2));
                            const Extended interval = ArgValue(block, 3);
                            ok = interval > 0 && art >= 0 && art <= 1 && r->Valid(n);
                            if (!ok) return;
                            TSpeicherprozRec& rec = r->files.Rec(n);
                            rec.intervall = TReal6::From(interval);
                            SpeicherprozessFileFields fields(rec);
                            fields.SetUseInterval(RealToByte(ArgValue(block, 4)) != 0);
                            SpeicherprozessRun run(rec);
                            // Art 1 means sampling by cycles, 0 by date and time. The interval and
                            // its use flag are already set by now, so they apply even when the
                            // kind stays the same; only a change of kind goes on to the open-file
                            // check and the new file request.
                            if (art == (run.ByCycles() ? 1 : 0)) return;
                            if (r->IsOpen(n)) {
                                ok = false;
                                return;
                            }
                            r->MarkIfLasting(block, 5);
                            run.SetTimeKind(static_cast<std::uint8_t>(art));
                            fields.SetNewFileRequest(true);
                        }));
    d.RegisterProcedure(prSpeichAbstand, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (!ok) return;
                            TSpeicherprozRec& rec = r->files.Rec(n);
                            rec.intervall = TReal6::From(ArgValue(block, 2));
                            r->MarkIfLasting(block, 3);
                            // The cycles per sample are derived from the interval and the basic
                            // cycle time, so this must follow the assignment of the new interval.
                            SpeicherprozessRun(rec).SetCyclesPerSample(CalcSpeicherprozessTakt(
                                rec, r->m.param.basistaktMs.ToExtended()));
                        }));
    // The name, like every file name from a statement, stays inside the
    // project folder: a refused name changes nothing.
    d.RegisterProcedure(prSpeichDateiname, GuardedProcedure([&d, r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->TextVarValid(block, 2) && r->Valid(n);
                            if (!ok) return;
                            const std::string name = GetTextVarText(r->m, r->TextVar(block, 2));
                            // An empty name passes and clears the entry; storing then does
                            // nothing, as there is no file to write to.
                            if (!name.empty() && !IsConfinedFileName(name)) {
                                ok = false;
                                d.ProtocolRoutineError(false, prSpeichDateiname,
                                                       RefusedFileNameText(name));
                                return;
                            }
                            r->MarkIfLasting(block, 3);
                            // Closed while the record still carries the old name, since the path
                            // of the file is built from it. The append state makes a following
                            // opening continue an existing file of the new name rather than start
                            // it anew.
                            if (r->IsOpen(n))
                                r->files.CloseSpeicherprozessFile(kSpeichFileClosedAppend, n);
                            TSpeicherprozRec& rec = r->files.Rec(n);
                            rec.name = name;
                            // A process that is not idle goes on under the new name at once. The
                            // name stays changed even when this opening fails.
                            if (SpeicherprozessRun(rec).Kind() != kSpeichIdle && !r->Open(n))
                                ok = false;
                        }));
    // Returns the name as the record holds it, without the ".SDT" that the file name adds.
    d.RegisterProcedure(prGetSpeichDateiname,
                        GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->TextVarValid(block, 2) && r->Valid(n);
                            if (ok)
                                r->m.textvars[r->TextVar(block, 2)].text =
                                    r->files.Rec(n).name.str();
                        }));
    d.RegisterProcedure(
        prSpeichDateiAnmerk, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
            const int n = Nr(block, 1);
            ok = r->TextVarValid(block, 2) && r->Valid(n);
            if (!ok) return;
            // Checked before the path is built, because FilePath gives an empty path for a name
            // that leaves the folder.
            ok = r->NameConfined(n);
            if (!ok) return;
            const std::string name = r->files.FilePath(r->files.Rec(n));
            TMessdateiHeaderRec header{};
            std::int32_t rows = 0;
            // The whole header is read first and written back with only the remark replaced, so
            // its other fields keep their values. A file whose header cannot be read makes the
            // routine fail before anything is written.
            ok = ReadMessdateiHeader(name, header, rows);
            if (!ok) return;
            // Longer remarks are cut after 230 characters.
            header.bemerkung = GetTextVarText(r->m, r->TextVar(block, 2)).substr(0, 230);
            ok = WriteMessdateiHeader(name, header);
        }));
    d.RegisterProcedure(prSpDatenLaden, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (!ok) return;
                            TMessdateiDatensatzRec row{};
                            ok = r->files.ReadSpeicherprozessDatensatz(
                                RealToLong(ArgValue(block, 2)), n, row);
                            // Applied only after a successful read, so a failed one leaves the
                            // variables unchanged rather than filling them from the empty row.
                            if (ok) r->files.ApplySpeicherprozessRow(n, row);
                        }));
    d.RegisterProcedure(prZeigSpDat2D, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            ok = true;
                            // An invalid text variable is no error here: the plot is set with an
                            // empty file name and ok stays true.
                            const std::string file = r->TextVarValid(block, 1)
                                                         ? GetTextVarText(r->m, r->TextVar(block, 1))
                                                         : std::string();
                            int halfWidth = 0, halfHeight = 0;
                            // The plot area comes from a hook that may not be installed; both half
                            // sizes are then passed on as 0.
                            if (MessdateiPlotArea) MessdateiPlotArea(halfWidth, halfHeight);
                            SetMessdateiPlot(file, RealToByte(ArgValue(block, 2)),
                                             RealToByte(ArgValue(block, 3)), halfWidth, halfHeight);
                            // The message shows the plot state read back after the call, not the
                            // arguments given.
                            ShowMeldung(file + ": " + YesNoStr(MessdateiPlot().on ? 1 : 0));
                        }));
    d.RegisterFunction(fnSpeicherart,
                       GuardedFunction([r](TSysParamBlock& block, bool& ok) -> Extended {
                           const int n = Nr(block, 1);
                           ok = r->Valid(n);
                           // The condition groups as (ok && ByCycles), so an invalid number yields
                           // 0 with ok false and its record is never read.
                           return ok && SpeicherprozessRun(r->files.Rec(n)).ByCycles() ? 1 : 0;
                       }));
}

}  // namespace

void RegisterStorageRoutines(SysRoutineDispatcher& d, ProjectModel& m,
                             SpeicherprozessDateien& files) {
    // Every handler keeps a share in this object, so it lives on after this function returns, for
    // as long as any of them does.
    auto r = std::make_shared<Routines>(Routines{m, files});
    RegisterStorageSettingRoutines(d, r);
    d.RegisterProcedure(prSpeichStart, GuardedProcedure([r, &d](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (!ok) return;
                            r->SetPvar(n, ArgValue(block, 2));
                            // Done before the check for a running process, so starting again also
                            // sets the next sample time anew, while the cycle counter below is
                            // left running.
                            r->StartSampleTime(n);
                            SpeicherprozessRun run(r->files.Rec(n));
                            if (run.Kind() == kSpeichStoring && r->IsOpen(n)) return;
                            run.SetKind(kSpeichStoring);
                            r->StartCycleCounter(n);
                            // The kind is already kSpeichStoring here and stays so when the
                            // opening fails; the failure is protocolled and returned in ok.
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
                            // The append state lets a later start continue the file instead of
                            // overwriting it. An idle process never gets here, so its file state
                            // is preserved.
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
                            // Unlike the other routines for a single process, an invalid number is
                            // passed over silently as success.
                            ok = true;
                            if (!r->Valid(n)) return;
                            SpeicherprozessRun run(r->files.Rec(n));
                            SpeicherprozessFileFields fields(r->files.Rec(n));
                            // Kept apart from ok: a failed opening does not fail the routine, and
                            // the outcome shows in the store result reported below.
                            bool opened = true;
                            if (run.Kind() == kSpeichIdle) r->HistoryOn(n, opened);
                            // The kind is read again from the record, as HistoryOn has normally
                            // changed it; a process still idle stores nothing.
                            if (run.Kind() == kSpeichIdle) return;
                            r->FillCurrentRow(n);
                            // In history mode the history rows go first; the
                            // newest of them is the current row, which then
                            // follows as the current data, so it ends the
                            // file twice.
                            const int history = RealToByte(ArgValue(block, 2));
                            // With rows A and B in the history, current row C and a history
                            // argument of 2, FillCurrentRow has already added C, so B and C are
                            // written here and C once more below. A larger argument writes no more
                            // rows than the history holds.
                            if (history > 0 && run.Kind() == kSpeichHistory &&
                                fields.HistoryCount() > 0)
                                r->files.WriteSpeicherprozessHistory(n, history);
                            bool stored = false;
                            ReportStoreResult(r->files, r->m, n,
                                              r->files.StoreSpeicherprozessDatensatz(
                                                  n, r->files.CurrentRow(n), stored));
                            // Emptied so that the next call cannot write the same history rows
                            // again.
                            fields.SetHistoryCount(0);
                        }));
    d.RegisterProcedure(
        prAktuLastDs, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
            const int n = Nr(block, 1);
            // An idle process is refused here, whereas prSpeichern switches it to history mode.
            ok = r->Valid(n) && SpeicherprozessRun(r->files.Rec(n)).Kind() != kSpeichIdle;
            if (!ok) return;
            r->FillCurrentRow(n);
            bool stored = false;
            // The first argument false writes over the last row of the file instead of adding one;
            // the result is reported and does not change ok.
            ReportStoreResult(
                r->files, r->m, n,
                r->files.WriteSpeicherprozessDatensatz(false, n, r->files.CurrentRow(n), stored));
            SpeicherprozessFileFields(r->files.Rec(n)).SetHistoryCount(0);
        }));
    d.RegisterProcedure(prSpeichOpen, GuardedProcedure([r, &d](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            if (!ok) return;
                            // Takes effect even when the file is already open, in which case the
                            // kind is left as it is.
                            r->SetPvar(n, ArgValue(block, 2));
                            if (r->IsOpen(n)) return;
                            if (r->Open(n)) {
                                // Set only after a successful opening, so a failure leaves the
                                // previous kind in place. Neither the sample time nor the cycle
                                // counter is started here.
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
                            // The overwrite state distinguishes this from prSpeichStop: if the
                            // overwrite option is set, the next opening starts the file anew.
                            r->files.CloseSpeicherprozessFile(kSpeichFileClosedOverwrite, n);
                            SpeicherprozessRun(r->files.Rec(n)).SetKind(kSpeichIdle);
                        }));
    d.RegisterProcedure(prWriteSpBuff, GuardedProcedure([r](TSysParamBlock& block, bool& ok) {
                            const int n = Nr(block, 1);
                            ok = r->Valid(n);
                            // Only the file is closed; the kind stays, so the process is not
                            // stopped, and the append state keeps the rows already written when
                            // the file is opened again.
                            if (ok && r->IsOpen(n))
                                r->files.CloseSpeicherprozessFile(kSpeichFileClosedAppend, n);
                        }));
    d.RegisterFunction(fnSpDatDsZahl,
                       GuardedFunction([r](TSysParamBlock& block, bool& ok) -> Extended {
                           const int n = Nr(block, 1);
                           ok = r->Valid(n);
                           // Stays 0 for an invalid number, which ok tells apart from an empty
                           // file. A file that cannot be opened also counts as 0, but with ok
                           // true.
                           std::int32_t count = 0;
                           if (ok) r->files.CountSpeicherprozessDatensaetze(n, count);
                           return count;
                       }));
}

}  // namespace valdoran
