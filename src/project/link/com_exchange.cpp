/*
 * Exchanges communication variables between a master and a slave through two files, each side
 * writing the one the other reads. PrepareComVarsForRun comes before a run: it sets up the
 * variables and clears the error state. ExchangeFiles then does one round for either side: write
 * if something changed, read, and show the result as status text. Counters, error mark and status
 * text live in m.comExchange.
 */
#include "project/link/com_exchange.h"

#include <span>

#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/files/paths.h"
#include "foundation/text/short_string.h"
#include "project/link/com_vars.h"
#include "project/files/derived_file_names.h"
#include "project/link/slave_link.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

constexpr std::uint16_t kStatusPanel = 3;

// Counts a failed exchange file; the first of the run also goes to the
// run protocol, with the file's name (the protocol's lines are short).
void ReportExchangeFailure(ProjectModel& m, int which, TExchangeResult result,
                           std::string_view name) {
    LogExchangeFileError(m, which);
    TComExchangeState& x = m.comExchange;
    if (x.errorReported) return;
    // Reading and writing share this mark: after a failed write, a failed read in the same run is
    // counted but gets no protocol line until ResetComExchangeForRun clears the mark.
    x.errorReported = true;
    std::string line;
    if (result == TExchangeResult::Damaged)
        line = "Austauschdatei fehlerhaft: ";
    else if (which == kExchangeWriteFailed)
        line = "Austauschdatei nicht schreibbar: ";
    else
        line = "Austauschdatei nicht lesbar: ";
    m.protokoll.AddProtokollLineTime(line + GetFileName(name));
}

}  // namespace

TExchangeFiles ExchangeFilesOf(const TProjektFileNameTable& names,
                               const TExchangeDatensatz& datensatz) {
    const std::string base = ProjektBaseOf(names);
    return {ProjektFileName(base, ".W1"), ProjektFileName(base, ".W2"), datensatz};
}

TExchangeDatensatz CurrentExchangeDatensatz(VisuDatasets& sets) {
    return {sets.Current(1), sets.ElementCount(1)};
}

// Both functions hold the model by reference, so the result must not outlive m.
TValueAccess ModelValueAccess(ProjectModel& m) {
    return {[&m](int cls, int nr) {
                TReal6 value;
                GetVariableValue(m, cls, nr, value);
                return value;
            },
            [&m](int cls, int nr, TReal6 value) { SetVariableValue(m, cls, nr, value); }};
}

void ResetComExchangeForRun(ProjectModel& m) {
    m.comExchange.errorCount = 0;
    m.comExchange.errorReported = false;
}

void PrepareComVarsForRun(ProjectModel& m) {
    const ISlaveLink& link = SlaveLink();
    // One true condition is enough to build the variables from the project; the monitor variables
    // are taken only in a standalone run with neither link active.
    if (link.RunMode() != kRunStandalone || link.SlaveLinkActive() || link.RemoteTargetActive()) {
        int overflow = 0;
        BuildProjektComVars(m, overflow);
    } else {
        CopyMonitorVarsToComVars(m);
    }
    ResetComExchangeForRun(m);
}

void LogExchangeFileError(ProjectModel& m, int /*which*/) {
    ++m.comExchange.errorCount;
}

void SetStatusAndLog(ProjectModel& m, std::string_view text) {
    m.comExchange.statusText = ClipText(text, kExchangeStatusTextLen);
    SetMainStatusText(0, kStatusPanel, m.comExchange.statusText);
}

void ExchangeFiles(ProjectModel& m, std::string_view outgoing, std::string_view incoming,
                   const TExchangeDatensatz& datensatz) {
    const TValueAccess access = ModelValueAccess(m);
    // Declared outside the branch because the status line needs it even when nothing was written.
    TExchangeTally written;
    if (CountChangedComVars(m) > 0) {
        const TExchangeResult result = WriteExchangeFile(outgoing, m, datensatz, access, written);
        ++m.comExchange.writes;
        if (result != TExchangeResult::Done) {
            ++m.comExchange.writeErrors;
            ReportExchangeFailure(m, kExchangeWriteFailed, result, outgoing);
        }
    }
    TExchangeTally read;
    const TExchangeResult result = ReadExchangeFile(incoming, m, datensatz, access, read);
    ++m.comExchange.reads;
    // A missing file is no error, since the other side writes only when it has changes; the
    // attempt still counts in reads.
    if (result != TExchangeResult::Done && result != TExchangeResult::NoFile) {
        ++m.comExchange.readErrors;
        m.comExchange.lastReadError = std::uint8_t(result);
        ReportExchangeFailure(m, kExchangeReadFailed, result, incoming);
    }
    ResetVarRunStatistics(m);

    const std::string status = "W:" + LongToStr(written.records) + " " + written.text +
                               " R:" + LongToStr(read.records) + " " + read.text;
    SetStatusAndLog(m, status);
    // The panel is updated every round, the protocol only when records moved: 0 written and 2 read
    // gives a line, 0 and 0 gives none.
    if (written.records > 0 || read.records > 0) m.protokoll.AddProtokollLineTime(status);
}

void ExchangeComVarsMaster(ProjectModel& m, const TExchangeFiles& files,
                           std::int32_t ExchangeCounter,
                           const std::function<void()>& publishAndRunPass) {
    // The pass runs first so that the values gathered below include what it changed. They are
    // gathered on every call, but files are exchanged only at counter 0; with 3, for example, the
    // call ends before ExchangeFiles.
    if (publishAndRunPass) publishAndRunPass();
    TComExchangeState& x = m.comExchange;
    GetComVarValues(m, x.comVars, x.buffer);
    if (ExchangeCounter != 0) return;
    ExchangeFiles(m, files.masterFile, files.slaveFile, files.datensatz);
}

void ExchangeComVarsSlave(ProjectModel& m, const TExchangeFiles& files) {
    ExchangeFiles(m, files.slaveFile, files.masterFile, files.datensatz);
}

}  // namespace valdoran
