#pragma once
// The lists around recorded data: the header of a measurement file (view
// 47), the columns of a storage process (view 34), one record (view 509)
// and the daily evaluation (view 513) of a storage process on the text
// screen; the list-view forms of the storage processes and the profiles,
// the details and the information text of the storage processes, and the
// headers and rows of the profile value table and the storage data table.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/time/dates.h"
#include "lists/text/list_text.h"
#include "measure/files/measurement_file_records.h"
#include "measure/profiles/profile_records.h"
#include "project/model/model.h"

namespace valdoran {

// A storage record: the time, then one value per column.
using TStorageValues = TMessdateiDatensatzRec;

// The longest long operand text among the storage process's columns; the
// value column of the storage lists lies 4 characters right of it.
int LongestSourceText(const ProjectModel& m, const TSpeicherprozRec& rec);

// View 47: file, project with version and date, record count, the column
// table (ticks and formats for columns 1..8 only) and the remark wrapped at
// 70 characters, at most 20 lines. Returns the row after the last line.
int MeasurementFileInfo(int col, int row, int selected, std::int32_t count,
                        const TMessdateiHeaderRec& header, const std::string& file);

// View 34: the title, the header and the columns first..last of a storage
// process.
void StorageColumnList(const ProjectModel& m, int col, int row, const TSpeicherprozRec& rec,
                       const std::string& title, int selected, int last, int first);

// View 509: storage process n, the record's number and time, and each
// column's value in the display kind and with the unit of its variable.
void StorageRecordView(ProjectModel& m, int col, int row, const TStorageValues& values,
                       const TSpeicherprozRec& rec, std::int32_t record, int n);

// The evaluation of a day: the result, minimum and maximum rows.
struct TDailyEvaluation {
    TStorageValues result{};
    TStorageValues minimum{};
    TStorageValues maximum{};
};
// The evaluation last made, for the painter of view 513.
struct TDailyEvaluationState {
    int storageProcess = 0;  // 0: none made
    TPackedDate date = 0;
    TDailyEvaluation evaluation;
};
TDailyEvaluationState& DailyEvaluationState();

// The text of column k's evaluated value as view 513 writes it (kind 5 in
// table form: minimum, two blanks, maximum).
std::string DailyValueText(ProjectModel& m, const TSpeicherprozRec& rec, int k,
                           const TDailyEvaluation& e, bool table);
// View 513: "Speicherprozess: " n " Tagesauswertung: " date, then each of
// columns 1..8 with an evaluation kind.
void DailyEvaluationView(ProjectModel& m, int col, int row, int n, const TDailyEvaluation& e,
                         const TSpeicherprozRec& rec, TPackedDate date);

// The storage data table window: "Datum" and each of the first 8 columns
// with an evaluation kind; the kinds' names; one row of value texts.
void StorageTableColumns(const ProjectModel& m, const TSpeicherprozRec& rec, TListColumnsRec& header);
void StorageTableAggregates(const TSpeicherprozRec& rec, TListRowRec& row);
void StorageTableRow(ProjectModel& m, const TSpeicherprozRec& rec, const TDailyEvaluation& e,
                     TListRowRec& row, const std::string& date);

// The storage process list view: 8 columns, 9 with the variables.
int StorageProcessColumns(bool variables, TListColumnsRec& header);
// One storage process row at detail level 0, 1 or 2; the cell count. A
// column count above 20 is first set to 20 and a name longer than 70
// characters is cut to 70 in the record.
int StorageProcessRow(const ProjectModel& m, int level, int n, TSpeicherprozRec& rec,
                      TListRowRec& row);
// The details of storage process n, lines ended by CR LF (the last not).
std::string StorageProcessDetails(int n, const TSpeicherprozRec& rec);
// The storage information text: headers, one line per storage process
// (its maximum record count recomputed), and the total file size.
std::vector<std::string> StorageInfoText(ProjectModel& m);
// ((n + 1) × maximum records + 189) × 6 bytes.
std::int64_t StorageFileSize(const TSpeicherprozRec& rec);

// The profile list view; 6 cells.
int ProfileColumns(TListColumnsRec& header);
int ProfileRow(const ProjectModel& m, int n, const TProfilparamRec& d, TListRowRec& row);
// The profile table window: "Nr", "Selector" and "Spalte k" for columns
// first..last; the cell count.
int ProfileTableColumns(int first, int last, TListColumnsRec& header);
void ProfileTableSources(const ProjectModel& m, const TProfilparamRec& d, int first, int last,
                         TListRowRec& row);
void ProfileTableUnits(const ProjectModel& m, const TProfilparamRec& d, int first, int last,
                       TListRowRec& row);
void ProfileTableRow(int r, const TProfilparamRec& d, const TProfilDaten& t, int last, int first,
                     TListRowRec& row);

}  // namespace valdoran
