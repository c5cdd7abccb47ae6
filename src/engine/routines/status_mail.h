#pragma once
// The status report of a project run: the file "STATUS.TXT" in the
// program's folder, rewritten for every report, and its mail through the
// context's mail service (routine_context.h).
//
// The file's lines: "Statusdaten des Projekts <name> Version:<version in
// 6>", "Erzeugt am: <date and time>", "Erzeugt von: <program title>
// Version 0.90", " Programm arbeitet im Slavemodus." when the program runs
// as slave, then one line per monitor variable (a text variable's display
// text, else the name padded to 25, ": " and the value with its unit);
// with the protocol an empty line, "Protokoll:" and the run protocol's
// lines.

#include <string>
#include <vector>

#include "engine/routines/routine_context.h"

namespace valdoran {

inline constexpr const char* kStatusFileName = "STATUS.TXT";

// The lines of the status file.
std::vector<std::string> StatusReportLines(const RoutineContext& c, bool withProtokoll);

// The status file's path (Windows form): the program folder's STATUS.TXT.
std::string StatusFilePath(const RoutineContext& c);

// Writes the status file anew; false (the old file kept) when it cannot be
// written.
bool WriteStatusFile(const RoutineContext& c, bool withProtokoll);

// How a status report ended.
enum class TStatusReport : std::uint8_t {
    Sent,
    FileFailed,  // the status file could not be written: no mail
    NoMailService,
    MailFailed,
    Started,  // the mail is on its way (StartStatusReport)
};

// Writes the status file and mails it to the address: subject the project
// name, text "Statusdaten des Projekts in der Anlage", the file attached.
// An empty address does nothing (Sent).
TStatusReport SendStatusReport(const RoutineContext& c, bool withProtokoll,
                               const std::string& address);

// As SendStatusReport through the context's startMail, which sends beside
// the run: Started once the file is written and its mail handed on. A
// mail that fails later leaves "<who>: E-Mail an <address> nicht
// gesendet: <error>" in the run protocol. A report asked for while
// another one's mail is on its way follows right after that one, its file
// written anew then (one waiting report per address). Without startMail
// it is SendStatusReport.
TStatusReport StartStatusReport(RoutineContext& c, bool withProtokoll, const std::string& address,
                                const std::string& who);
// Status reports whose mail is on its way or waiting for it.
int StatusReportsUnderway();

}  // namespace valdoran
