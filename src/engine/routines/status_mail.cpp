/*
 * Builds the lines of a project's status report, writes them to one file and hands that file to a
 * mail hook, either taking the result at once or beside the run. Both ways go through
 * WriteStatusFile, which gets its content from StatusReportLines. Because the file is shared, a
 * flag and a queue at file scope let only one startMail mail be under way; its completion callback
 * clears the flag and starts the next waiting report. Flag and queue have no lock, so the callback
 * has to run on the thread that starts reports.
 */
#include "engine/routines/status_mail.h"

#include <algorithm>
#include <deque>
#include <cstdio>
#include <exception>

#include "engine/routines/target_routine_support.h"
#include "foundation/files/text_file.h"
#include "foundation/time/date_text.h"
#include "project/link/slave_link.h"
#include "project/names/element_names.h"
#include "project/program/program_state.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

constexpr std::size_t kNameWidth = 25;

std::string MonitorLine(const RoutineContext& c, const TOperandRef& ref) {
    if (ref.operandClass == kClassTextVar) return TextVarDisplayText(c, ref.number);
    std::string line = GetOperandName(c.model, ref.operandClass, ref.number);
    // Only pads: a name of 30 characters stays whole and moves its colon to the right.
    if (line.size() < kNameWidth) line.resize(kNameWidth, ' ');
    return line + ": " + GetVariableValueText(c.model, ref.operandClass, ref.number);
}

}  // namespace

std::vector<std::string> StatusReportLines(const RoutineContext& c, bool withProtokoll) {
    const TProjektParamRec& param = c.model.param;
    std::vector<std::string> lines;
    char version[16];
    // Right-aligned in six places, so 42 becomes four spaces and "42"; a longer number widens the
    // field.
    std::snprintf(version, sizeof version, "%6d", static_cast<int>(param.projektVersion));
    lines.push_back("Statusdaten des Projekts " + param.projektname.str() + " Version:" + version);
    lines.push_back("Erzeugt am: " + GetDateTimeNowStr());
    const std::string title = ProgramTitles.mainTitle.empty() ? std::string(kProgramTitle)
                                                              : ProgramTitles.mainTitle;
    lines.push_back("Erzeugt von: " + title + " Version " + "0.90");
    if (SlaveLink().RunMode() == kRunSlave) lines.emplace_back(" Programm arbeitet im Slavemodus.");
    // The stored count is limited before it serves as an index bound; a negative one gives no
    // monitor lines.
    const int monitors = std::clamp<int>(param.monitorVarZahl, 0, kMaxMonitorVars);
    for (int k = 0; k < monitors; ++k) lines.push_back(MonitorLine(c, param.monitorVars[k]));
    if (withProtokoll) {
        lines.emplace_back();
        lines.emplace_back("Protokoll:");
        const RunProtocol& protokoll = c.model.protokoll;
        for (std::uint16_t n = 1; n <= protokoll.Count(); ++n) lines.push_back(protokoll.Line(n));
    }
    return lines;
}

std::string StatusFilePath(const RoutineContext& c) {
    const std::string folder = c.programFolder ? c.programFolder() : std::string();
    // No separator is inserted, so the folder has to end with its own; without the hook the bare
    // file name remains.
    return folder + kStatusFileName;
}

bool WriteStatusFile(const RoutineContext& c, bool withProtokoll) {
    const std::vector<std::string> lines = StatusReportLines(c, withProtokoll);
    TTextFile file;
    if (!OpenTextWrite(file, StatusFilePath(c))) return false;
    try {
        for (const std::string& line : lines) WriteTextLine(file, line);
        // Closing belongs inside the try, so an exception from it also discards the file and gives
        // false.
        file.Close();
    } catch (const std::exception&) {
        file.Discard();
        return false;
    }
    return true;
}

TStatusReport SendStatusReport(const RoutineContext& c, bool withProtokoll,
                               const std::string& address) {
    if (address.empty()) return TStatusReport::Sent;
    if (!WriteStatusFile(c, withProtokoll)) return TStatusReport::FileFailed;
    // Tested after writing, so even without a mail service the new file is there.
    if (!c.sendMail) return TStatusReport::NoMailService;
    const bool sent = c.sendMail(address, c.model.param.projektname.str(),
                                 "Statusdaten des Projekts in der Anlage", StatusFilePath(c));
    return sent ? TStatusReport::Sent : TStatusReport::MailFailed;
}

namespace {

struct TWaitingReport {
    // Not owned: the context has to outlive the waiting entry and the mail callback.
    RoutineContext* context;
    bool withProtokoll;
    std::string address, who;
};
bool reportOnItsWay = false;
std::deque<TWaitingReport> waitingReports;

void ReportFailed(RoutineContext& c, const std::string& who, const std::string& address,
                  const std::string& error) {
    c.model.protokoll.AddProtokollLine(who + ": E-Mail an " + address + " nicht gesendet: " + error);
}

void StartWaitingReport() {
    while (!reportOnItsWay && !waitingReports.empty()) {
        const TWaitingReport next = waitingReports.front();
        waitingReports.pop_front();
        // The requester was already told Started, so a file failure can only go to the protocol.
        // It leaves the flag clear and the loop tries the next entry; a mail under way ends the
        // loop.
        if (StartStatusReport(*next.context, next.withProtokoll, next.address, next.who) ==
            TStatusReport::FileFailed)
            ReportFailed(*next.context, next.who, next.address, std::string(kStatusFileName) +
                                                                    " nicht geschrieben");
    }
}

}  // namespace

TStatusReport StartStatusReport(RoutineContext& c, bool withProtokoll, const std::string& address,
                                const std::string& who) {
    if (!c.startMail) return SendStatusReport(c, withProtokoll, address);
    if (address.empty()) return TStatusReport::Sent;
    if (reportOnItsWay) {
        // The file of the mail on its way is not rewritten under it.
        for (TWaitingReport& w : waitingReports)
            if (w.address == address && w.context == &c) {
                // Merging never drops the protocol: a waiting request without it plus a new one
                // with it gives one report with it. The first requester's name stays.
                w.withProtokoll = w.withProtokoll || withProtokoll;
                return TStatusReport::Started;
            }
        waitingReports.push_back({&c, withProtokoll, address, who});
        return TStatusReport::Started;
    }
    if (!WriteStatusFile(c, withProtokoll)) return TStatusReport::FileFailed;
    // Set before startMail, so a callback that runs inside that call can clear it again.
    reportOnItsWay = true;
    RoutineContext* context = &c;
    c.startMail(address, c.model.param.projektname.str(), "Statusdaten des Projekts in der Anlage",
                StatusFilePath(c), [context, address, who](bool sent, const std::string& error) {
                    // Cleared first, or StartWaitingReport would start nothing. The failure line
                    // is added before the next file is written, so a waiting report of the same
                    // context with protocol already contains it.
                    reportOnItsWay = false;
                    if (!sent) ReportFailed(*context, who, address, error);
                    StartWaitingReport();
                });
    return TStatusReport::Started;
}

// One mail under way and two waiting reports give 3.
int StatusReportsUnderway() { return int(waitingReports.size()) + (reportOnItsWay ? 1 : 0); }

}  // namespace valdoran
