/*
 * Carries out uploads and comparisons over the line to the slave and hands the outcome back as
 * codes, phases and messages. UploadFileOnLine chooses the handshake or the block transfer and, if
 * that succeeded, has the slave's copy checked. Both transfers keep the order command, target
 * name, file, second reply, and stop at the first error. For comparisons CheckProjectPosition does
 * the line work and ApplyCheckResult the bookkeeping, and CompareProjektFiles runs the two over
 * the open positions. TransferProgress is shared with the protocol code, so the transfers clear it
 * before sending the file and read it afterwards.
 */
#include "comm/transfer/project_upload.h"

#include <chrono>

#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "foundation/files/files.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

namespace {

constexpr int kTries = 4;

double SecondsSince(std::chrono::steady_clock::time_point t0) {
    // The steady clock is not moved by changes of the system time, so the difference cannot turn
    // negative.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void ReadSecondReply(std::uint8_t command, TComError& code) {
    // An earlier error is kept and nothing more is read from the line.
    if (code != ceOk) return;
    std::uint8_t reply = 0;
    ReadComReply(command, reply, code);
    // A reply other than 0 becomes the code itself, so callers handle a refusal by the slave like
    // a line error.
    if (code == ceOk && reply != 0) code = reply;
}

}  // namespace

void UploadFileHandshake(std::string_view targetName, std::string_view sourceFile, TComError& code,
                         std::string& message) {
    message.clear();
    code = ceOk;
    SendComReplyRetry(kTries, SlaveCommandCode(TSlaveCommand::HandshakeUpload), 0, 0, 1, code);
    if (code != ceOk) {
        message = "Befehl nicht akzeptiert";
        return;
    }
    SendString(targetName, code);
    if (code != ceOk) {
        message = Cp1252("Fehler bei Übertragung des Dateinamens");
        return;
    }
    // UploadFileOnLine later turns progressCount into the bytes of this file, so it must not start
    // from the count of the previous one.
    TransferProgress().done = TransferProgress().total = 0;
    TransferProgress().progressCount = 0;
    SendFileHandshake(1000, sourceFile, false, code);
    if (code != ceOk) {
        message = Cp1252(" Fehler bei Übertragung der Datei");
        return;
    }
    ReadSecondReply(SlaveCommandCode(TSlaveCommand::HandshakeUpload), code);
    if (code != ceOk) message = Cp1252("Slave meldet Fehler nach Übertragung");
}

void UploadFileBlocks(int kind, std::string_view targetName, std::string_view sourceFile,
                      TUploadResult& result) {
    result = TUploadResult{};
    // An alias into result: each call below stores its error there directly, and the early returns
    // only have to add the phase.
    TComError& code = result.code;
    TransferProgress().done = 0;
    const std::uint8_t command =
        SlaveCommandCode(kind == ukFast ? TSlaveCommand::FastUpload : TSlaveCommand::SafeUpload);
    NegotiateBlockCheck(code);
    if (code == ceOk) SendComReplyRetry(kTries, command, 0, 0, 1, code);
    if (code != ceOk) {
        result.phase = TUploadPhase::Command;
        return;
    }
    SendString(targetName, code);
    if (code != ceOk) {
        result.phase = TUploadPhase::Name;
        return;
    }
    TFileBlockBuffer buffer;
    if (kind == ukFast) {
        SendFileFast(sourceFile, buffer, code);
    } else {
        std::uint16_t repeats = 0, blocks = 0, block = 0;
        SendFileSafe(sourceFile, buffer, repeats, code, blocks, block);
    }
    // Taken before the error test, because UploadContinueQuestion needs both numbers when the
    // transfer has failed.
    result.bytesDone = TransferProgress().done;
    result.sentCounter = LineCounters().sent;
    if (code != ceOk) {
        result.phase = TUploadPhase::File;
        return;
    }
    ReadSecondReply(command, code);
    if (code != ceOk) result.phase = TUploadPhase::Reply;
}

void UploadFileOnLine(int kind, std::string_view targetName, std::string_view sourceFile,
                      TUploadResult& result, std::string& message) {
    const auto t0 = std::chrono::steady_clock::now();
    message.clear();
    if (kind == ukHandshake) {
        result = TUploadResult{};
        UploadFileHandshake(targetName, sourceFile, result.code, message);
        // The factor is the step given to SendFileHandshake: 12 steps count as 12000 bytes.
        result.bytesDone = TransferProgress().progressCount * 1000;
        // The handshake transfer gives no phase of its own. A failure of any of its steps is filed
        // under File, and the message tells them apart.
        if (result.code != ceOk) result.phase = TUploadPhase::File;
    } else {
        UploadFileBlocks(kind, targetName, sourceFile, result);
    }
    if (result.code == ceOk) CheckUploadedFile(targetName, sourceFile, result, message);
    // Read after the check, so the time of a successful upload includes the comparison with the
    // slave's copy.
    result.seconds = SecondsSince(t0);
}

void CheckUploadedFile(std::string_view targetName, std::string_view sourceFile, TUploadResult& result,
                       std::string& message) {
    int check = 0;
    CheckSlaveFile(sourceFile, targetName, result.code, check);
    // Both tests are needed: check starts at 0, which equals fsEqual, so a check that broke off
    // could otherwise pass for a match.
    if (result.code == ceOk && check == fsEqual) return;
    result.phase = TUploadPhase::Check;
    if (result.code == ceOk) {
        // The check itself ran without a line error, so the code has to be set here for callers to
        // see the upload as failed.
        result.code = ceVerifyError;
        message = Cp1252("Die Datei auf dem Slave stimmt nicht mit der gesendeten überein: ") +
                  GetCompareResultText(check);
    } else {
        message = Cp1252("Die Datei auf dem Slave konnte nicht geprüft werden");
    }
}

std::string UploadContinueQuestion(const TUploadResult& result) {
    if (result.code == ceOk) return {};
    if (result.phase == TUploadPhase::Command || result.phase == TUploadPhase::Name)
        return "Fehler bei Uploadstart. Upload fortsetzen?";
    // 45000 bytes done are shown as packet 45.
    if (result.phase == TUploadPhase::File)
        return "Fehler bei Paket:" + std::to_string(result.bytesDone / 1000) +
               " Byte:" + std::to_string(result.sentCounter) + " Upload fortsetzen?";
    return {};
}

std::string UploadErrorText(std::string_view target, std::string_view source, TComError code) {
    return Cp1252("Ziel:") + std::string(target) + "\n" + "Quelle:" + std::string(source) + "\n" +
           "Fehler: " + ComErrorText(code);
}

int CheckProjectPosition(const TProjectTransfer& t, int position, TComError& code) {
    code = ceOk;
    const std::string source = t.SourceFile(position);
    // Here code stays ceOk, so callers must look for the negative result to tell this case from a
    // match.
    if (GetFileSizeBytes(source) <= 0) return -1;
    int result = 0;
    CheckSlaveFile(source, t.TargetFile(position), code, result);
    return result;
}

void ApplyCheckResult(TProjectTransfer& t, int position, TComError code, int result) {
    std::uint8_t& state = t.states[std::size_t(position)];
    if (result < 0) return;  // missing on the master: the state stays 4
    const bool profile = position > kProjectFixedFiles;
    if (code != ceOk) {
        ++t.comErrors;
        // For a fixed file error 1 is stored as state 5, and GetCompareResultText takes the 4 off
        // again. A profile adds to the count but keeps its state.
        if (!profile) state = std::uint8_t(code + 4);
        return;
    }
    // A result from 4 up is already in the form of a state, so nothing is added to it.
    if (result >= 4) {
        ++t.comErrors;
        if (!profile) state = std::uint8_t(result);
        return;
    }
    if (result != 0) ++t.differences;
    state = std::uint8_t(result);
    // A matching file also loses its place in the upload. No other result touches the mark.
    if (result == 0) t.marks[std::size_t(position)] = umNotToSend;
}

void CompareProjektFiles(TProjectTransfer& t, int& differences, int& comErrors) {
    t.differences = t.comErrors = 0;
    for (int p = 1; p <= t.Positions(); ++p) {
        // States 0 to 3 are settled and skipped, so a repeated call only takes up unchecked
        // positions and those that ended in a line error.
        if (t.states[std::size_t(p)] != fsUnchecked && t.states[std::size_t(p)] < fsComError) continue;
        t.current = p;
        TComError code = ceOk;
        const int result = CheckProjectPosition(t, p, code);
        ApplyCheckResult(t, p, code, result);
    }
    // Back to 0, which means that no position is being worked on.
    t.current = 0;
    differences = t.differences;
    comErrors = t.comErrors;
}

std::string VerifySummaryText(int differences, int comErrors) {
    if (differences == 0 && comErrors == 0) return ApplyTranslateHook("keine Fehler");
    std::string text;
    // Line errors come first and differences after them; with both above 0 the text has both
    // parts.
    if (comErrors > 0) text = InsertTextArg("Com-Fehler bei # Dateien.", std::to_string(comErrors));
    if (differences > 0)
        text += "  " + std::to_string(differences) + ApplyTranslateHook(" Dateien unterschiedlich");
    return text;
}

void UploadProfilOnLine(int n, std::string_view profileFile, TComError& code, bool& accepted) {
    // Lives until the function returns and so spans the command and the file.
    TSlaveBusyScope busy;
    code = ceOk;
    SendComReplyRetry(kTries, SlaveCommandCode(TSlaveCommand::ProfileUpload), std::uint16_t(n), 0, 0, code);
    // Keeps a failed command apart from a failed transfer, which leaves accepted true and its
    // error in code.
    accepted = code == ceOk;
    if (!accepted) return;
    TransferProgress().done = TransferProgress().total = 0;
    TransferProgress().progressCount = 0;
    SendFileHandshake(1000, profileFile, false, code);
}

}  // namespace valdoran
