/*
 * Edits the connection settings of the master, the slave and the alternative slave, queries the
 * modem and looks after the mail settings. The session holds each connection as bytes; a command
 * decodes them into a TComParamRec, works on that copy and encodes it back. The files .MCM, .SCM
 * and .ACM under the project's base name take the master, slave and alternative record. The device
 * name chosen in the port dialog is stored apart from the record, by port. Modem exchanges finish
 * later through callbacks, which need the loop post set up in RegisterLinkCommands.
 */
#include "ui/mainwindow/commands/link_commands.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <string>

#include "comm/log/com_log.h"
#include "comm/mail/mail.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/service/comm_install.h"
#include "dialogs/link/link_dialogs.h"
#include "ui/mainwindow/commands/slave_link_ui.h"
#include "foundation/drawing/canvas.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/files/file_names.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdMasterComParams = 271;
constexpr TCommandCode kCmdSlaveLink = 590;
constexpr TCommandCode kCmdAlternativeSlave = 828;
constexpr TCommandCode kCmdComParamInfo = 876;
constexpr TCommandCode kCmdModemRegisters = 237;
constexpr TCommandCode kCmdComDiagnosis = 776;
constexpr TCommandCode kCmdMailSettings = 690;
constexpr TCommandCode kCmdMailboxCheck = 1075;

// Gives a decoded copy: changes to it reach the session only through ComParamToBytes.
TComParamRec Master(ValdoranProgram& p) { return ComParamFromBytes(p.Session().comMaster); }

// A modem dialogue on the slave link's controller; the modem's state goes
// back into the master's record.
void RunModemExchange(ValdoranProgram& program, TACW& window, const std::string& title,
                      std::function<std::string(TComParamRec&)> exchange, std::function<void()> after = {}) {
    // The callbacks can run after this function has returned, so they hold a copied pointer; the
    // program object must live until the exchange is over.
    ValdoranProgram* p = &program;
    SlaveLinkControl(window).ModemExchange(
        Master(program), title, std::move(exchange),
        [p](const TComParamRec& current) {
            // Decoded afresh when the exchange ends, so settings edited in the meantime are kept.
            // Just the five modem state fields are taken over from the worker's record.
            TComParamRec master = Master(*p);
            master.modem.modemInitialised = current.modem.modemInitialised;
            master.modem.handshakeInEffect = current.modem.handshakeInEffect;
            master.modem.modemTested = current.modem.modemTested;
            master.modem.verbindungaufgebaut = current.modem.verbindungaufgebaut;
            master.modem.verbindaktiv = current.modem.verbindaktiv;
            ComParamToBytes(master, p->Session().comMaster);
        },
        std::move(after));
}

void ShowModemRegisters(ValdoranProgram& program, TACW& window) {
    // Shared by the exchange, which fills it, and the closing callback, which reads it; both may
    // run when this function's locals are gone.
    auto registers = std::make_shared<TModemSRegisters>();
    TWindowRef owner = window.Ref();
    // The box follows once the registers arrived (the worker's end on the loop).
    RunModemExchange(program, window, "Modemregister", [registers](TComParamRec&) {
        ModemQuerySRegisters(*registers);
        return std::string("gelesen");
    }, [registers, owner] {
        const auto names = ModemSRegisterNames();
        std::string text;
        for (int n = 0; n < kModemSRegisters; ++n) {
            const std::size_t k = std::size_t(n);
            // Numbers below 10 are padded to two places. Register 7 with code 0 and value 50 gives
            // " 7", its name and "50"; with code 3 the line ends in "Fehler:3" instead of a value.
            const std::string number = (n < 10 ? " " : "") + std::to_string(n);
            text += number + " " + names[k].substr(0, 50) +
                    (registers->codes[k] == 0 ? " " + std::to_string(registers->values[k])
                                              : " Fehler:" + std::to_string(registers->codes[k])) +
                    "\r";
        }
        ShowInfoBox(owner, 70, 4000, text, "Modemregister", nullptr, nullptr);
    });
}

void ShowComParamInfo(ValdoranProgram& program, TACW& window) {
    std::string text;
    for (const std::string& line : ShowComParamBox(Master(program))) text += line + "\r";
    for (const std::string& line : ShowComLineParams(Master(program))) text += line + "\r";
    TFont courier;
    // A fixed-pitch font, so that characters stand below each other from line to line.
    courier.name = "Courier New";
    courier.height = FontHeightForSize(10);
    ShowInfoBox(window.Ref(), 92, 8000, text, "Master-Com-Parameter", nullptr, &courier);
}

// The device chosen in the port dialog, kept for the port; a map file that
// cannot be written is said (the choice holds until the program ends).
void KeepComDevice(ValdoranProgram& program, TACW& window, int port, const std::string& device) {
    if (!StoreComDeviceChoice(program, port, device))
        ShowError(window.Ref(), std::string("Die Datei ") + kComDeviceMapFile + " konnte nicht geschrieben werden; " +
                                    "das Gerät "_cp + device + " gilt nur bis zum Programmende");
}

}  // namespace

// Kind 1 edits the master's record, any other value the slave's. The link kind decides which
// dialogs follow: modem and phone have one of their own after the port dialog, a null modem has
// none. Cancelling any of them returns before the session or the device map is changed.
void EditComParams(ValdoranProgram& program, TACW& window, int kind) {
    TProjektSession& s = program.Session();
    // A reference into the session, while rec below is a copy; the two meet again at
    // ComParamToBytes.
    auto& bytes = kind == 1 ? s.comMaster : s.comSlave;
    TComParamRec rec = ComParamFromBytes(bytes);
    const std::string who = kind == 1 ? "Master" : "Slave";
    std::uint8_t linkKind = rec.modem.modembenutzen;
    if (!ShowLinkDlg(window.Ref(), who + "-Verbindung", linkKind)) return;
    rec.modem.modembenutzen = linkKind;
    std::string device;
    if (!ShowComPortDlg(window.Ref(), who + "-Com-Parameter", rec, device)) return;
    if (linkKind == lkModem && !ShowModemParamDlg(window.Ref(), who + "-Modem-Parameter", rec)) return;
    if (linkKind == lkPhone && !ShowHandyParamDlg(window.Ref(), who + "-Handy-Parameter", rec, kind == 1)) return;
    KeepComDevice(program, window, rec.Port, device);
    // Comes after the dialogs, so the null-modem setting is applied to the record with the port
    // values just entered.
    if (linkKind == lkNullModem) SetComLinkKind(lkNullModem, rec);
    if (kind == 1) {
        // the master's connection: set up anew at the next connection
        rec.portOpen = 0;
        rec.modem.handshakeInEffect = 0;
        // Clearing the flag marks the modem as not yet initialised. With No the earlier state
        // stays, and the handshake is reset either way.
        if (linkKind == lkModem &&
            AskYesNo("Modem vor dem nächsten Verbindungsaufbau neu initalisieren?"_cp))
            rec.modem.modemInitialised = 0;
        // Without a modem, a protocol or an active connection left from an earlier modem link must
        // not stay in the record.
        if (linkKind != lkModem) {
            rec.modem.xcomprotokollart = 0;
            rec.modem.verbindaktiv = 0;
        }
    }
    ComParamToBytes(rec, bytes);
    ProjectModel& m = program.Model();
    if (kind == 1) {
        m.changeFlags[cfMasterCom] = kChangedByEditor;
        // A project without a base name has no file to write to; the record then stays in the
        // session with its change flag set.
        const std::string& base = program.Session().base;
        if (!base.empty() && !SaveComParam(ProjektFileName(base, ".MCM"), rec))
            ShowError(window.Ref(), "Die Datei .MCM konnte nicht geschrieben werden");
    }
    m.changeFlags[cfSlaveCom] = kChangedByEditor;
}

// Writes the slave's and the alternative slave's file together, because one change flag stands for
// both. It returns false without a base name or when either file fails, and the flag then stays as
// it was.
bool SaveSlaveComFiles(ValdoranProgram& program) {
    TProjektSession& s = program.Session();
    if (s.base.empty()) return false;
    const bool slave = SaveComParam(ProjektFileName(s.base, ".SCM"), ComParamFromBytes(s.comSlave));
    // Kept in a variable of its own, so this file is written even if the first one failed.
    const bool third = SaveComParam(ProjektFileName(s.base, ".ACM"), ComParamFromBytes(s.comThird));
    if (slave && third) program.Model().changeFlags[cfSlaveCom] = 0;
    return slave && third;
}

void EditSlaveLink(ValdoranProgram& program, TACW& window) {
    TProjektSession& s = program.Session();
    TComParamRec slave = ComParamFromBytes(s.comSlave);
    // Taken before the first dialog, to tell below whether the link kind or the port settings were
    // changed.
    const TComParamRec before = slave;
    std::uint8_t kind = slave.modem.modembenutzen;
    if (!ShowLinkDlg(window.Ref(), "Master-Verbindung", kind)) return;
    slave.modem.modembenutzen = kind;
    std::string device;
    if (!ShowComPortDlg(window.Ref(), "Slave-Com-Parameter", slave, device)) return;
    KeepComDevice(program, window, slave.Port, device);
    // Compares the whole record byte by byte. If both dialogs are confirmed without a change, the
    // modem or phone dialog does not follow.
    if (std::memcmp(&before, &slave, sizeof slave) != 0) {
        if (kind == lkModem) {
            ShowModemParamDlg(window.Ref(), "Slave-Modem-Parameter", slave);
            // The slave dials the master, so its dial number is the master's own number, cut to 20
            // characters. Being set after the dialog, it takes precedence over a number entered
            // there.
            SetComText(slave.modem.dialNumber, ComText(Master(program).modem.ownNumber).substr(0, 20));
        } else if (kind == lkPhone) {
            ShowHandyParamDlg(window.Ref(), "Slave-Handy-Parameter", slave, false);
        }
    }
    ComParamToBytes(slave, s.comSlave);
    // Set before the saving, because SaveSlaveComFiles clears the flag on success; in the other
    // order a saved record would still count as changed.
    program.Model().changeFlags[cfSlaveCom] = kChangedByEditor;
    if (!SaveSlaveComFiles(program)) ShowError(window.Ref(), "Die Slave-Verbindungsdateien konnten nicht geschrieben werden");
}

// Answering No stores port 0 and leaves the other settings in the record, so they are offered
// again when the alternative is switched back on.
void EditAlternativeSlave(ValdoranProgram& program, TACW& window) {
    TProjektSession& s = program.Session();
    TComParamRec third = ComParamFromBytes(s.comThird);
    if (!AskYesNo("Alternativ Slave-Com-Parameter verwenden?")) {
        third.Port = 0;  // switched off
        ComParamToBytes(third, s.comThird);
        return;
    }
    std::string device;
    if (!ShowComPortDlg(window.Ref(), "Alternativ Slave-Com-Parameter", third, device)) return;
    KeepComDevice(program, window, third.Port, device);
    // The alternative connection is always a null-modem link, so no link kind is asked for.
    SetComLinkKind(lkNullModem, third);
    ComParamToBytes(third, s.comThird);
    // A missing base name counts as a failed save: nothing is written and the message appears, but
    // the session already holds the new record.
    if (s.base.empty() || !SaveComParam(ProjektFileName(s.base, ".ACM"), third))
        ShowError(window.Ref(), "Die Datei .ACM konnte nicht geschrieben werden");
}

void EditSmtpParameters(ValdoranProgram& program, TACW& window) {
    bool ok = false;
    // The dialog edits the program-wide mail settings themselves, so a failed write below does not
    // undo the changes in memory.
    EditMailParams(window.Ref(), ProgramMailParams(), ok);
    if (!ok) return;
    std::string folder = program.Session().programFolder;
    // Adds a separator only where one is missing. An empty folder stays empty, so the file name is
    // used alone and does not point to the root of the drive.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += "\\";
    if (!SaveMailParams(folder + kMailParamFile, ProgramMailParams()))
        ShowError(window.Ref(), std::string(kMailParamFile) + " konnte nicht geschrieben werden");
}

// The POP3 mailbox of the mail settings looked at beside the loop; the
// answer comes as a note when the server has answered or the time is up.
void CheckMailboxCommand() {
    ShowStatusMessage("POP3-Postfach wird geprüft.."_cp);
    StartMailboxCheck([](const TMailboxState& state) {
        // Cleared before the outcome is looked at, so the waiting message also goes when the
        // server was not reached.
        ShowStatusMessage("");
        if (state.reached)
            ShowMeldung("POP3-Postfach: " + std::to_string(state.messages) + " Nachricht(en), " +
                        std::to_string(state.bytes) + " Bytes");
        else
            ShowMeldung("POP3-Postfach nicht erreicht: " + state.error);
    });
}

// Must be called on the thread of the event loop, since that thread is marked here as the one that
// receives the worker's results. The commands keep a pointer to the program, which has to outlive
// the registry's use of them.
void RegisterLinkCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // The line's worker hands its results to this loop.
    MarkComLoopThread();
    // The queued call makes the work run later in the application's event loop, even when it is
    // posted from that same thread. Without an application object the work is dropped.
    SetComLoopPost([](std::function<void()> work) {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
    });
    // The slave has its own function, as its two files are saved together; here kind 1 selects the
    // master.
    r.Register(TDispatcher::Main, kCmdMasterComParams, [p](TACW& w, TCommandCode) { EditComParams(*p, w, 1); });
    r.Register(TDispatcher::Main, kCmdSlaveLink, [p](TACW& w, TCommandCode) { EditSlaveLink(*p, w); });
    r.Register(TDispatcher::Main, kCmdAlternativeSlave, [p](TACW& w, TCommandCode) { EditAlternativeSlave(*p, w); });
    r.Register(TDispatcher::Main, kCmdComParamInfo, [p](TACW& w, TCommandCode) { ShowComParamInfo(*p, w); });
    r.Register(TDispatcher::Main, kCmdModemRegisters, [p](TACW& w, TCommandCode) { ShowModemRegisters(*p, w); });
    // The line log's level: every byte with its doubled values and stamps, or none.
    r.Register(TDispatcher::Child, kCmdComDiagnosis, [](TACW&, TCommandCode) {
        ComLogSettings().lineLogLevel = AskFrage("Comm-Diagnose?") ? 2 : 0;
    });
    r.Register(TDispatcher::Child, kCmdMailSettings, [p](TACW& w, TCommandCode) { EditSmtpParameters(*p, w); });
    r.Register(TDispatcher::Child, kCmdMailboxCheck, [](TACW&, TCommandCode) { CheckMailboxCommand(); });
}

}  // namespace valdoran
