/*
 * Reads the slave's status over the line, keeps it as shared state and decides from it which
 * commands may go ahead. The line half of a read fills a reply on the worker. The loop half then
 * takes that reply into the state, where the guards, the version and project checks and the target
 * name find it. The project check and the target name read nothing themselves, so a status read
 * has to come before them. Text messages and the project's history file are handled here too, the
 * latter through the callbacks of the master project.
 */
#include "comm/slave/slave_control.h"

#include <fstream>
#include <memory>

#include "comm/log/com_log.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_exchange.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "engine/routines/slave_service.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/date_text.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

TSlaveState& SlaveState() {
    static TSlaveState state;
    return state;
}

// The callbacks are empty until installed, so each use below tests them first.
TSlaveMasterProject& SlaveMasterProject() {
    static TSlaveMasterProject project;
    return project;
}

void ReadSlaveStatusOnLine(TSlaveStatusReply& reply, TComError& code) {
    TSlaveBusyScope busy;
    reply = TSlaveStatusReply{};
    SendComReply(std::uint8_t(SlaveCommandCode(TSlaveCommand::SlaveStatus)), 0, 0, 0, code);
    for (int i = 0; i < 4; ++i) ReceiveByte(reply.bytes[std::size_t(i)], code);
    // The fifth byte is asked for only after four good ones, so versionMissing means exactly that
    // the version byte failed. The code stays set in that case, and the whole read counts as
    // failed.
    if (code == ceOk) {
        ReceiveByte(reply.bytes[4], code);
        reply.versionMissing = code != ceOk;
    }
    if (code != ceOk) {
        WriteComLog("Fehler Statusdaten");
        return;
    }
    // The name has its own code: failing to get it does not turn a good status into a failed one.
    TComError nameCode = ceOk;
    GetSlavedateiname(reply.programName, nameCode);
}

// The third byte has two meanings, chosen by the first. The bytes 1, 1, 7, 3, 5 give a loaded and
// active slave with project 7, version 3 and com version 5. With 0 in front, the 7 would go to
// SlaveAutostart, and project number and version would keep their earlier values.
void ApplySlaveStatus(const std::array<std::uint8_t, 5>& bytes, bool& changed) {
    TSlaveState& s = SlaveState();
    s.SlaveLoaded = bytes[0];
    s.SlaveActive = 0;
    if (bytes[0] == 1) {
        s.SlaveActive = bytes[1];
        s.SlaveProjektNr = bytes[2];
        s.SlaveProjektVersion = bytes[3];
    } else {
        s.SlaveAutostart = bytes[2];
    }
    s.SlaveComVersion = bytes[4];
    s.comVersionMismatch = bytes[4] != kSlaveComVersion;
    // Compares with the previous applied status, not with SlaveLoaded as it stood, since the
    // accessors let other code write that field. Loaded with active going from 1 to 0 counts as a
    // change; a first status of 0 does not, because lastLoaded starts at 0.
    changed = s.SlaveLoaded != s.lastLoaded || (s.SlaveLoaded == 1 && s.SlaveActive != s.lastActive);
    s.lastLoaded = s.SlaveLoaded;
    s.lastActive = s.SlaveActive;
}

void FinishSlaveStatusRead(const TSlaveStatusReply& reply, TComError code) {
    TSlaveState& s = SlaveState();
    // Cleared first, so a failed read leaves no old mismatch behind. The other status fields keep
    // what the last good read gave.
    s.comVersionMismatch = false;
    if (reply.versionMissing) ShowMeldung("Falsche Slave-Version: Comversionsinfo fehlt");
    bool changed = false;
    if (code == ceOk) {
        s.failedStatusReads = 0;
        ApplySlaveStatus(reply.bytes, changed);
        s.SlaveProgrammName = reply.programName.substr(0, 120);
    } else {
        ++s.failedStatusReads;
    }
    TSlaveMasterProject& p = SlaveMasterProject();
    if (changed && p.statusViewChanged) p.statusViewChanged();
    if (p.repaint) p.repaint();
}

void ReadSlaveStatus(std::function<void(TComError)> done) {
    // Reply and code are shared by both lambdas because they must outlive this call: the worker
    // fills them and the loop's end reads them.
    auto reply = std::make_shared<TSlaveStatusReply>();
    auto code = std::make_shared<TComError>(ceOk);
    const bool started = RunSlaveExchange(
        {"Status lesen", false}, [reply, code] { ReadSlaveStatusOnLine(*reply, *code); },
        [reply, code, done] {
            FinishSlaveStatusRead(*reply, *code);
            if (done) done(*code);
        });
    // On a busy line done runs at once, before this function returns, so callers must be ready for
    // that.
    if (!started && done) done(cePortNotFree);
}

void ReadSlaveStatusLogged(std::function<void(TComError)> done) {
    ReadSlaveStatus([done](TComError code) {
        if (code != ceOk) ReportSlaveCommand(false, "Projektstatus lesen ", code);
        if (done) done(code);
    });
}

void CheckSlaveComVersion(std::string& message, bool& ok) {
    ok = true;
    message.clear();
    if (!SlaveState().comVersionMismatch) return;
    ok = false;
    message = (ApplyTranslateHook("Falsche Com-Version") + " Master:" + std::to_string(kSlaveComVersion) +
               " Slave:" + std::to_string(SlaveComVersion()))
                  .substr(0, 80);
}

void ReadSlaveStatusChecked(std::function<void(bool, const std::string&)> done) {
    ReadSlaveStatus([done](TComError code) {
        bool ok = false;
        // This text survives only when the read failed; after a good read CheckSlaveComVersion
        // clears or replaces it. The version is not checked after a failure, as the cleared
        // mismatch flag would pass.
        std::string message = "Fehler beim Lesen der Statusmeldung";
        if (code == ceOk) CheckSlaveComVersion(message, ok);
        if (done) done(ok, message);
    });
}

namespace {

// A guard: the status read, then whether the slave is loaded as `wanted`
// says, else the error box.
void GuardOnStatus(std::uint8_t wanted, std::string refusal, std::function<void(bool)> done) {
    ReadSlaveStatusLogged([wanted, refusal = std::move(refusal), done](TComError code) {
        bool ok = false;
        // A failed read was already reported by ReadSlaveStatusLogged, so no refusal is shown for
        // it. A loaded value other than 0 or 1 fails both guards.
        if (code == ceOk) {
            ok = SlaveLoaded() == wanted;
            if (!ok) ShowError(MessageOwner, refusal);
        }
        if (done) done(ok);
    });
}

}  // namespace

void CheckSlaveCtlOnly(std::function<void(bool)> done) {
    GuardOnStatus(0, "Slaveprogramm ist aktiv. Slaveprogramm beenden!", std::move(done));
}

void CheckSlaveProgramLoaded(std::function<void(bool)> done) {
    GuardOnStatus(1, "Ladeprogramm ist geladen. Slaveprogramm starten!", std::move(done));
}

bool CheckSlaveProjekt() {
    const TSlaveMasterProject& p = SlaveMasterProject();
    const std::int32_t number = p.number ? p.number() : 0;
    const std::uint16_t version = p.version ? p.version() : 0;
    if (SlaveLoaded() != 1) {
        ShowError(MessageOwner, "Ladeprogramm ist geladen. Slaveprogramm starten!");
        return false;
    }
    if (SlaveProjektNr() != number) {
        ShowError(MessageOwner, "Slave-Projektnr falsch AG:" + std::to_string(SlaveProjektNr()) +
                                    " PC:" + std::to_string(number));
        return false;
    }
    // The status carries the version's low byte only.
    if (SlaveProjektVersion() == (version & 0xFF)) {
        if (version > 0xFF)
            SetMainStatusText(0, 0, "Projektversion " + std::to_string(version) +
                                        Cp1252(": nur das untere Byte mit dem Slave verglichen"));
        return true;
    }
    return AskYesNo("Slave-Projektversion falsch AG:" + std::to_string(SlaveProjektVersion()) +
                    " PC:" + std::to_string(version) + ". Ignorieren?");
}

void SendSlaveSmsCommand(std::string question, int code, const std::string& argument) {
    if (question.empty()) question = "Befehl per SMS senden?";
    if (!AskFrage(question)) return;
    std::string text = GetSlaveSmsCommandWord(code);
    if (!argument.empty()) text += " " + argument;
    ISlaveService& service = SlaveService();
    // Holds kComNoLink until sendhandymessage has returned its own result.
    auto result = std::make_shared<int>(kComNoLink);
    service.RunExchange(
        [&service, result, number = service.SlavePhoneNumber(), text] {
            *result = service.sendhandymessage(number, text);
        },
        [result] {
            if (*result != 0) ShowMeldung("Fehler beim Senden der SMS!");
        });
}

std::string SlaveHistoryLine(std::string_view dateTime, std::string_view text, TComError code) {
    return std::string(dateTime) + " " + std::string(text) + ": " +
           (code == ceOk ? std::string("ok") : ComErrorText(code));
}

bool AppendSlaveHistory(std::string_view text, TComError code) {
    const TSlaveMasterProject& p = SlaveMasterProject();
    const std::string file = p.historyFile ? p.historyFile() : std::string();
    if (file.empty()) return false;
    // Binary mode keeps the "\r\n" below as written, without a second carriage return on Windows.
    std::ofstream out(MapPath(file), std::ios::binary | std::ios::app);
    if (!out) return false;
    out << SlaveHistoryLine(GetDateTimeNowStr(), text, code) << "\r\n";
    return bool(out);
}

int CountSlaveHistoryLines() {
    const TSlaveMasterProject& p = SlaveMasterProject();
    const std::string file = p.historyFile ? p.historyFile() : std::string();
    if (file.empty()) return 0;
    std::ifstream in(MapPath(file), std::ios::binary);
    if (!in) return 0;
    int count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    // A file that opens but is empty counts as 1, so 0 means no file name or a file that could not
    // be opened. A last line without a line end is counted as well.
    return count < 1 ? 1 : count;
}

void ReportAndAppendSlaveHistory(std::string_view text, TComError code) {
    ReportSlaveCommand(true, text, code);
    AppendSlaveHistory(text, code);
}

namespace {

// A file name that fits 20 characters: the name kept, the folder shortened.
std::string ShortFileName(std::string_view name) {
    constexpr std::size_t kWidth = 20;
    if (name.size() <= kWidth) return std::string(name);
    const std::size_t slash = name.find_last_of("\\/");
    std::string bare(slash == std::string_view::npos ? name : name.substr(slash + 1));
    // The "...\" prefix takes 4 characters, so a bare name of up to 16 gets it:
    // "C:\projects\plant\main.bin" has 26 and becomes "...\main.bin". Bare names of 17 to 20 stay
    // whole without the prefix, and longer ones lose their end.
    if (bare.size() + 4 <= kWidth) return "...\\" + bare;
    return bare.substr(0, kWidth);
}

}  // namespace

void AppendSlaveFileHistory(std::string_view text, std::string_view fileName,
                            std::string_view target, TComError code) {
    AppendSlaveHistory(std::string(text) + " " + ShortFileName(fileName) + " " + std::string(target), code);
}

// Goes by the last known state, and any value other than 1 gives the control program's name,
// including the 3 set after ending the slave.
std::string SlaveTargetName() { return SlaveLoaded() == 1 ? "Ostrel" : "OstrelCtl"; }

}  // namespace valdoran
