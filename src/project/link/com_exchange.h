#pragma once
// The exchange of values with master or slave during a run, through the
// exchange files beside the project (".W1" master to slave, ".W2" slave to
// master), the exchange status text and the count of failed exchanges.
//
// A file that cannot be opened, written or read, or that does not hold
// whole records, counts one exchange error; the first of a run also goes to
// the run protocol with its file name. A ".W2"/".W1" the other side has not
// written yet is no error: nothing has arrived.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "project/link/exchange_files.h"
#include "project/files/file_names.h"
#include "project/model/model.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

// Which transfer failed.
inline constexpr int kExchangeReadFailed = 1;   // reading the other side's file
inline constexpr int kExchangeWriteFailed = 2;  // writing this computer's file

// The exchange files of a run and the data set whose element values travel.
struct TExchangeFiles {
    std::string masterFile;  // ".W1"
    std::string slaveFile;   // ".W2"
    TExchangeDatensatz datensatz;
};

// The files named after the project (folder and name of the table).
TExchangeFiles ExchangeFilesOf(const TProjektFileNameTable& names,
                               const TExchangeDatensatz& datensatz = {});
// The current visualisation data set.
TExchangeDatensatz CurrentExchangeDatensatz(VisuDatasets& sets);
// Reads and writes through the variable services (either numbering).
TValueAccess ModelValueAccess(ProjectModel& m);

// Run preparation: no exchange error yet, none reported.
void ResetComExchangeForRun(ProjectModel& m);
// Run preparation: with a run mode other than standalone, or a link to a
// slave or a remote target active (SlaveLink()), the com-variable list is
// built (BuildComVarList); otherwise it is a copy of the monitor variables.
// Then ResetComExchangeForRun.
void PrepareComVarsForRun(ProjectModel& m);
// Counts one exchange error (which: 1 reading, 2 writing).
void LogExchangeFileError(ProjectModel& m, int which);

// Keeps the text as the exchange status (cut to 80 characters) and shows it
// in panel 3 of the main window's status bar.
void SetStatusAndLog(ProjectModel& m, std::string_view text);

// The master's cycle with exchange method 1: publishAndRunPass (the run
// clock publishes its system variables and runs one pass over the
// processes), then the values of the com-variable list go to the exchange
// buffer; on a cycle with ExchangeCounter 0 the exchange files are
// exchanged (ExchangeFiles with ".W1" written and ".W2" read).
void ExchangeComVarsMaster(ProjectModel& m, const TExchangeFiles& files,
                           std::int32_t ExchangeCounter,
                           const std::function<void()>& publishAndRunPass);
// The slave's share (the run clock calls it on cycles with exchange counter
// 0): ".W2" written, ".W1" read.
void ExchangeComVarsSlave(ProjectModel& m, const TExchangeFiles& files);

// One exchange: when a user or IO variable marked for exchange has changed,
// the changed values are written to `outgoing`; then `incoming` is read and
// applied; the run statistics of the variables are reset; the status text
// is "W:" + records written + " " + their elements + " R:" + records read +
// " " + their elements, and goes to the run protocol with date and time
// when anything travelled.
void ExchangeFiles(ProjectModel& m, std::string_view outgoing, std::string_view incoming,
                   const TExchangeDatensatz& datensatz);

}  // namespace valdoran
