#pragma once
// The project upload and verify on the line: one file sent in one of the
// three kinds, one position compared with the slave's copy, a profile
// sent. These are the line parts: they run on the line's worker inside an
// exchange of the slave link (slave_exchange.h) and give back what the
// loop shows, asks and records (a failed transfer never touches a file of
// the master).

#include <cstdint>
#include <string>
#include <string_view>

#include "comm/log/com_error.h"
#include "comm/transfer/project_files.h"

namespace valdoran {

// Where a transfer failed: the command and the name (start), the file
// itself, the slave's reply after it, or the check of the slave's copy.
enum class TUploadPhase : std::uint8_t { None, Command, Name, File, Reply, Check };

// The slave's copy of an uploaded file differs from the master's ("Verify-Error").
inline constexpr TComError ceVerifyError = 18;

struct TUploadResult {
    TComError code = ceOk;
    TUploadPhase phase = TUploadPhase::None;
    std::uint32_t bytesDone = 0;    // what the block transfer reported as sent
    std::uint16_t sentCounter = 0;  // bytes of the failing block
    double seconds = 0;             // the file's time on the line
};

// Kind 0: command 41, the target name, the echo-handshake transfer (step
// 1000), the second reply. The message for the user (empty on success):
// "Befehl nicht akzeptiert", "Fehler bei Übertragung des Dateinamens",
// " Fehler bei Übertragung der Datei", "Slave meldet Fehler nach Übertragung".
void UploadFileHandshake(std::string_view targetName, std::string_view sourceFile, TComError& code,
                         std::string& message);
// Kinds 1 (command 48, fast blocks) and 2 (command 10, safe blocks), after
// the block check was agreed on (NegotiateBlockCheck; its line error fails
// the start).
void UploadFileBlocks(int kind, std::string_view targetName, std::string_view sourceFile,
                      TUploadResult& result);
// The file in the current upload kind, then its check on the slave.
void UploadFileOnLine(int kind, std::string_view targetName, std::string_view sourceFile,
                      TUploadResult& result, std::string& message);
// The check after an upload: the slave's size and checksum of the target
// (CheckSlaveFile) against the source. A copy that differs fails with
// ceVerifyError, a check that could not be made with its line error; both
// in phase Check, with the message for the user.
void CheckUploadedFile(std::string_view targetName, std::string_view sourceFile, TUploadResult& result,
                       std::string& message);
// The question after a failure of a block kind ("Fehler bei Uploadstart.
// Upload fortsetzen?" or "Fehler bei Paket:…"); empty for kind 0 or success.
std::string UploadContinueQuestion(const TUploadResult& result);
// The box of a failed position: "Ziel:" target, "Quelle:" source, "Fehler: " text.
std::string UploadErrorText(std::string_view target, std::string_view source, TComError code);

// One position of the comparison: CheckSlaveFile when the master's file
// has a size (the result or the error + 4), else -1 (the state stays 4).
int CheckProjectPosition(const TProjectTransfer& t, int position, TComError& code);
// The result into the states, marks and counts (loop).
void ApplyCheckResult(TProjectTransfer& t, int position, TComError code, int result);
// The comparison of all positions at once on the line (the tests and the
// code paths without a window): Algorithm of the comparison in one call.
void CompareProjektFiles(TProjectTransfer& t, int& differences, int& comErrors);
// The verify summary: "Com-Fehler bei # Dateien." and "  n Dateien
// unterschiedlich", or "keine Fehler".
std::string VerifySummaryText(int differences, int comErrors);

// Command 56 for profile n and its file by the echo handshake; accepted
// false when the command itself failed.
void UploadProfilOnLine(int n, std::string_view profileFile, TComError& code, bool& accepted);

}  // namespace valdoran
