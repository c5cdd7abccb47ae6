/*
 * Runs the work with slaves that goes on by itself: watching several projects for messages and due
 * read-outs, the control process, and the timed read-out of the open project. Work on the line is
 * handed to a slave exchange as one function, and a second function deals with the result.
 * Monitoring starts only after the modem was prepared that way; from then on MonitoringStep takes
 * messages and starts at most one station's read-out per step. The flags in ProjectMonitoring, the
 * station entries and the current communication record are shared by these paths and decide who
 * may use the line. A project has to be loaded before its read-out or its control process can
 * start.
 */
#include "ui/mainwindow/commands/project_monitoring_commands.h"

#include <array>
#include <cctype>
#include <fstream>
#include <memory>
#include <set>

#include "comm/log/com_log.h"
#include "dialogs/settings/small_settings_dialogs.h"
#include "foundation/time/system_clock.h"
#include "project/files/project_files.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_exchange.h"
#include "comm/slave/slave_procs.h"
#include "comm/slave/slave_control.h"
#include "comm/transfer/slave_messages.h"
#include "comm/transfer/slave_sms_status.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "project/names/sorted_indexes.h"
#include "project/run/process_run.h"
#include "project/settings/process_timing.h"
#include "ui/mainwindow/commands/project_commands.h"
#include "ui/mainwindow/commands/settings_commands.h"
#include "ui/mainwindow/commands/slave_commands.h"
#include "ui/mainwindow/run/background_tick.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/run/timer_dispatch.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdStartMonitoring = 830, kCmdEndMonitoring = 833, kCmdStartCtl = 796, kCmdEndCtl = 797;
constexpr std::uint16_t kViewRunText = 54;
constexpr TMenuNumber kMenuMonitoring = 208, kMenuCtl = 204, kMenuAfter = 171;
// The pace of monitoring alone, in milliseconds; a control process sets the same timer to its own
// cycle time.
constexpr int kMonitoringTickMs = 1000;

void Protocol(ValdoranProgram& p, const std::string& line) { p.Model().protokoll.AddProtokollLineTime(line); }

std::string Upper(std::string s) {
    UpperCaseInPlace(s);
    return s;
}

// The record starts zeroed, and its contents count only when ok comes back true.
TComParamRec SlaveRecordOf(const std::string& base, bool& ok) {
    TComParamRec rec{};
    LoadComParam(base + ".SCM", rec, ok);
    return rec;
}

// Receives a waiting message of the slave on the line and takes it on the loop.
void ReceiveWaitingMessage(ValdoranProgram* p) {
    TComParamRec& rec = CurrentComParam();
    // The port number is tested first, so the waiting bytes are not asked for without an open
    // port. A running exchange has the line to itself, and its bytes must not be taken away here.
    if (rec.Portid < 0 || SlaveExchangeRunning() || ComBytesWaiting(rec.Portid) <= 0) return;
    // Both functions below share the receipt, which keeps it alive after this function has
    // returned.
    auto r = std::make_shared<TSlaveMessageReceipt>();
    RunSlaveExchange({"", false}, [r] { ReceiveSlaveMessageOnLine(*r); }, [p, r] {
        for (const std::string& line : ReceiveSlaveMessage(*r)) Protocol(*p, line);
    });
}

// The read-out schedule of a project's settings.
TScheduleEntry ReadoutEntryOf(const TProjektParamRec& param) {
    const TAutoAuslesenSettings s = GetAutoAuslesen(param);
    // The setting ersteAuslesung becomes the entry's next time, which is why AdvanceReadout can
    // store the moved time back in the same setting.
    return {s.aktiv, s.abstandS, s.ersteAuslesung};
}

// The read-out schedule of a watched project from its ".asr" record; an
// entry without a record stays off.
TScheduleEntry ReadStationEntry(const std::string& path) {
    auto param = std::make_unique<TProjektParamRec>();
    // The empty path is caught first; otherwise a file named just ".asr" would be looked for.
    if (path.empty() || !ReadAsrFile(path + ".asr", *param)) return {};
    return ReadoutEntryOf(*param);
}

// The project's next read-out moved on from now where it is due (and so
// stored in its settings); whether it was due, and the next time.
bool AdvanceReadout(TProjektParamRec& param, std::int32_t now, std::int32_t& next) {
    TScheduleEntry entry = ReadoutEntryOf(param);
    // This call can move the entry's next time, so it has to come before the entry is copied back.
    // The copy back is done whether or not the read-out was due.
    const bool due = ScheduleDue(now, entry);
    TAutoAuslesenSettings s = GetAutoAuslesen(param);
    s.ersteAuslesung = entry.nextTime;
    SetAutoAuslesen(param, s);
    next = entry.nextTime;
    return due;
}

// Both conditions are needed: a link state of at most 1 and no exchange under way.
bool ConnectionIdle() {
    return SlaveLinkState() <= 1 && !SlaveExchangeRunning();
}

// Station n is due: its project loaded, the project's own read-out entry
// moved on and written to its ".asr" file, the slave read out.
void ReadOutStation(ValdoranProgram& p, TACW& window, int n, std::int32_t now) {
    TProjectMonitoring& m = ProjectMonitoring();
    // Stations count from 1 and the arrays from 0, so station 3 has paths[2].
    const std::string path = WatchedProjects().paths[std::size_t(n - 1)].str();
    Protocol(p, "Autoauslesen Station " + std::to_string(n) + ": " + path);
    bool loaded = false;
    LoadWatchedProjekt(p, window, n, loaded);
    // Without its project the station's schedule must not be advanced: the model still holds
    // another project, whose settings would be changed instead.
    if (!loaded) {
        Protocol(p, "  Projekt nicht geladen, kein Auslesen");
        return;
    }
    TProjektParamRec& param = p.Model().param;
    // The station's entry takes over the next time from the project just loaded, so the list in
    // memory and the project's settings agree. The returned due flag is not needed, as
    // MonitoringStep has already decided that.
    AdvanceReadout(param, now, StationEntries()[std::size_t(n - 1)].nextTime);
    const std::string base = p.Session().base;
    // A failed write is only logged; the read-out still goes ahead.
    if (!base.empty() && !WriteAsrFile(ProjektFileName(base, ".asr"), param))
        Protocol(p, "  Datei nicht schreibbar " + ProjektFileName(base, ".asr"));
    if (!m.readout) return;
    // Set before the call, because the callback clears it. Until then MonitoringStep starts no
    // other station.
    m.readoutRunning = true;
    ValdoranProgram* pp = &p;
    m.readout(p, window, [pp, n](bool opened) {
        ProjectMonitoring().readoutRunning = false;
        Protocol(*pp, "Autoauslesen Station " + std::to_string(n) + (opened ? " ok" : " ohne Verbindung"));
    });
}

// Takes back what a start set up on the line: the watch flag, the run timer and the open port. The
// monitoring and controlProcess flags are left to the caller.
void StopMonitoringLine() {
    SlaveConnectionFlags().lineWatch = false;
    StopTimer(kTimerRunCycle);
    CloseComPort(CurrentComParam());
}

void StartProjektueberwachung(ValdoranProgram& program, TACW& window) {
    TWatchedProjectsRec& rec = WatchedProjects();
    if (!ShowWatchedProjectsDlg(window.Ref(), rec, program.Data().programFolder)) return;
    int missing = 0;
    const std::string lines = CheckWatchedPaths(rec, missing);
    int first = 0;
    // A result of 0 means no project is watched, so there is none whose communication settings
    // could be used.
    FindFirstWatchedProject(rec, first);
    if (first == 0) {
        ShowMessageText(Cp1252("Keine überwachten Projekte vorhanden!"));
        return;
    }
    ShowMessageText(ShowReadoutInfo(rec));
    TComParamRec master = ComParamFromBytes(program.Session().comMaster);
    const std::string base = rec.paths[std::size_t(first - 1)].str();
    // One modem serves all watched projects, with the settings of the first one. If that is the
    // open project, the session's record is used; otherwise its .MCM file must be readable, or
    // nothing is started.
    if (Upper(base) != Upper(program.Session().base)) {
        bool ok = false;
        TComParamRec loaded{};
        LoadComParam(base + ".MCM", loaded, ok);
        if (ok) {
            master = loaded;
            ShowMessageText(ApplyTranslateHook(Cp1252("LÄDT Com-Parameter: ")) + std::to_string(loaded.portOpen) + " " +
                            std::to_string(loaded.modem.modemInitialised) + " " + base + ".MCM");
        } else {
            ShowMessageText(ApplyTranslateHook("Nicht lesbar Datei: ") + base + ".MCM");
            return;
        }
    }
    if (master.modem.modembenutzen != 1) {
        ShowMessageText("Keine Modemverbindung");
        return;
    }
    if (!AskYesNoOwner(window.Ref(), Cp1252("Projektüberwachung starten?"))) return;
    // the record becomes the watched project's: not while an exchange has it
    if (SlaveExchangeRunning()) {
        SetMainStatusText(0, 0, Cp1252("Projektüberwachung: die Leitung ist belegt"));
        return;
    }
    // The port is closed with the old record, which still knows its number, before the record is
    // overwritten. The -1 then marks the new record as having no open port.
    CloseComPort(CurrentComParam());
    CurrentComParam() = master;
    CurrentComParam().Portid = -1;
    // The second function uses these plain pointers later, so the program and the window must
    // still exist when the exchange ends.
    ValdoranProgram* p = &program;
    TACW* w = &window;
    auto code = std::make_shared<TComError>(ceOk);
    // The first function stores the modem's result in the shared code, and the second opens the
    // view only for ceOk. On an error the monitoring flag has not been set yet, so nothing has to
    // be taken back.
    RunSlaveExchange({"Modem", false}, [code] { PrepareModemAnswer(1, *code); }, [p, w, code] {
        if (*code != ceOk) {
            ShowMessageText(Cp1252("Das Modem konnte nicht initialisiert werden! Projektüberwachung nicht möglich!"));
            return;
        }
        StartMonitoringView(*p, *w);
    });
}

void EndProjektueberwachung(TACW& window) {
    TProjectMonitoring& m = ProjectMonitoring();
    if (!m.monitoring) {
        ShowMessageText("Bereits beendet");
        return;
    }
    if (!AskYesNoOwner(window.Ref(), Cp1252("Projektüberwachung abbrechen?"))) return;
    // With the flag cleared, a step that still comes in returns at once, unless a control process
    // is running.
    m.monitoring = false;
    StopMonitoringLine();
    SetWindowMenu(window, kMenuAfter);
}

// A control process counts as defined when its name has more than 3 characters and its cycle time
// is above 0: "Ctl" is too short, "Ctl1" is long enough.
bool ControlProcessDefined(const ProjectModel& m) {
    const Prozess& ctl = m.prozesse.ControlProzess();
    return ctl.name.str().size() > 3 && ctl.cycleTime.ToExtended() > 0;
}

void KontrolprozessStarten(ValdoranProgram& program, TACW& window) {
    if (!ControlProcessDefined(program.Model())) {
        ShowMessageText("Kein Kontrollprozess definiert!");
        return;
    }
    if (!AskYesNoOwner(window.Ref(), "Kontrolprozess starten?")) return;
    // A start by hand begins with no waiting message and an empty protocol. HandleMonitoredMessage
    // skips both steps, so the message that caused its start is still there for the control
    // process.
    ClearSlaveMessage();
    program.Model().protokoll.ClearProtokoll();
    StartCtlProzessWithModem(program, window);
}

void KontrollprozessAbbrechen(ValdoranProgram& program, TACW& window) {
    if (!ProjectMonitoring().controlProcess) {
        ShowMessageText("Bereits beendet");
        return;
    }
    if (!AskYesNoOwner(window.Ref(), Cp1252("Controlprozessausführung abbrechen?"))) return;
    EndCtlProzess(program, window);
}

// One stored SMS of the slave read on the line, handled on the loop.
void ReadSlaveSmsStatusTick(ValdoranProgram& program) {
    if (!SlaveState().phoneLink || SlaveExchangeRunning()) return;
    ValdoranProgram* p = &program;
    // Asked for only after the checks above, so a tick that finds the line busy uses up no slot.
    const int slot = NextSmsStatusSlot();
    auto sms = std::make_shared<TSmsRec>();
    auto result = std::make_shared<int>(0);
    RunSlaveExchange({"", false}, [slot, sms, result] { ReadSlaveSmsOnLine(slot, *sms, *result); },
                     [p, slot, sms, result] {
                         if (*result != 0) return;
                         // a message stays in its slot: it is handled once
                         static std::set<std::string> handled;
                         // Sender, date, time and text together identify a message, so the same
                         // text sent again at another second counts as new.
                         const std::string key = SmsNumber(*sms) + "|" + std::to_string(sms->stampDate) + "|" +
                                                 std::to_string(sms->stampSecs) + "|" + SmsText(*sms);
                         // The key is entered before the message is handled, so one that
                         // HandleSlaveSms turns down is not tried again either. The set lasts
                         // until the program ends.
                         if (!handled.insert(key).second) return;
                         std::string shown;
                         bool repaint = false;
                         if (!HandleSlaveSms(p->Model(), *sms, slot, shown, repaint)) return;
                         if (!shown.empty()) ShowMessageText(shown);
                         if (TAW* main = MainWindow()) RepaintWindow(*main, true);
                         if (repaint) RepaintShownChildWindows();
                     });
}

}  // namespace

// One object for the whole program, made at the first call; the steps, the commands and the
// callbacks all read and write it.
TProjectMonitoring& ProjectMonitoring() {
    static TProjectMonitoring m;
    return m;
}

std::array<TScheduleEntry, kWatchedProjects>& StationEntries() {
    static std::array<TScheduleEntry, kWatchedProjects> entries;
    return entries;
}

// Each station's entry is set anew. An unwatched one gets a blank entry, so no schedule from an
// earlier list stays behind.
void LoadStationEntries(const TWatchedProjectsRec& rec) {
    for (int n = 1; n <= kWatchedProjects; ++n)
        StationEntries()[std::size_t(n - 1)] =
            rec.watch[std::size_t(n - 1)] ? ReadStationEntry(rec.paths[std::size_t(n - 1)].str()) : TScheduleEntry{};
}

TAutoReadout& AutoReadout() {
    static TAutoReadout a;
    return a;
}

// Only the presence of the .SCM file counts, not its contents; without an open project the answer
// is no.
bool SlaveConnectionSetUp(ValdoranProgram& p) {
    const std::string& base = p.Session().base;
    return !base.empty() && FileExists(ProjektFileName(base, ".SCM"));
}

bool SwitchAutoReadoutOn(ValdoranProgram& p) {
    if (!SlaveConnectionSetUp(p)) {
        ShowMeldung(Cp1252("Autoauslesen nicht möglich: keine Slave-Verbindung eingerichtet"));
        return false;
    }
    // This switch lives in memory only. AutoReadoutStep also wants the project's own aktiv
    // setting, so both must be on before anything is read out.
    AutoReadout().on = true;
    return true;
}

AutoReadoutState CurrentAutoReadoutState(ValdoranProgram& p) {
    const TAutoAuslesenSettings s = GetAutoAuslesen(p.Model().param);
    return {s.aktiv != 0, AutoReadout().on, s.abstandS, s.ersteAuslesung, GetNowLinZeit()};
}

void AutoReadoutStep(ValdoranProgram& p, TACW& main) {
    TAutoReadout& a = AutoReadout();
    TProjectMonitoring& m = ProjectMonitoring();
    // The timed read-out of the open project gives way to monitoring, to the control process, to
    // its own earlier read-out and to other use of the line. The schedule is not touched then, so
    // a due read-out is caught up once the line is idle.
    if (!a.on || a.running || m.monitoring || m.controlProcess || !ConnectionIdle()) return;
    TProjektParamRec& param = p.Model().param;
    if (GetAutoAuslesen(param).aktiv == 0) return;
    std::int32_t next = 0;
    if (!AdvanceReadout(param, GetNowLinZeit(), next)) return;
    // The moved time is part of the project's settings, so the project counts as changed even if
    // no read-out function is set.
    p.Model().changeFlags[cfProjekt] = kChangedByEditor;
    if (!m.readout) return;
    a.running = true;
    // The callback clears the flag whatever result it gets, so a failed connection does not block
    // later read-outs.
    m.readout(p, main, [](bool) { AutoReadout().running = false; });
}

// The result true means that monitoring has dealt with this step. False means that nothing is
// active or that the control process's own round is still to come.
bool MonitoringStep(ValdoranProgram& p) {
    TProjectMonitoring& m = ProjectMonitoring();
    if (!m.monitoring && !m.controlProcess) return false;
    ReceiveWaitingMessage(&p);
    if (m.controlProcess) return false;  // the control process's round follows
    ++m.tickCount;
    const std::string state = Cp1252("Überwachung aktiv ") + std::to_string(m.tickCount);
    WriteComLog(state);
    TAW* main = MainWindow();
    // The handling counter keeps a step that arrives while a message is being handled, for
    // instance during its question, from handling the same message again.
    if (SlaveMessageBuffer().waiting && m.handling == 0 && main)
        HandleMonitoredMessage(p, *main, SlaveMessageBuffer().message);
    SetMainStatusText(0, 3, state);
    // The counter and the status text above go on even while the line is busy; only the read-outs
    // wait.
    if (!main || m.handling != 0 || m.readoutRunning || !ConnectionIdle()) return true;
    const std::int32_t now = GetNowLinZeit();
    // One station per step: its read-out has the line until it ends.
    for (int n = 1; n <= kWatchedProjects; ++n) {
        TScheduleEntry& entry = StationEntries()[std::size_t(n - 1)];
        // The entry's own flag and the watch mark must both be set; a station without a readable
        // .asr record has a blank entry and is passed over here.
        if (entry.flag == 0 || !WatchedProjects().watch[std::size_t(n - 1)]) continue;
        if (!ScheduleDue(now, entry)) continue;
        ReadOutStation(p, *main, n, now);
        break;
    }
    return true;
}

// Reads just the first 9 bytes of each .asr file: fewer count as missing information, and a first
// byte other than 0 counts as switched on. With three watched projects, one file missing and one
// switched off, the text reports 1/3 active and 1/3 missing.
std::string ShowReadoutInfo(const TWatchedProjectsRec& rec) {
    int active = 0, autoRead = 0, missing = 0;
    for (int n = 1; n <= kWatchedProjects; ++n) {
        if (!rec.watch[std::size_t(n - 1)] || rec.paths[std::size_t(n - 1)].str().empty()) continue;
        ++active;
        std::ifstream in(MapPath(rec.paths[std::size_t(n - 1)].str() + ".asr"), std::ios::binary);
        char record[9] = {};
        if (!in.read(record, 9)) {
            ++missing;
            continue;
        }
        if (record[0] != 0) ++autoRead;
    }
    std::string text = "Autoauslesen aktiv bei " + std::to_string(autoRead) + "/" + std::to_string(active) +
                       Cp1252(" überwachten Projekten");
    if (missing > 0)
        text += "\nAusleseinfo fehlt bei " + std::to_string(missing) + "/" + std::to_string(active) +
                Cp1252(" überwachten Projekten");
    return text;
}

// The sender's number is compared with ownNumber in each watched project's .SCM file, and index
// stays 0 without a match. The loop does not stop at a match, so if stations 1 and 2 share a
// number, 2 is returned.
void FindWatchedProjektBySender(const std::string& message, const TWatchedProjectsRec& rec, int& index) {
    index = 0;
    const std::string sender = SlaveMessageSender(message);
    if (sender.empty()) return;
    for (int n = 1; n <= kWatchedProjects; ++n) {
        if (!rec.watch[std::size_t(n - 1)]) continue;
        bool ok = false;
        const TComParamRec slave = SlaveRecordOf(rec.paths[std::size_t(n - 1)].str(), ok);
        if (ok && !sender.empty() && ComText(slave.modem.ownNumber) == sender) index = n;
    }
}

void LoadWatchedProjekt(ValdoranProgram& program, TACW& window, int index, bool& loaded) {
    const std::string path = WatchedProjects().paths[std::size_t(index - 1)].str();
    Protocol(program, "  Projekt:" + path);
    Protocol(program, "  Akt-Projekt:" + program.Session().base);
    // Both names are mapped and put in upper case, so different spellings of one path do not load
    // the open project again.
    if (Upper(MapPath(path)) == Upper(MapPath(program.Session().base))) {
        Protocol(program, "  Projekt ist bereits geladen");
        loaded = true;
    } else {
        Protocol(program, "  Projekt wird geladen");
        LoadProjektByName(program, window, path);
        // LoadProjektByName returns nothing, so success is judged by whether the session now has
        // the wanted base.
        loaded = Upper(MapPath(program.Session().base)) == Upper(MapPath(path));
    }
    RepaintWindow(window, true);
}

void HandleMonitoredMessage(ValdoranProgram& program, TACW& window, const std::string& message) {
    TProjectMonitoring& m = ProjectMonitoring();
    // Every path below runs on to the matching decrement at the end; an early return in between
    // would stop message handling and read-outs for good.
    ++m.handling;
    int index = 0;
    FindWatchedProjektBySender(message, WatchedProjects(), index);
    bool taken = false;
    if (index > 0) {
        Protocol(program, "Meldung-ProjektNr: " + std::to_string(index));
        const std::string path = WatchedProjects().paths[std::size_t(index - 1)].str();
        bool ok = false;
        const TComParamRec slave = SlaveRecordOf(path, ok);
        // the sender's number can be faked: the message must carry the
        // project's link password, or the user decides
        bool trusted = ok && MessageCarriesLinkPassword(message, slave);
        if (!trusted) {
            DestructiveQuestionScope unattendedNo;
            trusted = AskYesNo("Meldung von " + SlaveMessageSender(message) + " ohne Passwort. Projekt " + path +
                               " laden?");
        }
        if (!trusted) {
            Protocol(program, "  Meldung ohne Passwort, Projekt nicht geladen");
        } else {
            bool loaded = false;
            LoadWatchedProjekt(program, window, index, loaded);
            if (loaded) {
                if (CurrentComParam().modem.modembenutzen == 1) {
                    StartCtlProzessWithModem(program, window);
                    // Set as soon as the control process has been asked for. The message then
                    // stays waiting, and EndCtlProzess clears it if it is still there at the end.
                    taken = true;
                } else {
                    Protocol(program, "  Kein Modem-Projekt");
                }
            }
        }
    } else {
        Protocol(program, "ProjektNr. der Meldung nicht gefunden");
    }
    if (!taken) {
        // A message nobody took is released; otherwise the next step would find it waiting and
        // begin again.
        SlaveMessageBuffer().waiting = false;
        Protocol(program, Cp1252("   Nicht bearbeitete Meldung gelöscht:"));
        Protocol(program, "   " + message);
    }
    RepaintWindow(window, true);
    --m.handling;
}

// Does its work on the line, so callers run it as the first function of an exchange. A modem
// already initialised only gets its answering set; otherwise the port and the modem are opened
// first.
void PrepareModemAnswer(int testLevel, TComError& err) {
    err = ceOk;
    TComParamRec& rec = CurrentComParam();
    if (rec.modem.modemInitialised) {
        rec.modem.anrufebeantworten = 1;
        std::uint8_t result = 0;
        // Register S0 holds the number of rings before the modem answers, and 0 would turn
        // answering off. The number is therefore raised to at least 1: a setting of 0 sends S0=1,
        // a setting of 3 sends S0=3.
        ModemCommand("S0", "S0=" + std::to_string(std::max<int>(rec.modem.beantwortklingelzahl, 1)), result, err);
    } else {
        std::string message;
        OpenSlavePortAndModem(true, true, err, testLevel, false, message);
    }
    // Cleared on both ways and also after an error: waiting for calls is not yet a connection.
    rec.modem.verbindaktiv = 0;
}

void StartMonitoringView(ValdoranProgram& program, TACW& window) {
    ClearSlaveMessage();
    // A message carries its project's password: each watched project's is
    // known to the log's masking before the first message arrives.
    const TWatchedProjectsRec& watched = WatchedProjects();
    for (int n = 1; n <= kWatchedProjects; ++n) {
        bool ok = false;
        // The returned record is dropped on purpose; the loading itself is what matters here.
        if (watched.watch[std::size_t(n - 1)]) SlaveRecordOf(watched.paths[std::size_t(n - 1)].str(), ok);
    }
    program.Model().protokoll.ClearProtokoll();
    EnterView(window, &window, kViewRunText, kMenuMonitoring, Cp1252("Projekt-Überwachung"));
    Protocol(program, Cp1252("Modeminitialisierung ok, Projektüberwachung gestartet"));
    SlaveConnectionFlags().lineWatch = true;
    TProjectMonitoring& m = ProjectMonitoring();
    m.monitoring = true;
    m.tickCount = 0;
    // The schedules are read afresh before the timer starts, so the first step already works with
    // the list just confirmed.
    LoadStationEntries(WatchedProjects());
    SlaveMonitoringTick = MonitoringStep;
    StartTimer(kMonitoringTickMs, kTimerRunCycle);
}

void StartCtlProzessWithModem(ValdoranProgram& program, TACW& window) {
    ValdoranProgram* p = &program;
    TACW* w = &window;
    // Without a modem there is nothing to prepare, and the control process starts directly.
    if (CurrentComParam().modem.modembenutzen != 1) {
        StartCtlProzess(program, window);
        return;
    }
    auto code = std::make_shared<TComError>(ceOk);
    const bool started = RunSlaveExchange({"Modem", false}, [code] { PrepareModemAnswer(1, *code); }, [p, w, code] {
        Protocol(*p, "Modeminitialisierung " + (*code == ceOk ? std::string("ok") : "Fehler:" + std::to_string(*code)));
        if (*code == ceOk)
            StartCtlProzess(*p, *w);
        else
            ShowMessageText(" Kein Modem gefunden!");
    });
    // A false result means that the exchange was not begun, so the user is told here and not by
    // the second function.
    if (!started) ShowMessageText(" Kein Modem gefunden!");
}

void StartCtlProzess(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    Prozess& ctl = m.prozesse.ControlProzess();
    // Worked out before the timer is started below, which takes its interval from effCycleTime.
    CalcProzessTiming(ctl, m.param.basistaktMs.ToExtended());
    InitProzessRunState(1, ctl, m.RunState(int(kMaxProzessRunStates)));
    Protocol(program, Cp1252("Ctl-Projektausführung gestartet"));
    EnterView(window, &window, kViewRunText, kMenuCtl, "Ctl-Prozess");
    SlaveConnectionFlags().lineWatch = true;
    // This flag and ControlProcessMode belong together: EndCtlProzess clears both and sets
    // MessagesOn back to 1.
    ProjectMonitoring().controlProcess = true;
    ControlProcessMode = true;
    MessagesOn = 0;
    SlaveMonitoringTick = MonitoringStep;
    // The cycle time is cut to whole milliseconds and kept at 10 or more: 4 becomes 10, while
    // 250.7 becomes 250.
    StartTimer(std::max<int>(int(ctl.effCycleTime.ToExtended()), 10), kTimerRunCycle);
}

void EndCtlProzess(ValdoranProgram& program, TACW& window) {
    Protocol(program, "Slave-Ctl-Prozess beendet!");
    // A message still waiting is logged and dropped, so monitoring that goes on afterwards does
    // not start the control process again for it.
    if (SlaveMessageBuffer().waiting) {
        Protocol(program, Cp1252("   Nicht bearbeitete Meldung gelöscht:"));
        Protocol(program, "   " + SlaveMessageBuffer().message);
        SlaveMessageBuffer().waiting = false;
    }
    ProjectMonitoring().controlProcess = false;
    ControlProcessMode = false;
    program.Clock().ReportRunAborted();
    MessagesOn = 1;
    // A control process started out of monitoring goes back to it: the timer returns to the
    // one-second pace and the line stays open. Otherwise the line is closed as well.
    if (ProjectMonitoring().monitoring) {
        StartTimer(kMonitoringTickMs, kTimerRunCycle);
        LeaveView(window);
    } else {
        StopMonitoringLine();
        SetWindowMenu(window, kMenuAfter);
    }
}

TAnweisungDialogResult& AnweisungDialogResult() {
    static TAnweisungDialogResult r;
    return r;
}

void ApplyAnweisungDialogResult(ProjectModel& m) {
    TAnweisungDialogResult& r = AnweisungDialogResult();
    if (r.closeState == 1) {
        m.changeFlags[cfAnweisungen] = kChangedByEditor;
        SortAnweisungIndex(m);
    }
    // Any closed state is used up once, so the next idle call does nothing. Only state 1 marks the
    // Anweisungen as changed and sorts their index again.
    if (r.closeState != 0) {
        r.closeState = 0;
        r.openDialogMark = 0;
    }
}

void RegisterProjectMonitoringCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    const auto main = TDispatcher::Main;
    r.Register(main, kCmdStartMonitoring, [p](TACW& w, TCommandCode) { StartProjektueberwachung(*p, w); });
    r.Register(main, kCmdEndMonitoring, [](TACW& w, TCommandCode) { EndProjektueberwachung(w); });
    r.Register(main, kCmdStartCtl, [p](TACW& w, TCommandCode) { KontrolprozessStarten(*p, w); });
    r.Register(main, kCmdEndCtl, [p](TACW& w, TCommandCode) { KontrollprozessAbbrechen(*p, w); });
    // This hook and the ones below keep the plain program pointer, so the program must exist for
    // as long as they can be called.
    IdleFollowUp = [p] { ApplyAnweisungDialogResult(p->Model()); };
    // The window is refreshed on each tick, also when the step found nothing to do.
    AutoReadoutTick = [p](TAW& main) {
        AutoReadoutStep(*p, main);
        RefreshAutoReadoutWindow();
    };
    TExtraWindowHooks& extra = ExtraWindowHooks();
    extra.autoReadState = [p] { return CurrentAutoReadoutState(*p); };
    extra.autoReadActive = [] { return AutoReadout().on; };
    extra.autoReadOn = [p] { SwitchAutoReadoutOn(*p); };
    // Switching off only prevents the next read-out; one already running goes on until its
    // callback reports.
    extra.autoReadOff = [] { AutoReadout().on = false; };
    // Closing the window while the program ends asks nothing.
    extra.shuttingDown = [] { return ProgramClosing; };
    SlaveSmsTick = [](ValdoranProgram& program) { ReadSlaveSmsStatusTick(program); };
}

}  // namespace valdoran
