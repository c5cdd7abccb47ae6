/*
 * Brings live values, monitor values and measurement files from the slave into the master's model
 * and files. A transfer puts its inputs and results into a shared record, runs on the line's
 * worker and applies the results in a continuation, which then calls the caller's callback if
 * there is one. Monitoring over the line repeats such a read on a timer and lets a tick pass while
 * the line is busy. Read-outs and updates show a transfer view, which must be left again on each
 * way out, including an exchange that could not be started.
 */
#include "ui/mainwindow/commands/slave_data_commands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_exchange.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "comm/log/com_log.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/files/path_map.h"
#include "foundation/text/strings.h"
#include "ui/framework/generic/file_choice.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/date_text.h"
#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"
#include "measure/files/measurement_file.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/storage_files.h"
#include "project/link/com_vars.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/slave_link_ui.h"
#include "ui/mainwindow/commands/slave_readout.h"
#include "ui/mainwindow/commands/slave_transfer_commands.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdUpdateOne = 286, kCmdUpdateAll = 715, kCmdFileInfo = 714, kCmdDeleteSlaveFile = 719,
                       kCmdStoreMonitor = 782, kCmdMonitor = 281, kCmdStateView = 836,
                       kCmdReadOut = 702, kCmdCopyFile = 718;
constexpr std::uint16_t kViewReadOut = 99, kViewMonitor = 42;
constexpr TMenuNumber kMenuTransfer = 195, kMenuMonitor = 128, kMenuState = 209;

// Kept between commands and timer ticks. lastStateRecord is advanced only by RecordComvarState and
// decides when the next state record is due.
struct TDataState {
    TLinZeit lastStateRecord = 0;
    std::uint8_t monitorKind = 0;  // 1 state view, 2 live monitor
    std::uint32_t monitorStart = 0;
};
TDataState& Data() {
    static TDataState d;
    return d;
}

bool StateRecordDue(const ProjectModel& m) {
    if (!m.param.zustandAufzeichnen) return false;
    const TLinZeit now = GetNowLinZeit();
    // The interval is at least 1, so a setting of 0 cannot write two records at the same clock
    // value. With a last record at 1000 and a setting of 60, a record is due from 1060 on, not at
    // 1059.
    return now - Data().lastStateRecord >= std::max<int>(m.param.zustandAbstandS, 1);
}

int StorageCount(const ProjectModel& m) { return int(m.speicherprozesse.Count()); }

// The dialog's range is 1 to the number of storage processes, matching the index used on the
// model's list. `n` is written only after confirmation, so a cancelled question leaves the
// caller's value alone.
bool AskStorageProcess(TACW& window, const std::string& caption, const ProjectModel& m, int& n) {
    std::int32_t value = 1;
    if (!AskLongint(window.Ref(), caption, "Speicherprozess:", 1, StorageCount(m), value)) return false;
    n = int(value);
    return true;
}

// Gives the path of the master's file for storage process `n` and fills in its columns and header.
// An empty result means that there is no file service or no path, and callers must stop there. `n`
// is used as an index without a check, so it has to lie between 1 and the number of processes.
std::string MasterFileOf(ValdoranProgram& p, int n, int& columns, TMessdateiHeaderRec& header) {
    SpeicherprozessDateien* files = InstalledMeasurementFiles();
    if (!files) return {};
    TSpeicherprozRec& rec = p.Model().speicherprozesse[std::size_t(n)];
    columns = rec.spaltenzahl;
    const std::string path = files->FilePath(rec);
    std::int32_t rows = 0;
    // A readable file supplies its own header, which describes the records already in it.
    // Otherwise, as with a file that does not exist yet, the header is built from the process's
    // settings.
    if (!path.empty() && !ReadMessdateiHeader(path, header, rows)) files->FillSpeicherprozessHeader(rec, header);
    return path;
}

// Walks through the storage processes by continuation instead of a loop, because the next transfer
// may start only when the previous one has ended. With 3 processes it runs for 1, 2 and 3, and the
// call with 4 leaves the view. An abort request is noticed here too, so no further process is
// begun.
void UpdateAllFrom(ValdoranProgram* p, TACW* w, int n) {
    if (n > StorageCount(p->Model()) || LineAbortRequest()) {
        LeaveView(*w);
        return;
    }
    UpdateSlaveMessdatei(*p, *w, n, [p, w, n] { UpdateAllFrom(p, w, n + 1); });
}

void ShowFileInfo(ValdoranProgram& program, TACW& window) {
    if (!CheckSlaveProjekt()) return;
    ProjectModel& m = program.Model();
    const int count = StorageCount(m);
    // One element more than there are processes, so that the process number is the index: with 3
    // processes the slots 1 to 3 are filled and slot 0 stays 0. Without a file service all the
    // counts stay 0.
    auto masters = std::make_shared<std::vector<std::int32_t>>(std::size_t(count + 1), 0);
    SpeicherprozessDateien* files = InstalledMeasurementFiles();
    for (int n = 1; n <= count && files; ++n) (*masters)[std::size_t(n)] = files->GetSpeicherprozessDatensatzCount(n);
    SlaveLinkControl(window).MeasurementFileInfo(count, *masters);
}

void DeleteSlaveMessdatei(ValdoranProgram& program, TACW& window) {
    // Asks only for a loaded slave program, not for the project check the update and read-out
    // commands begin with.
    if (SlaveLoaded() != 1) {
        ShowMessageText("Das Slaveprogramm ist nicht geladen");
        return;
    }
    int n = 0;
    if (!AskStorageProcess(window, Cp1252("Slave-Messdatei löschen"), program.Model(), n)) return;
    SlaveLinkControl(window).DeleteMeasurementFile(n);
}

// 718: a measurement file (of the slave's folder, say) copied into the
// project folder, then, when the user wants, deleted where it came from.
void CopySlaveMessdatei(ValdoranProgram& p, TACW& window) {
    int columns = 0;
    TMessdateiHeaderRec header{};
    // The first storage process's file serves just as the dialog's proposal. The count is tested
    // because MasterFileOf indexes the list; the columns and header it fills in are not used here.
    std::string file = StorageCount(p.Model()) > 0 ? MasterFileOf(p, 1, columns, header) : std::string();
    if (!AskOpenFileName(window.Ref(), "Datei", Cp1252("Quell-Datei wählen"), ".SDT", file)) return;
    const std::string name = GetFileName(file);
    const std::string target = GetFileDir(p.Session().base) + name;
    if (!AskYesNoOwner(window.Ref(), InsertTextArg("Slavemessdatei # kopieren?", name))) return;
    // Both paths are compared after mapping and in upper case, since Windows file names ignore
    // case: `C:\P\a.sdt` and `c:\p\A.SDT` are one file. This stops a file from being copied onto
    // itself and then deleted as the source.
    if (UpperCaseStr(MapPath(file)) == UpperCaseStr(MapPath(target))) {
        ShowMessageText(InsertTextArg("Datei # nicht kopiert!!", name));
        return;
    }
    // The order of the two conditions matters: the question about overwriting appears only when
    // the target exists.
    if (FileExists(target) && !AskYesNoOwner(window.Ref(), name + Cp1252(" Datei existiert. Überschreiben?"))) return;
    if (!CopyMessdatei(file, target)) {
        ShowMessageText(InsertTextArg("Datei # nicht kopiert!!", name));
        return;
    }
    ShowMessageText("Datei kopiert");
    // Reached only after a successful copy. The source is erased after two separate confirmations;
    // declining either keeps it.
    if (!AskYesNoOwner(window.Ref(), InsertTextArg(Cp1252("Slavemessdatei # auf dem Masterrechner löschen?"), name)))
        return;
    if (AskYesNoDestructive(Cp1252("Slavemessdatei wirklich löschen?"))) EraseFile(file);
}

void MonitorPoll(ValdoranProgram& p) {
    if (SlaveExchangeRunning()) return;  // the busy flag: the next tick tries again
    // Success and failure are both counted and both repaint, so a disturbed line shows in the
    // counters. A failed read leaves the model's last values in place.
    GetSlaveData(p, [](bool ok) {
        TSlaveDataCounters& c = SlaveDataCounters();
        if (ok)
            ++c.dataNumber;
        else
            ++c.dataErrors;
        if (TAW* main = MainWindow()) RepaintWindow(*main, false);
        RepaintShownChildWindows();
    });
}

}  // namespace

void InitSlaveSpeicherprozess(const ProjectModel& m, const std::string& base, TSpeicherprozRec& rec) {
    // Starts from an empty record so that nothing left in the caller's record gets into the file's
    // description.
    rec = TSpeicherprozRec{};
    rec.intervall = TReal6::From(1000);
    rec.maxDatensaetze = 10000;
    rec.flushZahl = 1;
    rec.aktiv = 1;
    // A bare project name `Anlage` gives `Anlage_slave`; the result is cut to 71 characters.
    rec.name = (GetFileNameBare(base) + "_slave").substr(0, 71);
    // Limits the setting to the size of the monitor list: a negative number gives 0 columns, and
    // one above kMaxMonitorVars gives kMaxMonitorVars.
    const int columns = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
    rec.spaltenzahl = std::int16_t(columns);
    // Copies the whole list within the bounds of both arrays, including slots beyond `columns`;
    // spaltenzahl tells how many of them count.
    for (int k = 0; k < kMaxMonitorVars && k < kSpeicherprozSpalten; ++k) rec.spalten[k] = m.param.monitorVars[k];
}

void ReadAndApplyComvars(ValdoranProgram& program, std::function<void(bool ok)> done) {
    ValdoranProgram* p = &program;
    const int masterCount = p->Model().param.comVarZahl;
    struct TComvars {
        TSlaveComVarValues values{};
        int received = 0;
        TComError code = ceOk;
    };
    // Worker and continuation share this record; it has to outlive this function, which returns
    // while the exchange is still running.
    auto c = std::make_shared<TComvars>();
    const bool started = RunSlaveExchange({"Comvardaten", false},
                                          [c, masterCount] { ReadSlaveComvarDaten(masterCount, c->values, c->received, c->code); },
                                          [p, c, done] {
                                              if (c->code != ceOk) {
                                                  if (done) done(false);
                                                  return;
                                              }
                                              ProjectModel& m = p->Model();
                                              const TComVarList& list = m.comExchange.comVars;
                                              // The smaller number wins: with 12 values received
                                              // and 10 variables in the list, 10 are applied; with
                                              // 8 received, the last two variables keep their
                                              // values.
                                              const std::size_t n = std::min<std::size_t>(std::size_t(c->received), list.count);
                                              // The received values begin at index 1, while the
                                              // span and the exchange buffer begin at 0. Hence the
                                              // `+ 1`: values[1] belongs to the first variable and
                                              // goes to buffer[0].
                                              SetComVarValues(m, n, list, std::span<const TReal6>(c->values.data() + 1, n));
                                              for (std::size_t k = 0; k < n; ++k) m.comExchange.buffer[k] = c->values[k + 1];
                                              if (done) done(true);
                                          });
    // An exchange that could not start does not run its continuation, so the callback is served
    // here. Each call thus reports once, and callers may continue their chain from it.
    if (!started && done) done(false);
}

void RecordComvarState(ValdoranProgram& program) {
    ProjectModel& m = program.Model();
    auto& zustand = program.Clock().zustand;
    // The state file is opened with the first record that needs it. If it is still not open
    // afterwards, the time of the last record stays unchanged, so the record remains due and the
    // next read tries again.
    if (!zustand.IsOpen()) zustand.Save(m, true);
    if (!zustand.IsOpen()) return;
    zustand.Append(m);
    Data().lastStateRecord = GetNowLinZeit();
}

// Reads the values on each call and writes a state record only when one is due. `done` tells
// whether the read succeeded, not whether anything was recorded.
void GetSlaveData(ValdoranProgram& program, std::function<void(bool ok)> done) {
    ValdoranProgram* p = &program;
    ReadAndApplyComvars(program, [p, done](bool ok) {
        if (ok && StateRecordDue(p->Model())) RecordComvarState(*p);
        if (done) done(ok);
    });
}

void AutoRecordComvars(ValdoranProgram& program, std::function<void(bool ok)> done) {
    // Unlike GetSlaveData, this asks first whether a record is due and leaves the line alone when
    // it is not. A false passed to `done` can therefore mean that nothing was due as well as that
    // the read failed.
    if (!StateRecordDue(program.Model())) {
        if (done) done(false);
        return;
    }
    ValdoranProgram* p = &program;
    ReadAndApplyComvars(program, [p, done](bool ok) {
        if (ok) RecordComvarState(*p);
        if (done) done(ok);
    });
}

bool AppendSlaveMonitorRecord(ValdoranProgram& program, const TSlaveMonitorValues& values, int received) {
    SpeicherprozessDateien* files = InstalledMeasurementFiles();
    if (files == nullptr) return false;
    // The project has no storage process for these values, so a temporary one is described here,
    // which lets the ordinary measurement file routines find, create and extend the file.
    TSpeicherprozRec rec;
    InitSlaveSpeicherprozess(program.Model(), program.Session().base, rec);
    const std::string path = files->FilePath(rec);
    TMessdateiHeaderRec header{};
    files->FillSpeicherprozessHeader(rec, header);
    // The file is created only when it is missing; an existing one is extended.
    if (path.empty() || !(FileExists(path) || CreateMessdatei(path, header))) return false;
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!OpenMessdatei(path, rec.spaltenzahl, file, count)) return false;
    TMessdateiDatensatzRec row{};
    row[0] = TReal6::From(Extended(GetNowLinZeit()));
    // Column 0 already holds the time, so the values go to the columns from 1 on under their own
    // indexes. The second bound keeps a large `received` from writing past the row.
    for (int k = 1; k <= received && k < int(row.size()); ++k) row[std::size_t(k)] = values[std::size_t(k)];
    std::uint8_t state = 0;
    const bool ok = AppendMessdateiDatensatz(rec.spaltenzahl, count, row, state, file);
    // Close stands first so that the file is closed even when appending failed; with the operands
    // swapped, a false `ok` would skip it. Both have to succeed for a true result.
    return file.Close() && ok;
}

void StoreSlaveMonitorData(ValdoranProgram& program, std::function<void(bool ok)> done) {
    ValdoranProgram* p = &program;
    const int monitors = std::clamp<int>(program.Model().param.monitorVarZahl, 0, kMaxMonitorVars);
    struct TMonitor {
        TSlaveMonitorValues values{};
        int received = 0;
        TComError code = ceOk;
    };
    auto v = std::make_shared<TMonitor>();
    const bool started = RunSlaveExchange({"Monitordaten", false},
                                          [v, monitors] { ReadSlaveMonitorDaten(monitors, v->values, v->received, v->code); },
                                          [p, v, done] {
                                              // The file is touched only after a complete read; a
                                              // line error gives false and adds no record.
                                              const bool ok = v->code == ceOk && AppendSlaveMonitorRecord(*p, v->values, v->received);
                                              if (done) done(ok);
                                          });
    if (!started && done) done(false);
}

void UpdateSlaveMessdatei(ValdoranProgram& program, TACW& window, int n, std::function<void()> done) {
    auto u = std::make_shared<TSlaveUpdate>();
    u->storageProcess = n;
    u->masterFile = MasterFileOf(program, n, u->columns, u->header);
    // A missing file still calls `done`, so that UpdateAllFrom goes on to the next process and the
    // single update leaves its view.
    if (u->masterFile.empty()) {
        ShowMessageText("Keine Messdatei");
        if (done) done();
        return;
    }
    TWindowRef owner = window.Ref();
    const bool started = RunSlaveExchange({"Aktualisieren", true}, [u] { UpdateSlaveMessdateiOnLine(*u); },
                                          [owner, u, n, done] {
                                              const std::string head = "Messdatei " + std::to_string(n);
                                              // The cases are tested in this order because a
                                              // message stands for a problem and takes precedence
                                              // over the two regular outcomes. Each of the three
                                              // writes a history line; only a real update opens
                                              // the box with counts and times.
                                              if (!u->message.empty()) {
                                                  WriteComLogStamped(u->message);
                                                  ShowMessageText(u->message);
                                                  AppendSlaveHistory(head + ":" + u->message, u->code);
                                              } else if (u->noNewRecords) {
                                                  ShowMessageText(Cp1252("keine neuen Datensätze"));
                                                  AppendSlaveHistory(head + Cp1252(":keine neuen Datensätze"), ceOk);
                                              } else {
                                                  const std::string summary = UpdateSummaryText(*u);
                                                  AppendSlaveHistory(head + " aktualisiert." + summary, u->code);
                                                  ShowNoteBoxCaption(owner, "Messdatei",
                                                                     summary + Cp1252("\nDatensätze:") + std::to_string(u->recordsRead) +
                                                                         "\nletzter eigener:" + LinZeitToStr(u->largestTime) +
                                                                         "\nerster neuer:     " + LinZeitToStr(TLinZeit(u->firstNewTime)) +
                                                                         "\nletzter neuer:   " + LinZeitToStr(TLinZeit(u->lastTime)));
                                              }
                                              if (done) done();
                                          });
    if (started) KeepTransferViewPainted(window);
    // Without this call an exchange that was refused would leave the transfer view open and the
    // chain of updates standing.
    if (!started && done) done();
}

void ReadOutSlaveMessdatei(ValdoranProgram& program, TACW& window, bool overwrite, int n) {
    TSlaveReadOut& r = CurrentSlaveReadOut();
    // The shared record is reset first, so that nothing of the previous read-out remains in it.
    r = TSlaveReadOut{};
    r.storageProcess = n;
    r.masterFile = MasterFileOf(program, n, r.columns, r.header);
    (void)overwrite;  // the read-out always builds the file anew; it replaces the old one on success
    // Tested before the view is entered, so this exit has no view to leave.
    if (r.masterFile.empty()) {
        ShowMessageText(Cp1252("Der Name der Messdatei liegt außerhalb des Projektordners"));
        return;
    }
    TACW* w = &window;
    EnterView(window, &window, kViewReadOut, kMenuTransfer, "Auslesen");
    // The worker fills its own copy. The shared record gets the result only in the continuation,
    // so the two threads do not work on it at the same time.
    auto job = std::make_shared<TSlaveReadOut>(r);
    const bool started = RunSlaveExchange({"Auslesen", true}, [job] { ReadOutSlaveMessdateiOnLine(*job); },
                                          [w, job, n] {
                                              CurrentSlaveReadOut() = *job;
                                              ShowMessageText(job->message.empty() ? ReadOutSummaryText(*job) : job->message);
                                              AppendSlaveHistory("Messdatei " + std::to_string(n) + " auslesen", job->code);
                                              LeaveView(*w);
                                          });
    if (started) KeepTransferViewPainted(window);
    // Balances the EnterView above, because the continuation, which would otherwise leave the
    // view, does not run.
    if (!started) LeaveView(window);
}

// Common start of the three monitor variants. It puts the replay state back to its beginning and
// sets slaveRunState to 2; a caller that needs another value has to set it afterwards.
bool PrepareMonitorRun(ValdoranProgram& program, TACW& window) {
    (void)program;
    HideChildWindows();
    TReplayState& r = Replay();
    r.slaveRunState = 2;
    r.tickCounter = 0;
    r.refreshRequested = true;
    r.startTick = GetTicks();
    Data().monitorStart = GetTicks();
    RepaintWindow(window, true);
    return true;
}

void MonitorByLink(ValdoranProgram& program, TACW& window) {
    ValdoranProgram* p = &program;
    TACW* w = &window;
    // The status is read first because the checks below judge the slave by what it last reported.
    // The view is entered only when they pass.
    ReadSlaveStatusLogged([p, w](TComError code) {
        if (code != ceOk || !CheckSlaveProjekt()) return;
        if (SlaveActive() != 1) {
            ShowMessageText("Das Ostrel-Projekt ist nicht aktiv!");
            return;
        }
        EnterView(*w, w, kViewMonitor, kMenuMonitor, "Monitor");
        SlaveState().monitor = true;
        if (!PrepareMonitorRun(*p, *w)) return;
        // The poll function is set before the timer starts, so that the first tick already finds
        // it.
        SlaveMonitorPoll = MonitorPoll;
        // The cycle is at least 200 ms: a setting of 50 gives 200, a setting of 1000 stays 1000.
        const int interval = std::max<int>(p->Model().param.monitorTaktzeitMs, 200);
        StartTimer(interval, kTimerReplay);
        Data().monitorKind = 2;
    });
}

void MonitorBySms(ValdoranProgram& program, TACW& window) {
    EnterView(window, &window, kViewMonitor, kMenuMonitor, "Monitor");
    PrepareMonitorRun(program, window);
    // Has to follow PrepareMonitorRun, which sets 2. No poll function is set and no timer started
    // on this path.
    Replay().slaveRunState = 0;  // the values come from the "MO" messages
    Data().monitorKind = 2;
}

void ShowSlaveState(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    auto& zustand = program.Clock().zustand;
    // The state file has to be open before the view is entered; without one the command ends with
    // its message and the present view stays.
    zustand.OpenZustandsdatei(false);
    if (!zustand.IsOpen()) {
        ShowMessageText("Keine Zustandsdaten");
        return;
    }
    (void)m;
    EnterView(window, &window, kViewMonitor, kMenuState, " Zustand am " + GetDateTimeNowStr());
    SlaveState().monitor = true;
    PrepareMonitorRun(program, window);
    SlaveMonitorPoll = MonitorPoll;
    StartTimer(std::max<int>(program.Model().param.monitorTaktzeitMs, 200), kTimerReplay);
    Data().monitorKind = 1;
}

void RegisterSlaveDataCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    const auto main = TDispatcher::Main;
    r.Register(main, kCmdUpdateOne, [p](TACW& w, TCommandCode) {
        if (!CheckSlaveProjekt()) return;
        // The number dialog needs a range of at least 1 to 1, so an empty list is refused
        // beforehand.
        if (StorageCount(p->Model()) <= 0) {
            ShowMessageText("Keine Speicherprozesse!");
            return;
        }
        int n = 0;
        if (!AskStorageProcess(w, "Messdatei aktualisieren", p->Model(), n)) return;
        TACW* win = &w;
        EnterView(w, &w, kViewReadOut, kMenuTransfer, "Aktualisieren");
        // Leaving the view is handed over as the callback, because the transfer goes on after this
        // handler has returned.
        UpdateSlaveMessdatei(*p, w, n, [win] { LeaveView(*win); });
    });
    r.Register(main, kCmdUpdateAll, [p](TACW& w, TCommandCode) {
        if (!CheckSlaveProjekt()) return;
        if (!AskYesNoOwner(w.Ref(), Cp1252("Datensätze der Slave-Messdateien an Master-Messdateien anhängen?"))) return;
        // An abort left over from an earlier transfer would otherwise end the run in UpdateAllFrom
        // before the first process.
        LineAbortRequest() = false;
        EnterView(w, &w, kViewReadOut, kMenuTransfer, "Alle Aktualisieren");
        UpdateAllFrom(p, &w, 1);
    });
    r.Register(main, kCmdFileInfo, [p](TACW& w, TCommandCode) { ShowFileInfo(*p, w); });
    r.Register(TDispatcher::Child, kCmdDeleteSlaveFile, [p](TACW& w, TCommandCode) { DeleteSlaveMessdatei(*p, w); });
    r.Register(main, kCmdStoreMonitor, [p](TACW&, TCommandCode) {
        StoreSlaveMonitorData(*p, [](bool ok) {
            SetMainStatusText(0, 0, ok ? "Monitordaten gespeichert" : "Monitordaten nicht gespeichert");
        });
    });
    r.Register(main, kCmdMonitor, [p](TACW& w, TCommandCode) {
        // The kind of link is asked at each call, not at registration, since it can change while
        // the program runs.
        if (SlaveState().phoneLink)
            MonitorBySms(*p, w);
        else
            MonitorByLink(*p, w);
    });
    // Registered for both dispatchers, so the copy can be started from the main window and from a
    // child window.
    for (const auto d : {TDispatcher::Main, TDispatcher::Child})
        r.Register(d, kCmdCopyFile, [p](TACW& w, TCommandCode) { CopySlaveMessdatei(*p, w); });
    r.Register(main, kCmdStateView, [p](TACW& w, TCommandCode) { ShowSlaveState(*p, w); });
    r.Register(main, kCmdReadOut, [p](TACW& w, TCommandCode) {
        ProjectModel& m = p->Model();
        if (!CheckSlaveProjekt()) return;
        if (StorageCount(m) <= 0) return;
        if (!AskYesNoOwner(w.Ref(), Cp1252("Die Slave-Messdatei komplett auslesen und Master-Messdatei ggf. überschreiben?")))
            return;
        int n = 0;
        if (!AskStorageProcess(w, "Messdatei auslesen", m, n)) return;
        // Clears an old abort request before the new transfer, as the update of all files does.
        LineAbortRequest() = false;
        ReadOutSlaveMessdatei(*p, w, true, n);
    });
}

}  // namespace valdoran
