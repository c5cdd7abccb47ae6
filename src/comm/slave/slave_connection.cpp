/*
 * Opens, watches and closes the line from the master to a slave, over a direct cable or a modem.
 * ConnectSlave leads the way: it opens the port, dials or reads the slave's status, sends a
 * password where one is set and finally negotiates the block check. The state is in the record
 * from CurrentComParam, where verbindaktiv is 0 without a link, 1 with a line and 2 once the slave
 * has accepted. The screen gets its view through a copy under a mutex and through calls posted to
 * the loop.
 */
#include "comm/slave/slave_connection.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "comm/log/com_log.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/ticks.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

// The text is captured by value, since the posted call may run after the caller's string has gone.
void PostStatus(int panel, const std::string& text) {
    ComLoopPost([panel, text] { SetMainStatusText(0, std::uint16_t(panel), text); });
}

// Only blanks are removed. A text of blanks alone becomes empty, which DialSlave treats as a
// missing number.
std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The modem line image of the record: ring, carrier, DSR, CTS at 1099..1102,
// the previous carrier, DSR and CTS at 1104..1106.
std::uint8_t* LineImage(TComParamRec& rec) { return &rec.modem.spare1092[7]; }
// Here 0 is the carrier, 1 DSR and 2 CTS, so previous[i] belongs to image[i + 1]; ring has no
// previous value.
std::uint8_t* PreviousLines(TComParamRec& rec) { return &rec.modem.connectionState[1]; }

}  // namespace

TSlaveConnectionFlags& SlaveConnectionFlags() {
    static TSlaveConnectionFlags flags;
    return flags;
}

namespace {

// Protects only shown. The flags and the record it is made from are not covered, so other threads
// should ask ConnectionShown instead.
std::mutex shownMutex;
TConnectionShown shown;

}  // namespace

void PublishConnectionShown() {
    const TSlaveConnectionFlags& f = SlaveConnectionFlags();
    // Put together before the lock is taken, which keeps the mutex held just for the copy.
    const TConnectionShown now{CurrentComParam().modem.verbindaktiv != 0, f.lineWatch, f.connectionSymbol};
    std::lock_guard<std::mutex> lock(shownMutex);
    shown = now;
}

TConnectionShown ConnectionShown() {
    std::lock_guard<std::mutex> lock(shownMutex);
    return shown;
}

int SlaveLinkState() { return CurrentComParam().modem.verbindaktiv; }

// Takes over the master's settings without losing the live line: the port, the link state and the
// line images are saved and put back. Only a changed port number closes the port; a changed baud
// rate alone does not.
void UseMasterSettings(const TComParamRec& master) {
    TComParamRec& rec = CurrentComParam();
    if (rec.Portid >= 0 && rec.Port != master.Port) {
        // the master's port changed: the old one is given up
        CloseComPort(rec);
        rec.portOpen = 0;
        rec.modem.verbindaktiv = 0;
        rec.modem.modemInitialised = 0;
    }
    // Copied after the possible close, so that the state of a port just given up is not brought
    // back.
    const TComParamRec live = rec;
    rec = master;
    rec.Portid = live.Portid;
    rec.portOpen = live.portOpen;
    rec.modem.modemInitialised = live.modem.modemInitialised;
    rec.modem.handshakeInEffect = live.modem.handshakeInEffect;
    rec.modem.verbindaktiv = live.modem.verbindaktiv;
    rec.modem.verbindungaufgebaut = live.modem.verbindungaufgebaut;
    std::copy(std::begin(live.modem.connectionState), std::end(live.modem.connectionState),
              std::begin(rec.modem.connectionState));
    std::copy(std::begin(live.modem.spare1092), std::end(live.modem.spare1092),
              std::begin(rec.modem.spare1092));
}

// Sets one of three profiles, with notify taking precedence over phone. Port and BaudRate are left
// alone, so they must already be in the record.
void SetSlavePortDefaults(bool notify, bool phone, TComParamRec& rec) {
    rec.DataBits = 8;
    rec.StopBits = 0;
    rec.Pari = 0;
    rec.CheckPar = 0;
    rec.usewinnotify = 1;
    rec.comseparatorbyte = 255;
    rec.TBuff = 1000;
    rec.sendDelaySwitch = 1;
    if (notify) {
        rec.comsend1byte = 1;
        rec.transNotify = -1;
        rec.recNotify = 16;
        rec.RBuff = 1000;
    } else if (phone) {
        rec.comsend1byte = 0;
        rec.transNotify = 1;
        rec.recNotify = 1;
        rec.RBuff = 30000;
    } else {
        rec.comsend1byte = 0;
        rec.transNotify = -1;
        rec.recNotify = -1;
        rec.RBuff = 1000;
    }
}

// Changes only the record; Port, BaudRate and the port's open state stay as they are.
void ResetComPortSettings(TComParamRec& rec) {
    rec.DataBits = 8;
    rec.Pari = 0;
    rec.StopBits = 0;
    rec.transdelayenab = 1;
    rec.recNotify = 16;
    rec.transNotify = -1;
    rec.RBuff = 1000;
    rec.TBuff = 1000;
    rec.comseparatorbyte = 255;
}

// An open port is closed and opened again, so that the profile chosen by notify and phone applies
// from the start. message is empty unless closing or opening went wrong.
bool OpenSlaveComPort(bool notify, bool phone, TComParamRec& rec, std::string& message) {
    message.clear();
    if (rec.Portid >= 0) {
        if (rec.modem.modembenutzen != lkModem && rec.modem.verbindaktiv != 0) {
            TComError c1 = ceOk, c2 = ceOk;
            ModemHangup(rec.modem, c1, c2);
        }
        const int result = CloseComPort(rec);
        WriteComLog("winclosecomm " + std::to_string(result));
        if (result < 0) message = "closecom failed " + std::to_string(rec.Port);
    }
    // A link and a modem set-up do not outlast the reopening, so callers have to establish both
    // again.
    rec.modem.verbindaktiv = 0;
    rec.modem.modemInitialised = 0;
    // Only reached with an open port if the close above left it open; that port is then used on
    // with its old settings, and message may tell of the failed close.
    if (rec.Portid >= 0 && rec.portOpen) return true;
    SetSlavePortDefaults(notify, phone, rec);
    // Must follow SetSlavePortDefaults, because two of its three profiles set this to 0.
    rec.comsend1byte = 1;
    TComDcb dcb;
    OpenComPort(rec, dcb);
    rec.portOpen = 1;
    WriteComLog("init COM:" + std::to_string(rec.Port) + " Baud:" + std::to_string(rec.BaudRate) +
                " Bit:" + std::to_string(rec.DataBits) + " Sto:" + std::to_string(rec.StopBits) +
                " Par:" + std::to_string(rec.Pari));
    WriteComLog(" COMPAR: RBu:" + std::to_string(rec.RBuff) + " SBu:" + std::to_string(rec.TBuff) +
                " BU:" + std::to_string(rec.comsend1byte) + " DE:" + std::to_string(rec.transdelayenab) +
                " TD:" + std::to_string(rec.transDelayMms) + " MI:1");
    // A negative Portid is the sign of a failed open, so portOpen, set above, is taken back. The
    // settings are logged before this test and so appear in the log for a failed open too.
    if (rec.Portid < 0) {
        rec.portOpen = 0;
        const std::string text = "COM" + std::to_string(rec.Port) + ":" + ComIntToStr(rec.Portid) +
                                 "\r\nSerielle Kommunikation nicht m\xF6glich";
        const std::string problem = ComPortProblem(rec.Port);
        WriteComLog(text);
        WriteComLog(problem);
        message = text + "\r\n" + problem;
        return false;
    }
    return true;
}

void InitSlaveModem(bool answerCalls, int testLevel, TComError& code) {
    TComParamRec& rec = CurrentComParam();
    rec.modem.anrufebeantworten = answerCalls ? 1 : 0;
    rec.modem.verbindaktiv = 0;
    TSlaveBusyScope busy;
    std::uint8_t result = 0;
    code = ceOk;
    // ModemInit returns an empty text on success. A failure text without an error code becomes
    // ceNoConnection below, so callers need to look only at code.
    const std::string failed = ModemInit(rec.modem, testLevel, result, code);
    if (failed.empty() && code == ceOk) {
        rec.modem.modemInitialised = 1;
    } else if (code == ceOk) {
        code = ceNoConnection;
    }
    // Removes remaining modem replies, so the next reader does not take them for an answer of its
    // own.
    ClearComInput();
}

void OpenSlavePortAndModem(bool answerCalls, bool notify, TComError& code, int testLevel,
                           bool phone, std::string& message) {
    TComParamRec& rec = CurrentComParam();
    code = ceOk;
    if (!OpenSlaveComPort(notify, phone, rec, message)) {
        code = cePortNotFree;
        TSlaveConnectionFlags& f = SlaveConnectionFlags();
        f.slaveSend = false;
        f.portLost = true;
        // Posted, because the slave state is changed on the loop's thread and not from the line's
        // side.
        ComLoopPost([] { SlaveState().monitor = false; });
    } else if (rec.modem.modembenutzen == lkModem) {
        InitSlaveModem(answerCalls, testLevel, code);
    } else {
        // Over a direct cable there is nothing to dial: the open port already counts as a line,
        // though not yet as an answering slave.
        rec.modem.verbindaktiv = 1;
    }
    // The pause scales with the modem timing: 100 percent gives 500 ms, 10 percent gives 50 ms. It
    // is also kept after a failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(500 * ModemTiming().percent / 100));
}

void PrepareSlavePort(bool notify, bool phone, TComError& code, bool initModem, int testLevel,
                      std::string& message) {
    if (initModem) {
        OpenSlavePortAndModem(false, notify, code, testLevel, phone, message);
        return;
    }
    // Without the modem set-up only the port is opened, and verbindaktiv stays 0 until a later
    // step raises it.
    code = ceOk;
    if (!OpenSlaveComPort(notify, phone, CurrentComParam(), message)) code = cePortNotFree;
}

// changed is 0 for no change, 1 for DSR or CTS and 2 for the carrier, which outranks the others
// when both change. Without a readable port the link state is returned as it was.
int WatchModemLines(int& changed) {
    TComParamRec& rec = CurrentComParam();
    changed = 0;
    TModemLines lines;
    if (rec.Portid < 0 || !GetComModemLines(rec.Portid, lines)) return rec.modem.verbindaktiv;
    std::uint8_t* image = LineImage(rec);
    std::uint8_t* previous = PreviousLines(rec);
    image[0] = lines.ring, image[1] = lines.rlsd, image[2] = lines.dsr, image[3] = lines.cts;
    if (previous[1] != image[2] || previous[2] != image[3]) changed = 1;
    if (previous[0] != image[1]) changed = 2;
    // Must come after the comparisons; done earlier, it would hide each change.
    previous[0] = image[1], previous[1] = image[2], previous[2] = image[3];
    // Only a modem link follows the carrier. A link at 2 stays at 2 while the carrier holds, falls
    // to 0 when it drops and comes back only as 1, so the slave has to accept again.
    if (rec.modem.modembenutzen == lkModem) {
        // the carrier keeps a link the slave accepted at 2
        if (!lines.rlsd)
            rec.modem.verbindaktiv = 0;
        else if (rec.modem.verbindaktiv == 0)
            rec.modem.verbindaktiv = 1;
    }
    return rec.modem.verbindaktiv;
}

// Shows the image stored by WatchModemLines and does not read the port itself. Without a modem the
// text is empty, which clears the panel.
void ShowModemLines() {
    TComParamRec& rec = CurrentComParam();
    std::string text;
    if (rec.modem.modembenutzen == lkModem) {
        const std::uint8_t* image = LineImage(rec);
        text = " DS:" + std::to_string(image[2]) + " DC:" + std::to_string(image[1]) +
               " CT:" + std::to_string(image[3]) + " R:" + std::to_string(image[0]);
    }
    SlaveConnectionFlags().modemLines = text;
    PostStatus(2, text);
}

void UpdateConnectionState(int& changed) {
    TComParamRec& rec = CurrentComParam();
    TSlaveConnectionFlags& f = SlaveConnectionFlags();
    if (rec.Portid < 0) f.lineWatch = false;
    WatchModemLines(changed);
    if (changed != 0) ShowModemLines();
    // Only a change of the carrier is logged as a connection made or ended; DSR and CTS just
    // refresh the line display.
    if (rec.modem.modembenutzen == lkModem && rec.Portid >= 0 && changed == 2) {
        const bool carrier = LineImage(rec)[1] != 0;
        f.connectionSymbol = carrier;
        WriteComLogStamped(carrier ? "Verbindung hergestellt" : "Verbindung beendet");
    }
    PublishConnectionShown();  // the screen follows the line while the exchange goes on
}

void EndModemConnection() {
    TComParamRec& rec = CurrentComParam();
    TComError c1 = ceOk, c2 = ceOk;
    // The hang-up goes out through the port and therefore has to come before CloseComPort.
    if (rec.Portid >= 0) ModemHangup(rec.modem, c1, c2);
    TSlaveConnectionFlags& f = SlaveConnectionFlags();
    f.connectionSymbol = false;
    f.lineWatch = false;
    ComLoopPost([] { AppendSlaveFileHistory("Verbindung beendet:", "", SlaveTargetName(), ceOk); });
    CloseComPort(rec);
    rec.portOpen = 0;
    rec.modem.verbindaktiv = 0;
    // The next connection must initialise the modem anew, because the port has been closed in
    // between.
    rec.modem.modemInitialised = 0;
}

// Asks once for the modem's answer: connected reports success, and final an answer that ends the
// attempt. All outputs are reset first, so nothing from the previous poll is carried over.
void PollModemConnect(bool& connected, bool& final, std::string& text) {
    connected = final = false;
    text.clear();
    ModemPollConnect(connected, final, text);
    if (!text.empty()) PostStatus(0, text);
}

// Dials the slave's own number with the master's modem settings and waits for the outcome.
// connected is 1 or 0; the line's state goes into the current record.
void DialSlave(const TComParamRec& slave, int& connected) {
    TComParamRec& rec = CurrentComParam();
    connected = 1;
    rec.modem.anrufebeantworten = 0;
    const std::string number = Trimmed(ComText(slave.modem.ownNumber));
    SetComText(rec.modem.dialNumber, number);
    if (number.empty()) {
        connected = 0;
        WriteComLog("Keine Telefonnummer in Slave-Comparam enthalten!");
        return;
    }
    const std::string prefix = ComText(slave.modem.exchangePrefix);
    SetComText(rec.modem.exchangePrefix, prefix);
    // On an extension the prefix and a W come first: prefix "0" and number "0171123" are dialled
    // as "0W0171123".
    const std::string dial = rec.modem.nebenstelle ? prefix + "W" + number : number;
    TComError code = ceOk;
    ModemDial(rec.modem, dial, code);
    // The setting is the limit: the connection time in seconds.
    const std::uint32_t limit = std::uint32_t(rec.modem.verbindaufbauzeitsec) * 1000u;
    const std::uint32_t start = GetTicks();
    bool done = false, final = false;
    // Ends on a connection, a final answer, a dialling error, an abort request or the time limit;
    // 45 seconds in the record give 45000 ms. The elapsed time is a tick difference, not a
    // comparison of two clock values.
    while (code == ceOk && !done && !final && std::uint32_t(TickDiff(GetTicks(), start)) < limit) {
        if (LineAbortRequest()) break;
        WaitComInput(200);
        std::string text;
        PollModemConnect(done, final, text);
        int changed = 0;
        // Keeps the screen and the carrier state current while waiting, so verbindaktiv may
        // already be 1 when the loop ends.
        UpdateConnectionState(changed);
    }
    const auto elapsed = TickDiff(GetTicks(), start);
    WriteComLog("Wartezeit:" + std::to_string(elapsed) + " ms");
    if (done) {
        // Raises the state to at least 1, even if the modem reports no carrier, without lowering a
        // higher one.
        rec.modem.verbindaktiv = std::max<std::uint8_t>(rec.modem.verbindaktiv, 1);
        rec.modem.verbindungaufgebaut = 1;
        return;
    }
    connected = 0;
    if (!final) {
        // Without a final answer the modem may still be dialling, so it is told to hang up where
        // the settings allow that.
        if (rec.modem.useHangup) {
            std::uint8_t result = 0;
            TComError c = ceOk;
            ModemHangupRetry(result, c);
        }
        WriteComLog(Cp1252("Verbindungaufbauzeit-Überschreitung:") +
                    std::to_string(rec.modem.verbindaufbauzeitsec) + " s");
    }
    rec.modem.verbindaktiv = 0;
    SlaveConnectionFlags().lineWatch = false;
}

// Makes up to four attempts and stops at the first one the slave acknowledges; accepted reflects
// the last attempt.
void SendSlavePassword(bool& accepted) {
    TComError code = ceOk;
    for (int i = 0; i < 4; ++i) {
        ExecCommand(std::uint8_t(SlaveCommandCode(TSlaveCommand::Password)), 0, 0, code);
        if (code == ceOk) break;
    }
    accepted = code == ceOk;
}

void ConnectNullModem(TSlaveConnectResult& result) {
    TComParamRec& rec = CurrentComParam();
    std::string message;
    if (!OpenSlaveComPort(true, false, rec, message)) {
        result.portClosed = true;
        result.message = "ComPort nicht frei.\r\n" + ComPortProblem(rec.Port);
        return;
    }
    rec.modem.verbindaktiv = 1;
    result.statusRead = true;
    // Reading the status is the proof that a slave answers at the other end. If it fails, the port
    // stays open and the link stays at 1.
    ReadSlaveStatusOnLine(result.status, result.statusCode);
    if (result.statusCode == ceOk) rec.modem.verbindaktiv = 2;
}

void ConnectModem(bool initModem, const TComParamRec& slave, TSlaveConnectResult& result) {
    TComError code = ceOk;
    std::string message;
    PrepareSlavePort(true, false, code, initModem, 1, message);
    TComParamRec& rec = CurrentComParam();
    // Cleared so that only the dialling below, not the opened port, can count as a connection.
    rec.modem.verbindaktiv = 0;
    if (code == ceOk) {
        int connected = 0;
        DialSlave(slave, connected);
        int changed = 0;
        UpdateConnectionState(changed);
        // UpdateConnectionState sets the link to 0 when no carrier is reported, so a dialled
        // connection is raised to 1 again afterwards.
        if (connected) rec.modem.verbindaktiv = std::max<std::uint8_t>(rec.modem.verbindaktiv, 1);
    } else {
        // Tells a port that could not be opened from a modem that failed on an open port.
        result.portClosed = rec.Portid < 0;
    }
    result.modemConnected = rec.modem.verbindaktiv != 0;
    result.message = result.modemConnected ? "Modem-Verbindung hergestellt." : "Keine Modem-Verbindung.";
    // A message from opening the port is put in front, so that the cause stands before the result.
    if (!message.empty()) result.message = message + "\r" + result.message;
    if (ModemDialogue().logLevel > 0 && rec.Portid >= 0 && ComBytesWaiting(rec.Portid) > 0)
        WriteComLog(ModemReadUnsolicited());
}

void ConnectSlave(bool initModem, const TComParamRec& slave, TSlaveConnectResult& result) {
    result = TSlaveConnectResult{};
    TComParamRec& rec = CurrentComParam();
    // A link that is already up is kept; result then holds only its defaults, so modemConnected
    // does not tell that a link exists.
    if (rec.modem.verbindaktiv != 0 && rec.Portid >= 0) return;
    // the password travels on this connection, and comes back in the slave's messages
    RegisterComSecrets(rec);
    if (rec.modem.modembenutzen == lkModem)
        ConnectModem(initModem, slave, result);
    else
        ConnectNullModem(result);
    // Only a modem link with a password set gets here; over a direct cable the status read has
    // already decided on 2.
    if (rec.modem.modembenutzen == lkModem && rec.modem.verbindaktiv != 0 &&
        !ComText(rec.modem.password).empty()) {
        result.passwordSent = true;
        SendSlavePassword(result.passwordAccepted);
        // A refused password leaves the line up at 1, and result tells the caller why.
        if (result.passwordAccepted) rec.modem.verbindaktiv = 2;
    }
    // The check of the block transfers, once the slave takes commands; a
    // probe that fails keeps the checksum and leaves the connection as it is.
    const bool answers = rec.modem.verbindaktiv == 2 ||
                         (result.modemConnected && !result.passwordSent && rec.modem.verbindaktiv != 0);
    // A modem link at 1 without a password qualifies. A refused password does not, nor does a
    // direct cable whose status read failed, since there is no sign that commands would be
    // answered.
    if (answers) {
        TComError probe = ceOk;
        NegotiateBlockCheck(probe);
    }
}

}  // namespace valdoran
