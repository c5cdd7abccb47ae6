/*
 * Links the main window's slave menu commands to exchanges with a slave computer over a serial
 * cable, a modem or a mobile phone. A handler asks for what it needs, decodes the connection
 * record from the session and hands the work to the link control or to an exchange, whose
 * continuation later updates views, boxes and state. On a phone link several commands go out as an
 * SMS instead. Autoplay and the background tick share file-level state, so that starting the slave
 * program, waiting for its answer and starting its project form one chain over several ticks.
 * Registration has to come first, because it installs the program pointer and the hooks.
 */
#include "ui/mainwindow/commands/slave_commands.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/compiled_exe.h"
#include "ui/mainwindow/commands/slave_data_commands.h"
#include "ui/mainwindow/commands/slave_link_ui.h"

#include <fstream>
#include <memory>

#include "comm/log/com_log.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_exchange.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_procs.h"
#include "comm/slave/slave_protocol.h"
#include "engine/interpreter/interpreter.h"
#include "engine/language/project_editing.h"
#include "engine/routines/slave_service.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/date_text.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/storage_files.h"
#include "project/files/file_names.h"
#include "project/link/slave_link.h"
#include "project/link/text_line_table.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/run/background_tick.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

// The view number is also a test value: statusViewChanged repaints the main window only while this
// view is the one shown.
constexpr std::uint16_t kViewConnection = 43;
constexpr TMenuNumber kMenuConnection = 190;
constexpr TMenuNumber kMenuPhoneConnection = 201;
constexpr std::uint16_t kViewHistory = 512;
constexpr TMenuNumber kMenuHistory = 202;

constexpr std::uint8_t Cmd(TSlaveCommand c) { return std::uint8_t(SlaveCommandCode(c)); }

// Each call decodes a fresh copy from the session's bytes. A change to the returned record is lost
// unless ComParamToBytes writes it back, as SetEmergencyNumber and InitModemCommand do.
TComParamRec Master(ValdoranProgram& p) { return ComParamFromBytes(p.Session().comMaster); }
TComParamRec SlaveRec(ValdoranProgram& p) { return ComParamFromBytes(p.Session().comSlave); }
// Despite its name, modembenutzen is no yes/no value: it holds the kind of link and is compared
// with lkModem, lkNullModem and lkPhone.
std::uint8_t LinkKind(ValdoranProgram& p) { return Master(p).modem.modembenutzen; }

// The menus and the run ask the project layer whether a slave is linked.
void PublishLinkState() { PublishSlaveLinkState(); }

void Repaint(TACW& w) { RepaintWindow(w); }

void Error(TACW& w, const std::string& text) { ShowError(w.Ref(), text); }

// A command's exchange on the program's controller.
void SlaveCommandExchange(ValdoranProgram& p, const std::string& history,
                          std::function<void(TComError&)> line, std::function<void(TComError)> after = {},
                          bool progress = false, bool reported = false) {
    // `line` does the transfer on the worker and reports through its error reference; `after`
    // receives the outcome on the loop. Both can run after the calling handler has returned, so
    // callers must not capture the handler's locals by reference.
    SlaveLinkControl().Command(Master(p), history, std::move(line), std::move(after), progress, reported);
}

// A plain command frame with parameter 3 = 1.
void SendPlain(ValdoranProgram& p, TSlaveCommand command, const std::string& history,
               std::function<void(TComError)> after = {}, std::uint16_t p1 = 0) {
    // p1 carries the autostart mode for AutostartSetting; the other commands sent from here leave
    // it at 0.
    SlaveLinkControl().SendPlain(Master(p), Cmd(command), history, std::move(after), p1);
}

// --- the slave project and program (244, 243, 245, 384, 383, 700)

void StartSlaveProject(ValdoranProgram& p, TACW& w) { SlaveLinkControl(w).StartProject(Master(p)); }

// `abort` is the only difference between the commands 243 (false) and 245 (true).
void EndSlaveProject(ValdoranProgram& p, TACW& w, bool abort) { SlaveLinkControl(w).EndProject(Master(p), abort); }

void EndSlaveProgram(ValdoranProgram& p, TACW& w) { SlaveLinkControl(w).EndSlaveProgram(Master(p)); }

void StartSlaveProgram(ValdoranProgram& p, TACW& w) { SlaveLinkControl(w).StartSlaveProgram(Master(p)); }

void EndControlProgram(ValdoranProgram& p, TACW& w) { SlaveLinkControl(w).EndControlProgram(Master(p)); }

// --- program name, autostart, emergency number, clock, standard parameters

// The slave program's path: trimmed, a valid path with a bare name and
// the extension EXE; the message of the first rule it breaks.
std::string CheckSlaveProgramPath(std::string& path) {
    // Trims blanks in the caller's string, so the text that is later sent is the trimmed one. A
    // string of nothing but blanks becomes empty and is refused by the next test.
    const auto first = path.find_first_not_of(' ');
    path = first == std::string::npos ? std::string() : path.substr(first, path.find_last_not_of(' ') - first + 1);
    // Colon and slashes are absent from the forbidden characters because they belong to drive
    // letters and folders.
    if (path.empty() || path.find_first_of("*?\"<>|") != std::string::npos) return Cp1252("Kein gültiger Pfad!");
    // Counting the colon as a separator gives `C:PROG.EXE` the name `PROG.EXE`, just as
    // `C:\A\PROG.EXE` does.
    const std::size_t slash = path.find_last_of("\\:/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The last dot decides: `A.B.exe` splits into the bare name `A.B` and the extension `exe`,
    // while `.exe` has an empty bare name and is refused.
    const std::size_t dot = name.rfind('.');
    const std::string bare = dot == std::string::npos ? name : name.substr(0, dot);
    if (bare.empty()) return "Dateiname kann nicht leer sein!";
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // Only the copy used for the comparison is raised to upper case; the path keeps its spelling.
    // The cast is needed because toupper is undefined for negative char values, which umlauts can
    // have.
    for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (ext != "EXE") return "Muss EXE-Datei sein!";
    return {};
}

// Asks for the slave program's path (`path` is the proposal and the
// answer); false when cancelled or refused with its message.
bool AskSlaveProgramPath(TACW& w, std::string& path) {
    const std::string title = "Slave-Programm";
    if (!AskTextInput(w.Ref(), title, title + ": Den Pfad mit EXE-Suffix auf dem Slave-Rechner eingeben", 0, 255,
                      path))
        return false;
    // The check may shorten `path`, so on success the caller gets the trimmed answer and not the
    // text as typed.
    const std::string problem = CheckSlaveProgramPath(path);
    if (problem.empty()) return true;
    Error(w, problem);
    return false;
}

void SetSlaveProgramName(ValdoranProgram& p, TACW& w) {
    std::string path = SlaveProgrammName() == "??" ? std::string() : SlaveProgrammName();
    if (SlaveState().phoneLink) {
        // The phone branch sends the path at once, without a status read before it, and does not
        // store the name here.
        if (AskSlaveProgramPath(w, path)) SendSlaveSmsCommand("", 58, path);
        return;
    }
    // The question comes after the status read, when this function has
    // long returned: the callback owns its proposal.
    ValdoranProgram* pp = &p;
    // `mutable` lets the dialog edit the callback's own path. The window is captured by reference
    // and so has to live until the status read has ended.
    CheckSlaveCtlOnly([pp, &w, path = std::move(path)](bool ok) mutable {
        if (!ok || !AskSlaveProgramPath(w, path)) return;
        // At most 120 characters are kept. The name is then copied out of the stored value, so the
        // slave receives exactly what is held here and the worker does not read the shared string
        // during the transfer.
        SlaveProgrammName() = path.substr(0, 120);
        const std::string name = SlaveProgrammName();
        SlaveCommandExchange(*pp, "SetSlavedateiname", [name](TComError& code) { SetSlavedateiname(name, code); },
                             {}, false, true);
    });
}

bool AskAutostart(TACW& w, std::int16_t& mode) {
    TChoiceTextArray texts{}, hints{};
    texts[0] = "Slave-Programm nicht starten";
    texts[1] = "Slave-Programm starten";
    // `mode` serves as preset and as answer: 0 and 1 are the indexes of the two texts, and the
    // preset follows the autostart state known at the moment.
    mode = SlaveAutostart() ? 1 : 0;
    return AskChoiceRadio(w.Ref(), 60, 200, "ÄutostartParameter wählen"_cp, "Art", 0, 1, texts, hints, mode);
}

void SetSlaveAutostart(ValdoranProgram& p, TACW& w) {
    std::int16_t mode = 0;
    if (SlaveState().phoneLink) {
        if (AskAutostart(w, mode)) SendSlaveSmsCommand("", 57, std::to_string(mode));
        return;
    }
    ValdoranProgram* pp = &p;
    CheckSlaveCtlOnly([pp, &w](bool ok) {
        // The callback needs its own variable: the outer `mode` serves the phone branch and is
        // gone by the time the status read answers.
        std::int16_t m = 0;
        if (!ok || !AskAutostart(w, m)) return;
        SendPlain(*pp, TSlaveCommand::AutostartSetting, "SlaveAutostart", {}, std::uint16_t(m));
    });
}

void SetEmergencyNumber(ValdoranProgram& p, TACW& w) {
    if (LinkKind(p) != lkModem) return Error(w, "Keine Modem-Verbindung-Konfiguration!");
    ValdoranProgram* pp = &p;
    CheckSlaveProgramLoaded([pp, &w](bool ok) {
        if (!ok) return;
        // Decoded only now, after the status read, because the whole record is written back below;
        // a copy taken earlier would undo changes made to it in the meantime.
        TComParamRec master = Master(*pp);
        std::string number = ComText(master.modem.emergencyNumber);
        if (!AskTextInput(w.Ref(), "Notfalltelefonnr. eingeben", "Notfalltelefonnr.:", 0, 20, number)) return;
        SetComText(master.modem.emergencyNumber, number);
        // The number is stored and marked as a change before the transfer starts, and a failed
        // transfer does not take it back.
        ComParamToBytes(master, pp->Session().comMaster);
        pp->Model().changeFlags[cfMasterCom] = kChangedByEditor;
        SlaveCommandExchange(*pp, "Notfalltelefonnr", [number](TComError& code) { SetNotfalltelefonnr(number, code); },
                             {}, false, true);
    });
}

void ReadSlaveClock(ValdoranProgram& p, TACW&) {
    // Worker and continuation share these two values. They live on the heap because this function
    // returns before the slave has answered.
    auto date = std::make_shared<std::int32_t>(0), time = std::make_shared<std::int32_t>(0);
    SlaveCommandExchange(
        p, "Recslavetime", [date, time](TComError& code) { Recslavetime(*date, *time, code); },
        [date, time](TComError code) {
            // Without this test a failed read could show the initial zeros as if they were the
            // slave's date and time.
            if (code == ceOk)
                InfoMessageBox(ApplyTranslateHook("Slavetime:") + DateToStr(*date) + " " + SecondsToTimeStr(*time));
        },
        false, true);
}

void SetStandardSlaveParams(ValdoranProgram& p, TACW& w) {
    // The refusal comes before the question, so the user is not asked to confirm something the
    // present link cannot do.
    if (LinkKind(p) != lkNullModem) return Error(w, Cp1252("Nur bei Nullmodemkabel-Verbindung möglich!"));
    if (!AskYesNo("Standard Slave-Com-Parameter (Datensatz 1 mit Modem-Verbindung) setzen?")) return;
    SendPlain(p, TSlaveCommand::StandardParameters, "Standard Slave-Com-Param", [](TComError code) {
        if (code != ceOk)
            InfoMessageBox(ApplyTranslateHook(Cp1252("Fehler bei Befehlsausführung:")) +
                           ApplyTranslateHook(ComErrorText(code)));
        else
            InfoMessageBox(Cp1252("Standard Slave-Com-Param gesetzt. Menü nun beenden!!"));
    });
}

void WriteControlProgramFiles(ValdoranProgram& p, TACW& w) {
    if (!AskYesNo("OstrelCtl-Com-Parameterdateien erzeugen?")) return;
    std::string folder = p.Session().programFolder;
    // Adds a separator only where one is needed: `D:\Prog` becomes `D:\Prog\`, a folder ending in
    // either slash stays as it is, and an empty folder stays empty so that the bare file names are
    // used.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += "\\";
    // Pairs each file name with the session record it is made from: the slave's and the third one.
    // The master's record is not written.
    const struct {
        const char* name;
        TComParamBytes* bytes;
    } files[] = {{"OstrelCtl.CPR", &p.Session().comSlave}, {"OstrelCtl.CP2", &p.Session().comThird}};
    // The two files are independent: when the first cannot be written, its message appears and the
    // second is still tried.
    for (const auto& f : files) {
        const std::string path = folder + f.name;
        if (SaveComParam(path, ComParamFromBytes(*f.bytes)))
            InfoMessageBox(ApplyTranslateHook("Datei erzeugt:") + path);
        else
            Error(w, path + " konnte nicht geschrieben werden");
    }
}

void ShowSlaveHistory(ValdoranProgram&, TACW& w) {
    const TSlaveMasterProject& mp = SlaveMasterProject();
    // The hook is tested first because calling an empty std::function throws.
    const std::string file = mp.historyFile ? mp.historyFile() : std::string();
    TTextLineTable& table = TextLineTable();
    // The line table is shared, so it has to be emptied before reading; otherwise lines of an
    // earlier text would stand before the history.
    table.Clear();
    std::ifstream in(MapPath(file), std::ios::binary);
    // A file that cannot be opened skips the loop and leaves the table empty, so a missing history
    // and an empty one end in the same message. Binary mode leaves the carriage return of a CR LF
    // pair at the line's end, hence the removal below.
    for (std::string line; in && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        table.Add(line);
    }
    if (table.Count() == 0) {
        InfoMessageBox("Keine Einträge"_cp);
        return;
    }
    // The list gets 100 lines more than were read: 40 history lines give 140.
    EnterListView(w, kViewHistory, "OSTREL-HISTORY", table.Count() + 100, 1, kMenuHistory);
    Repaint(w);
}

// --- status (269)

void RefreshSlaveStatus(ValdoranProgram&, TACW& w) {
    // The phone case has to be tested first: it only sends the question by SMS and does not wait
    // for a status, while the path below reads the status over the line and needs the monitor
    // state.
    if (SlaveState().phoneLink) {
        SendSlaveSmsCommand("Status per SMS abfragen?", 22, "");
        return;
    }
    if (!SlaveState().monitor) {
        Error(w, Cp1252("Nur im Mastermodus möglich"));
        return;
    }
    ReadSlaveStatus([&w](TComError code) {
        if (code != ceOk) Error(w, "Fehler beim Lesen der Statusmeldung");
        Repaint(w);
    });
}

// --- the connection (282, 779, 896, 701) and the modem (275, 276, 793, 870)

void PhoneConnection(ValdoranProgram& p, TACW& w) {
    const TComParamRec master = Master(p);
    // Carries InitHandy's result from the worker to the continuation; the shared pointer keeps it
    // alive after this function has returned.
    auto ready = std::make_shared<int>(kComNoLink);
    RunSlaveExchange({"Handy-Verbindung", false},
                     [master, ready] {
                         *ready = SlaveService().InitHandy(master.Port, ComPinText(master), false);
                     },
                     [&w, ready] {
                         if (*ready != 0) {
                             Error(w, "Das Handy konnte nicht initialisiert werden!");
                             return;
                         }
                         SlaveProgrammName() = "??";
                         EnterView(w, &w, kViewConnection, kMenuPhoneConnection, "Handy-Verbindung");
                         // Set only after the phone has been initialised. From here on the
                         // commands that test phoneLink send an SMS or wait for one instead of
                         // using the line.
                         SlaveState().phoneLink = true;
                         Repaint(w);
                     });
}

// After the status read that follows the program's start under Autoplay:
// the slave project is started and the project monitor opened.
bool autoplayProjectStart = false;

// The monitor is reached through its command number, so the handler registered for 281 decides
// itself between monitoring by SMS and by line.
void OpenProjectMonitor(TACW& w) {
    if (const TCommandHandler* monitor = CommandHandlers().Find(TDispatcher::Main, 281))
        (*monitor)(w, 281);
    else
        Error(w, "Der Projekt-Monitor ist nicht vorhanden");
}

// Autoplay after connecting: the entry's slave program named and started,
// the status read again on the ticks; otherwise the macro goes on.
void AutoplaySlaveStart(ValdoranProgram& p, TACW& w) {
    ValdoranProgram* pp = &p;
    CheckSlaveCtlOnly([pp, &w](bool ok) {
        const TAutoplayListRec& list = Autoplay().list;
        const int n = list.current;
        // `current` counts from 1: with 3 entries, 1 to 3 are valid and entry 2 is entries[1]. A 0
        // or a 4 lets the macro go on without starting anything, as a failed check does.
        if (!ok || n < 1 || n > list.count) {
            Autoplay().continueStep = true;
            return;
        }
        SlaveProgrammName() = list.entries[n - 1].slaveProgramm.str();
        const std::string name = SlaveProgrammName();
        SlaveCommandExchange(
            *pp, "SetSlavedateiname", [name](TComError& code) { SetSlavedateiname(name, code); },
            [pp, &w](TComError code) {
                (void)w;
                if (code != ceOk) {
                    // Each failure in this chain sets continueStep, so that the macro is not left
                    // waiting for a slave program that will not come.
                    Autoplay().continueStep = true;
                    return;
                }
                // Nested in the continuation because the slave must have the program's name before
                // it is told to start it.
                SendPlain(*pp, TSlaveCommand::StartSlaveProgram, "Slave-Programmstart", [](TComError c) {
                    if (c != ceOk) {
                        Autoplay().continueStep = true;
                        return;
                    }
                    // A successful command does not yet mean that the program answers. These two
                    // values hand the rest to SlaveTick: read the status up to 10 times, then
                    // start the project once the program is loaded.
                    SlaveState().statusRereads = 10;
                    autoplayProjectStart = true;
                });
            },
            false, true);
    });
}

void EnterConnectionView(ValdoranProgram& p, TACW& w, bool updateData) {
    SlaveState().monitor = true;
    HideChildWindows();
    SlaveProgrammName() = SlaveProgrammName().empty() ? "??" : SlaveProgrammName();
    EnterView(w, &w, kViewConnection, kMenuConnection, "Verbindung");
    Repaint(w);
    // Autoplay comes before the updateData request: its own chain opens the project monitor after
    // the project has been started, so the part below is skipped.
    if (Autoplay().active) {
        AutoplaySlaveStart(p, w);
        return;
    }
    if (!updateData) return;
    SlaveConnectionFlags().updateData = false;
    // Both conditions are needed: a loaded slave program whose project is not running leads to the
    // message.
    if (SlaveLoaded() == 1 && SlaveActive() == 1)
        OpenProjectMonitor(w);
    else
        Error(w, "Das Ostrel-Projekt ist nicht aktiv!");
}

}  // namespace

void OpenSlaveConnectionView(ValdoranProgram& p, TACW& w, bool initModem, bool updateData) {
    OpenSlaveConnectionView(p, w, initModem, updateData, {});
}

void OpenSlaveConnectionView(ValdoranProgram& p, TACW& w, bool initModem, bool updateData,
                             std::function<void(bool opened)> opened) {
    const TComParamRec master = Master(p);
    if (master.modem.modembenutzen == lkPhone) {
        PhoneConnection(p, w);
        // The callback gets false at once, because the phone view is entered only later, in the
        // continuation of the phone's own exchange.
        if (opened) opened(false);
        return;
    }
    ValdoranProgram* pp = &p;
    // The view is entered before `opened` is called, so the callback can rely on it and leave it
    // again, as AutomaticSlaveRead does.
    SlaveLinkControl(w).OpenConnection(master, SlaveRec(p), initModem, [pp, &w, updateData, opened](bool usable) {
        if (usable) EnterConnectionView(*pp, w, updateData);
        if (opened) opened(usable);
    });
}

// One instance for the whole program. Either step may be unset; AutomaticSlaveRead then passes
// over it.
TSlaveAutoReadSteps& SlaveAutoReadSteps() {
    static TSlaveAutoReadSteps steps;
    return steps;
}

// Runs connecting, appending the measurement files, reading the com variables and closing as a
// chain of continuations, since no step may block the loop. `done` gets the final result after the
// messages have been switched back.
void AutomaticSlaveRead(ValdoranProgram& p, TACW& w, std::function<void(bool)> done) {
    ShowChildWindow(w);
    // The message setting is saved and held at 0 through the whole chain. The ways out pass
    // through `finish`, whose last callback restores it; a new exit that bypassed `finish` would
    // leave messages off.
    const std::uint8_t boxes = MessagesOn;
    MessagesOn = 0;
    ValdoranProgram* pp = &p;
    OpenSlaveConnectionView(p, w, true, false, [pp, &w, boxes, done](bool opened) {
        const auto finish = [pp, &w, boxes, done, opened] {
            // Only a view that was really entered is left; after a failed connection this would
            // otherwise take away the view that was there before.
            if (opened) LeaveView(w);
            SlaveLinkControl(w).EndAutomaticRead(Master(*pp), opened, [boxes, done](bool o) {
                MessagesOn = boxes;
                if (done) done(o);
            });
        };
        if (!opened) return finish();
        const TSlaveAutoReadSteps& steps = SlaveAutoReadSteps();
        // `steps` is captured by copy because this lambda may run long after the surrounding
        // callback has ended. Whether the slave is active is asked only then, after the files have
        // been appended.
        const auto comVars = [finish, steps] {
            if (SlaveActive() == 1 && steps.readComVars) steps.readComVars(finish);
            else finish();
        };
        if (steps.appendMeasurementFiles) steps.appendMeasurementFiles(comVars);
        else comVars();
    });
}

namespace {

void ConnectCommand(ValdoranProgram& p, TACW& w) { SlaveLinkControl(w).Connect(Master(p), SlaveRec(p)); }

// 275: the connection built anew (the port opened and the modem
// initialised again before the number is dialled).
void RedialModem(ValdoranProgram& p, TACW& w) { SlaveLinkControl(w).Redial(Master(p), SlaveRec(p)); }

void HangUpModem(ValdoranProgram& p, TACW& w) { SlaveLinkControl(w).HangUp(Master(p)); }

void EndConnection(ValdoranProgram& p, TACW& w) { SlaveLinkControl(w).EndConnection(Master(p)); }

void InitModemCommand(ValdoranProgram& p, TACW& w) {
    ValdoranProgram* pp = &p;
    SlaveLinkControl(w).InitModem(Master(p), [pp](std::uint8_t initialised) {
        // the modem's state goes back into the master's record
        TComParamRec m = Master(*pp);
        // The record is decoded again after the initialisation, so just this one value changes and
        // edits made meanwhile survive. Unlike the emergency number, it is not marked as a change
        // here.
        m.modem.modemInitialised = initialised;
        ComParamToBytes(m, pp->Session().comMaster);
    });
}

// The program's services for the slave link: the project's number,
// version and history file, and the procedures of the statement language.
void InstallSlaveServices(ValdoranProgram& program) {
    // The hooks keep this pointer and ask the program at each call, so they follow a change of
    // project; the program has to outlive them.
    ValdoranProgram* p = &program;
    TSlaveMasterProject& mp = SlaveMasterProject();
    mp.number = [p] { return p->Model().param.projektId; };
    mp.version = [p] { return std::uint16_t(p->Model().param.projektVersion); };
    mp.historyFile = [p] {
        return p->Session().base.empty() ? std::string() : ProjektFileName(p->Session().base, ".OLG");
    };
    mp.repaint = [] {
        // Slot 0 can be empty, so the main window is looked up at each call and tested rather than
        // captured.
        if (TACW* main = WindowTable[0]) RepaintWindow(*main);
    };
    mp.statusViewChanged = [] {
        TACW* main = WindowTable[0];
        if (main && main->viewType == kViewConnection) RepaintWindow(*main);
    };
    TSlaveProcServices services;
    // The model is passed as an address taken once, whereas the two connection records are
    // functions that decode the session's current bytes whenever they are called.
    services.model = &program.Model();
    services.protocolLine = [p](const std::string& line) { p->Interp().WriteProtokollTime(line); };
    services.masterRecord = [p] { return Master(*p); };
    services.slaveRecord = [p] { return SlaveRec(*p); };
    // Getmesswert: record `record` of storage process sp's file (its last
    // one when out of range), column 0 the time.
    services.readMeasurementValue = [p](int sp, int record, int column, Extended& value) {
        SpeicherprozessDateien* files = InstalledMeasurementFiles();
        const ProjectModel& m = p->Model();
        // Both checks have to precede the index accesses. Storage processes count from 1, and
        // column 0 is the time, so a process with 4 columns accepts the columns 0 to 4.
        if (files == nullptr || sp < 1 || sp > int(m.speicherprozesse.Count())) return false;
        if (column < 0 || column > m.speicherprozesse[std::size_t(sp)].spaltenzahl) return false;
        TMessdateiDatensatzRec row{};
        if (!files->ReadSpeicherprozessDatensatzOrLastOpen(true, record, sp, row)) return false;
        value = row[std::size_t(column)].ToExtended();
        return true;
    };
    // Zeigmessdatei: the storage process's measurement file in a free graph
    // window, as a table (0) or a graph (1).
    services.showMeasurementFile = [p](int sp, int kind) {
        bool ok = false;
        OpenSpeicherGrafik(*p, sp, kind, ok);
        return ok;
    };
    // SlStoreData: the monitor values as a record of the slave measurement file.
    services.storeMonitorRecord = [p](const TSlaveMonitorValues& values, int received) {
        return AppendSlaveMonitorRecord(*p, values, received);
    };
    InstallSlaveProcs(program.Routines().dispatcher, services);
}

// The progress of a long exchange: a window beside the main window that
// the user can cancel; the window layer never waits for the exchange.
void InstallSlaveProgress() {
    TSlaveProgressHooks& hooks = SlaveProgressHooks();
    hooks.show = ShowSlaveProgress;
    hooks.hide = HideSlaveProgress;
}

// SlaveTick receives just a window, so the program reaches it through this pointer.
ValdoranProgram* tickProgram = nullptr;

// The background tick: after the slave program's start the status is read
// again until the program answers (10 ticks at most); on a modem link the
// modem lines are read; nothing while an exchange runs.
void SlaveTick(TAW& main) {
    // Stands before the test for a running exchange, so that it is served on each tick, even while
    // the line is busy.
    WaitForCompiledExe();
    if (SlaveExchangeRunning()) return;
    TSlaveState& s = SlaveState();
    if (s.statusRereads > 0) {
        // Counted down before the read, so a failed read also uses up a try: starting from 10, the
        // tenth failure finds 0 and gives up the Autoplay start below.
        --s.statusRereads;
        ValdoranProgram* program = tickProgram;
        ReadSlaveStatus([&main, program](TComError code) {
            if (code == ceOk) SlaveState().statusRereads = 0;
            RepaintWindow(main);
            if (code != ceOk && autoplayProjectStart && SlaveState().statusRereads == 0) {
                autoplayProjectStart = false;  // the program never answered
                Autoplay().continueStep = true;
            }
            if (code != ceOk || !autoplayProjectStart || SlaveLoaded() != 1 || !program) return;
            // Cleared before the command is sent, so that a later status read cannot start the
            // project a second time.
            autoplayProjectStart = false;
            SendPlain(*program, TSlaveCommand::StartProject, "Projektstart", [&main](TComError c) {
                if (c == ceOk) OpenProjectMonitor(main);
                else Autoplay().continueStep = true;
            });
        });
        return;
    }
    if (CurrentComParam().modem.modembenutzen == lkModem && CurrentComParam().Portid >= 0 && main.viewType != 3) {
        int changed = 0;
        UpdateConnectionState(changed);
        // UpdateConnectionState's result decides what follows: 0 reads the modem lines, 2 repaints
        // the window, and in each case the link state is published for the menus.
        if (changed == 0) ShowModemLines();
        PublishLinkState();
        if (changed == 2) RepaintWindow(main);
    }
}

}  // namespace

void RegisterSlaveCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    InstallSlaveServices(program);
    InstallSlaveProgress();
    // The pointer is set before the tick is installed, so that a tick does not find it null.
    tickProgram = &program;
    SlaveLinkTick = SlaveTick;
    using D = TDispatcher;
    // Wraps a plain handler function for the registry. The stored lambda keeps the program pointer
    // and the function pointer; the reference to `r` is used only during registration.
    const auto on = [&r, p](TCommandCode code, void (*handler)(ValdoranProgram&, TACW&)) {
        r.Register(D::Main, code, [p, handler](TACW& w, TCommandCode) { handler(*p, w); });
    };
    // The three numbers open the same view: 282 initialises the modem, 779 also goes on to the
    // project monitor, and 896 leaves the initialisation out.
    r.Register(D::Main, 282, [p](TACW& w, TCommandCode) { OpenSlaveConnectionView(*p, w, true, false); });
    r.Register(D::Main, 779, [p](TACW& w, TCommandCode) { OpenSlaveConnectionView(*p, w, true, true); });
    r.Register(D::Main, 896, [p](TACW& w, TCommandCode) { OpenSlaveConnectionView(*p, w, false, false); });
    on(701, ConnectCommand);
    on(275, RedialModem);
    on(276, HangUpModem);
    on(793, EndConnection);
    on(870, InitModemCommand);
    on(269, RefreshSlaveStatus);
    on(244, StartSlaveProject);
    r.Register(D::Main, 243, [p](TACW& w, TCommandCode) { EndSlaveProject(*p, w, false); });
    r.Register(D::Main, 245, [p](TACW& w, TCommandCode) { EndSlaveProject(*p, w, true); });
    on(384, EndSlaveProgram);
    on(383, StartSlaveProgram);
    on(700, EndControlProgram);
    on(705, SetSlaveProgramName);
    on(704, SetSlaveAutostart);
    on(800, SetEmergencyNumber);
    on(846, ReadSlaveClock);
    on(835, SetStandardSlaveParams);
    on(834, WriteControlProgramFiles);
    on(842, ShowSlaveHistory);
}

}  // namespace valdoran
