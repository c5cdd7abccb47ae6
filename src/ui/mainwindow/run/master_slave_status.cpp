/*
 * Coordinates a master and a slave program that signal each other through two status files. The
 * master writes requests into its file; the slave reads them in its background and cycle steps,
 * takes them through TakeRequest, and writes the file back with the request cleared. The slave
 * reports loaded and active in its own file, which the master checks before a start and in each
 * cycle. The role is held in Kind and changed through SetProgramKind, which also gives the status
 * files their names and therefore has to run before they are used in a new role.
 */
#include "ui/mainwindow/run/master_slave_status.h"

#include "ui/mainwindow/painter/slave_link_screens.h"

#include <algorithm>
#include <random>

#include "engine/program/program_startup.h"
#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "project/files/file_names.h"
#include "project/link/slave_link.h"
#include "project/program/program_state.h"
#include "project/run/system_variables.h"
#include "project/session/project_io.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/run_start.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

std::uint8_t MasterSubMode = 0;
// Background steps left in which the slave's answer file is awaited; while it is above 0,
// MasterSlaveStartStep refuses a start. CheckSlaveInfoFile sets it to 5.
std::uint8_t SlaveInfoCountdown = 0;

namespace {

std::uint8_t Kind = kProgramStandalone;
ValdoranProgram* Program = nullptr;

// What panel 1 showed last (-1: nothing yet).
struct TShown {
    // -1 differs from both 0 and 1, so the first update after a reset writes the panel even when
    // both flags are 0.
    int loaded = -1;
    int active = -1;
};
TShown ShownSlave;
TShown ShownMaster;

// The last request refused, so that it is reported once.
std::uint8_t RefusedRequest = 0;

// Message boxes held back for a status read of a tick.
class QuietScope {
  public:
    // Saves the setting instead of assuming it was on, so nested scopes and messages already
    // switched off come back as they were. The destructor restores it on every way out of the
    // block.
    QuietScope() : saved_(MessagesOn) { MessagesOn = 0; }
    ~QuietScope() { MessagesOn = saved_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

  private:
    std::uint8_t saved_;
};

// Has to follow a change of the file name table, or the status files would keep the names of the
// old role. The protocol callback holds a reference to p, which must outlive it.
void TakeFileNames(ValdoranProgram& p) {
    TStatusFileState& s = StatusFiles();
    s.masterFile = p.FileNames().Name(pfMasterStatus);
    s.slaveFile = p.FileNames().Name(pfSlaveStatus);
    s.protocolLine = [&p](std::string_view line) { p.Model().protokoll.AddProtokollLineTime(line); };
}

void ShowPanel0() {
    SetStatusPanel(0, StatusWriteCountsText());
}

void RefreshCaptions() {
    SetChildCaptions(Kind);
    if (TAW* main = MainWindow()) {
        main->SetCaption(MainMenuCaption());
        RebuildMenu(*main);
    }
}

std::string SlaveDataPath(ValdoranProgram& p) {
    return p.Model().param.slaveProjektPfad.str();
}

// The slave-info commands run only with a slave data path, a project that
// runs in master-slave mode and the sub-mode not 2.
bool SlaveInfoAllowed(ValdoranProgram& p) {
    return !SlaveDataPath(p).empty() && p.Model().param.masterSlaveAusfuehrung != 0 &&
           MasterSubMode != 2;
}

void SetSysVar(ValdoranProgram& p, int n) {
    if (p.Model().sysvars.Count() >= std::size_t(n)) p.Model().sysvars[n].wert = TReal6::From(1);
}

// The slave takes a request of the master only from the file the master
// wrote for this connection; anything else is reported once and left alone.
bool TakeRequest(ValdoranProgram& p) {
    const TStatusRec& m = StatusFiles().master;
    if (m.request == kRequestNone && m.reload == 0) {
        // Nothing is asked, so the last refusal is forgotten and the same request is reported anew
        // if it comes again.
        RefusedRequest = 0;
        return false;
    }
    if (MasterRequestAccepted()) {
        RefusedRequest = 0;
        return true;
    }
    // The request is stored plus 1, so that 0 can mean that none was refused. A refused reload
    // with request value 0 is stored as 1; the next tick compares 1 with 1 and stays silent.
    if (RefusedRequest != m.request + 1) {
        RefusedRequest = std::uint8_t(m.request + 1);
        ShowStatusMessage(kRequestRefusedText);
        p.Model().protokoll.AddProtokollLineTime(kRequestRefusedText);
    }
    return false;
}

// The slave's start: a reload the master asked for in its file loads the
// project's saved state first.
void ReloadOnRequest(ValdoranProgram& p) {
    TStatusFileState& s = StatusFiles();
    if (ReadMasterStatus() != kStatusOk || s.master.reload == 0 || !TakeRequest(p)) return;
    // The flag is cleared in the file before the load begins, so that the next start does not take
    // the same reload again.
    s.master.reload = 0;
    WriteMasterStatus();
    TProjektSession& session = p.Session();
    CloseSlaveCom(session);
    ClearProjektData(session);
    LoadProjekt(session, session.base, session.FileName(pfProjekt), true);
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
}

}  // namespace

std::uint8_t ProgramKindByte() {
    return Kind;
}

// Switches everything that depends on the role: the link's run mode, the auxiliary file names, the
// status files, the token, the panel memory and the captions. With an empty base the name table
// stays as it is. RefreshCaptions reads Kind, so Kind has to be set before it.
void SetProgramKind(ValdoranProgram& program, std::uint8_t kind) {
    Kind = kind;
    HeadlessLink().runMode = kind;
    TProjektFileNameTable& names = program.FileNames();
    const std::string base = program.Session().base;
    if (!base.empty()) {
        if (kind == kProgramMaster)
            SetMasterAuxFileNames(names, base, program.Model().param);
        else if (kind == kProgramSlave)
            SetProjektAuxFileNamesForSlave(names, base, program.Model().param);
        else
            SetProjektAuxFileNames(names, base);
    }
    TakeFileNames(program);
    if (kind == kProgramSlave) {
        // A token other than 0 is kept when the slave role is set again. The other roles reset it
        // to 0, so a later return to slave makes a new one.
        if (StatusFiles().ownToken == 0) NewSlaveToken();
    } else {
        StatusFiles().ownToken = 0;
    }
    ResetStatusDisplay();
    RefreshCaptions();
}

// --- display ------------------------------------------------------------------------

void ResetStatusDisplay() {
    ShownSlave = {};
    ShownMaster = {};
    RefusedRequest = 0;
}

void UpdateSlaveStatusDisplay() {
    const TStatusRec& s = StatusFiles().slave;
    if (s.loaded == ShownSlave.loaded && s.active == ShownSlave.active) return;
    ShownSlave = {s.loaded, s.active};
    SetStatusPanel(1, s.active ? "Slave aktiv" : s.loaded ? "Slave geladen" : "Slave nicht geladen");
}

void UpdateMasterStatusDisplay() {
    const TStatusRec& m = StatusFiles().master;
    const bool activeChanged = m.active != ShownMaster.active;
    if (!activeChanged && m.loaded == ShownMaster.loaded) return;
    ShownMaster = {m.loaded, m.active};
    // Windows are touched only when active changed during a run; a change of loaded alone just
    // rewrites the panel. After a reset the remembered -1 counts as a change, so an inactive
    // master then causes one repaint.
    if (activeChanged && ProjectRunning()) {
        if (m.active)
            ShowRunOverviewWindow();
        else if (TAW* main = MainWindow())
            RepaintWindow(*main);
    }
    SetStatusPanel(1, m.active ? "Master aktiv" : "");
}

void ShowSlaveFileStatus() {
    {
        const QuietScope quiet;
        ReadSlaveStatusFile();
    }
    UpdateSlaveStatusDisplay();
}

void ShowSlaveStatusMessage(const TStatusRec& rec) {
    const QuietScope quiet;
    std::string text = "Slave geladen: " + BoolToYesNoStr(rec.loaded != 0);
    if (rec.loaded) text += "  Slave aktiv: " + BoolToYesNoStr(rec.active != 0);
    ShowMessageText(text);
}

TMasterSlaveLines CurrentMasterSlaveLines(const ProjectModel& model) {
    TMasterSlaveLines l;
    if (Kind != kProgramMaster && Kind != kProgramSlave) return l;
    const TStatusFileState& s = StatusFiles();
    const TStatusCounters& c = s.counters;
    const TComExchangeState& x = model.comExchange;
    l.mode = Kind;
    // Each side shows its partner: a slave the counters and flags of the master's file, a master
    // those of the slave's. The exchange counters further down are filled alike for both.
    if (Kind == kProgramSlave) {
        l.statusErrors = c.masterReadErrors;
        l.statusReads = c.masterReads;
        l.lastStatusError = c.lastMasterError;
        l.otherLoaded = s.master.loaded != 0;
        l.otherActive = s.master.active != 0;
    } else {
        l.statusErrors = c.slaveReadErrors;
        l.statusReads = c.slaveReads;
        l.lastStatusError = c.lastSlaveError;
        l.otherLoaded = s.slave.loaded != 0;
        l.otherActive = s.slave.active != 0;
    }
    l.readErrors = x.readErrors;
    l.reads = x.reads;
    l.lastReadError = x.lastReadError;
    l.writeErrors = x.writeErrors;
    l.writes = x.writes;
    return l;
}

// --- the master's end of run -------------------------------------------------------------

void SendMasterEndRequest(std::uint8_t kind, bool normalEnd) {
    TStatusFileState& s = StatusFiles();
    // The file is read first so that fields not set here go back as they were. Kind 0 leaves the
    // request as read but still passes on endKind.
    if (ReadMasterStatus() != kStatusOk) {
        ShowMessageText(s.masterFile + ":Datei nicht lesbar");
        return;
    }
    if (kind == 1) s.master.request = kRequestEnd;
    if (kind == 2) s.master.request = kRequestEndAndQuit;
    s.master.endKind = normalEnd ? 1 : 0;
    if (!SetMasterLoaded()) {
        InfoMessageBox(s.masterFile + ":" + Cp1252("Datei nicht schreibbar"));
        SetMasterLoaded();
    }
    ShowPanel0();
}

// The chosen index is the kind handed back: 0 leaves the slave alone, 1 ends its run, 2 also
// closes its program; cancelling gives 0. Refusing the extra question lowers 2 to 1, so the
// slave's run still ends but its program stays open.
void AskSlaveEndAction(TACW& window, bool normalEnd, std::uint8_t& kind) {
    const std::string verb = normalEnd ? "beenden" : "abbrechen";
    const std::string program = "Slave-Ausführungsprogramm "_cp;
    TChoiceTextArray texts{}, hints{};
    texts[0] = program + "nicht beenden";
    texts[1] = program + verb;
    texts[2] = program + verb + " und Slave-Programm beenden";
    std::int16_t index = 0;
    if (!AskChoiceRadio(window.Ref(), 10, 60, "Aktion für den Slave eingeben"_cp, "Aktion:", 0, 2,
                        texts, hints, index)) {
        kind = 0;
        return;
    }
    kind = std::uint8_t(std::clamp<int>(index, 0, 2));
    // The run setting that asks before the slave's reload also guards closing it.
    if (kind == 2 && Program && Program->Model().param.masterSlaveAusfuehrung == 2 &&
        !AskJaNein(window, "Slave-Programm wirklich beenden"))
        kind = 1;
}

void EndOfRunStatus(ValdoranProgram& program, TACW& window, bool normalEnd) {
    (void)program;
    TStatusFileState& s = StatusFiles();
    if (Kind == kProgramSlave) {
        // Clearing the record drops active; loaded is set again because the project stays loaded
        // after its run.
        ClearStatusRecord(s.slave);
        s.slave.loaded = 1;
        TouchSlaveStatus();
        ShowPanel0();
        return;
    }
    if (Kind != kProgramMaster) return;
    ShowSlaveFileStatus();
    std::uint8_t kind = 0;
    if (s.slave.active) AskSlaveEndAction(window, normalEnd, kind);
    // Has to go out before SetProgramKind, which changes the names of the status files. It is sent
    // even when no slave is active, then with kind 0.
    SendMasterEndRequest(kind, normalEnd);
    SetProgramKind(program, kProgramStandalone);
}

// --- the run -----------------------------------------------------------------------

bool MasterStartCheck(ValdoranProgram& program, TACW& window) {
    (void)program;
    TStatusFileState& s = StatusFiles();
    ClearStatusRecord(s.master);
    SetMasterLoaded();
    ShowPanel0();
    if (ReadSlaveStatusFile() != kStatusOk || s.slave.loaded == 0) {
        UpdateSlaveStatusDisplay();
        ShowWindowMessage(window, "Slave nicht geladen! ");
        return false;
    }
    UpdateSlaveStatusDisplay();
    // With an idle slave a start takes two attempts. The first writes the start request and
    // returns false; the slave takes it in its background step and reports active; the second
    // finds slave.active = 1, marks the master active and returns true.
    if (s.slave.active == 0) {
        s.master.request = kRequestStart;
        WriteMasterStatus();
        ShowPanel0();
        ShowWindowMessage(window, "Slaveprojekt wird gestartet. Erneut starten, wenn die Statuszeile "
                                  "\"Slave aktiv\" meldet.");
        return false;
    }
    s.master.active = 1;
    WriteMasterStatus();
    ShowPanel0();
    return true;
}

bool MasterSlaveStartStep(ValdoranProgram& program, TACW& window) {
    if (SlaveInfoCountdown > 0) {
        ShowWindowMessage(window, "Wartet auf Slaverückmeldung"_cp);
        return false;
    }
    // The project setting decides the role: with it, standalone becomes master and a slave stays a
    // slave; without it, both fall back to standalone. Kind is tested afresh afterwards because it
    // may just have changed.
    const bool withSlave = program.Model().param.masterSlaveAusfuehrung != 0;
    if (withSlave && Kind != kProgramSlave && Kind != kProgramMaster) {
        SetProgramKind(program, kProgramMaster);
    } else if (!withSlave && Kind != kProgramStandalone) {
        const bool wasSlave = Kind == kProgramSlave;
        SetProgramKind(program, kProgramStandalone);
        if (wasSlave)
            ShowWindowMessage(window, "Slaveeigenschaft zurückgesetzt! Projekt wird im Standalonemodus ausgeführt"_cp);
    }
    if (Kind == kProgramMaster) return MasterStartCheck(program, window);
    if (Kind == kProgramSlave) ReloadOnRequest(program);
    return true;
}

void SlaveRunStarted() {
    TStatusFileState& s = StatusFiles();
    s.slave.loaded = 1;
    s.slave.active = 1;
    TouchSlaveStatus();
    ShowPanel0();
}

// Returns false to stop the run. Only a master does so, when the slave's file was read and shows
// it not loaded or not active; a failed read lets the run go on. A slave returns true even on an
// end request, which it passes on through the system variables.
bool MasterSlaveCycleStep(ValdoranProgram& program, TProjectRun& run) {
    TStatusFileState& s = StatusFiles();
    if (Kind == kProgramSlave) {
        TouchSlaveStatus();
        if (ReadMasterStatus() == kStatusOk) {
            HeadlessLink().masterActive = s.master.active != 0;
            UpdateMasterStatusDisplay();
            const std::uint8_t request = s.master.request;
            if ((request == kRequestEnd || request == kRequestEndAndQuit) && TakeRequest(program)) {
                // endKind 0, an aborted run, sets kSysVarExit to 1. Any other value sets
                // kSysVarTerminate to 1 here, and the next statement raises it to 2. A project
                // with too few system variables is left unchanged.
                SetSysVar(program, s.master.endKind == 0 ? kSysVarExit : kSysVarTerminate);
                if (s.master.endKind != 0 && program.Model().sysvars.Count() >= std::size_t(kSysVarTerminate))
                    program.Model().sysvars[kSysVarTerminate].wert = TReal6::From(2);
                if (request == kRequestEndAndQuit) run.quitAfterRun = true;
                // Written back as done; otherwise the next cycle would read the same request and
                // carry it out again.
                s.master.request = kRequestNone;
                WriteMasterStatus();
            }
        }
        ShowPanel0();
        return true;
    }
    if (Kind == kProgramMaster) {
        const int err = ReadSlaveStatusFile();
        UpdateSlaveStatusDisplay();
        if (err == kStatusOk && !(s.slave.loaded && s.slave.active)) return false;
    }
    return true;
}

void MasterSlaveBackgroundStep(ValdoranProgram& program, TProjectRun& run, TACW& window) {
    TStatusFileState& s = StatusFiles();
    // Waiting for the slave's answer takes the whole step, and the work of the role rests
    // meanwhile. The count goes down before the read, so 5 allows at most five reads; if the fifth
    // fails, the count is 0 and the slave is reported as not loaded. A good read ends the wait at
    // once.
    if (SlaveInfoCountdown > 0) {
        --SlaveInfoCountdown;
        int err = kStatusNoFile;
        {
            const QuietScope quiet;
            err = ReadStatusFile(SlaveDataPath(program) + ".scf", s.slave);
        }
        if (err == kStatusOk) {
            SlaveInfoCountdown = 0;
            ShowSlaveStatusMessage(s.slave);
        } else if (SlaveInfoCountdown == 0) {
            ClearStatusRecord(s.slave);
            ShowStatusMessage("Slave nicht geladen! ");
        }
        return;
    }
    if (Kind == kProgramMaster) {
        ShowSlaveFileStatus();
        return;
    }
    if (Kind != kProgramSlave) return;
    TouchSlaveStatus();
    ShowPanel0();
    int err = kStatusNoFile;
    {
        const QuietScope quiet;
        err = ReadMasterStatus();
    }
    if (err != kStatusOk) return;
    HeadlessLink().masterActive = s.master.active != 0;
    UpdateMasterStatusDisplay();
    if (!TakeRequest(program)) return;
    // A reload requested with the start is done by the run's start.
    if (s.master.request != kRequestStart || run.Running()) return;
    // Cleared before the start, so that the request is not taken again once the run has ended. The
    // reload flag goes back unchanged, for ReloadOnRequest.
    s.master.request = kRequestNone;
    WriteMasterStatus();
    StartRunImmediately(run, window);
}

// --- slave info ---------------------------------------------------------------------

void CheckSlaveInfoFile(ValdoranProgram& program, TACW& window) {
    if (!SlaveInfoAllowed(program)) return;
    TStatusFileState& s = StatusFiles();
    const std::string file = SlaveDataPath(program) + ".scf";
    const int err = ReadStatusFile(file, s.slave);
    ShowSlaveStatusMessage(s.slave);
    if (err != kStatusOk) return;
    if (!AskJaNein(window, "Datei löschen und dynamisch prüfen?"_cp)) return;
    const bool deleted = EraseFile(file);
    ShowWindowMessage(window, std::string(deleted ? "Slaveinfodatei auf Slaverechner gelöscht!"_cp
                                                  : "Slaveinfodatei auf Slaverechner nicht gelöscht!"_cp) +
                                  Cp1252(" Wartet auf Slaverückmeldung! Jetzt Ok drücken"));
    // Set after the messages, so that background steps before this point do not use up the five
    // tries.
    SlaveInfoCountdown = 5;
}

// Writes random bytes to the slave's data path and reads them back. New random data on each call
// keeps a file left by an earlier test from passing as the one just written.
void TestSlaveDataPath(ValdoranProgram& program, TACW& window) {
    if (!SlaveInfoAllowed(program)) return;
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> byte(0, 254);
    TStatusRecBytes written{};
    for (std::size_t i = 0; i + 1 < written.size(); ++i) written[i] = std::uint8_t(byte(random));
    TStatusRec rec = StatusRecOf(written);
    const std::string file = SlaveDataPath(program) + ".tmp";
    if (!WriteStatusFile(file, rec)) {
        ShowWindowMessage(window, "Datei konnte nicht geschrieben werden");
        return;
    }
    TStatusRec back;
    const int err = ReadStatusFile(file, back);
    if (err == kStatusNoFile || err == kStatusBadSize) {
        ShowWindowMessage(window, "Datei konnte nicht gelesen werden");
        return;
    }
    // A checksum that does not match is a byte that differs.
    TStatusRecBytes read = StatusRecBytes(back);
    // Compared with the bytes of rec, the record handed to the write, and not with the random
    // array, whose last byte was left at 0.
    if (err == kStatusBadChecksum || read != StatusRecBytes(rec)) {
        ShowWindowMessage(window, "Gelesene Daten <> Geschriebene Daten");
        return;
    }
    ShowWindowMessage(window, "Schreiben und Rücklesen ok"_cp);
}

// --- commands -----------------------------------------------------------------------

void RegisterMasterSlaveCommands(TCommandRegistry& r, ValdoranProgram& program, TProjectRun& run) {
    // The command handlers keep pointers to program and run, so both must outlive them.
    // AskSlaveEndAction is handed no program and uses the global Program set here.
    ValdoranProgram* p = &program;
    TProjectRun* started = &run;
    Program = p;
    MainWindowHooks().programKind = [] { return Kind; };
    MainWindowHooks().touchSlaveStatus = [] {
        TStatusFileState& s = StatusFiles();
        s.slave.loaded = 1;
        TouchSlaveStatus();
    };
    MainWindowHooks().clearSlaveStatus = [] {
        TStatusFileState& s = StatusFiles();
        ClearStatusRecord(s.slave);
        WriteSlaveStatusFile();
    };
    using D = TDispatcher;
    // The role is set before the start because MasterSlaveStartStep decides by Kind. That step can
    // still change it when the project's setting asks for the other role.
    r.Register(D::Main, TCommandCode(211), [p, started](TACW& w, TCommandCode) {
        SetProgramKind(*p, kProgramStandalone);
        MessagesOn = 1;
        ConfirmationsOn = 1;
        StartRunImmediately(*started, w);
    });
    r.Register(D::Main, TCommandCode(212), [p, started](TACW& w, TCommandCode) {
        SetProgramKind(*p, kProgramMaster);
        MasterSubMode = 1;
        MessagesOn = 1;
        ConfirmationsOn = 1;
        StartRunImmediately(*started, w);
    });
    r.Register(D::Main, TCommandCode(717), [p](TACW& w, TCommandCode) { CheckSlaveInfoFile(*p, w); });
    r.Register(D::Main, TCommandCode(723), [p](TACW& w, TCommandCode) { TestSlaveDataPath(*p, w); });
}

}  // namespace valdoran
