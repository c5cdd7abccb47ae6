#pragma once
// The master's control of the slave: the slave's state as the last status
// read gave it, the status read and its checks, the guards of the commands
// that need the control program alone or the slave program, the SMS form
// of the commands, and the slave history of the project (".OLG").
//
// The state is touched on the loop's thread only: a status read's line
// part (ReadSlaveStatusOnLine) runs on the worker and gives the five bytes,
// ApplySlaveStatus takes them on the loop. ReadSlaveStatus and the guards
// run the whole read through RunSlaveExchange and continue on the loop.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "comm/log/com_error.h"

namespace valdoran {

struct TSlaveState {
    std::uint8_t SlaveLoaded = 0;   // 0 control program only, 1 slave program loaded, 3 ended by us
    std::uint8_t SlaveActive = 0;   // 1 while the slave project runs
    std::int32_t SlaveProjektNr = 0;
    std::uint16_t SlaveProjektVersion = 0;
    std::uint8_t SlaveAutostart = 0;
    std::uint8_t SlaveComVersion = 0;
    bool comVersionMismatch = false;
    std::uint8_t lastLoaded = 0, lastActive = 0;
    std::string SlaveProgrammName;  // 120 characters at most
    std::uint16_t failedStatusReads = 0;
    bool phoneLink = false;         // the slave is reached through the GSM phone
    bool monitor = false;           // the slave connection view is open
    int statusRereads = 0;          // background-tick status reads still to try (after 383)
};
TSlaveState& SlaveState();
// Accessors under the state's names.
inline std::uint8_t& SlaveLoaded() { return SlaveState().SlaveLoaded; }
inline std::uint8_t& SlaveActive() { return SlaveState().SlaveActive; }
inline std::int32_t& SlaveProjektNr() { return SlaveState().SlaveProjektNr; }
inline std::uint16_t& SlaveProjektVersion() { return SlaveState().SlaveProjektVersion; }
inline std::uint8_t& SlaveAutostart() { return SlaveState().SlaveAutostart; }
inline std::uint8_t& SlaveComVersion() { return SlaveState().SlaveComVersion; }
inline std::string& SlaveProgrammName() { return SlaveState().SlaveProgrammName; }

// The five status bytes of command 22 and the program name read after it.
struct TSlaveStatusReply {
    std::array<std::uint8_t, 5> bytes{};
    bool versionMissing = false;  // the first four arrived, the fifth did not
    std::string programName = "??";
};

// The line part of a status read (on the worker): command 22, the five
// bytes, then the program name (command 61).
void ReadSlaveStatusOnLine(TSlaveStatusReply& reply, TComError& code);
// The bytes into the state; changed when loaded or (loaded) active changed.
void ApplySlaveStatus(const std::array<std::uint8_t, 5>& bytes, bool& changed);
// The loop's part after the line part: the failed-read count, the state,
// the messages of a missing version byte, the program name, the repaint.
void FinishSlaveStatusRead(const TSlaveStatusReply& reply, TComError code);

// The whole read through RunSlaveExchange; `done` on the loop with the code
// (1 when the line was busy).
void ReadSlaveStatus(std::function<void(TComError)> done);
// As ReadSlaveStatus; a failure reports "Projektstatus lesen " + error.
void ReadSlaveStatusLogged(std::function<void(TComError)> done);
// ok false and the message "Falsche Com-Version Master:5 Slave:<n>" when
// the last read reported another version.
void CheckSlaveComVersion(std::string& message, bool& ok);
void ReadSlaveStatusChecked(std::function<void(bool ok, const std::string& message)> done);

// Guards: each reads the status first (false when that fails).
// True when only the control program runs; else "Slaveprogramm ist aktiv.
// Slaveprogramm beenden!".
void CheckSlaveCtlOnly(std::function<void(bool)> done);
// True when the slave program is loaded; else "Ladeprogramm ist geladen.
// Slaveprogramm starten!".
void CheckSlaveProgramLoaded(std::function<void(bool)> done);
// On the last status: the slave program loaded, the project number equal
// and the version equal (the low byte, the status carries one byte; a
// different high byte of the master's version is warned about) or
// accepted by the user.
bool CheckSlaveProjekt();
// The master's project number and version, as the project settings hold
// them (the program installs the source; without one 0 and 0).
struct TSlaveMasterProject {
    std::function<std::int32_t()> number;
    std::function<std::uint16_t()> version;
    std::function<std::string()> historyFile;  // the project's ".OLG" ("" without a project)
    std::function<void()> repaint;            // the main window
    std::function<void()> statusViewChanged;  // the slave status view refreshed
};
TSlaveMasterProject& SlaveMasterProject();

// The command as an SMS to the slave's own phone number after the question
// (empty: "Befehl per SMS senden?"); "Fehler beim Senden der SMS!" when
// it cannot be sent.
void SendSlaveSmsCommand(std::string question, int code, const std::string& argument);

// The slave history: one line per command, "<date time> <text>: ok" or
// the error's text. The file is created when missing.
bool AppendSlaveHistory(std::string_view text, TComError code);
int CountSlaveHistoryLines();
void ReportAndAppendSlaveHistory(std::string_view text, TComError code);
// A history line of text, the file name shortened to 20 characters and the
// target ("Ostrel" or "OstrelCtl").
void AppendSlaveFileHistory(std::string_view text, std::string_view fileName,
                            std::string_view target, TComError code);
std::string SlaveHistoryLine(std::string_view dateTime, std::string_view text, TComError code);

// "Ostrel" with the slave program loaded, else "OstrelCtl".
std::string SlaveTargetName();

}  // namespace valdoran
